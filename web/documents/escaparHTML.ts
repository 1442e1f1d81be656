// Every value taken from the records goes through here before it is placed in a generated document.

const SUSTITUTOS: Record<string, string> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#039;',
};

/** The value as HTML text: null or undefined give empty text; & < > " ' become entities. */
export function escaparHTML(valor: unknown): string {
  if (valor === null || valor === undefined) return '';
  // One pass: each character is replaced once, so an ampersand is never escaped twice.
  return String(valor).replace(/[&<>"']/g, (c) => SUSTITUTOS[c] ?? c);
}
