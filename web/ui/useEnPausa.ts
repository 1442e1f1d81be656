import { useEffect, useState } from 'react';

/**
 * `valor` as it stood when its changes last paused for `esperaMs`: for what mirrors a field being
 * typed in from elsewhere on the screen, so that a keystroke draws only the field. The first
 * display, and any display where `clave` changed (another record shown), takes `valor` at once.
 */
export function useEnPausa<T>(valor: T, esperaMs: number, clave: unknown): T {
  const [visto, setVisto] = useState({ valor, clave });
  let vigente = visto;
  if (!Object.is(visto.clave, clave)) {
    // Another record: no stale value for the length of a pause.
    vigente = { valor, clave };
    setVisto(vigente);
  }
  const mostrado = vigente.valor;
  useEffect(() => {
    if (Object.is(mostrado, valor)) return;
    const temporizador = setTimeout(() => setVisto({ valor, clave }), esperaMs);
    return () => clearTimeout(temporizador);
  }, [mostrado, valor, clave, esperaMs]);
  return mostrado;
}
