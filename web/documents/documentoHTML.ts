// The frame shared by the printable documents: the print engine reads page size, margins and
// breaks from the one style sheet; the preview title comes from the shell, so there is no title.

// On screen the page margins do not apply: without room of its own a document would touch the
// preview's edges, and the outer half of a table's collapsed border would be cut off.
const MARGEN_PANTALLA = '@media screen { body { padding: 16px; } }';

// A heading is kept with what follows it by putting both in one block that must not be split:
// the web view's print engine ignores break-after: avoid, but honours break-inside: avoid on a
// block and moves the whole block to the next page when it does not fit.
/** The print rule of the blocks made by `juntos`. */
export const ESTILO_JUNTOS = '.juntos { break-inside: avoid; page-break-inside: avoid; }';

/** Pieces of a document that print on one page together, as a heading and its first part. */
export function juntos(...partes: string[]): string {
  return `<div class="juntos">${partes.join('')}</div>`;
}

/** A complete document: doctype, an html element without a language, UTF-8, one style sheet. */
export function documentoHTML(estilo: string, cuerpo: string): string {
  return `<!DOCTYPE html>
<html>
<head>
<meta charset="UTF-8">
<style>${estilo}
${ESTILO_JUNTOS}
${MARGEN_PANTALLA}</style>
</head>
<body>${cuerpo}</body>
</html>`;
}

/** A stored value as plain text: absent values give empty text. Not escaped. */
export function textoDe(valor: unknown): string {
  if (typeof valor === 'string') return valor;
  return valor === null || valor === undefined ? '' : String(valor);
}
