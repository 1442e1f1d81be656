import { useEffect, useState } from 'react';

/**
 * `valor` as it stood when its changes last paused for `esperaMs`: for what mirrors a field being
 * typed in from elsewhere on the screen, so that a keystroke draws only the field. The first
 * display takes `valor` at once; give the component a new `key` for another record to do the same.
 */
export function useEnPausa(valor: string, esperaMs: number): string {
  const [mostrado, setMostrado] = useState(valor);
  useEffect(() => {
    if (mostrado === valor) return;
    const temporizador = setTimeout(() => setMostrado(valor), esperaMs);
    return () => clearTimeout(temporizador);
  }, [mostrado, valor, esperaMs]);
  return mostrado;
}
