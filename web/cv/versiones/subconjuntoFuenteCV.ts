import { readFile } from 'node:fs/promises';
import subsetFont from 'subset-font';
import { COBERTURA_FUENTE_CV } from './coberturaFuenteCV';

// The CV's two font faces cut down when the page is built: only the letters the CV can draw (the
// code points of its coverage table), without glyph names, hinting or the layout tables the PDF
// library never reads. The export then parses a file a third of the size, and the PDF holds no
// table of glyph names. Runs under Node only (the page build and the tests).

export const CARPETA_FUENTES_CV = '/usr/share/fonts/truetype/liberation2';
export const CARAS_FUENTE_CV = { normal: 'LiberationSans-Regular.ttf', negrita: 'LiberationSans-Bold.ttf' } as const;

// tables the PDF writer does not read, or that only matter to a screen's rasteriser
const TABLAS_SOBRANTES = ['GSUB', 'GPOS', 'GDEF', 'kern', 'DSIG', 'gasp', 'hdmx', 'LTSH', 'VDMX'];

function letrasDibujables(): string {
  let letras = '';
  for (const [desde, hasta] of COBERTURA_FUENTE_CV) for (let c = desde; c <= hasta; c += 1) letras += String.fromCodePoint(c);
  return letras;
}

/** One face of the font, cut down to the letters the CV can draw, as TrueType bytes. */
export async function subconjuntoFuenteCV(archivo: string): Promise<Buffer> {
  const original = await readFile(`${CARPETA_FUENTES_CV}/${archivo}`);
  return subsetFont(original, letrasDibujables(), { targetFormat: 'truetype', noHinting: true, dropTables: TABLAS_SOBRANTES });
}
