import type { PerfilDocente } from '../../records/perfil';
import type { PeticionAnalisis } from './analizarEnSegundoPlano.worker';
import { trabajadorCompartido } from './trabajadorCompartido';
import type { ArchivoCV, ResultadoImportacionCV } from './tiposImportacion';

// The page's side of the analysis worker. The page only posts the text and the profile and receives
// the finished result, its blocks already marked against the profile's records, so neither a long
// or crafted line nor a thousand blocks compared with hundreds of records hold its thread. The
// worker stays for the next CV once it has answered; a failure, the readers' time-out or the import
// being left end it.

export type AnalizarCV = (
  texto: string,
  archivo: ArchivoCV,
  perfil: PerfilDocente,
  senal?: AbortSignal,
) => Promise<ResultadoImportacionCV>;

const pedir = trabajadorCompartido<PeticionAnalisis, ResultadoImportacionCV>(
  () => new Worker(new URL('./analizarEnSegundoPlano.worker.ts', import.meta.url), { type: 'module' }),
);

export const analizarEnSegundoPlano: AnalizarCV = (texto, archivo, perfil, senal) => pedir({ texto, archivo, perfil }, { senal });
