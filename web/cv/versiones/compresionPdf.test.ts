// @vitest-environment node
import { unzlibSync, zlibSync } from 'fflate';
import { jsPDF } from 'jspdf';
import { textoBinario } from './binario';
import { encargarCompresion } from './compresionPdf';
import { encargarRecorte } from './recorteFuenteGuardado';
import { fuentesDeDisco } from './testing/fuentesPrueba';
import { conValorPrestado } from './testing/valorPrestado';

type Filtrar = (datos: string, filtros: unknown) => { data: string; reverseChain: string };
const api = jsPDF.API as unknown as { processDataByFilters: Filtrar };
const propio = api.processDataByFilters;
let compresiones = 0;
encargarCompresion(jsPDF.API, (datos, opciones) => {
  compresiones += 1;
  return zlibSync(datos, opciones);
});

const comoBytes = (texto: string) => Uint8Array.from(texto, (c) => c.charCodeAt(0));
const comoTexto = (bytes: Uint8Array) => Array.from(bytes, (b) => String.fromCharCode(b)).join('');

/**
 * What the library gives compressing every stream as it comes, with the compressor at the level the
 * export uses: the file the export must make, whatever it kept from the exports before.
 */
const comprimiendoCadaVez = <T>(hacer: () => T): T =>
  conValorPrestado(
    api,
    'processDataByFilters',
    (datos, filtros) =>
      JSON.stringify(filtros) === '["FlateEncode"]' ? { data: comoTexto(zlibSync(comoBytes(datos), { level: 1 })), reverseChain: '/FlateDecode' } : propio(datos, filtros),
    hacer,
  );

describe('compresión de los streams del CV', () => {
  it('comprime con el compresor de la biblioteca a su nivel más rápido, también lo que pasa de un bloque de caracteres', () => {
    let semilla = 7;
    const azar = Array.from({ length: 50_000 }, () => String.fromCharCode((semilla = (semilla * 1103515245 + 12345) >>> 0) >>> 24)).join('');
    for (const datos of ['', 'BT /F1 9 Tf (Ana Gil) Tj ET', azar]) {
      const { data, reverseChain } = api.processDataByFilters(datos, ['FlateEncode']);
      expect(reverseChain).toBe('/FlateDecode');
      expect(comoTexto(unzlibSync(comoBytes(data)))).toBe(datos);
      expect(data).toBe(comoTexto(zlibSync(comoBytes(datos), { level: 1 })));
    }
    // a JPEG keeps only its own filter, which the library writes beside this one
    const jpeg = '\xff\xd8\xff\xe0\0\x10JFIF';
    expect(api.processDataByFilters(jpeg, ['FlateEncode'])).toEqual({ data: jpeg, reverseChain: '' });
    // other filters are the library's
    expect(api.processDataByFilters('ab', ['ASCIIHexEncode'])).toEqual(propio('ab', ['ASCIIHexEncode']));
  });

  it('el programa y el mapa de la cara se comprimen una vez, y el archivo sale igual que comprimiéndolos cada vez', async () => {
    const { negrita } = await fuentesDeDisco('comunes');
    const archivo = (texto: string) => {
      const pdf = new jsPDF({ unit: 'mm', format: 'a4', compress: true, putOnlyUsedFonts: true });
      pdf.setFileId('00000000000000000000000000000000');
      pdf.setCreationDate(new Date(2026, 0, 1));
      pdf.addFileToVFS('cara.ttf', textoBinario(negrita.bytes));
      pdf.addFont('cara.ttf', 'Cara', 'normal');
      pdf.setFont('Cara', 'normal');
      encargarRecorte(pdf.getFont(), negrita.bytes);
      pdf.text(texto, 10, 10);
      return pdf.output();
    };
    const porExportacion: number[] = [];
    for (const texto of ['Ana Gil', 'Ana Gil', 'Zoë Ñúñez', 'Ana Gil', 'Ana Gil']) {
      const antes = compresiones;
      const comprimido = archivo(texto);
      porExportacion.push(compresiones - antes);
      expect(comprimido, texto).toBe(comprimiendoCadaVez(() => archivo(texto)));
    }
    // the page, the face's program and its map back to text; the face's two again only for glyphs
    // not drawn in the exports just before
    expect(porExportacion).toEqual([3, 1, 3, 1, 1]);
  });
});
