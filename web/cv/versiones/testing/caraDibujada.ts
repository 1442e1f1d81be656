import { type Font, jsPDF } from 'jspdf';
import { textoBinario } from '../binario';

// A face given to the PDF library and drawn with, for the tests of its cut.

/** What the library holds of an embedded face: the glyphs drawn and its own cut. */
export interface CaraEnBiblioteca {
  glyIdsUsed: number[];
  subset: { encode: (glifos: number[], formato: number) => Uint8Array };
}

/** The face, read by the library itself, as a document holds it after drawing the text in it. */
export function dibujarConCara(cara: Uint8Array, texto: string): Font {
  const pdf = new jsPDF({ unit: 'mm', format: 'a4' });
  pdf.addFileToVFS('cara.ttf', textoBinario(cara));
  pdf.addFont('cara.ttf', 'Cara', 'normal');
  pdf.setFont('Cara', 'normal');
  pdf.text(texto, 10, 10);
  return pdf.getFont();
}
