import { COBERTURA_FUENTE_CV } from './coberturaFuenteCV';

// The CV's font comes cut down in two sizes: the Latin letters with the common signs, which nearly
// every CV needs and which the PDF library reads and embeds in a few milliseconds, and everything
// the font draws (Greek, Cyrillic, Hebrew besides), whose thousands of glyphs cost the library ten
// times as much. An export takes the small one whenever its text holds nothing beyond it.

export type AlcanceFuenteCV = 'latinas' | 'todas';

// Latin letters of every European language, punctuation, currency, letterlike signs, arrows,
// relations, geometric bullets and the fi/fl ligatures
const LATINAS: readonly (readonly [number, number])[] = [
  [0x0000, 0x024f],
  [0x2000, 0x22ff],
  [0x25a0, 0x25ff],
  [0xfb00, 0xfb06],
];

function enLatinas(codigo: number): boolean {
  return LATINAS.some(([desde, hasta]) => codigo >= desde && codigo <= hasta);
}

/** The code points of the font's faces cut to the given reach. */
export function letrasDelAlcance(alcance: AlcanceFuenteCV): string {
  let letras = '';
  for (const [desde, hasta] of COBERTURA_FUENTE_CV) {
    for (let c = desde; c <= hasta; c += 1) if (alcance === 'todas' || enLatinas(c)) letras += String.fromCodePoint(c);
  }
  return letras;
}

/** The smaller reach that draws every character of the texts (already made drawable). */
export function alcanceParaTextos(textos: readonly string[]): AlcanceFuenteCV {
  for (const texto of textos) for (const caracter of texto) if (!enLatinas(caracter.codePointAt(0) ?? 0)) return 'todas';
  return 'latinas';
}
