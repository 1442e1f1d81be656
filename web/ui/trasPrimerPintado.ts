// Work that the first frame does not need waits until that frame is painted, so that it delays
// neither the frame nor the moment the page reports it painted (a mark set in the next frame's
// callbacks, see main.tsx).

/** A window that paints no frames (hidden, minimised) still runs the work, this much later. */
const RESERVA_MS = 500;

/**
 * Runs `tarea` once, in a task posted from the callbacks of the frame after the one showing the
 * current display (that is, once it is painted), or after the reserve delay when no frame comes.
 * Called from an effect of the first display; gives the function that cancels it.
 */
export function trasPrimerPintado(tarea: () => void): () => void {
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
  const reserva = setTimeout(ejecutar, RESERVA_MS);
  canal.port1.onmessage = ejecutar;
  cuadro = requestAnimationFrame(() => {
    cuadro = requestAnimationFrame(() => canal.port2.postMessage(null));
  });
  return terminar;
}
