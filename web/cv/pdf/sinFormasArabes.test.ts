// @vitest-environment node
import { jsPDF } from 'jspdf';
import { sinFormasArabes } from './sinFormasArabes';
import { fuentesDeDisco } from './testing/fuentesPrueba';
import { textoDibujable } from './textoPdf';

async function paginaCon(textos: readonly string[], quitar: boolean): Promise<string> {
  const { normal } = await fuentesDeDisco('todas');
  const pdf = new jsPDF({ unit: 'mm', format: 'a4' });
  if (quitar) sinFormasArabes(pdf, jsPDF.API);
  pdf.addFileToVFS('cara.ttf', normal);
  pdf.addFont('cara.ttf', 'Cara', 'normal');
  pdf.setFont('Cara', 'normal');
  textos.forEach((texto, i) => pdf.text(texto, 10, 10 + 5 * i));
  return (pdf.internal.pages as unknown as string[][])[1]?.join('\n') ?? '';
}

describe('el CV sin la conformación árabe de la biblioteca', () => {
  it('el texto que llega a la biblioteca se escribe igual con ella y sin ella, salvo «\\s+»', async () => {
    // what the font lacks (Arabic among it) is replaced before the library sees the text
    const textos = ['José García-Núñez', 'Ștefan Łukasz', 'Ελένη Κωνσταντίνου', 'Кирилл', 'דוד כהן', 'سلام عليكم', 'ﻻ ﷲ'].map(textoDibujable);
    expect(await paginaCon(textos, true)).toBe(await paginaCon(textos, false));
    // the shaping splits at that text and joins with a space; without it the text is kept
    const [patron, espacio] = [await paginaCon(['grep -E "a\\s+b"'], true), await paginaCon(['grep -E "a b"'], true)];
    expect(await paginaCon(['grep -E "a\\s+b"'], false)).toBe(espacio);
    expect(patron).not.toBe(espacio);
  });

  it('solo lo pierde el documento al que se le quita', () => {
    const tiene = (pdf: jsPDF) => Object.values(pdf.internal.events.getTopics().preProcessText ?? {}).some(([f]) => f === (jsPDF.API as { processArabic?: unknown }).processArabic);
    const sin = new jsPDF();
    sinFormasArabes(sin, jsPDF.API);
    expect([tiene(sin), tiene(new jsPDF())]).toEqual([false, true]);
  });
});
