/// <reference lib="webworker" />
import { ErrorExtraccionCV } from './errorExtraccion';
import { leerTextoDocx, type TextoDocx } from './lectorDocx';

// Reads one DOCX file per message and answers each; the page ends it on a failure.

export type PeticionDocx = { bytes: ArrayBuffer };
export type RespuestaDocx =
  | { ok: true; resultado: TextoDocx }
  | { ok: false; causa: string; limite: boolean };

const ambito = self as unknown as DedicatedWorkerGlobalScope;

ambito.onmessage = async (evento: MessageEvent<PeticionDocx>) => {
  let respuesta: RespuestaDocx;
  try {
    respuesta = { ok: true, resultado: await leerTextoDocx(evento.data.bytes) };
  } catch (error) {
    const causa = error instanceof Error ? error.message : String(error);
    respuesta = { ok: false, causa, limite: error instanceof ErrorExtraccionCV };
  }
  ambito.postMessage(respuesta);
};
