import { errorLimite } from './errorExtraccion';

// Guards a reader running in a worker: a time-out, the screen being left (abort signal) and the
// worker's own failure all end the reader at once and reject what is being awaited.

export const LIMITE_LECTURA_MS = 30_000;

export interface Vigilancia {
  /** The promise, or the guard's failure if that comes first. */
  esperar<T>(promesa: Promise<T>): Promise<T>;
  fallar(error: Error): void;
  /** Stops the timer and ends the reader; safe to call more than once. */
  terminar(): void;
}

export function errorCancelado(): Error {
  return new DOMException('Lectura cancelada', 'AbortError');
}

export function vigilar(alTerminar: () => void, senal?: AbortSignal, limiteMs = LIMITE_LECTURA_MS): Vigilancia {
  let rechazar: (error: Error) => void = () => {};
  const fallo = new Promise<never>((_, r) => {
    rechazar = r;
  });
  fallo.catch(() => {});
  let terminada = false;
  const terminar = () => {
    if (terminada) return;
    terminada = true;
    clearTimeout(reloj);
    senal?.removeEventListener('abort', alAbortar);
    alTerminar();
  };
  const fallar = (error: Error) => {
    rechazar(error);
    terminar();
  };
  const alAbortar = () => fallar(errorCancelado());
  const reloj = setTimeout(() => fallar(errorLimite('tiempo')), limiteMs);
  if (senal?.aborted) fallar(errorCancelado());
  else senal?.addEventListener('abort', alAbortar, { once: true });
  return { esperar: (promesa) => Promise.race([promesa, fallo]), fallar, terminar };
}
