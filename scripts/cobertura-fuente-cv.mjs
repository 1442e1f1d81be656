// Writes web/cv/pdf/coberturaFuenteCV.ts: the code points that both faces of the CV's font draw,
// read from their character maps with the PDF library's own font reader.
// Run after the font package changes: node scripts/cobertura-fuente-cv.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { jsPDF } from 'jspdf';

export const CARPETA_FUENTES_CV = '/usr/share/fonts/truetype/liberation2';
export const ARCHIVOS_FUENTES_CV = ['LiberationSans-Regular.ttf', 'LiberationSans-Bold.ttf'];

/** Inclusive [first, last] ranges of the code points every listed face maps to a glyph. */
export function rangosCubiertos(archivos = ARCHIVOS_FUENTES_CV.map((a) => `${CARPETA_FUENTES_CV}/${a}`)) {
  const mapas = archivos.map((ruta) => jsPDF.API.TTFFont.open(new Uint8Array(readFileSync(ruta))).cmap.unicode.codeMap);
  const codigos = Object.keys(mapas[0])
    .map(Number)
    .filter((c) => mapas.every((m) => m[c] > 0))
    .sort((a, b) => a - b);
  const rangos = [];
  for (const c of codigos) {
    const ultimo = rangos.at(-1);
    if (ultimo && ultimo[1] === c - 1) ultimo[1] = c;
    else rangos.push([c, c]);
  }
  return rangos;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const hex = (n) => `0x${n.toString(16).toUpperCase().padStart(4, '0')}`;
  const filas = rangosCubiertos().map(([a, b]) => `  [${hex(a)}, ${hex(b)}],`);
  const salida = `// Code points that the CV's font (Liberation Sans, regular and bold alike) draws, as inclusive
// ranges. Written by scripts/cobertura-fuente-cv.mjs from the font files; a test checks it against them.
export const COBERTURA_FUENTE_CV: readonly (readonly [number, number])[] = [
${filas.join('\n')}
];
`;
  writeFileSync(new URL('../web/cv/pdf/coberturaFuenteCV.ts', import.meta.url), salida);
  console.log(`${filas.length} ranges written`);
}
