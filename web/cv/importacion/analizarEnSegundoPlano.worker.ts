/// <reference lib="webworker" />
import type { PerfilDocente } from '../../records/perfil';
import { analizarCV } from './analizarCV';
import { marcarDuplicados } from './fusionImportacionCV';
import { type RespuestaTrabajador, respuestaFallida } from './trabajadorCompartido';
import type { ArchivoCV, ResultadoImportacionCV } from './tiposImportacion';

// Analyses one CV text per message and answers with the finished result, its blocks marked against
// the profile's records. The analysis walks the whole text and compares its blocks with one another
// and with the records; here it never holds the page's thread.

export type PeticionAnalisis = { texto: string; archivo: ArchivoCV; perfil: PerfilDocente };
export type RespuestaAnalisis = RespuestaTrabajador<ResultadoImportacionCV>;

const ambito = self as unknown as DedicatedWorkerGlobalScope;

ambito.onmessage = (evento: MessageEvent<PeticionAnalisis>) => {
  let respuesta: RespuestaAnalisis;
  try {
    const { texto, archivo, perfil } = evento.data;
    respuesta = { ok: true, resultado: marcarDuplicados(analizarCV(texto, archivo), perfil) };
  } catch (error) {
    respuesta = respuestaFallida(error);
  }
  ambito.postMessage(respuesta);
};
