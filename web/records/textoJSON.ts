// Stored records as JSON that takes one byte a character in the web view's storage.
//
// WebKit counts a stored value at two bytes a character as soon as one character of it lies
// beyond Latin-1 (the string is then held in its 16-bit form), so a euro sign or a Polish name
// would halve the room left for the key that holds it, logos and all. Those characters are
// written as JSON escapes (\uXXXX), which JSON.parse reads back as they were; texts stored
// before, unescaped, read the same. The escaped text must be held in 8-bit form too: a string
// made from a 16-bit one (by replace, slicing or joining) keeps the 16-bit form, so it is built
// from its bytes by a decoder, which makes 8-bit strings. That decoder is windows-1252, Latin-1
// but for 0x80–0x9F, and those control characters are escaped as well.

const FUERA_DE_LATIN1 = /[\u0080-\u009f\u0100-\uffff]/;
const HEX = '0123456789abcdef';
const BARRA = 0x5c;
const U = 0x75;

const seEscapa = (c: number) => c >= 0x100 || (c >= 0x80 && c < 0xa0);

let decodificador: TextDecoder | null = null;

/** The value as compact JSON, every character beyond Latin-1 escaped. */
export function textoJSON(valor: unknown): string {
  const texto = JSON.stringify(valor);
  const primera = texto.search(FUERA_DE_LATIN1);
  if (primera < 0) return texto;
  let escapes = 0;
  for (let i = primera; i < texto.length; i += 1) if (seEscapa(texto.charCodeAt(i))) escapes += 1;
  const bytes = new Uint8Array(texto.length + 5 * escapes);
  let j = 0;
  for (let i = 0; i < texto.length; i += 1) {
    const c = texto.charCodeAt(i);
    if (!seEscapa(c)) {
      bytes[j++] = c;
      continue;
    }
    bytes[j++] = BARRA;
    bytes[j++] = U;
    for (const desplazamiento of [12, 8, 4, 0]) bytes[j++] = HEX.charCodeAt((c >> desplazamiento) & 0xf);
  }
  decodificador ??= new TextDecoder('windows-1252');
  return decodificador.decode(bytes);
}
