import bidiFactory, { type Bidi, type EmbeddingLevels } from 'bidi-js';

// The CV's lines as the PDF draws them: the PDF lays glyphs from left to right in the order given,
// so each line is put in visual order by the Unicode bidirectional algorithm (bidi-js), its levels
// resolved over the whole paragraph on a left-to-right base, as the preview's paragraphs read, and
// each wrapped line reordered on its own (rules L1 and L2, with right-to-left brackets mirrored).
// The library leaves rule L3 to the renderer: a combining mark of a right-to-left letter comes out
// before its letter, and is put back after it, where the font's zero-width mark sits on the letter.
// The text is the font's drawable text (textoPdf.ts): no character outside the Basic Multilingual
// Plane, so the algorithm's positions, UTF-16 units, are whole characters.

// letters of the right-to-left scripts, and the marks that force a direction
const DE_DERECHA_A_IZQUIERDA = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF\u200F\u202B\u202E\u2067]/;

let bidi: Bidi | null = null;

/** L3: each right-to-left letter before its combining marks, which the reordering put in front of it. */
function marcasTrasSuLetra(motor: Bidi, texto: string, niveles: EmbeddingLevels, orden: number[]): number[] {
  const esMarca = (i: number) => (niveles.levels[i] ?? 0) % 2 === 1 && motor.getBidiCharTypeName(texto[i] ?? '') === 'NSM';
  const resultado = [...orden];
  for (let i = 0; i < resultado.length; i += 1) {
    if (!esMarca(resultado[i] ?? -1)) continue;
    // the marks run backwards to the letter they follow in the text
    let j = i;
    while (j + 1 < resultado.length && resultado[j + 1] === (resultado[j] ?? 0) - 1 && esMarca(resultado[j] ?? -1)) j += 1;
    // marks with no letter before them stay where they are
    if (esMarca(resultado[j] ?? -1)) continue;
    const grupo = resultado.slice(i, j + 1).reverse();
    resultado.splice(i, grupo.length, ...grupo);
    i = j;
  }
  return resultado;
}

/**
 * The lines of a text, as wrapped (each a piece of the text, in order), in the order their glyphs
 * are drawn from left to right.
 */
export function ordenVisual(texto: string, lineas: readonly string[]): string[] {
  if (!DE_DERECHA_A_IZQUIERDA.test(texto)) return [...lineas];
  bidi ??= bidiFactory();
  const motor = bidi;
  const niveles = motor.getEmbeddingLevels(texto, 'ltr');
  let desde = 0;
  return lineas.map((linea) => {
    const inicio = texto.indexOf(linea, desde);
    if (!linea || inicio < 0) return linea;
    desde = inicio + linea.length;
    const fin = desde - 1;
    const espejos = motor.getMirroredCharactersMap(texto, niveles.levels, inicio, fin);
    const orden = marcasTrasSuLetra(motor, texto, niveles, motor.getReorderedIndices(texto, niveles, inicio, fin).slice(inicio, desde));
    return orden.map((i) => espejos.get(i) ?? texto[i]).join('');
  });
}
