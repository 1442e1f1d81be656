// @vitest-environment node
import { jsPDF } from 'jspdf';
import { bytesDeBase64, bytesDeTexto, textoBinario } from './binario';
import { type CaraCV, archivoDeCara } from './caraPreparada';
import { encargarRecorte } from './recorteFuenteGuardado';
import { fuentesDeDisco } from './testing/fuentesPrueba';

interface CaraEnBiblioteca {
  characterToGlyph: (codigo: number) => number;
  widthOfGlyph: (glifo: number) => number;
  widthOfString: (texto: string, tamano: number, espacio: number) => number;
  lineHeight: (tamano: number, conHueco?: boolean) => number;
}

const clase = (jsPDF.API as unknown as { TTFFont: { open: (bytes: Uint8Array) => CaraEnBiblioteca } }).TTFFont;

const TEXTOS = ['Ana Gil', 'José Luis García-Núñez · «Sevilla» 600 000 000 — 2019–2021 €', 'Ștefan Łukasz ﬁ ● ™', 'Ἀθῆναι Кирилл שלום', '😀 \u0300'];

/** A document drawing the texts in both faces, each given as the export gives it or as the face itself. */
function archivo(caras: readonly CaraCV[], preparadas: boolean): { pdf: string; lineas: string[][]; anchos: number[] } {
  const pdf = new jsPDF({ unit: 'mm', format: 'a4', compress: true, putOnlyUsedFonts: true });
  pdf.setFileId('00000000000000000000000000000000');
  pdf.setCreationDate(new Date(2026, 0, 1));
  const lineas: string[][] = [];
  const anchos: number[] = [];
  caras.forEach((cara, i) => {
    pdf.addFileToVFS(`c${i}.ttf`, preparadas ? archivoDeCara(jsPDF.API, cara) : textoBinario(cara.bytes));
    pdf.addFont(`c${i}.ttf`, `C${i}`, 'normal');
    pdf.setFont(`C${i}`, 'normal');
    encargarRecorte(pdf.getFont(), cara.bytes);
    TEXTOS.forEach((texto, j) => {
      pdf.text(texto, 10, 10 + 40 * i + 5 * j);
      lineas.push(pdf.splitTextToSize(`${texto} `.repeat(8), 60) as string[]);
      anchos.push(pdf.getTextWidth(texto));
    });
  });
  return { pdf: pdf.output(), lineas, anchos };
}

describe('caras de la fuente del CV leídas al construir la página', () => {
  it.each(['comunes', 'todas'] as const)('alcance %s: cada documento sale igual que leyendo la biblioteca las caras', async (alcance) => {
    const { normal, negrita } = await fuentesDeDisco(alcance);
    expect(archivo([normal, negrita], true)).toEqual(archivo([normal, negrita], false));
    // again, from the faces already given once
    expect(archivo([negrita], true)).toEqual(archivo([negrita], false));
  });

  it('la cara preparada responde como la leída: cada carácter, cada glifo y uno más, la altura de línea', async () => {
    const { normal, negrita } = await fuentesDeDisco('latinas');
    for (const cara of [normal, negrita]) {
      const leida = clase.open(cara.bytes);
      const preparada = clase.open(bytesDeTexto(archivoDeCara(jsPDF.API, cara)));
      expect(preparada).toBeInstanceOf(clase);
      const glifos = (c: CaraEnBiblioteca) => Array.from({ length: 0x10000 }, (_, codigo) => c.characterToGlyph(codigo));
      expect(glifos(preparada)).toEqual(glifos(leida));
      const anchos = (c: CaraEnBiblioteca) => cara.medidas.avances.concat(0).map((_, glifo) => c.widthOfGlyph(glifo));
      expect(anchos(preparada)).toEqual(anchos(leida));
      expect([preparada.lineHeight(10), preparada.lineHeight(10, true), preparada.widthOfString('Ana', 9, 0)]).toEqual([
        leida.lineHeight(10),
        leida.lineHeight(10, true),
        leida.widthOfString('Ana', 9, 0),
      ]);
    }
  });

  it('una biblioteca sin lectura de caras que tomar recibe la cara misma', async () => {
    const { normal } = await fuentesDeDisco('comunes');
    expect(archivoDeCara({}, normal)).toBe(textoBinario(normal.bytes));
    expect(archivoDeCara({ TTFFont: {} }, normal)).toBe(textoBinario(normal.bytes));
  });

  it('base64 a bytes sin pasar por texto donde el motor sabe, igual que por texto donde no', () => {
    const bytes = Uint8Array.from({ length: 300 }, (_, i) => (i * 37) % 256);
    expect(bytesDeBase64(Buffer.from(bytes).toString('base64'))).toEqual(bytes);
    expect(bytesDeTexto(textoBinario(bytes))).toEqual(bytes);
  });
});
