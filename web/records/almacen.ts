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

export interface Escritura {
  clave: ClaveAlmacen;
  valor: string;
}

export type ResultadoCambio =
  | { ok: true }
  | {
      ok: false;
      /** The key that storage refused, and why. */
      clave: ClaveAlmacen;
      motivo: string;
      /** Keys written before the refusal that could not be put back: they hold the change's text. */
      sinDeshacer: ClaveAlmacen[];
    };

/**
 * Writes several keys as one change: all of them, or none. The texts stored before are read
 * first; when storage refuses one key, the keys already written get their old texts back (an
 * absent key is removed again), so what is stored never mixes this change with the one before.
 * Putting back what was there asks for no more room than it held a moment before; should it be
 * refused all the same, the other keys are still put back and the ones left are named.
 */
export function escribirCambio(escrituras: readonly Escritura[], almacen: Almacen | null = almacenLocal()): ResultadoCambio {
  if (!almacen) {
    const primera = escrituras[0];
    return primera ? { ok: false, clave: primera.clave, motivo: 'sin almacenamiento', sinDeshacer: [] } : { ok: true };
  }
  // A change of one key is whole by itself: nothing to read back. Texts that cannot be read could
  // not be put back either, so the change is not started.
  let pasos: { clave: ClaveAlmacen; valor: string; anterior: string | null }[];
  try {
    pasos = escrituras.map((e) => ({ ...e, anterior: escrituras.length > 1 ? almacen.getItem(e.clave) : null }));
  } catch (error) {
    return { ok: false, clave: escrituras[0]!.clave, motivo: String(error), sinDeshacer: [] };
  }
  // The keys that shrink go first: the storage used then never rises above what the change ends
  // with, so a change whose end fits is never refused half way.
  pasos.sort((a, b) => a.valor.length - (a.anterior?.length ?? 0) - (b.valor.length - (b.anterior?.length ?? 0)));
  for (const [i, { clave, valor }] of pasos.entries()) {
    const resultado = escribirTexto(clave, valor, almacen);
    if (resultado.ok) continue;
    const sinDeshacer: ClaveAlmacen[] = [];
    for (const escrita of pasos.slice(0, i).reverse()) {
      const vuelta =
        escrita.anterior === null ? borrarClave(escrita.clave, almacen) : escribirTexto(escrita.clave, escrita.anterior, almacen);
      if (!vuelta.ok) sinDeshacer.push(escrita.clave);
    }
    return { ok: false, clave, motivo: resultado.motivo, sinDeshacer };
  }
  return { ok: true };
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
