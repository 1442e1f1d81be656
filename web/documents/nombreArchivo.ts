import { sinDiacriticos } from '../records/letrasCercanas';

// The name the print dialog proposes when a document is saved as a file: what the document is and
// the course file it comes from, so that the reports of several course files do not all arrive as
// "output.pdf". The host adds the extension and makes it safe once more.

const LONGITUD_MAXIMA = 120;

/** First part of the name of each printed document. */
export const NOMBRES_ARCHIVO = {
  informe: 'Informe',
  diplomas: 'Diplomas',
  seguimiento: 'Seguimiento',
  guia: 'Guia_rapida',
} as const;

/** A text in plain ASCII letters, digits and dashes: letters at their nearest plain form, any other run one "_". */
function enLetrasSimples(texto: string): string {
  return sinDiacriticos(texto)
    .replace(/[^A-Za-z0-9-]+/g, '_')
    .replace(/^_+|_+$/g, '');
}

/** The parts that are not empty, each in plain letters, joined by "_" ("Informe", "EXP/2026/1" → "Informe_EXP_2026_1"). */
export function nombreArchivoDocumento(...partes: readonly string[]): string {
  return partes
    .map(enLetrasSimples)
    .filter((parte) => parte !== '')
    .join('_')
    .slice(0, LONGITUD_MAXIMA)
    .replace(/_+$/, '');
}
