import { FALLO_LECTOR } from './texts';
import { vigilar } from './vigilancia';

// The page's side of the PDF reader. pdf.js is loaded on the first PDF and parses in a module
// worker that the page starts from its own files and hands over as the library's port: the
// library then never starts a worker of its own nor falls back to parsing on this thread, which
// holds the bridge and the stored records. The worker stays for the next PDF; a worker that fails
// to start, a document it cannot open, a time-out or the import being left end the loading task
// and the worker at once.

export interface ElementoTextoPdf {
  readonly str: string;
  readonly hasEOL: boolean;
}

export interface DocumentoPdf {
  readonly paginas: number;
  elementos(numero: number): Promise<readonly ElementoTextoPdf[]>;
  cerrar(): void;
}

export type AbrirPdf = (bytes: Uint8Array, senal?: AbortSignal) => Promise<DocumentoPdf>;

type Pdfjs = typeof import('pdfjs-dist');

interface TrabajadorPdf {
  readonly trabajador: Worker;
  readonly puerto: ReturnType<Pdfjs['PDFWorker']['create']>;
}

// The worker stays for the next PDF once a reading ends well; any failure ends it.
let compartido: TrabajadorPdf | null = null;

function trabajadorPdf(pdfjs: Pdfjs): TrabajadorPdf {
  if (!compartido) {
    const trabajador = new Worker(new URL('./leerPdf.worker.ts', import.meta.url), { type: 'module' });
    compartido = { trabajador, puerto: pdfjs.PDFWorker.create({ port: trabajador }) };
  }
  return compartido;
}

function descartar(t: TrabajadorPdf): void {
  t.puerto.destroy();
  t.trabajador.terminate();
  if (compartido === t) compartido = null;
}

export const abrirPdfEnSegundoPlano: AbrirPdf = async (bytes, senal) => {
  const pdfjs = await import('pdfjs-dist');
  const t = trabajadorPdf(pdfjs);
  const tarea = pdfjs.getDocument({
    data: bytes,
    worker: t.puerto,
    disableFontFace: true,
    enableXfa: false,
    useSystemFonts: false,
    useWorkerFetch: false,
    useWasm: false,
    disableWorkerRendering: true,
    disableRange: true,
    disableStream: true,
    disableAutoFetch: true,
  });
  let bien = false;
  const alFallar = (evento: ErrorEvent) => {
    evento.preventDefault();
    vigilancia.fallar(new Error(FALLO_LECTOR));
  };
  const vigilancia = vigilar(() => {
    t.trabajador.removeEventListener('error', alFallar);
    void tarea.destroy().catch(() => {});
    if (!bien) descartar(t);
  }, senal);
  t.trabajador.addEventListener('error', alFallar);
  try {
    const documento = await vigilancia.esperar(tarea.promise);
    return {
      paginas: documento.numPages,
      async elementos(numero) {
        const pagina = await vigilancia.esperar(documento.getPage(numero));
        const contenido = await vigilancia.esperar(pagina.getTextContent());
        pagina.cleanup();
        return contenido.items.flatMap((e) => ('str' in e ? [{ str: e.str, hasEOL: e.hasEOL }] : []));
      },
      cerrar() {
        bien = true;
        vigilancia.terminar();
      },
    };
  } catch (error) {
    vigilancia.terminar();
    throw error;
  }
};
