import { type DecimalExacto, potenciaDeDiez } from '../records/decimalExacto';

// Marks as exact fractions. Typed marks are decimals; their mean over n marks and the 30/70
// weighting are fractions that binary doubles only come near (4,3 with 5,3 is 5, not
// 4.999999999999999), and a rounding tie or a pass mark must be judged on the exact value.

/** numerador / denominador in lowest terms, with denominador above 0. */
export interface NotaExacta {
  readonly numerador: bigint;
  readonly denominador: bigint;
}

function mcd(a: bigint, b: bigint): bigint {
  let x = a < 0n ? -a : a;
  let y = b;
  while (y !== 0n) [x, y] = [y, x % y];
  return x;
}

/** The fraction in lowest terms; the denominator must not be 0. */
export function notaExacta(numerador: bigint, denominador = 1n): NotaExacta {
  const signo = denominador < 0n ? -1n : 1n;
  const d = mcd(numerador, denominador * signo) || 1n;
  return Object.freeze({ numerador: (signo * numerador) / d, denominador: (signo * denominador) / d });
}

export function notaDeDecimal(decimal: DecimalExacto): NotaExacta {
  return notaExacta(decimal.digitos, potenciaDeDiez(decimal.escala));
}

export function esNotaExacta(valor: unknown): valor is NotaExacta {
  if (typeof valor !== 'object' || valor === null) return false;
  const { numerador, denominador } = valor as Partial<NotaExacta>;
  return typeof numerador === 'bigint' && typeof denominador === 'bigint' && denominador > 0n;
}

export function sumarNotas(a: NotaExacta, b: NotaExacta): NotaExacta {
  return notaExacta(a.numerador * b.denominador + b.numerador * a.denominador, a.denominador * b.denominador);
}

/** a × numerador / denominador. */
export function multiplicarNota(a: NotaExacta, numerador: bigint, denominador = 1n): NotaExacta {
  return notaExacta(a.numerador * numerador, a.denominador * denominador);
}

/** Below, equal to or above a whole number: -1, 0 or 1. */
export function compararNota(a: NotaExacta, entero: number): -1 | 0 | 1 {
  const referencia = BigInt(entero) * a.denominador;
  return a.numerador < referencia ? -1 : a.numerador > referencia ? 1 : 0;
}

/** Two calculated marks (fractions or empty text) of the same value. */
export function mismaNota(a: NotaExacta | '', b: NotaExacta | ''): boolean {
  if (a === '' || b === '') return a === b;
  return a.numerador === b.numerador && a.denominador === b.denominador;
}
