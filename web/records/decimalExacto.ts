// Exact decimals read from number texts, for money and marks alike: the digits as a scaled integer,
// so a typed 4,3 is 43/10 and not the binary double nearest to it.

/** An exact decimal: `digitos` / 10^`escala`, with `escala` never negative. */
export interface DecimalExacto {
  digitos: bigint;
  escala: number;
}

export const CERO: DecimalExacto = Object.freeze({ digitos: 0n, escala: 0 });

const DECIMAL = /^([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$/;

/**
 * The exact decimal of a plain number text with a decimal point (a number's shortest text
 * included); none when it is not one, or when it stands for no finite double.
 */
export function decimalExacto(texto: string): DecimalExacto | null {
  const partes = DECIMAL.exec(texto);
  if (!partes) return null;
  const [, signo = '', entera = '', fraccion = '', exponente = '0'] = partes;
  if (entera === '' && fraccion === '') return null;
  const valor = Number(texto);
  if (!Number.isFinite(valor)) return null;
  // Zero ends here, so an exponent such as 1e-99999 never becomes a huge power of ten.
  if (valor === 0) return CERO;
  let digitos = BigInt(`${entera}${fraccion}`);
  if (signo === '-') digitos = -digitos;
  let escala = fraccion.length - Number(exponente);
  if (escala < 0) {
    digitos *= 10n ** BigInt(-escala);
    escala = 0;
  }
  return { digitos, escala };
}

/** A finite number read through its shortest text, the decimal it was typed as; else none. */
export function decimalDeNumero(valor: number): DecimalExacto | null {
  return Number.isFinite(valor) ? decimalExacto(String(valor)) : null;
}

export function potenciaDeDiez(escala: number): bigint {
  return 10n ** BigInt(escala);
}

/** numerador / denominador (denominador > 0) to the nearest integer, halves toward positive infinity. */
export function redondearMitadArriba(numerador: bigint, denominador: bigint): bigint {
  const n = 2n * numerador + denominador;
  const d = 2n * denominador;
  const q = n / d;
  return n % d !== 0n && n < 0n ? q - 1n : q;
}
