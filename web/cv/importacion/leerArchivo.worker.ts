/// <reference lib="webworker" />
import { type RespuestaTrabajador, respuestaFallida } from './trabajadorCompartido';

// Reads a picked file's bytes and hands them over without a copy. Read on the page, a file of
// a hundred megabytes holds its thread for most of a second while the bytes are copied in.

export type PeticionLectura = { archivo: Blob };

const ambito = self as unknown as DedicatedWorkerGlobalScope;

ambito.onmessage = async (evento: MessageEvent<PeticionLectura>) => {
  try {
    const bytes = await evento.data.archivo.arrayBuffer();
    const respuesta: RespuestaTrabajador<ArrayBuffer> = { ok: true, resultado: bytes };
    ambito.postMessage(respuesta, [bytes]);
  } catch (error) {
    ambito.postMessage(respuestaFallida(error));
  }
};
