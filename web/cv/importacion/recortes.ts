// Runs of separators cut from the ends of a line. A pattern such as /[:|]+$/ is tried again at
// every position of a long run that does not reach the end, which costs the square of the run;
// these scans walk in from the ends once and give the same text.

export type ClaseCaracter = (caracter: string) => boolean;

/** A test of one character against a one-character class such as /[:|]/. */
export function clase(patron: RegExp): ClaseCaracter {
  return (caracter) => patron.test(caracter);
}

/** The text without its trailing run of class characters (what /[…]+$/ removes). */
export function sinFinal(texto: string, enClase: ClaseCaracter): string {
  let fin = texto.length;
  while (fin > 0 && enClase(texto.charAt(fin - 1))) fin -= 1;
  return texto.slice(0, fin);
}

/** The text without its leading and trailing runs of class characters (what /^[…]+|[…]+$/g removes). */
export function sinExtremos(texto: string, enClase: ClaseCaracter): string {
  let inicio = 0;
  while (inicio < texto.length && enClase(texto.charAt(inicio))) inicio += 1;
  return sinFinal(texto.slice(inicio), enClase);
}
