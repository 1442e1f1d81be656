import { nombresEvaluaciones } from '../course/calculoNotas';
import { repartirAnchos, type Medida, type MedidaAbarcada } from './anchosColumnas';
import { anchoTexto } from './anchosLetra';
import { TEXTOS_INFORME as T } from './texts';

// The column widths of a student's marks tables, worked out from the texts with the print face's
// measures: the columns are the name, the N process marks, the mean, the two calls and the result.

// A marks cell's text is 8.5 px; the cell adds its padding and its right border, and a pixel more,
// so that a text measured without kerning never wraps.
const LETRA_PX = 8.5;
const MARGENES_CELDA = 3 + 3 + 1 + 1;
/** A unit's name is indented: 14 px of padding on its left instead of 3. */
const SANGRIA_UNIDAD = 14 - 3;
/** The sheet's width between its margins in CSS px: 29.7 cm less twice 1.2 cm, at 96 px an inch. */
const ANCHO_IMPRESO_PX = ((29.7 - 2 * 1.2) / 2.54) * 96;

/** The measure of a cell's text; the lines of a text that may not wrap are kept whole. */
function medida(contenido: string, negrita: boolean, partible: boolean, sangria = 0): Medida {
  const ancho = (t: string) => anchoTexto(t, negrita, LETRA_PX) + MARGENES_CELDA + sangria;
  const max = Math.max(...contenido.split('\n').map(ancho));
  return { min: partible ? Math.max(...contenido.split(/\s+/).map(ancho)) : max, max };
}

const juntar = (a: Medida | undefined, b: Medida): Medida => (a ? { min: Math.max(a.min, b.min), max: Math.max(a.max, b.max) } : b);

export interface MedidasComunes {
  columnas: Medida[];
  abarcadas: MedidaAbarcada[];
}

/** The measures every student's tables share: the head's, and the names' (modules in bold, units indented). */
export function medidasComunes(n: number, nombres: { clase: 'mf-cell' | 'uf-cell'; nombre: string }[]): MedidasComunes {
  const cabeza = (t: string) => medida(t, true, true);
  const titulos = [T.colModulo, ...nombresEvaluaciones(n), T.colMedia, T.colConvocatoria1, T.colConvocatoria2, T.colCalificacion];
  const columnas = titulos.map(cabeza);
  for (const { clase, nombre } of nombres) {
    const unidad = clase === 'uf-cell';
    columnas[0] = juntar(columnas[0], medida(nombre, !unidad, true, unidad ? SANGRIA_UNIDAD : 0));
  }
  const abarcada = (t: string, desde: number, hasta: number) => ({ ...cabeza(t), desde, hasta });
  return {
    columnas,
    abarcadas: [abarcada(T.colProceso, 1, n + 2), abarcada(T.colResultados, 1, n + 1), abarcada(T.colPrueba, n + 2, n + 4)],
  };
}

export type MedidorNotas = (texto: string, resultado: boolean) => number;

/** The width of a mark cell's text, which never wraps (the result's in bold); the few texts of the marks are measured once. */
export function medidorNotas(): MedidorNotas {
  const medidos = [new Map<string, number>(), new Map<string, number>()] as const;
  return (texto, resultado) => {
    const mapa = medidos[resultado ? 1 : 0];
    let ancho = mapa.get(texto);
    if (ancho === undefined) mapa.set(texto, (ancho = medida(texto, resultado, false).max));
    return ancho;
  };
}

/**
 * The shares of the sheet's width of a student's columns, from the block cells of the student's rows,
 * as the properties `--c1` to `--c6` that `REGLAS_COLUMNAS` gives the columns of `columnasTabla`.
 */
export function anchosAlumno(celdasFilas: (string[] | undefined)[], n: number, comunes: MedidasComunes, anchoNota: MedidorNotas): string {
  const notas = comunes.columnas.map(() => 0);
  for (const celdas of celdasFilas) {
    if (!celdas) continue;
    const ultima = celdas.length - 1;
    for (let i = 0; i <= ultima; i += 1) notas[i + 1] = Math.max(notas[i + 1] ?? 0, anchoNota(celdas[i] ?? '', i === ultima));
  }
  const columnas = comunes.columnas.map((c, j) => juntar(c, { min: notas[j] ?? 0, max: notas[j] ?? 0 }));
  // The process marks' columns are one width, that of the widest, as one element gives it to them.
  columnas.fill(columnas.slice(1, n + 1).reduce(juntar), 1, n + 1);
  const partes = repartirAnchos(columnas, comunes.abarcadas, ANCHO_IMPRESO_PX);
  return [0, 1, n + 1, n + 2, n + 3, n + 4].map((j, k) => `--c${k + 1}:${(partes[j] ?? 0).toFixed(2)}%`).join(';');
}

/** The columns of a marks table, the process marks' under one element. */
export const columnasTabla = (n: number) => `<colgroup><col><col span="${n}"><col><col><col><col></colgroup>`;

/** Each column of the marks tables takes its share from the student's page. */
export const REGLAS_COLUMNAS = Array.from({ length: 6 }, (_, j) => `.tabla-oficial col:nth-child(${j + 1}) { width: var(--c${j + 1}); }`).join('\n');
