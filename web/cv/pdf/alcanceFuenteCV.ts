import { COBERTURA_FUENTE_CV } from './coberturaFuenteCV';

// The CV's font comes cut down in three sizes, each a chunk of its own: the letters of the
// languages written with Latin-1 and Latin Extended-A (Spanish, the other languages of Spain, and
// most of Europe's) with the signs a CV uses, which nearly every CV needs; every Latin letter with
// the common signs, arrows and relations; and everything the font draws (Greek, Cyrillic and Hebrew
// besides). The PDF library reads and embeds a face in time that grows with its glyphs, most of all
// on the first export, before its code is warm, so an export takes the smallest one that draws its
// whole text.

export type AlcanceFuenteCV = 'comunes' | 'latinas' | 'todas';

type Rangos = readonly (readonly [number, number])[];

const COMUNES: Rangos = [
  [0x0000, 0x017f],
  // Romanian's comma-below letters
  [0x0218, 0x021b],
  // dashes, quotes, bullet, ellipsis, per mille, angle quotes
  [0x2010, 0x2027],
  [0x2030, 0x203a],
  [0x20ac, 0x20ac],
  [0x2122, 0x2122],
  // the geometric bullets lists are written with
  [0x25a0, 0x25a1],
  [0x25aa, 0x25ab],
  [0x25cf, 0x25cf],
  [0x25e6, 0x25e6],
  // fi and fl, as text copied from a PDF holds them
  [0xfb01, 0xfb02],
];

// Latin letters of every European language, punctuation, currency, letterlike signs, arrows,
// relations, geometric bullets and the ligatures
const LATINAS: Rangos = [
  [0x0000, 0x024f],
  [0x2000, 0x22ff],
  [0x25a0, 0x25ff],
  [0xfb00, 0xfb06],
];

/** A pattern that a text made only of the code points of the ranges matches. */
function soloDe(rangos: Rangos): RegExp {
  const punto = (codigo: number) => `\\u{${codigo.toString(16)}}`;
  return new RegExp(`^[${rangos.map(([desde, hasta]) => `${punto(desde)}-${punto(hasta)}`).join('')}]*$`, 'u');
}

/** Each reach but the whole font, smallest first, with the pattern of the texts it draws whole. */
const ACOTADOS: readonly { alcance: AlcanceFuenteCV; cubre: RegExp }[] = [
  { alcance: 'comunes', cubre: soloDe(COMUNES) },
  { alcance: 'latinas', cubre: soloDe(LATINAS) },
];

/** The code points of the font's faces cut to the given reach. */
export function letrasDelAlcance(alcance: AlcanceFuenteCV): string {
  const cubre = ACOTADOS.find((a) => a.alcance === alcance)?.cubre;
  let letras = '';
  for (const [desde, hasta] of COBERTURA_FUENTE_CV) {
    for (let c = desde; c <= hasta; c += 1) {
      const letra = String.fromCodePoint(c);
      if (!cubre || cubre.test(letra)) letras += letra;
    }
  }
  return letras;
}

/** The smallest reach that draws every character of the texts (already made drawable). */
export function alcanceParaTextos(textos: readonly string[]): AlcanceFuenteCV {
  const todo = textos.join('\n');
  return ACOTADOS.find(({ cubre }) => cubre.test(todo))?.alcance ?? 'todas';
}
