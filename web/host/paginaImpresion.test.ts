import { describe, expect, it } from 'vitest';
import { longitudMm, tamanoMm } from './paginaImpresion';

describe('the sheet a document declares', () => {
  it.each([
    ['1.2cm', 12],
    ['8mm', 8],
    ['0', 0],
    ['1in', 25.4],
    ['96px', 25.4],
    ['72pt', 25.4],
    ['12', null],
    ['auto', null],
    ['1.2em', null],
  ])('length %s is %s mm', (texto, mm) => {
    const valor = longitudMm(texto);
    if (mm === null) expect(valor).toBeNull();
    else expect(valor).toBeCloseTo(mm, 6);
  });

  it.each([
    ['A4 landscape', [297, 210]],
    ['landscape A4', [297, 210]],
    ['A4', [210, 297]],
    ['A4 portrait', [210, 297]],
    ['landscape', [297, 210]],
    ['29.7cm 21cm', [297, 210]],
    ['100mm', [100, 100]],
    ['letter', [215.9, 279.4]],
    ['auto', null],
    ['A4 21cm', null],
    ['', null],
  ] as const)('size %s is %j', (size, hoja) => {
    const valor = tamanoMm(size);
    if (hoja === null) expect(valor).toBeNull();
    else expect(valor?.map((x) => Number(x.toFixed(3)))).toEqual(hoja);
  });
});
