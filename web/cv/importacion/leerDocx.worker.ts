/// <reference lib="webworker" />
import { leerTextoDocx, type TextoDocx } from './leerDocx.texto.worker';
import { type AvanceTrabajador, type RespuestaTrabajador, respuestaFallida } from './trabajadorCompartido';

// Reads one DOCX file per message and answers each, telling the page each whole percent of the
// unpacking on the way; the page ends it on a failure.

export type PeticionDocx = { bytes: ArrayBuffer };
export type RespuestaDocx = RespuestaTrabajador<TextoDocx>;

const ambito = self as unknown as DedicatedWorkerGlobalScope;

ambito.onmessage = async (evento: MessageEvent<PeticionDocx>) => {
  let respuesta: RespuestaDocx;
  let anterior = -1;
  const alProgreso = (fraccion: number) => {
    const ahora = Math.floor(fraccion * 100);
    if (ahora === anterior) return;
    anterior = ahora;
    const avance: AvanceTrabajador = { progreso: ahora / 100 };
    ambito.postMessage(avance);
  };
  try {
    respuesta = { ok: true, resultado: await leerTextoDocx(evento.data.bytes, undefined, alProgreso) };
  } catch (error) {
    respuesta = respuestaFallida(error);
  }
  ambito.postMessage(respuesta);
};
