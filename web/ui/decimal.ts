// Decimal numbers as a Spanish teacher types them: a decimal comma or a decimal point, whatever
// the desktop's locale. The page reads the text itself; number inputs would read it by the locale
// of the web view's process (and drop "6,5" under C.UTF-8, or take "12,35" for 1235 under en-US).

const NUMERO_DECIMAL = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$/;

/** The typed text trimmed, with its first comma made a decimal point. */
export function textoNormalizado(texto: string): string {
  return texto.trim().replace(',', '.');
}

/** The value as a finite number when it is one or reads as a decimal number, else null. */
export function leerDecimal(valor: unknown): number | null {
  if (typeof valor === 'number') return Number.isFinite(valor) ? valor : null;
  if (typeof valor !== 'string') return null;
  const texto = textoNormalizado(valor);
  if (!NUMERO_DECIMAL.test(texto)) return null;
  const numero = Number(texto);
  return Number.isFinite(numero) ? numero : null;
}

/** A stored number (or number text) as field text with a decimal comma; other text as it is. */
export function textoDecimal(valor: unknown): string {
  if (typeof valor === 'number') return Number.isFinite(valor) ? String(valor).replace('.', ',') : '';
  if (typeof valor !== 'string') return '';
  return leerDecimal(valor) === null ? valor : textoNormalizado(valor).replace('.', ',');
}

function decimalesDe(paso: number): number {
  const [, fraccion = ''] = String(paso).split('.');
  return fraccion.length;
}

/**
 * One step up or down from the current value, kept within the limits, as a spin button would:
 * an empty or unreadable field starts from the lower limit (or 0).
 */
export function pasoDecimal(actual: number | null, sentido: 1 | -1, paso = 1, min?: number, max?: number): number {
  let siguiente = actual === null ? (min ?? 0) : actual + sentido * paso;
  if (min !== undefined) siguiente = Math.max(min, siguiente);
  if (max !== undefined) siguiente = Math.min(max, siguiente);
  return Number(siguiente.toFixed(decimalesDe(paso)));
}
