// @vitest-environment node
import { jsPDF } from 'jspdf';
import { guardarCarasAbiertas } from './caraAbiertaGuardada';
import { fuentesDeDisco } from './testing/fuentesPrueba';
import { conValorPrestado } from './testing/valorPrestado';

type Abrir = (bytes: Uint8Array) => unknown;
const clase = (jsPDF.API as unknown as { TTFFont: { open: Abrir } }).TTFFont;
const propio = clase.open;
let lecturas = 0;
clase.open = (bytes) => {
  lecturas += 1;
  return propio.call(clase, bytes);
};
const contado = clase.open;
guardarCarasAbiertas(jsPDF.API);

/** The file as the library makes it parsing the faces itself. */
const enBiblioteca = <T>(hacer: () => T): T => conValorPrestado(clase, 'open', contado, hacer);

describe('caras leídas por la biblioteca, guardadas de un documento al siguiente', () => {
  it('cada cara se lee una vez, y cada documento sale igual que leyéndola de nuevo', async () => {
    const { normal, negrita } = await fuentesDeDisco('comunes');
    const archivo = (texto: string, negritaTambien: boolean) => {
      const pdf = new jsPDF({ unit: 'mm', format: 'a4', compress: true, putOnlyUsedFonts: true });
      pdf.setFileId('00000000000000000000000000000000');
      pdf.setCreationDate(new Date(2026, 0, 1));
      const caras: [string, string][] = negritaTambien ? [['Normal', normal], ['Negrita', negrita]] : [['Normal', normal]];
      caras.forEach(([familia, cara], i) => {
        pdf.addFileToVFS(`${familia}.ttf`, cara);
        pdf.addFont(`${familia}.ttf`, familia, 'normal');
        pdf.setFont(familia, 'normal');
        pdf.text(texto, 10, 10 + 10 * i);
      });
      return pdf.output();
    };
    const casos: [string, boolean][] = [
      ['Ana Gil', false],
      ['Zoë Ñúñez · 2026', true],
      ['Ana Gil', true],
      ['Łódź, Iași', false],
    ];
    const antes = lecturas;
    const guardados = casos.map(([texto, negritaTambien]) => archivo(texto, negritaTambien));
    // the two faces, each read once across the four documents
    expect(lecturas - antes).toBe(2);
    casos.forEach(([texto, negritaTambien], i) => expect(guardados[i], texto).toBe(enBiblioteca(() => archivo(texto, negritaTambien))));
  });
});
