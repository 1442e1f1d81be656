/// <reference lib="webworker" />
import { leerTextoDocx, type TextoDocx } from './leerDocx.texto.worker';
import { type RespuestaTrabajador, respuestaFallida } from './trabajadorCompartido';

// Reads one DOCX file per message and answers each; the page ends it on a failure.

export type PeticionDocx = { bytes: ArrayBuffer };
export type RespuestaDocx = RespuestaTrabajador<TextoDocx>;

const ambito = self as unknown as DedicatedWorkerGlobalScope;

ambito.onmessage = async (evento: MessageEvent<PeticionDocx>) => {
  let respuesta: RespuestaDocx;
  try {
    respuesta = { ok: true, resultado: await leerTextoDocx(evento.data.bytes) };
  } catch (error) {
    respuesta = respuestaFallida(error);
  }
  ambito.postMessage(respuesta);
};
