import { useEffect, useRef, useState } from 'react';
import type { PerfilDocente } from '../records/perfil';

/** How long "Guardando…" stays after the last change. */
export const ESPERA_INDICADOR_MS = 450;

/**
 * True while the save indicator reads "Guardado". Each profile received after the first one turns
 * it off and restarts the wait; leaving the screen cancels the wait. The profile is already stored
 * at each change, so this only mirrors activity, except that a refused write never reads as saved.
 */
export function useIndicadorGuardado(perfil: PerfilDocente, almacenamientoFallido: boolean): boolean {
  const primero = useRef(perfil);
  const [esperando, setEsperando] = useState(false);
  useEffect(() => {
    if (perfil === primero.current) return undefined;
    setEsperando(true);
    const temporizador = setTimeout(() => setEsperando(false), ESPERA_INDICADOR_MS);
    return () => clearTimeout(temporizador);
  }, [perfil]);
  return !esperando && !almacenamientoFallido;
}
