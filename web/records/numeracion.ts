// Series codes and full document numbers ("R/001"): a series code, a slash and the sequence digits.

const NUMERO_COMPLETO = /^([A-Z0-9_-]+)\/(\d+)$/i;

/**
 * The highest sequence a document may take, 2^53 - 2: the number after it is still an exact
 * integer in a double, so counting on from any saved number never rounds or repeats.
 */
export const MAX_SECUENCIA = Number.MAX_SAFE_INTEGER - 1;

function secuenciaExacta(digitos: string): boolean {
  return BigInt(digitos) <= BigInt(MAX_SECUENCIA);
}

/**
 * A stored sequence or counter that can be counted on: a whole number from 0 to MAX_SECUENCIA,
 * given as a number or as a text of digits; anything else (1e21, 2.5, -3, "7a") gives null.
 */
export function secuenciaUsable(valor: unknown): number | null {
  const texto = typeof valor === 'string' ? valor.trim() : '';
  const n = typeof valor === 'number' ? valor : /^\d+$/.test(texto) ? Number(texto) : Number.NaN;
  return Number.isInteger(n) && n >= 0 && n <= MAX_SECUENCIA ? n : null;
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
 * Series, slash, digits and nothing else. A sequence beyond MAX_SECUENCIA is refused too: the next
 * number could not be counted exactly from it, and its series would propose the same number for ever.
 */
export function numeroValido(texto: unknown): boolean {
  const completo = NUMERO_COMPLETO.exec(String(texto ?? '').trim());
  return completo !== null && secuenciaExacta(completo[2] ?? '');
}

/** The full number: the series code, a slash and at least three digits, never in exponent form; below 1 counts as 1. */
export function formatearNumero(serie: unknown, numero: unknown): string {
  const n = typeof numero === 'number' && Number.isFinite(numero) && numero >= 1 ? BigInt(Math.floor(numero)) : 1n;
  return `${normalizarSerie(serie)}/${n.toString().padStart(3, '0')}`;
}

/** A full number as compared for duplicates: trimmed and upper-cased, nothing else. */
export function claveNumero(texto: unknown): string {
  return String(texto ?? '').trim().toUpperCase();
}
