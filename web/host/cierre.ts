import { useLayoutEffect } from 'react';

// The page's side of closing the window. Before the host destroys the window it calls
// `window.__MORQUIL_ANTES_DE_CERRAR__()` (when the page defined it) and reads the answer:
// `guardado` is true when everything the page holds is in local storage, false when the last write
// was refused; `pregunta`, when given, is the question to ask about edits that a screen stores
// only on its own save (the issuer data, a document in the invoice editor). The host asks before
// closing in either case. The call must answer at once: no question, no waiting.

export interface RespuestaCierre {
  guardado: boolean;
  pregunta?: string;
}

declare global {
  interface Window {
    __MORQUIL_ANTES_DE_CERRAR__?: () => RespuestaCierre;
  }
}

// The questions of the screens that hold unsaved edits now, the latest last.
const preguntas: { texto: string }[] = [];

/** Registers the page's flush for the window's close; the returned function removes it again. */
export function alCerrarVentana(vaciar: () => boolean): () => void {
  const gancho = (): RespuestaCierre => {
    // the flush hands over the last letters first, and with them a screen's question
    const guardado = vaciar();
    const pregunta = preguntas.at(-1)?.texto;
    return pregunta === undefined ? { guardado } : { guardado, pregunta };
  };
  window.__MORQUIL_ANTES_DE_CERRAR__ = gancho;
  return () => {
    if (window.__MORQUIL_ANTES_DE_CERRAR__ === gancho) delete window.__MORQUIL_ANTES_DE_CERRAR__;
  };
}

/**
 * While `pregunta` is not null, closing the window asks it first (a yes closes, a no keeps the
 * window): for a screen that holds edits only its own save button stores.
 */
export function usePreguntaAlCerrar(pregunta: string | null): void {
  // set while the display is committed, so that a close right after a keystroke finds it
  useLayoutEffect(() => {
    if (pregunta === null) return undefined;
    const entrada = { texto: pregunta };
    preguntas.push(entrada);
    return () => {
      const posicion = preguntas.indexOf(entrada);
      if (posicion >= 0) preguntas.splice(posicion, 1);
    };
  }, [pregunta]);
}
