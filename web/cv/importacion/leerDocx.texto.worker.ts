import JSZip from 'jszip';
import mammoth from 'mammoth';
import { errorLimite } from './errorExtraccion';

// Reads the raw text of a DOCX file. Runs inside the DOCX worker, apart from the page, since
// the reader unpacks outside input. Every part is unpacked once first, in chunks, so that a small
// file that inflates without end is stopped at the limit instead of filling the memory (the
// reader finds its parts through the package's relations, whatever their names).

/** Uncompressed size of all parts together; a long CV with photos holds a few MB. */
export const LIMITE_DESCOMPRIMIDO = 64 * 1024 * 1024;

export interface TextoDocx {
  readonly texto: string;
  readonly advertencias: readonly string[];
}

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

async function comprobarDescomprimido(bytes: ArrayBuffer, limite: number): Promise<void> {
  const zip = await JSZip.loadAsync(bytes);
  const partes = Object.values(zip.files).filter((f) => !f.dir);
  let total = 0;
  for (const parte of partes) {
    await new Promise<void>((resolver, rechazar) => {
      const f = flujo(parte);
      f.on('data', (trozo) => {
        total += trozo.length;
        if (total > limite) {
          f.pause();
          rechazar(errorLimite('descomprimido'));
        }
      })
        .on('end', resolver)
        .on('error', rechazar)
        .resume();
    });
  }
}

export async function leerTextoDocx(bytes: ArrayBuffer, limite = LIMITE_DESCOMPRIMIDO): Promise<TextoDocx> {
  await comprobarDescomprimido(bytes, limite);
  // The browser build of the reader takes `arrayBuffer`, its Node build (the unit tests) `buffer`.
  const entrada = { arrayBuffer: bytes, buffer: bytes } as unknown as { arrayBuffer: ArrayBuffer };
  const resultado = await mammoth.extractRawText(entrada);
  return { texto: resultado.value, advertencias: resultado.messages.map((m) => m.message) };
}
