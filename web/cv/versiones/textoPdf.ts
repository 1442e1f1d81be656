// The PDF's standard Helvetica draws only the windows-1252 characters. One character outside them
// makes the PDF library write the whole line as two-byte codes, which every reader shows as garbage,
// so each text is brought into that set, character by character, before it is measured and drawn.

// windows-1252 bytes 0x80-0x9F that stand for characters beyond Latin-1
const CP1252_ALTOS = '€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ';

// letters and signs that neither compatibility nor accent removal bring into the set
const SUSTITUTOS: Record<string, string> = {
  Ł: 'L',
  ł: 'l',
  Đ: 'D',
  đ: 'd',
  Ħ: 'H',
  ħ: 'h',
  ı: 'i',
  Ŀ: 'L',
  ŀ: 'l',
  ŉ: "'n",
  '\u2010': '-',
  '\u2011': '-',
  '\u2012': '-',
  '\u2015': '-',
  '\u2212': '-',
  '\u2043': '-',
  '\uFE63': '-',
  '\uFF0D': '-',
  // the bullet of Word's Symbol font, as it comes out of a pasted or extracted list
  '\uF0B7': '•',
};

function dibujable(caracter: string): boolean {
  const codigo = caracter.codePointAt(0) ?? 0;
  if (codigo === 0x0a) return true;
  if (codigo >= 0x20 && codigo <= 0x7e) return true;
  if (codigo >= 0xa0 && codigo <= 0xff) return true;
  return CP1252_ALTOS.includes(caracter);
}

function todoDibujable(texto: string): boolean {
  return [...texto].every(dibujable);
}

function sustituir(caracter: string): string {
  if (dibujable(caracter)) return caracter;
  if (caracter === '\t') return ' ';
  if (caracter === '\r') return '';
  // zero-width marks, joiners, direction marks, other controls: nothing to draw
  if (/[\p{Cc}\p{Cf}]/u.test(caracter)) return '';
  const tabla = SUSTITUTOS[caracter];
  if (tabla !== undefined) return tabla;
  const compatible = caracter.normalize('NFKC');
  if (compatible !== caracter && todoDibujable(compatible)) return compatible;
  const sinAcentos = caracter.normalize('NFD').replace(/\p{M}+/gu, '');
  if (sinAcentos !== '' && sinAcentos !== caracter && todoDibujable(sinAcentos)) return sinAcentos;
  const compatibleSinAcentos = compatible.normalize('NFD').replace(/\p{M}+/gu, '');
  if (compatibleSinAcentos !== '' && todoDibujable(compatibleSinAcentos)) return compatibleSinAcentos;
  if (/\p{M}/u.test(caracter)) return '';
  return '?';
}

/** The text with every character the standard fonts cannot draw replaced by a near one, or "?". */
export function textoDibujable(texto: string): string {
  // composed first, so that a letter with a separate accent mark stays one drawable letter
  let resultado = '';
  for (const caracter of texto.normalize('NFC')) resultado += sustituir(caracter);
  return resultado;
}
