import { useInsertionEffect, useRef, useState } from 'react';

type Funcion = (...argumentos: never[]) => unknown;

/**
 * The handlers given, under functions that stay the same for the life of the component and call
 * the ones of the latest display: a section drawn again only when its props change can take them.
 * For actions only: a call made while a display is being drawn reaches the previous display's one.
 */
export function useManejadoresFijos<T extends { [K in keyof T]: Funcion }>(manejadores: T): T {
  const ultimos = useRef(manejadores);
  // Before any layout effect, so an effect that calls a handler already reaches this display's.
  useInsertionEffect(() => {
    ultimos.current = manejadores;
  });
  const [fijos] = useState(() => {
    const llamar = (nombre: keyof T) => (...argumentos: never[]) => ultimos.current[nombre](...argumentos);
    return Object.fromEntries(Object.keys(manejadores).map((nombre) => [nombre, llamar(nombre as keyof T)])) as T;
  });
  return fijos;
}
