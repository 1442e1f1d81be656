import type { PeticionLectura } from './leerArchivo.worker';
import { trabajadorCompartido } from './trabajadorCompartido';

// The page's side of the file-reading worker: the page posts the picked file (a reference, not
// its bytes) and receives the bytes it read, under the readers' time-out and the import's abort.

const pedir = trabajadorCompartido<PeticionLectura, ArrayBuffer>(
  () => new Worker(new URL('./leerArchivo.worker.ts', import.meta.url), { type: 'module' }),
);

export function leerArchivoEnSegundoPlano(archivo: Blob, senal?: AbortSignal): Promise<ArrayBuffer> {
  return pedir({ archivo }, { senal });
}
