import { COBERTURA_FUENTE_CV } from './coberturaFuenteCV';
import { letraCercana } from '../../records/letrasCercanas';

// The CV's text as its embedded font draws it. The font holds Latin, Greek and Cyrillic letters and
// the common signs, so names are drawn as typed; only what it lacks (emoji, symbols, the private
// characters of Word's symbol fonts) is replaced, character by character, by a near sign or "?".
// The preview shows the same text, so what is seen on screen is what is printed.

/** True when the font has a glyph for the code point. */
export function fuenteDibuja(codigo: number): boolean {
  let bajo = 0;
  let alto = COBERTURA_FUENTE_CV.length - 1;
  while (bajo <= alto) {
    const medio = (bajo + alto) >> 1;
    const [desde, hasta] = COBERTURA_FUENTE_CV[medio] as readonly [number, number];
    if (codigo < desde) alto = medio - 1;
    else if (codigo > hasta) bajo = medio + 1;
    else return true;
  }
  return false;
}

// line and paragraph separators, Word's manual line break, form feed, next line: each ends a line
const SALTOS = new Set(['\u2028', '\u2029', '\u000B', '\u000C', '\u0085']);

const VINETA = '•';

// signs the font lacks, each with the drawable form nearest to it
const SUSTITUTOS: Readonly<Record<string, string>> = {
  ...Object.fromEntries([...'‣⁃◆◇◈◉◘◙▸▹▶▷◂◃◀◁◼◻◾◽⦁⦾⦿⁌⁍❖❑❒❍✦✧✱✲✳✴✵✶✷✸❥❧☐☑☒➢➣➤➥➦➧'].map((c) => [c, VINETA])),
  ...Object.fromEntries([...'✓✔✅🗸🗹'].map((c) => [c, VINETA])),
  ...Object.fromEntries([...'⇒⇨⇾⟶⟹⟼➔➙➛➜➝➞➟➠➡➨➩➪➫➬➭➮➯➱⭢⮕↦'].map((c) => [c, '->'])),
  ...Object.fromEntries([...'⇐⇦⇽⟵⟸⟻⬅⭠↤'].map((c) => [c, '<-'])),
  ...Object.fromEntries([...'⇔⟷⟺⬌'].map((c) => [c, '<->'])),
  ...Object.fromEntries([...'⩾≧≽'].map((c) => [c, '>='])),
  ...Object.fromEntries([...'⩽≦≼'].map((c) => [c, '<='])),
  ...Object.fromEntries([...'\u2010\u2011\u2012\u2015\u2212\uFE63\uFF0D'].map((c) => [c, '-'])),
};

/** Word's Symbol and Wingdings characters, mapped into the private area: in a CV, list bullets. */
function esSimboloWord(codigo: number): boolean {
  return codigo >= 0xf000 && codigo <= 0xf0ff;
}

function todoDibujable(texto: string): boolean {
  for (const caracter of texto) if (caracter !== '\n' && !fuenteDibuja(caracter.codePointAt(0) ?? 0)) return false;
  return true;
}

function sustituir(caracter: string): string {
  const codigo = caracter.codePointAt(0) ?? 0;
  if (caracter === '\n' || SALTOS.has(caracter)) return '\n';
  if (caracter === '\t') return ' ';
  if (esSimboloWord(codigo)) return VINETA;
  // zero-width marks, joiners, direction marks, other controls: nothing to draw
  if (/[\p{Cc}\p{Cf}]/u.test(caracter)) return '';
  if (fuenteDibuja(codigo)) return caracter;
  const tabla = SUSTITUTOS[caracter] ?? letraCercana(caracter);
  if (tabla !== undefined) return tabla;
  const compatible = caracter.normalize('NFKC');
  if (compatible !== caracter && todoDibujable(compatible)) return compatible;
  const sinAcentos = caracter.normalize('NFD').replace(/\p{M}+/gu, '');
  if (sinAcentos !== '' && sinAcentos !== caracter && todoDibujable(sinAcentos)) return sinAcentos;
  // a stray accent or a variation selector the font has no glyph for
  if (/\p{M}/u.test(caracter)) return '';
  return '?';
}

// Latin-1 and Latin Extended-A but the soft hyphen, and the dashes, quotes, bullet, ellipsis and
// euro sign: what nearly every CV is written with, and all of it drawn as it is
const YA_DIBUJABLE = /^[\n\x20-\x7e\u00a0-\u00ac\u00ae-\u017f\u2013\u2014\u2018\u2019\u201c\u201d\u2022\u2026\u20ac]*$/;

/** The text with line breaks made plain and every character the font cannot draw replaced. */
export function textoDibujable(texto: string): string {
  // composed first, so that a letter with a separate accent mark stays one letter; a lone CR ends a line
  const compuesto = texto.normalize('NFC').replace(/\r\n?/g, '\n');
  if (YA_DIBUJABLE.test(compuesto)) return compuesto;
  let resultado = '';
  for (const caracter of compuesto) resultado += sustituir(caracter);
  return resultado;
}
