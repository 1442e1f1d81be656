// Types of anioCompleto.mjs for the page's TypeScript tests.

/** The seven stored texts of a full year, keyed by their local-storage keys. */
export function anioCompleto(): Record<string, string>;

/** Characters the texts take in local storage, keys included. */
export function caracteres(textos: Record<string, string>): number;
