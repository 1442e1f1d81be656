// One rule for how many process marks a stored count stands for, shared by the selection, the
// marks screen and the documents, so one course file never shows two different finals.

/** Highest number of process marks a block can have; larger counts are cut to it. */
export const MAX_EVALUACIONES = 100;

/** The whole part of a positive number (or numeric text), at most MAX_EVALUACIONES; else 0. */
export function cuentaEvaluaciones(valor: unknown): number {
  let numero: number;
  if (typeof valor === 'number') numero = valor;
  else if (typeof valor === 'string' && valor.trim() !== '') numero = Number(valor);
  else return 0;
  if (Number.isNaN(numero) || numero <= 0) return 0;
  return Math.min(Math.trunc(numero), MAX_EVALUACIONES);
}
