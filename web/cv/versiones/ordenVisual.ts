import bidiFactory from 'bidi-js';

// A line of the CV as the PDF draws it: the PDF lays glyphs from left to right in the order given,
// so a line holding right-to-left letters (Hebrew) is put in visual order first, by the Unicode
// bidirectional algorithm, on a left-to-right base as the page's preview shows it. Mirrored signs
// (brackets) inside a right-to-left run are swapped for their mirror.

// letters of the right-to-left scripts, and the marks that force a direction
const DE_DERECHA_A_IZQUIERDA = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF\u200F\u202B\u202E\u2067]/;

let bidi: ReturnType<typeof bidiFactory> | null = null;

/** The line in the order its glyphs are drawn from left to right. */
export function ordenVisual(linea: string): string {
  if (!DE_DERECHA_A_IZQUIERDA.test(linea)) return linea;
  bidi ??= bidiFactory();
  const niveles = bidi.getEmbeddingLevels(linea, 'ltr');
  const espejos = bidi.getMirroredCharactersMap(linea, niveles.levels);
  // code units: the algorithm's positions are those of the text's UTF-16 units
  const unidades = linea.split('').map((u, i) => espejos.get(i) ?? u);
  for (const [desde = 0, hasta = desde] of bidi.getReorderSegments(linea, niveles)) {
    const tramo = unidades.slice(desde, hasta + 1).reverse();
    unidades.splice(desde, tramo.length, ...tramo);
  }
  return unidades.join('');
}
