/// <reference lib="webworker" />
import { leerFilasHoja } from './leerHoja.filas.worker';

// One worker per import: it reads one file, answers once and is ended by the page.

export type PeticionHoja = { bytes: ArrayBuffer };
export type RespuestaHoja = { ok: true; filas: ReturnType<typeof leerFilasHoja> } | { ok: false; causa: string };

const ambito = self as unknown as DedicatedWorkerGlobalScope;

ambito.onmessage = (evento: MessageEvent<PeticionHoja>) => {
  let respuesta: RespuestaHoja;
  try {
    respuesta = { ok: true, filas: leerFilasHoja(new Uint8Array(evento.data.bytes)) };
  } catch (error) {
    respuesta = { ok: false, causa: error instanceof Error ? error.message : String(error) };
  }
  ambito.postMessage(respuesta);
};
