// For the tests of what the export takes over in the PDF library: a call made with the library's
// own function back in place.

/** Runs `hacer` with `objeto[clave]` set to `valor`, and puts back what was there. */
export function conValorPrestado<T extends object, K extends keyof T, R>(objeto: T, clave: K, valor: T[K], hacer: () => R): R {
  const antes = objeto[clave];
  objeto[clave] = valor;
  try {
    return hacer();
  } finally {
    objeto[clave] = antes;
  }
}
