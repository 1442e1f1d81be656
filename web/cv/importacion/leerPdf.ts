import { FALLO_LECTOR } from './texts';
import { vigilar } from './vigilancia';

// The page's side of the PDF reader. pdf.js is loaded on the first PDF and parses in a module
// worker that the page starts from its own files and hands over as the library's port: the
// library then never starts a worker of its own nor falls back to parsing on this thread, which
// holds the bridge and the stored records. A worker that fails to start, a time-out or the
// import being left end the worker and the loading task at once.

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

export const abrirPdfEnSegundoPlano: AbrirPdf = async (bytes, senal) => {
  const pdfjs = await import('pdfjs-dist');
  const trabajador = new Worker(new URL('./lectorPdf.worker.ts', import.meta.url), { type: 'module' });
  const puerto = pdfjs.PDFWorker.create({ port: trabajador });
  const tarea = pdfjs.getDocument({
    data: bytes,
    worker: puerto,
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
  const vigilancia = vigilar(() => {
    void tarea.destroy().catch(() => {});
    puerto.destroy();
    trabajador.terminate();
  }, senal);
  trabajador.addEventListener('error', (evento) => {
    evento.preventDefault();
    vigilancia.fallar(new Error(FALLO_LECTOR));
  });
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
      cerrar: vigilancia.terminar,
    };
  } catch (error) {
    vigilancia.terminar();
    throw error;
  }
};
