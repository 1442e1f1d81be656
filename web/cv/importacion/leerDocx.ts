import { ErrorExtraccionCV } from './errorExtraccion';
import type { TextoDocx } from './lectorDocx';
import type { PeticionDocx, RespuestaDocx } from './lectorDocx.worker';
import { FALLO_LECTOR } from './texts';
import { vigilar } from './vigilancia';

// The page's side of the DOCX worker. The worker stays for the next file once it has read one
// well; a failure, a reading longer than the limit or the import being left end it.

let compartido: Worker | null = null;

export async function leerDocxEnSegundoPlano(bytes: ArrayBuffer, senal?: AbortSignal, limiteMs?: number): Promise<TextoDocx> {
  const trabajador = (compartido ??= new Worker(new URL('./lectorDocx.worker.ts', import.meta.url), { type: 'module' }));
  let bien = false;
  const vigilancia = vigilar(
    () => {
      trabajador.onmessage = trabajador.onerror = trabajador.onmessageerror = null;
      if (bien) return;
      trabajador.terminate();
      if (compartido === trabajador) compartido = null;
    },
    senal,
    limiteMs,
  );
  const respuesta = new Promise<TextoDocx>((resolver, rechazar) => {
    trabajador.onmessage = ({ data }: MessageEvent<RespuestaDocx>) => {
      if (data.ok) {
        bien = true;
        resolver(data.resultado);
      } else {
        rechazar(data.limite ? new ErrorExtraccionCV('limite_superado', data.causa) : new Error(data.causa));
      }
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
