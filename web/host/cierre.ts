// The page's side of closing the window. Before the host destroys the window it calls
// `window.__MORQUIL_ANTES_DE_CERRAR__()` (when the page defined it) and reads `guardado` from the
// answer: true when everything the page holds is in local storage, false when the last write was
// refused, in which case the host asks before closing. The call must answer at once: no question,
// no waiting.

export interface RespuestaCierre {
  guardado: boolean;
}

declare global {
  interface Window {
    __MORQUIL_ANTES_DE_CERRAR__?: () => RespuestaCierre;
  }
}

/** Registers the page's flush for the window's close; the returned function removes it again. */
export function alCerrarVentana(vaciar: () => boolean): () => void {
  const gancho = (): RespuestaCierre => ({ guardado: vaciar() });
  window.__MORQUIL_ANTES_DE_CERRAR__ = gancho;
  return () => {
    if (window.__MORQUIL_ANTES_DE_CERRAR__ === gancho) delete window.__MORQUIL_ANTES_DE_CERRAR__;
  };
}
