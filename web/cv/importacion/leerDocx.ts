import { ErrorExtraccionCV } from './errorExtraccion';
import type { TextoDocx } from './lectorDocx';
import type { PeticionDocx, RespuestaDocx } from './lectorDocx.worker';
import { FALLO_LECTOR } from './texts';
import { vigilar } from './vigilancia';

// The page's side of the DOCX worker: a fresh worker per file, ended when it answers, fails,
// takes longer than the limit or the import is left.

export async function leerDocxEnSegundoPlano(bytes: ArrayBuffer, senal?: AbortSignal, limiteMs?: number): Promise<TextoDocx> {
  const trabajador = new Worker(new URL('./lectorDocx.worker.ts', import.meta.url), { type: 'module' });
  const vigilancia = vigilar(() => trabajador.terminate(), senal, limiteMs);
  const respuesta = new Promise<TextoDocx>((resolver, rechazar) => {
    trabajador.onmessage = ({ data }: MessageEvent<RespuestaDocx>) => {
      if (data.ok) resolver(data.resultado);
      else rechazar(data.limite ? new ErrorExtraccionCV('limite_superado', data.causa) : new Error(data.causa));
    };
    trabajador.onerror = (evento: ErrorEvent) => {
      evento.preventDefault();
      rechazar(new Error(FALLO_LECTOR));
    };
    trabajador.onmessageerror = () => rechazar(new Error(FALLO_LECTOR));
  });
  try {
    const peticion: PeticionDocx = { bytes };
    trabajador.postMessage(peticion, [bytes]);
    return await vigilancia.esperar(respuesta);
  } finally {
    vigilancia.terminar();
  }
}
