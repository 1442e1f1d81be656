// @vitest-environment node
import { leerCara, recortarCara } from './recorteFuente';
import { type CaraEnBiblioteca, dibujarConCara } from './testing/caraDibujada';
import { fuentesDeDisco } from './testing/fuentesPrueba';

describe('recorte de la fuente del CV', () => {
  it('es byte a byte el recorte que hace la biblioteca, partes de los glifos compuestos incluidas', async () => {
    const textos = [
      '',
      'Ana Gil',
      'José Luis García-Núñez · «Sevilla» 600 000 000 — 2019–2021 €',
      'Ștefan Łukasz Wąsowski-Şahin Győr ﬁ ﬂ ● ▪ ◦ ™',
      'Ἀθῆναι Кирилл Йошкар-Ола שלום כהן ǅ Ǻ ẞ',
    ];
    for (const alcance of ['comunes', 'todas'] as const) {
      const caras = await fuentesDeDisco(alcance);
      for (const { bytes } of [caras.normal, caras.negrita]) {
        const leida = leerCara(bytes);
        for (const texto of textos) {
          const { glyIdsUsed, subset } = dibujarConCara(bytes, texto).metadata as CaraEnBiblioteca;
          expect(recortarCara(leida, glyIdsUsed), `${alcance}: ${texto}`).toEqual(Uint8Array.from(subset.encode(glyIdsUsed, 1)));
        }
      }
    }
  });

  it('una fuente sin las tablas que el recorte copia no se lee', () => {
    const vacia = new Uint8Array(12);
    expect(() => leerCara(vacia)).toThrow(/maxp/);
  });
});
