// @vitest-environment node
import { type Font, jsPDF } from 'jspdf';
import { encargarRecorte, guardarCompresiones } from './recorteFuenteGuardado';
import { type CaraEnBiblioteca, dibujarConCara } from './testing/caraDibujada';
import { fuentesDeDisco } from './testing/fuentesPrueba';

describe('recorte guardado de la fuente del CV', () => {
  it('da el recorte que haría la biblioteca, y lo rehace en cuanto se dibujan otros glifos', async () => {
    const { normal } = await fuentesDeDisco('comunes');
    for (const texto of ['Ana Gil Gil', 'Zoë Ñúñez', 'Ana Gil Gil', 'Ana Gil']) {
      const fuente = dibujarConCara(normal, texto);
      const { glyIdsUsed, subset } = fuente.metadata as CaraEnBiblioteca;
      const propio = Object.getPrototypeOf(subset).encode.call(subset, glyIdsUsed, 1);
      encargarRecorte(fuente, normal);
      expect(subset.encode(glyIdsUsed, 1), texto).toEqual(Uint8Array.from(propio));
    }
  });

  it('el programa y el mapa de la cara se comprimen una vez, y el archivo sale igual que si se comprimieran cada vez', async () => {
    const { negrita } = await fuentesDeDisco('comunes');
    type Filtrar = (datos: string, filtros: unknown) => { data: string; reverseChain: string };
    const api = jsPDF.API as unknown as { processDataByFilters: Filtrar };
    const propio = api.processDataByFilters;
    let compresiones = 0;
    api.processDataByFilters = (datos, filtros) => {
      compresiones += 1;
      return propio(datos, filtros);
    };
    guardarCompresiones(jsPDF.API);
    const conGuardado = api.processDataByFilters;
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
    try {
      for (const texto of ['Ana Gil', 'Ana Gil', 'Zoë Ñúñez', 'Ana Gil', 'Ana Gil']) {
        const antes = compresiones;
        const guardado = archivo(texto);
        porExportacion.push(compresiones - antes);
        api.processDataByFilters = propio;
        expect(guardado, texto).toBe(archivo(texto));
        api.processDataByFilters = conGuardado;
      }
    } finally {
      api.processDataByFilters = propio;
    }
    // the page, the face's program and its map back to text; the face's two again only for glyphs
    // not drawn in the exports just before
    const [primera = 0] = porExportacion;
    expect(porExportacion).toEqual([primera, primera - 2, primera, primera - 2, primera - 2]);
  });

  it('una fuente sin recortador se deja como está', () => {
    const fuente = { metadata: {} } as Font;
    encargarRecorte(fuente, 'cara');
    expect(fuente.metadata).toEqual({});
  });
});
