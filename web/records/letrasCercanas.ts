// Letters that no accent removal brings to plain Latin letters, each with the letters nearest to it.
const LETRAS_CERCANAS: Readonly<Record<string, string>> = {
  Ł: 'L',
  ł: 'l',
  Đ: 'D',
  đ: 'd',
  Ð: 'D',
  ð: 'd',
  Ħ: 'H',
  ħ: 'h',
  ı: 'i',
  Ŀ: 'L',
  ŀ: 'l',
  ŉ: "'n",
  Ŧ: 'T',
  ŧ: 't',
  Ŋ: 'N',
  ŋ: 'n',
  ĸ: 'k',
  ſ: 's',
  ß: 'ss',
  ẞ: 'SS',
  Æ: 'AE',
  æ: 'ae',
  Œ: 'OE',
  œ: 'oe',
  Ø: 'O',
  ø: 'o',
  Þ: 'Th',
  þ: 'th',
  Ƀ: 'B',
  ƀ: 'b',
  Ɨ: 'I',
  ɨ: 'i',
  Ƶ: 'Z',
  ƶ: 'z',
};

/** The letter's nearest plain form, when it has one of its own. */
export function letraCercana(caracter: string): string | undefined {
  return LETRAS_CERCANAS[caracter];
}

/** The text with accents dropped and the letters above replaced: as near to plain Latin as it goes. */
export function sinDiacriticos(texto: string): string {
  let resultado = '';
  for (const caracter of texto.normalize('NFC')) resultado += letraCercana(caracter) ?? caracter;
  return resultado.normalize('NFD').replace(/\p{M}+/gu, '');
}
