import type { PeticionAnalisis } from './analizarEnSegundoPlano.worker';
import { trabajadorCompartido } from './trabajadorCompartido';
import type { ArchivoCV, ResultadoImportacionCV } from './tiposImportacion';

// The page's side of the analysis worker. The page only posts the text and receives the finished
// result, so no line, however long or crafted, holds its thread. The worker stays for the next
// CV once it has answered; a failure, the readers' time-out or the import being left end it.

export type AnalizarCV = (texto: string, archivo: ArchivoCV, senal?: AbortSignal) => Promise<ResultadoImportacionCV>;

const pedir = trabajadorCompartido<PeticionAnalisis, ResultadoImportacionCV>(
  () => new Worker(new URL('./analizarEnSegundoPlano.worker.ts', import.meta.url), { type: 'module' }),
);

export const analizarEnSegundoPlano: AnalizarCV = (texto, archivo, senal) => pedir({ texto, archivo }, { senal });
