import { describe, expect, it } from 'vitest';
import { facturasDeCopia, historialDeSeries, normalizarFacturas, seriesDeCopia } from './facturas';

describe('facturas seam', () => {
  it('normalizarFacturas: a list of objects with an id, anything else none', () => {
    expect(normalizarFacturas({ id: 'a' })).toEqual([]);
    expect(normalizarFacturas([null, { id: '' }, { id: 'f1', numero: 'R/001' }])).toEqual([{ id: 'f1', numero: 'R/001' }]);
  });

  it.each([
    ['contador más bajo que las facturas', [{ id: '1', numero: 'R/005' }, { id: '2', numero: 'R/002' }], { R: 3 }, { R: 5 }],
    ['contador más alto se mantiene', [{ id: '1', numero: 'R/005' }], { R: 9 }, { R: 9 }],
    ['series independientes y sin facturas intactas', [{ id: '1', numero: 'f/012' }], { R: 2, X: 'raro' }, { R: 2, F: 12, X: 'raro' }],
    ['numeroSecuencial gana al número', [{ id: '1', numero: 'R/002', numeroSecuencial: 7 }], {}, { R: 7 }],
    ['sólo dígitos es serie R', [{ id: '1', numero: '004' }], undefined, { R: 4 }],
    ['contadores que no son objeto', [], 'x', {}],
  ])('historialDeSeries: %s', (_, facturas, contadores, esperado) => {
    expect(historialDeSeries(facturas, contadores)).toEqual(esperado);
  });

  it('does not change the counters it is given', () => {
    const contadores = { R: 1 };
    historialDeSeries([{ id: '1', numero: 'R/005' }], contadores);
    expect(contadores).toEqual({ R: 1 });
  });

  it('restore: backup key present (even null) replaces; absent keeps the current', () => {
    const actuales = [{ id: 'vieja', numero: 'R/001' }];
    expect(facturasDeCopia({ facturas: null }, actuales)).toEqual([]);
    expect(facturasDeCopia({}, actuales)).toEqual(actuales);
    expect(seriesDeCopia({ seriesFacturacion: { R: 3 } }, [{ id: 'x', numero: 'R/005' }], { R: 50 })).toEqual({ R: 5 });
    expect(seriesDeCopia({}, [{ id: 'x', numero: 'R/005' }], { R: 50 })).toEqual({ R: 50 });
  });
});
