// @vitest-environment node
import { type Font, jsPDF } from 'jspdf';
import { guardarRecortes } from './recorteFuenteGuardado';
import { fuentesDeDisco } from './testing/fuentesPrueba';

interface Recortable {
  glyIdsUsed: number[];
  subset: { encode: (glifos: number[], formato: number) => Uint8Array };
}

/** A document that drew the text in the face, and the face as the library holds it. */
function dibujar(cara: string, texto: string): Font {
  const pdf = new jsPDF({ unit: 'mm', format: 'a4' });
  pdf.addFileToVFS('cara.ttf', cara);
  pdf.addFont('cara.ttf', 'Cara', 'normal');
  pdf.setFont('Cara', 'normal');
  pdf.text(texto, 10, 10);
  return pdf.getFont();
}

describe('recorte guardado de la fuente del CV', () => {
  it('da el recorte que haría la biblioteca, y lo rehace en cuanto se dibujan otros glifos', async () => {
    const { normal } = await fuentesDeDisco('comunes');
    for (const texto of ['Ana Gil Gil', 'Zoë Ñúñez', 'Ana Gil Gil', 'Ana Gil']) {
      const fuente = dibujar(normal, texto);
      const { glyIdsUsed, subset } = fuente.metadata as Recortable;
      const propio = Object.getPrototypeOf(subset).encode.call(subset, glyIdsUsed, 1);
      guardarRecortes(fuente, normal);
      expect(subset.encode(glyIdsUsed, 1)).toEqual(propio);
    }
  });

  it('una fuente sin recortador se deja como está', () => {
    const fuente = { metadata: {} } as Font;
    guardarRecortes(fuente, 'cara');
    expect(fuente.metadata).toEqual({});
  });
});
