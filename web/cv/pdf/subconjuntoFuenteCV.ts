import { readFile } from 'node:fs/promises';
import subsetFont from 'subset-font';
import { type AlcanceFuenteCV, letrasDelAlcance } from './alcanceFuenteCV';
import type { FuentesCV } from './fuenteCV';

// The CV's two font faces cut down when the page is built: only the letters the CV can draw within
// a reach, without glyph names, hinting or the layout tables the PDF library never reads. Runs under
// Node only (the page build and the tests).

export const CARPETA_FUENTES_CV = '/usr/share/fonts/truetype/liberation2';
export const CARAS_FUENTE_CV = { normal: 'LiberationSans-Regular.ttf', negrita: 'LiberationSans-Bold.ttf' } as const;

// tables the PDF writer does not read, or that only matter to a screen's rasteriser
const TABLAS_SOBRANTES = ['GSUB', 'GPOS', 'GDEF', 'kern', 'DSIG', 'gasp', 'hdmx', 'LTSH', 'VDMX'];

/** One face of the font, cut down to the letters of the reach, as TrueType bytes. */
export async function subconjuntoFuenteCV(archivo: string, alcance: AlcanceFuenteCV): Promise<Buffer> {
  const original = await readFile(`${CARPETA_FUENTES_CV}/${archivo}`);
  return subsetFont(original, letrasDelAlcance(alcance), { targetFormat: 'truetype', noHinting: true, dropTables: TABLAS_SOBRANTES });
}

/** Both faces cut to the reach, in base64. */
export async function carasFuenteCV(alcance: AlcanceFuenteCV): Promise<FuentesCV> {
  const base64 = async (archivo: string) => (await subconjuntoFuenteCV(archivo, alcance)).toString('base64');
  const [normal, negrita] = await Promise.all([base64(CARAS_FUENTE_CV.normal), base64(CARAS_FUENTE_CV.negrita)]);
  return { normal, negrita };
}
