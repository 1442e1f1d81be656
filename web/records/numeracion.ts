// Series codes and full document numbers ("R/001"): a series code, a slash and the sequence digits.

const NUMERO_COMPLETO = /^([A-Z0-9_-]+)\/(\d+)$/i;

/** A sequence is only counted on while every integer up to it is exact in a double. */
function secuenciaExacta(digitos: string): boolean {
  return BigInt(digitos) <= BigInt(Number.MAX_SAFE_INTEGER);
}

/** Series code: trimmed, upper-cased, only A–Z, 0–9, "_" and "-", at most ten; "R" when nothing is left. */
export function normalizarSerie(texto: unknown = 'R'): string {
  const limpio = String(texto ?? '')
    .trim()
    .toUpperCase()
    .replace(/[^A-Z0-9_-]/g, '')
    .slice(0, 10);
  return limpio || 'R';
}

export interface NumeroInterpretado {
  serie: string;
  numero: number;
}

/** "R/005" gives R and 5 (the series not cut); digits alone give R; anything else an empty series and 0. */
export function interpretarNumero(texto: unknown): NumeroInterpretado {
  const t = String(texto ?? '').trim().toUpperCase();
  const completo = NUMERO_COMPLETO.exec(t);
  if (completo) return { serie: completo[1] ?? '', numero: Number(completo[2]) };
  if (/^\d+$/.test(t)) return { serie: 'R', numero: Number(t) };
  return { serie: '', numero: 0 };
}

/**
 * Series, slash, digits and nothing else. A sequence beyond 2^53 - 1 is refused too: the next
 * number could not be counted from it, and its series would propose the same number for ever.
 */
export function numeroValido(texto: unknown): boolean {
  const completo = NUMERO_COMPLETO.exec(String(texto ?? '').trim());
  return completo !== null && secuenciaExacta(completo[2] ?? '');
}

/** The full number: the series code, a slash and at least three digits; below 1 counts as 1. */
export function formatearNumero(serie: unknown, numero: unknown): string {
  const n = typeof numero === 'number' && Number.isFinite(numero) && numero >= 1 ? Math.floor(numero) : 1;
  return `${normalizarSerie(serie)}/${String(n).padStart(3, '0')}`;
}

/** A full number as compared for duplicates: trimmed and upper-cased, nothing else. */
export function claveNumero(texto: unknown): string {
  return String(texto ?? '').trim().toUpperCase();
}
