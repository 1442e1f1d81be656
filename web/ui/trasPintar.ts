// Work that the current display does not need waits until that display is painted, so that it
// delays neither the frame nor the moment the page reports it painted (a mark set in the next
// frame's callbacks, see main.tsx).

/** A window that paints no frames (hidden, minimised) still runs the work, this much later. */
const RESERVA_MS = 500;

/**
 * Runs `tarea` once, in a task posted from the callbacks of the frame after the one showing the
 * current display (that is, once it is painted), or after `reservaMs` when no frame comes.
 * Whichever comes first stops the other (a closed port takes no message). Gives the function that
 * cancels it.
 */
export function trasPintar(tarea: () => void, reservaMs: number = RESERVA_MS): () => void {
  const canal = new MessageChannel();
  let cuadro = 0;
  const terminar = () => {
    clearTimeout(reserva);
    cancelAnimationFrame(cuadro);
    canal.port1.close();
  };
  const ejecutar = () => {
    terminar();
    tarea();
  };
  const reserva = setTimeout(ejecutar, reservaMs);
  canal.port1.onmessage = ejecutar;
  cuadro = requestAnimationFrame(() => {
    cuadro = requestAnimationFrame(() => canal.port2.postMessage(null));
  });
  return terminar;
}
