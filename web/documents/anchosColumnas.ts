// Column widths of a table laid out once, for several tables that must read as one: the widths the
// print engine's automatic table layout gives, from each column's narrowest and widest content.

/** The narrowest a column's content can be (its longest unbreakable piece) and its width on one line, in px. */
export interface Medida {
  min: number;
  max: number;
}

/** A cell over the columns `desde` to `hasta` (not included). */
export interface MedidaAbarcada extends Medida {
  desde: number;
  hasta: number;
}

const suma = (valores: number[]) => valores.reduce((a, b) => a + b, 0);

/** Widens the columns under `falta` px more in proportion to `pesos` (evenly when all are 0). */
function ensanchar(anchos: number[], desde: number, hasta: number, falta: number, pesos: number[]): void {
  const total = suma(pesos.slice(desde, hasta));
  for (let j = desde; j < hasta; j += 1) {
    anchos[j] = (anchos[j] ?? 0) + falta * (total > 0 ? (pesos[j] ?? 0) / total : 1 / (hasta - desde));
  }
}

/**
 * The share of the table's width, in percent, of each column of a table `ancho` px wide: what fits on
 * one line keeps its proportions; when it does not fit, each column keeps its narrowest width and the
 * room left goes to the columns by how much wider their content would be on one line.
 */
export function repartirAnchos(columnas: Medida[], abarcadas: MedidaAbarcada[], ancho: number): number[] {
  const min = columnas.map((c) => c.min);
  const max = columnas.map((c) => Math.max(c.min, c.max));
  // A spanning cell wider than its columns widens them, the narrower spans first.
  for (const celda of [...abarcadas].sort((a, b) => a.hasta - a.desde - (b.hasta - b.desde))) {
    const faltaMin = celda.min - suma(min.slice(celda.desde, celda.hasta));
    if (faltaMin > 0) ensanchar(min, celda.desde, celda.hasta, faltaMin, max);
    const faltaMax = celda.max - suma(max.slice(celda.desde, celda.hasta));
    if (faltaMax > 0) ensanchar(max, celda.desde, celda.hasta, faltaMax, max);
    for (let j = celda.desde; j < celda.hasta; j += 1) max[j] = Math.max(max[j] ?? 0, min[j] ?? 0);
  }
  const [sumaMin, sumaMax] = [suma(min), suma(max)];
  let anchos: number[];
  if (sumaMax <= ancho || sumaMin >= ancho) anchos = sumaMax <= ancho ? max : min;
  else {
    const holgura = sumaMax - sumaMin;
    anchos = min.map((m, j) => m + ((ancho - sumaMin) * ((max[j] ?? 0) - m)) / holgura);
  }
  const total = suma(anchos);
  return anchos.map((a) => (total > 0 ? (100 * a) / total : 100 / anchos.length));
}
