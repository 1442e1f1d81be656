import type { ClaveAlmacen } from './claves';

// The one module that touches local storage. Reads never throw; a refused write is answered
// as a failure so the caller can tell the user and keep its in-memory state.

export type Almacen = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export type ResultadoEscritura = { ok: true } | { ok: false; motivo: string };

/** The page's local storage, or none where the web view refuses it. */
export function almacenLocal(): Almacen | null {
  try {
    return typeof window !== 'undefined' ? window.localStorage : null;
  } catch {
    return null;
  }
}

export function leerTexto(clave: ClaveAlmacen, almacen: Almacen | null = almacenLocal()): string | null {
  try {
    return almacen ? almacen.getItem(clave) : null;
  } catch {
    return null;
  }
}

export function esErrorDeCuota(error: unknown): boolean {
  return (
    error instanceof DOMException &&
    (error.name === 'QuotaExceededError' || error.name === 'NS_ERROR_DOM_QUOTA_REACHED' || error.code === 22)
  );
}

export function escribirTexto(
  clave: ClaveAlmacen,
  valor: string,
  almacen: Almacen | null = almacenLocal(),
): ResultadoEscritura {
  if (!almacen) return { ok: false, motivo: 'sin almacenamiento' };
  try {
    almacen.setItem(clave, valor);
    return { ok: true };
  } catch (error) {
    return { ok: false, motivo: esErrorDeCuota(error) ? 'cuota' : String(error) };
  }
}

export function borrarClave(clave: ClaveAlmacen, almacen: Almacen | null = almacenLocal()): ResultadoEscritura {
  if (!almacen) return { ok: false, motivo: 'sin almacenamiento' };
  try {
    almacen.removeItem(clave);
    return { ok: true };
  } catch (error) {
    return { ok: false, motivo: String(error) };
  }
}

/** Parses stored JSON; absent, empty or unreadable text gives `undefined`. */
export function leerJSON(clave: ClaveAlmacen, almacen: Almacen | null = almacenLocal()): unknown {
  const texto = leerTexto(clave, almacen);
  if (texto === null || texto === '') return undefined;
  try {
    return JSON.parse(texto) as unknown;
  } catch {
    return undefined;
  }
}
