import { ErrorExtraccionCV } from './errorExtraccion';
import { FALLO_LECTOR } from './texts';
import { errorCancelado, vigilar } from './vigilancia';

// The import's workers (the DOCX reader, the analysis) seen from the page: one request at a time,
// each waiting in line until the one before it has ended, so that an answer always belongs to the
// request it follows; every request is guarded by the readers' time-out and the import's abort
// signal. A worker answers with the finished result, or with its failure as text, marked when a
// bound was passed so the page shows it as such; before that it may tell how far it has gone.

export type RespuestaTrabajador<T> = { ok: true; resultado: T } | { ok: false; causa: string; limite: boolean };
/** A share of the work done, from 0 to 1, sent any number of times before the answer. */
export type AvanceTrabajador = { progreso: number };

export function respuestaFallida(error: unknown): RespuestaTrabajador<never> {
  const causa = error instanceof Error ? error.message : String(error);
  return { ok: false, causa, limite: error instanceof ErrorExtraccionCV };
}

/** The worker's next answer; a worker that breaks or sends what cannot be read fails as the reader. */
function esperarRespuesta<T>(trabajador: Worker, alBien: () => void, alProgreso?: (fraccion: number) => void): Promise<T> {
  return new Promise<T>((resolver, rechazar) => {
    trabajador.onmessage = ({ data }: MessageEvent<RespuestaTrabajador<T> | AvanceTrabajador>) => {
      if ('progreso' in data) {
        alProgreso?.(data.progreso);
      } else if (data.ok) {
        alBien();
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
}

export type PedirATrabajador<P, T> = (peticion: P, opciones?: OpcionesPeticion) => Promise<T>;

export interface OpcionesPeticion {
  readonly transferir?: Transferable[];
  readonly senal?: AbortSignal;
  readonly limiteMs?: number;
  readonly alProgreso?: (fraccion: number) => void;
}

/**
 * One worker that answers a request at a time and stays for the next once it has answered well;
 * a failure, the time-out or the import being left (the signal) end it, and the next request
 * starts another. Requests are served in the order they came; the time-out runs from a request's
 * own turn.
 */
export function trabajadorCompartido<P, T>(crear: () => Worker): PedirATrabajador<P, T> {
  let compartido: Worker | null = null;
  let anterior: Promise<unknown> = Promise.resolve();

  const atender = async (peticion: P, { transferir = [], senal, limiteMs, alProgreso }: OpcionesPeticion): Promise<T> => {
    if (senal?.aborted) throw errorCancelado();
    const trabajador = (compartido ??= crear());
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
    const respuesta = esperarRespuesta<T>(
      trabajador,
      () => {
        bien = true;
      },
      alProgreso,
    );
    try {
      trabajador.postMessage(peticion, transferir);
      return await vigilancia.esperar(respuesta);
    } finally {
      vigilancia.terminar();
    }
  };

  return (peticion, opciones = {}) => {
    const turno = anterior.then(() => atender(peticion, opciones));
    anterior = turno.catch(() => undefined);
    return turno;
  };
}
