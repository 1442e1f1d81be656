import { errorExtraccion, errorLimite } from './errorExtraccion';
import type { TextoDocx } from './leerDocx.texto.worker';
import type { AbrirPdf, ElementoTextoPdf } from './leerPdf';
import type { ResultadoExtraccionCV } from './tiposImportacion';

// Turns a picked DOCX or PDF file into one plain text, on the device. Each reader is loaded
// the first time a file of its kind is read. Bounds on the file, its pages and its text keep a
// stray or crafted file from holding the page; a real CV stays far below all of them. The file
// and page bounds leave room for a few pages of CV followed by hundreds of scanned certificates
// in one PDF: such pages hold little text, and the text bound and the time-out guard the rest.

export const LIMITE_TAMANO = 160 * 1024 * 1024;
export const LIMITE_PAGINAS = 600;
export const LIMITE_TEXTO = 200_000;

export interface ArchivoElegido {
  readonly name: string;
  readonly size: number;
  arrayBuffer(): Promise<ArrayBuffer>;
}

export interface LectoresCV {
  /** The file's bytes; without it, the file's own `arrayBuffer`. */
  bytes?(archivo: ArchivoElegido, senal?: AbortSignal): Promise<ArrayBuffer>;
  /** `alProgreso` receives the share of the package unpacked, from 0 to 1. */
  docx(bytes: ArrayBuffer, senal?: AbortSignal, alProgreso?: (fraccion: number) => void): Promise<TextoDocx>;
  abrirPdf: AbrirPdf;
}

const lectoresDePagina: LectoresCV = {
  async bytes(archivo, senal) {
    if (!(archivo instanceof Blob)) return archivo.arrayBuffer();
    const { leerArchivoEnSegundoPlano } = await import('./leerArchivo');
    return leerArchivoEnSegundoPlano(archivo, senal);
  },
  async docx(bytes, senal, alProgreso) {
    const { leerDocxEnSegundoPlano } = await import('./leerDocx');
    return leerDocxEnSegundoPlano(bytes, senal, alProgreso);
  },
  async abrirPdf(bytes, senal) {
    const { abrirPdfEnSegundoPlano } = await import('./leerPdf');
    return abrirPdfEnSegundoPlano(bytes, senal);
  },
};

export interface OpcionesExtraccion {
  readonly senal?: AbortSignal;
  readonly lectores?: LectoresCV;
}

/** A page's text: each item followed by a line feed where it ends a line, else by a space. */
export function textoPagina(elementos: readonly ElementoTextoPdf[]): string {
  return elementos.map((e) => e.str + (e.hasEOL ? '\n' : ' ')).join('').trim();
}

async function textoPdf(
  bytes: ArrayBuffer,
  lectores: LectoresCV,
  alProgreso: (p: number) => void,
  senal?: AbortSignal,
): Promise<string> {
  const documento = await lectores.abrirPdf(new Uint8Array(bytes), senal);
  try {
    if (documento.paginas > LIMITE_PAGINAS) throw errorLimite('paginas');
    const paginas: string[] = [];
    let longitud = 0;
    for (let i = 1; i <= documento.paginas; i += 1) {
      const texto = textoPagina(await documento.elementos(i));
      longitud += texto.length;
      if (longitud > LIMITE_TEXTO) throw errorLimite('texto');
      paginas.push(texto);
      alProgreso(Math.round((i / documento.paginas) * 70));
    }
    const texto = paginas.join('\n\n');
    if (texto.replace(/\s/g, '').length < 20) throw errorExtraccion('pdf_escaneado');
    return texto;
  } finally {
    documento.cerrar();
  }
}

function extension(nombre: string): string {
  return nombre.slice(nombre.lastIndexOf('.') + 1).toLowerCase();
}

export async function extraerTextoCV(
  archivo: ArchivoElegido,
  alProgreso: (porcentaje: number) => void = () => {},
  { senal, lectores = lectoresDePagina }: OpcionesExtraccion = {},
): Promise<ResultadoExtraccionCV> {
  const tipo = extension(archivo.name);
  if (tipo !== 'docx' && tipo !== 'pdf') throw errorExtraccion('formato_no_compatible');
  if (archivo.size > LIMITE_TAMANO) throw errorLimite('tamano');
  alProgreso(10);
  const bytes = await (lectores.bytes ? lectores.bytes(archivo, senal) : archivo.arrayBuffer());
  alProgreso(20);
  let texto: string;
  let advertencias: readonly string[] = [];
  if (tipo === 'docx') {
    // the unpacking moves the bar from 20 to 70; the reading of the text that follows gives none
    let hasta = 20;
    const alDesempaquetar = (fraccion: number) => {
      const p = 20 + Math.round(fraccion * 50);
      if (p > hasta) alProgreso((hasta = p));
    };
    ({ texto, advertencias } = await lectores.docx(bytes, senal, alDesempaquetar));
    if (texto.length > LIMITE_TEXTO) throw errorLimite('texto');
  } else {
    texto = await textoPdf(bytes, lectores, alProgreso, senal);
  }
  alProgreso(75);
  if (texto.trim() === '') throw errorExtraccion('sin_texto');
  return { texto, advertencias, archivo: { nombre: archivo.name, tipo: tipo.toUpperCase(), tamano: archivo.size } };
}
