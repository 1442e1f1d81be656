import { flushSync } from 'react-dom';
import { trasPintar } from './trasPintar';

// A field being typed in shows each letter from its own state, and hands the value to the working
// state a frame later: the keystroke then draws only the field, and the page drawn again for the
// new state keeps clear of the frame that shows the letter (in Chromium that frame is still being
// rasterised on other threads right after it is painted, and a render then competes with it).
//
// Until then the working state is a letter behind the field, so nothing may read it in between:
// whatever else the user does first (a press of the pointer anywhere, which comes before its mouse
// and click events; a key outside the field; Enter in it) and every flush of the stored states
// (page hidden, window closing) hands the values over first, with the page drawn, so that the
// handlers and the writer see them.

const pendientes = new Map<EventTarget, () => void>();
/** Cancels the hand-over waiting for its frame; null when none waits. */
let cancelarProgramada: (() => void) | null = null;
let escuchando = false;

/** Hands over, now and with the page drawn, every value still waiting; nothing happens when none is. */
export function entregarPendientes(): void {
  // Nothing is left for the frame's hand-over to do, so it does not outlive this one.
  cancelarProgramada?.();
  cancelarProgramada = null;
  if (pendientes.size === 0) return;
  const entregas = [...pendientes.values()];
  pendientes.clear();
  flushSync(() => {
    for (const entregar of entregas) entregar();
  });
}

/**
 * Keeps `entregar` as the hand-over of `campo`'s latest value (replacing the one before, which
 * held an older value) and runs it after the frame following the one that shows the letter, or
 * sooner when something else needs the working state first.
 */
export function entregarTrasPintar(campo: EventTarget, entregar: () => void): void {
  pendientes.set(campo, entregar);
  escucharOtrosGestos();
  if (cancelarProgramada) return;
  // A window that paints no frames (hidden, minimised) still hands the value over, a little later.
  cancelarProgramada = trasPintar(() => {
    cancelarProgramada = null;
    entregarPendientes();
  }, 100);
}

function escucharOtrosGestos(): void {
  if (escuchando) return;
  escuchando = true;
  const opciones = { capture: true, passive: true };
  // Capture on the window: these run before any handler of the page's.
  window.addEventListener('pointerdown', entregarPendientes, opciones);
  window.addEventListener(
    'keydown',
    (evento) => {
      // The field's own letters replace its waiting value; any other key may act on the state.
      if (evento.key === 'Enter' || evento.target === null || !pendientes.has(evento.target)) entregarPendientes();
    },
    opciones,
  );
}
