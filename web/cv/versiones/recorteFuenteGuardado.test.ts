// @vitest-environment node
import type { Font } from 'jspdf';
import { encargarRecorte } from './recorteFuenteGuardado';
import { type CaraEnBiblioteca, dibujarConCara } from './testing/caraDibujada';
import { fuentesDeDisco } from './testing/fuentesPrueba';

describe('recorte guardado de la fuente del CV', () => {
  it('da el recorte que haría la biblioteca, y lo rehace en cuanto se dibujan otros glifos', async () => {
    const { normal } = await fuentesDeDisco('comunes');
    for (const texto of ['Ana Gil Gil', 'Zoë Ñúñez', 'Ana Gil Gil', 'Ana Gil']) {
      const fuente = dibujarConCara(normal.bytes, texto);
      const { glyIdsUsed, subset } = fuente.metadata as CaraEnBiblioteca;
      const propio = Object.getPrototypeOf(subset).encode.call(subset, glyIdsUsed, 1);
      encargarRecorte(fuente, normal.bytes);
      expect(subset.encode(glyIdsUsed, 1), texto).toEqual(Uint8Array.from(propio));
    }
  });

  it('una fuente sin recortador se deja como está', () => {
    const fuente = { metadata: {} } as Font;
    encargarRecorte(fuente, new Uint8Array(4));
    expect(fuente.metadata).toEqual({});
  });
});
