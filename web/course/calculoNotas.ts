import { cuentaEvaluaciones } from '../records/evaluaciones';
import { textoGuardado as texto } from '../records/lectores';
import type { EntradaNotas } from '../records/tipos';
import { leerDecimal } from '../ui/decimal';

// Marks are kept as texts; every calculation reads them here, so the screen, the
// individual report and the diplomas give the same figures.

/** A calculated mark: a number, or empty text when there is nothing to calculate. */
export type NotaCalculada = number | '';

export { MAX_EVALUACIONES } from '../records/evaluaciones';

/** The text with its first comma replaced by a point; empty text for empty, null or missing. */
export function normalizarNota(valor: unknown): string {
  if (valor === undefined || valor === null || valor === '') return '';
  return String(valor).replace(',', '.');
}

/** The value as a finite number when it reads as a decimal number, else null. */
export function leerNota(valor: unknown): number | null {
  return leerDecimal(typeof valor === 'number' ? valor : normalizarNota(valor));
}

// Rounds to two decimals on the exact binary value: nearest, and on an exact tie the larger.
function dosDecimales(x: number): string {
  if (Math.abs(x) >= 1e21) return `${BigInt(x).toString()}.00`;
  const exacto = Math.abs(x).toFixed(100);
  const [entera = '0', fraccion = ''] = exacto.split('.');
  const cifras = BigInt(entera + fraccion.slice(0, 2));
  const resto = fraccion.slice(2);
  const mitad = '5'.padEnd(resto.length, '0');
  let centesimas: bigint;
  if (resto > mitad) centesimas = cifras + 1n;
  else if (resto < mitad) centesimas = cifras;
  else centesimas = x >= 0 ? cifras + 1n : cifras; // a tie goes towards the larger value
  const negativo = x < 0 && centesimas !== 0n;
  const texto = centesimas.toString().padStart(3, '0');
  return `${negativo ? '-' : ''}${texto.slice(0, -2)}.${texto.slice(-2)}`;
}

/** Display text of a mark: two decimals with a decimal comma, or "—". */
export function formatearNota(valor: unknown): string {
  const numero = leerNota(valor);
  if (numero === null) return '—';
  return dosDecimales(numero).replace('.', ',');
}

/** Arithmetic mean of the texts that read as numbers, or empty text when none does. */
export function calcularMedia(notas: readonly unknown[]): NotaCalculada {
  let suma = 0;
  let cuenta = 0;
  for (const nota of notas) {
    const numero = leerNota(nota);
    if (numero === null) continue;
    suma += numero;
    cuenta += 1;
  }
  return cuenta === 0 ? '' : suma / cuenta;
}

/** 30 % of the process mean plus 70 % of the exam, or empty text when either is missing. */
export function notaPonderada(media: unknown, examen: unknown): NotaCalculada {
  if (media === '' || examen === '') return '';
  const m = leerNota(media);
  const e = leerNota(examen);
  if (m === null || e === null) return '';
  return m * 0.3 + e * 0.7;
}

/** The official result label; the grade word goes on a second line. */
export function etiquetaResultado(final: unknown): string {
  const numero = leerNota(final);
  if (numero === null) return 'Pendiente';
  const f = formatearNota(numero);
  if (numero < 5) return `NO APTO (${f})`;
  if (numero >= 9) return `APTO (${f})\nSOBRESALIENTE`;
  if (numero >= 7) return `APTO (${f})\nNOTABLE`;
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
  const final = leerNota(examen);
  return { evals, media: '', final: examen === '' ? '' : (final ?? '') };
}
