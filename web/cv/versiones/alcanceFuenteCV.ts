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

/** Each reach but the whole font, smallest first, with the code points it keeps. */
const ACOTADOS: readonly (readonly [AlcanceFuenteCV, Rangos])[] = [
  ['comunes', COMUNES],
  ['latinas', LATINAS],
];

function dentro(rangos: Rangos, codigo: number): boolean {
  return rangos.some(([desde, hasta]) => codigo >= desde && codigo <= hasta);
}

function rangosDe(alcance: AlcanceFuenteCV): Rangos | null {
  return ACOTADOS.find(([nombre]) => nombre === alcance)?.[1] ?? null;
}

/** The code points of the font's faces cut to the given reach. */
export function letrasDelAlcance(alcance: AlcanceFuenteCV): string {
  const rangos = rangosDe(alcance);
  let letras = '';
  for (const [desde, hasta] of COBERTURA_FUENTE_CV) {
    for (let c = desde; c <= hasta; c += 1) if (!rangos || dentro(rangos, c)) letras += String.fromCodePoint(c);
  }
  return letras;
}

/** The smallest reach that draws every character of the texts (already made drawable). */
export function alcanceParaTextos(textos: readonly string[]): AlcanceFuenteCV {
  let menor = 0;
  for (const texto of textos) {
    for (const caracter of texto) {
      const codigo = caracter.codePointAt(0) ?? 0;
      while (menor < ACOTADOS.length && !dentro(ACOTADOS[menor]?.[1] ?? [], codigo)) menor += 1;
      if (menor === ACOTADOS.length) return 'todas';
    }
  }
  return ACOTADOS[menor]?.[0] ?? 'todas';
}
