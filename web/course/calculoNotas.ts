import { decimalDeNumero, decimalExacto, redondearMitadArriba } from '../records/decimalExacto';
import { cuentaEvaluaciones } from '../records/evaluaciones';
import { textoGuardado as texto } from '../records/lectores';
import type { EntradaNotas } from '../records/tipos';
import { textoNormalizado } from '../ui/decimal';
import { compararNota, esNotaExacta, multiplicarNota, type NotaExacta, notaDeDecimal, notaExacta, sumarNotas } from './notaExacta';

// Marks are kept as texts; every calculation reads them here, so the screen, the individual
// report and the diplomas give the same figures. The arithmetic is exact: a mark is the decimal
// typed, means and weightings are fractions, and only the display rounds, once, to two decimals.

/** A calculated mark: an exact fraction, or empty text when there is nothing to calculate. */
export type NotaCalculada = NotaExacta | '';

export type { NotaExacta } from './notaExacta';
export { mismaNota } from './notaExacta';
export { MAX_EVALUACIONES } from '../records/evaluaciones';

/** The text with its first comma replaced by a point; empty text for empty, null or missing. */
export function normalizarNota(valor: unknown): string {
  if (valor === undefined || valor === null || valor === '') return '';
  return String(valor).replace(',', '.');
}

/**
 * The exact value of a mark: a calculated fraction as it is, a mark text that reads as a decimal
 * number (comma or point, blanks around it), or a number of older data as the decimal of its
 * shortest text; else null.
 */
export function leerNotaExacta(valor: unknown): NotaExacta | null {
  if (esNotaExacta(valor)) return valor;
  const decimal = typeof valor === 'number' ? decimalDeNumero(valor) : decimalExacto(textoNormalizado(normalizarNota(valor)));
  return decimal ? notaDeDecimal(decimal) : null;
}

/** Below, equal to or above a whole number (-1, 0, 1); null when the value is not a mark. */
export function compararConNota(valor: unknown, entero: number): -1 | 0 | 1 | null {
  const nota = leerNotaExacta(valor);
  return nota ? compararNota(nota, entero) : null;
}

// Nearest hundredth of the exact value, and on an exact tie the larger one (8,125 gives 8,13).
function centesimas(nota: NotaExacta): bigint {
  return redondearMitadArriba(nota.numerador * 100n, nota.denominador);
}

function textoCentesimas(valor: bigint): string {
  const negativo = valor < 0n;
  const cifras = (negativo ? -valor : valor).toString().padStart(3, '0');
  return `${negativo ? '-' : ''}${cifras.slice(0, -2)},${cifras.slice(-2)}`;
}

/** Display text of a mark: two decimals with a decimal comma, or "—". */
export function formatearNota(valor: unknown): string {
  const nota = leerNotaExacta(valor);
  return nota ? textoCentesimas(centesimas(nota)) : '—';
}

/** Arithmetic mean of the values that read as marks, or empty text when none does. */
export function calcularMedia(notas: readonly unknown[]): NotaCalculada {
  let suma = notaExacta(0n);
  let cuenta = 0n;
  for (const valor of notas) {
    const nota = leerNotaExacta(valor);
    if (nota === null) continue;
    suma = sumarNotas(suma, nota);
    cuenta += 1n;
  }
  return cuenta === 0n ? '' : multiplicarNota(suma, 1n, cuenta);
}

/** 30 % of the process mean plus 70 % of the exam, or empty text when either is missing. */
export function notaPonderada(media: unknown, examen: unknown): NotaCalculada {
  if (media === '' || examen === '') return '';
  const m = leerNotaExacta(media);
  const e = leerNotaExacta(examen);
  if (m === null || e === null) return '';
  return sumarNotas(multiplicarNota(m, 3n, 10n), multiplicarNota(e, 7n, 10n));
}

/**
 * The official result label; the grade word goes on a second line. The thresholds are judged on
 * the mark as it is shown, in hundredths, so the verdict never contradicts the figure beside it:
 * an exact 4,997 reads 5,00 and passes.
 */
export function etiquetaResultado(final: unknown): string {
  const nota = leerNotaExacta(final);
  if (nota === null) return 'Pendiente';
  const mostrada = centesimas(nota);
  const f = textoCentesimas(mostrada);
  if (mostrada < 500n) return `NO APTO (${f})`;
  if (mostrada >= 900n) return `APTO (${f})\nSOBRESALIENTE`;
  if (mostrada >= 700n) return `APTO (${f})\nNOTABLE`;
  return `APTO (${f})`;
}

/** The number of process marks a stored count stands for (the rule shared with the selection). */
export const numeroEvaluaciones = cuentaEvaluaciones;

/** The mark names "E1" … "En" for a count. */
export function nombresEvaluaciones(cantidad: unknown): string[] {
  const k = numeroEvaluaciones(cantidad);
  return Array.from({ length: k }, (_, i) => `E${i + 1}`);
}

/** A marks entry as read from storage: any part may be missing. */
export type EntradaLeida = Partial<EntradaNotas> | null | undefined;

/** The exam that counts: the second call whenever it exists, else the first. */
export function examenBloque(entrada: EntradaLeida): string {
  const segunda = texto(entrada?.examenFinal2);
  if (segunda !== '') return segunda;
  return texto(entrada?.examenFinal1);
}

export interface ResultadoBloque {
  /** The process marks E1…En as stored, empty text where there is none. */
  evals: string[];
  media: NotaCalculada;
  final: NotaCalculada;
}

/** Process marks, mean and final of one block with the given number of process marks. */
export function notaFinalBloque(entrada: EntradaLeida, cantidad: unknown): ResultadoBloque {
  const evaluaciones = entrada?.evaluaciones;
  const evals = nombresEvaluaciones(cantidad).map((nombre) =>
    evaluaciones && Object.hasOwn(evaluaciones, nombre) ? texto(evaluaciones[nombre]) : '',
  );
  const examen = examenBloque(entrada);
  if (evals.length > 0) {
    const media = calcularMedia(evals);
    return { evals, media, final: notaPonderada(media, examen) };
  }
  return { evals, media: '', final: examen === '' ? '' : (leerNotaExacta(examen) ?? '') };
}
