// What the desktop host knows of the disk under local storage. WebKit takes a local-storage write
// at once and makes it on disk afterwards, in another process: a disk that is full or read-only
// refuses it there, where the page never hears of it. The host reads the data folder every second
// and, while it lacks the room the storage may need or cannot be written, sets this flag in the
// page; a write made meanwhile is told as not stored, so the page shows its storage warning (and
// the close asks) instead of a success, and tries it again with the next change once the disk has
// room. Outside the desktop host the flag is never set.

declare global {
  interface Window {
    __MORQUIL_DISCO_SIN_SITIO__?: boolean;
  }
}

/** Why such a write is told as not stored. */
export const MOTIVO_DISCO_SIN_SITIO = 'disco sin sitio';

type Resultado = { ok: true } | { ok: false; motivo: string };

export function discoSinSitio(): boolean {
  return typeof window !== 'undefined' && window.__MORQUIL_DISCO_SIN_SITIO__ === true;
}

/** The same writer, whose writes are told as not stored while the host says the disk cannot take them. */
export function conDiscoVigilado<A extends unknown[]>(
  escribir: (...argumentos: A) => Resultado,
): (...argumentos: A) => Resultado {
  return (...argumentos) => {
    const resultado = escribir(...argumentos);
    return resultado.ok && discoSinSitio() ? { ok: false, motivo: MOTIVO_DISCO_SIN_SITIO } : resultado;
  };
}
