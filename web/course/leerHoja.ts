import type { Celda } from './importacion';
import type { PeticionHoja, RespuestaHoja } from './leerHoja.worker';

// The page's side of the sheet worker: a fresh worker per file, ended when it answers, fails
// or takes longer than the limit.

export const LIMITE_LECTURA_MS = 15_000;

export function leerHojaEnSegundoPlano(bytes: ArrayBuffer, limiteMs = LIMITE_LECTURA_MS): Promise<Celda[][]> {
  return new Promise((resolver, rechazar) => {
    let trabajador: Worker;
    try {
      trabajador = new Worker(new URL('./leerHoja.worker.ts', import.meta.url), { type: 'module' });
    } catch (error) {
      rechazar(error instanceof Error ? error : new Error(String(error)));
      return;
    }
    const terminar = () => {
      clearTimeout(reloj);
      trabajador.terminate();
    };
    const reloj = setTimeout(() => {
      terminar();
      rechazar(new Error(`La lectura de la hoja superó ${limiteMs} ms`));
    }, limiteMs);
    trabajador.onmessage = (evento: MessageEvent<RespuestaHoja>) => {
      terminar();
      const r = evento.data;
      if (r.ok) resolver(r.filas);
      else rechazar(new Error(r.causa));
    };
    trabajador.onerror = (evento: ErrorEvent) => {
      evento.preventDefault();
      terminar();
      rechazar(new Error(evento.message || 'Fallo del lector de hojas'));
    };
    trabajador.onmessageerror = () => {
      terminar();
      rechazar(new Error('Respuesta ilegible del lector de hojas'));
    };
    const peticion: PeticionHoja = { bytes };
    trabajador.postMessage(peticion, [bytes]);
  });
}
