// Series codes and full document numbers ("R/001"): a series code, a slash and the sequence digits.

const NUMERO_COMPLETO = /^([A-Z0-9_-]+)\/(\d+)$/i;

/**
 * The last number a series can issue, 2^53 - 1: every number up to it is an exact integer in a
 * double, so counting up to it never rounds or repeats.
 */
export const MAX_SECUENCIA = Number.MAX_SAFE_INTEGER;

const MAX_EXACTO = BigInt(MAX_SECUENCIA);

/** A whole number from 0 up, given as a number or as a text of digits, exactly; anything else (2.5, -3, "7a") gives null. */
function enteroGuardado(valor: unknown): bigint | null {
  if (typeof valor === 'number') {
    if (valor === Number.POSITIVE_INFINITY) return MAX_EXACTO + 1n;
    return Number.isInteger(valor) && valor >= 0 ? BigInt(valor) : null;
  }
  const texto = typeof valor === 'string' ? valor.trim() : '';
  return /^\d+$/.test(texto) ? BigInt(texto) : null;
}

/** A stored sequence as it stands, when it is a whole number up to MAX_SECUENCIA; else null. */
export function secuenciaUsable(valor: unknown): number | null {
  const n = enteroGuardado(valor);
  return n !== null && n <= MAX_EXACTO ? Number(n) : null;
}

/**
 * A stored counter or document number that can be counted on: a whole number, one above
 * MAX_SECUENCIA held at it (an older build could store such numbers: never dropped, so a series
 * is never lowered); anything else gives null.
 */
export function secuenciaAcotada(valor: unknown): number | null {
  const n = enteroGuardado(valor);
  if (n === null) return null;
  return n > MAX_EXACTO ? MAX_SECUENCIA : Number(n);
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

function digitosNumero(texto: unknown): string | null {
  return NUMERO_COMPLETO.exec(String(texto ?? '').trim())?.[2] ?? null;
}

/** Series, slash and digits, and nothing else, whatever the digits. */
export function formaNumeroValida(texto: unknown): boolean {
  return digitosNumero(texto) !== null;
}

/**
 * Series, slash, digits and nothing else, and a sequence no higher than MAX_SECUENCIA: beyond it
 * the numbers could not be counted exactly.
 */
export function numeroValido(texto: unknown): boolean {
  const digitos = digitosNumero(texto);
  return digitos !== null && secuenciaUsable(digitos) !== null;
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
