// The frame shared by the printable documents: the print engine reads page size, margins and
// breaks from the one style sheet; the preview title comes from the shell, so there is no title.

// On screen the page margins do not apply: without room of its own a document would touch the
// preview's edges, and the outer half of a table's collapsed border would be cut off.
const MARGEN_PANTALLA = '@media screen { body { padding: 16px; } }';

/** A complete document: doctype, an html element without a language, UTF-8, one style sheet. */
export function documentoHTML(estilo: string, cuerpo: string): string {
  return `<!DOCTYPE html>
<html>
<head>
<meta charset="UTF-8">
<style>${estilo}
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
