import { repartirAnchos } from './anchosColumnas';

const redondear = (partes: number[]) => partes.map((p) => Math.round(p * 10) / 10);

describe('repartirAnchos', () => {
  it.each([
    ['what fits on one line keeps its proportions', [{ min: 10, max: 30 }, { min: 10, max: 10 }], 100, [75, 25]],
    // 60 px left over the narrowest widths, given by what each would take more on one line (150 and 0)
    ['what does not fit keeps the narrowest widths and shares the rest', [{ min: 20, max: 170 }, { min: 20, max: 20 }], 100, [80, 20]],
    ['narrower than the narrowest widths, those', [{ min: 60, max: 90 }, { min: 140, max: 140 }], 100, [30, 70]],
    ['no content, even shares', [{ min: 0, max: 0 }, { min: 0, max: 0 }], 100, [50, 50]],
  ])('%s', (_, columnas, ancho, esperado) => {
    expect(redondear(repartirAnchos(columnas, [], ancho))).toEqual(esperado);
  });

  it('widens the columns under a wider spanning cell, the narrower spans first, and leaves the others', () => {
    const columnas = [{ min: 10, max: 10 }, { min: 10, max: 30 }, { min: 10, max: 10 }, { min: 10, max: 50 }];
    const abarcadas = [
      // over columns 1 and 2 (40 px on one line, 20 at the narrowest): 20 more at each width, by 30 to 10
      { desde: 1, hasta: 3, min: 40, max: 60 },
      // over 1 to 3 once that is done: already wide enough
      { desde: 1, hasta: 4, min: 50, max: 100 },
    ];
    expect(redondear(repartirAnchos(columnas, [...abarcadas].reverse(), 1000))).toEqual(redondear([10, 45, 15, 50].map((a) => a * (100 / 120))));
  });
});
