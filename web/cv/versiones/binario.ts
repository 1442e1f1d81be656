// Bytes and binary strings (one character a byte), the form the PDF library reads faces in and writes
// streams in.

// characters made by one call: well within any engine's limit on a call's arguments
const BLOQUE = 0x2000;

export function textoBinario(bytes: Uint8Array): string {
  const partes: string[] = [];
  // apply takes the bytes as they are, where a spread would walk them through an iterator
  for (let i = 0; i < bytes.length; i += BLOQUE) partes.push(String.fromCharCode.apply(null, bytes.subarray(i, i + BLOQUE) as unknown as number[]));
  return partes.join('');
}

export function bytesDeTexto(texto: string): Uint8Array {
  const bytes = new Uint8Array(texto.length);
  for (let i = 0; i < texto.length; i += 1) bytes[i] = texto.charCodeAt(i);
  return bytes;
}

type DesdeBase64 = (base64: string) => Uint8Array;

/** The bytes of a base64 text: decoded natively where the engine can, without a binary string. */
export function bytesDeBase64(base64: string): Uint8Array {
  const nativo = (Uint8Array as unknown as { fromBase64?: DesdeBase64 }).fromBase64;
  return typeof nativo === 'function' ? nativo.call(Uint8Array, base64) : bytesDeTexto(atob(base64));
}
