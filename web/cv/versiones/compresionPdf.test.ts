// @vitest-environment node
import { zlibSync } from 'fflate';
import { jsPDF } from 'jspdf';
import { encargarCompresion } from './compresionPdf';
import { encargarRecorte } from './recorteFuenteGuardado';
import { fuentesDeDisco } from './testing/fuentesPrueba';
import { conValorPrestado } from './testing/valorPrestado';

type Filtrar = (datos: string, filtros: unknown) => { data: string; reverseChain: string };
const api = jsPDF.API as unknown as { processDataByFilters: Filtrar };
const propio = api.processDataByFilters;
let compresiones = 0;
encargarCompresion(jsPDF.API, (datos) => {
  compresiones += 1;
  return zlibSync(datos);
});

/** What the library itself gives, with its own compression for the call. */
const enBiblioteca = <T>(hacer: () => T): T => conValorPrestado(api, 'processDataByFilters', propio, hacer);

describe('compresión de los streams del CV', () => {
  it('comprime como la biblioteca, también lo que pasa de un bloque de caracteres', () => {
    let semilla = 7;
    const azar = Array.from({ length: 50_000 }, () => String.fromCharCode((semilla = (semilla * 1103515245 + 12345) >>> 0) >>> 24)).join('');
    for (const datos of ['', 'BT /F1 9 Tf (Ana Gil) Tj ET', azar]) {
      const esperado = enBiblioteca(() => api.processDataByFilters(datos, ['FlateEncode']));
      expect(api.processDataByFilters(datos, ['FlateEncode'])).toEqual(esperado);
    }
    // other filters are the library's
    expect(api.processDataByFilters('ab', ['ASCIIHexEncode'])).toEqual(propio('ab', ['ASCIIHexEncode']));
  });

  it('el programa y el mapa de la cara se comprimen una vez, y el archivo sale igual que si se comprimieran cada vez', async () => {
    const { negrita } = await fuentesDeDisco('comunes');
    const archivo = (texto: string) => {
      const pdf = new jsPDF({ unit: 'mm', format: 'a4', compress: true, putOnlyUsedFonts: true });
      pdf.setFileId('00000000000000000000000000000000');
      pdf.setCreationDate(new Date(2026, 0, 1));
      pdf.addFileToVFS('cara.ttf', negrita);
      pdf.addFont('cara.ttf', 'Cara', 'normal');
      pdf.setFont('Cara', 'normal');
      encargarRecorte(pdf.getFont(), negrita);
      pdf.text(texto, 10, 10);
      return pdf.output();
    };
    const porExportacion: number[] = [];
    for (const texto of ['Ana Gil', 'Ana Gil', 'Zoë Ñúñez', 'Ana Gil', 'Ana Gil']) {
      const antes = compresiones;
      const comprimido = archivo(texto);
      porExportacion.push(compresiones - antes);
      expect(comprimido, texto).toBe(enBiblioteca(() => archivo(texto)));
    }
    // the page, the face's program and its map back to text; the face's two again only for glyphs
    // not drawn in the exports just before
    expect(porExportacion).toEqual([3, 1, 3, 1, 1]);
  });
});
