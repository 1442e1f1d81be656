/// <reference lib="webworker" />
import { analizarCV } from './analizarCV';
import { type RespuestaTrabajador, respuestaFallida } from './trabajadorCompartido';
import type { ArchivoCV, ResultadoImportacionCV } from './tiposImportacion';

// Analyses one CV text per message and answers with the finished result. The analysis walks the
// whole text and compares its blocks with one another; here it never holds the page's thread.

export type PeticionAnalisis = { texto: string; archivo: ArchivoCV };
export type RespuestaAnalisis = RespuestaTrabajador<ResultadoImportacionCV>;

const ambito = self as unknown as DedicatedWorkerGlobalScope;

ambito.onmessage = (evento: MessageEvent<PeticionAnalisis>) => {
  let respuesta: RespuestaAnalisis;
  try {
    respuesta = { ok: true, resultado: analizarCV(evento.data.texto, evento.data.archivo) };
  } catch (error) {
    respuesta = respuestaFallida(error);
  }
  ambito.postMessage(respuesta);
};
