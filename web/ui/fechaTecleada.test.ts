import { describe, expect, it } from 'vitest';
import { darFormaFecha, fechaIso, textoFecha } from './fechaTecleada';

describe('a typed date', () => {
  it.each([
    ['', ''],
    ['1', '1'],
    ['15', '15'],
    ['150', '15/0'],
    ['15031978', '15/03/1978'],
    ['15/03/1978', '15/03/1978'],
    ['15/', '15'], // the separator comes back with the next digit
    ['5/3/2026', '05/03/2026'],
    ['05.03.2026', '05/03/2026'],
    ['15/03/19789', '15/03/1978'],
    ['1978-03-15', '15/03/1978'], // a pasted ISO day
    ['ab15c03', '15/03'],
  ])('%j is shown as %j', (tecleado, mostrado) => {
    expect(darFormaFecha(tecleado)).toBe(mostrado);
  });

  it.each([
    ['15/03/1978', '1978-03-15'],
    ['29/02/2024', '2024-02-29'],
    ['29/02/2026', null],
    ['31/04/2026', null],
    ['00/03/2026', null],
    ['15/13/2026', null],
    ['01/01/0000', null],
    ['01/01/0050', '0050-01-01'],
    ['15/03/197', null],
    ['', null],
  ])('%j is stored as %j', (texto, iso) => {
    expect(fechaIso(texto)).toBe(iso);
  });

  it('shows a stored ISO day the Spanish way and any other stored text as it stands', () => {
    expect(textoFecha('2026-03-05')).toBe('05/03/2026');
    expect(textoFecha('')).toBe('');
    expect(textoFecha('marzo de 2026')).toBe('marzo de 2026');
  });
});
