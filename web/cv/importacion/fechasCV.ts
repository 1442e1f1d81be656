import { normalizarComparacion } from './textoCV';

// Dates of a CV: the date and range patterns, the month value YYYY-MM of a date text and the
// dates of an entry.

// Month words are read whole: "SEPE", "Marketing" or "Mayor" hold no month.
const CLAVES_MES: readonly (readonly [string, number])[] = [
  ['enero', 1], ['febrero', 2], ['marzo', 3], ['abril', 4], ['mayo', 5], ['junio', 6], ['julio', 7],
  ['agosto', 8], ['septiembre', 9], ['setiembre', 9], ['octubre', 10], ['noviembre', 11], ['diciembre', 12],
  ['january', 1], ['february', 2], ['march', 3], ['april', 4], ['june', 6], ['july', 7], ['august', 8],
  ['september', 9], ['october', 10], ['november', 11], ['december', 12],
  ['jan', 1], ['feb', 2], ['mar', 3], ['apr', 4], ['may', 5], ['jun', 6], ['jul', 7], ['aug', 8],
  ['sep', 9], ['sept', 9], ['oct', 10], ['nov', 11], ['dec', 12],
];

const MESES = CLAVES_MES.map(([clave]) => clave).join('|');

export const FUENTE_FECHA =
  '(?:\\d{1,2}[/.\\\\-]\\d{1,2}[/.\\\\-]\\d{2,4}|\\d{1,2}[/.\\\\-]\\d{4}|' +
  `\\b(?:${MESES})\\b\\.?\\s+(?:de\\s+)?\\d{4}|\\b(?:19|20)\\d{2}\\b)`;

export const patronFecha = new RegExp(FUENTE_FECHA, 'i');
export const patronRango = new RegExp(
  `(${FUENTE_FECHA})\\s*(?:-|–|—|/|hasta|a|al)\\s*(${FUENTE_FECHA}|actualidad|actual|presente|hoy)`,
  'i',
);
const FECHA_SOLA = new RegExp(`^[-•]?\\s*(?:desde\\s+)?${FUENTE_FECHA}\\s*$`, 'i');

/** True when the line holds one date and nothing else (an optional bullet and "desde" aside). */
export function esSoloFecha(linea: string): boolean {
  return FECHA_SOLA.test(linea);
}

export function esLineaFecha(linea: string): boolean {
  return patronRango.test(linea) || FECHA_SOLA.test(linea);
}

function mesDeNumeros(numeros: readonly number[]): number {
  if (numeros.length >= 3) return Math.min(12, Math.max(1, numeros[1] ?? 1));
  if (numeros.length === 2) {
    const primero = numeros[0] ?? 0;
    return primero >= 1 && primero <= 12 ? primero : 1;
  }
  return 1;
}

/** YYYY-MM of a date text, or empty when it holds no year from 1900 to 2099. */
export function fechaMes(texto: string): string {
  const forma = normalizarComparacion(texto);
  if (forma === '') return '';
  const anio = /\b(?:19|20)\d{2}\b/.exec(forma)?.[0];
  if (!anio) return '';
  const palabras = new Set(forma.split(' '));
  const porNombre = CLAVES_MES.find(([clave]) => palabras.has(clave))?.[1];
  const mes = porNombre ?? mesDeNumeros((forma.match(/\d+/g) ?? []).map(Number));
  return `${anio}-${String(mes).padStart(2, '0')}`;
}

export interface FechasEntrada {
  readonly fechaInicio: string;
  readonly fechaFin: string;
  readonly actualmente: boolean;
}

export function fechasEntrada(lineas: readonly string[]): FechasEntrada {
  const texto = lineas.join(' ');
  const rango = patronRango.exec(texto);
  if (rango) {
    const fin = rango[2] ?? '';
    const actualmente = /actual|presente|hoy/i.test(fin);
    return { fechaInicio: fechaMes(rango[1] ?? ''), fechaFin: actualmente ? '' : fechaMes(fin), actualmente };
  }
  const primera = patronFecha.exec(texto)?.[0];
  return { fechaInicio: primera ? fechaMes(primera) : '', fechaFin: '', actualmente: false };
}
