import JSZip from 'jszip';
import mammoth from 'mammoth';
import { errorLimite } from './errorExtraccion';
import { esParteXml, type ParteDeclarada, partesDeclaradas } from './partesDeclaradas';

// Reads the raw text of a DOCX file. Runs inside the DOCX worker, apart from the page, since
// the reader unpacks outside input. The sizes the package declares are read first, and a package
// that could not be a CV is refused before any part is inflated; then every part is unpacked once,
// in chunks, so that a file whose parts inflate past what they declare is stopped at the same
// bounds instead of filling the memory (the reader finds its parts through the package's
// relations, whatever their names), and the progress follows the unpacking.

/** Uncompressed size of all parts together; a long CV with photos holds a few MB. */
export const LIMITE_DESCOMPRIMIDO = 64 * 1024 * 1024;

/**
 * Uncompressed size of the markup parts, where the text is. Word writes some hundreds of bytes of
 * markup around a paragraph or a table cell; this leaves more than 80 bytes for each character of
 * a document at the text bound. The reader builds a tree of the markup tens of times its size in
 * memory: 46 MB of it took the web process to 2.9 GB before its text was found too long.
 */
export const LIMITE_XML = 16 * 1024 * 1024;

export interface TextoDocx {
  readonly texto: string;
  readonly advertencias: readonly string[];
}

export interface LimitesDocx {
  readonly descomprimido: number;
  readonly xml: number;
}

const LIMITES: LimitesDocx = { descomprimido: LIMITE_DESCOMPRIMIDO, xml: LIMITE_XML };

interface FlujoZip {
  on(evento: 'data', alDato: (trozo: Uint8Array) => void): FlujoZip;
  on(evento: 'end', alFin: () => void): FlujoZip;
  on(evento: 'error', alError: (error: Error) => void): FlujoZip;
  resume(): FlujoZip;
  pause(): FlujoZip;
}

function flujo(archivo: JSZip.JSZipObject): FlujoZip {
  return (archivo as unknown as { internalStream(tipo: 'uint8array'): FlujoZip }).internalStream('uint8array');
}

function comprobarDeclarado(bytes: ArrayBuffer, limites: LimitesDocx): number {
  const partes = partesDeclaradas(new Uint8Array(bytes));
  const suma = (lista: readonly ParteDeclarada[]) => lista.reduce((n, p) => n + p.tamano, 0);
  const total = suma(partes);
  if (suma(partes.filter((p) => esParteXml(p.nombre))) > limites.xml) throw errorLimite('texto');
  if (total > limites.descomprimido) throw errorLimite('descomprimido');
  return total;
}

async function comprobarDescomprimido(
  bytes: ArrayBuffer,
  limites: LimitesDocx,
  declarado: number,
  alProgreso: (fraccion: number) => void,
): Promise<void> {
  const zip = await JSZip.loadAsync(bytes);
  const partes = Object.values(zip.files).filter((f) => !f.dir);
  let total = 0;
  let xml = 0;
  for (const parte of partes) {
    const esXml = esParteXml(parte.name);
    await new Promise<void>((resolver, rechazar) => {
      const f = flujo(parte);
      f.on('data', (trozo) => {
        total += trozo.length;
        if (esXml) xml += trozo.length;
        const pasado = xml > limites.xml ? 'texto' : total > limites.descomprimido ? 'descomprimido' : null;
        if (pasado) {
          f.pause();
          rechazar(errorLimite(pasado));
          return;
        }
        alProgreso(Math.min(1, total / Math.max(declarado, 1)));
      })
        .on('end', resolver)
        .on('error', rechazar)
        .resume();
    });
  }
}

/** `alProgreso` receives the share of the declared size unpacked so far, from 0 to 1. */
export async function leerTextoDocx(
  bytes: ArrayBuffer,
  limites: LimitesDocx = LIMITES,
  alProgreso: (fraccion: number) => void = () => {},
): Promise<TextoDocx> {
  const declarado = comprobarDeclarado(bytes, limites);
  await comprobarDescomprimido(bytes, limites, declarado, alProgreso);
  // The browser build of the reader takes `arrayBuffer`, its Node build (the unit tests) `buffer`.
  const entrada = { arrayBuffer: bytes, buffer: bytes } as unknown as { arrayBuffer: ArrayBuffer };
  const resultado = await mammoth.extractRawText(entrada);
  return { texto: resultado.value, advertencias: resultado.messages.map((m) => m.message) };
}
