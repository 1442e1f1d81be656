import type { TextoDocx } from './leerDocx.texto.worker';
import type { PeticionDocx } from './leerDocx.worker';
import { trabajadorCompartido } from './trabajadorCompartido';

// The page's side of the DOCX worker. The worker stays for the next file once it has read one
// well; a failure, a reading longer than the limit or the import being left end it.

const pedir = trabajadorCompartido<PeticionDocx, TextoDocx>(
  () => new Worker(new URL('./leerDocx.worker.ts', import.meta.url), { type: 'module' }),
);

export function leerDocxEnSegundoPlano(
  bytes: ArrayBuffer,
  senal?: AbortSignal,
  alProgreso?: (fraccion: number) => void,
  limiteMs?: number,
): Promise<TextoDocx> {
  return pedir({ bytes }, { transferir: [bytes], senal, limiteMs, alProgreso });
}
