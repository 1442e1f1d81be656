import { PALABRAS_CABECERA } from './texts';

// From the raw rows of a student list to the names to import. Pure: the spreadsheet itself is
// read elsewhere, in a worker, and only plain cell values come here.

/** A raw cell value as the sheet reader hands it over. */
export type Celda = string | number | boolean | null;
export type Fila = readonly Celda[];

const CABECERAS: ReadonlySet<string> = new Set(PALABRAS_CABECERA);
const colacion = new Intl.Collator('es');

/** The text of a cell: 0, false, empty and error cells give empty text; a text "0" stays. */
export function textoCelda(celda: unknown): string {
  if (celda === null || celda === undefined || celda === false) return '';
  if (typeof celda === 'number') return celda === 0 || !Number.isFinite(celda) ? '' : String(celda);
  if (typeof celda === 'string') return celda.trim();
  if (celda === true) return 'true';
  return '';
}

/** Every usable cell, row by row and left to right: upper-cased, without header words or repeats, in Spanish order. */
export function nombresDesdeFilas(filas: readonly Fila[]): string[] {
  const nombres = new Set<string>();
  for (const fila of filas) {
    for (const celda of fila) {
      const texto = textoCelda(celda);
      if (texto === '' || CABECERAS.has(texto.toLowerCase())) continue;
      nombres.add(texto.toUpperCase());
    }
  }
  return [...nombres].sort(colacion.compare);
}
