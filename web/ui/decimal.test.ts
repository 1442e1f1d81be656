import { describe, expect, it } from 'vitest';
import { leerDecimal, pasoDecimal, textoDecimal } from './decimal';

describe('decimal numbers as typed', () => {
  it.each([
    ['12,35', 12.35],
    ['12.35', 12.35],
    [' 6,5 ', 6.5],
    ['-1', -1],
    [',5', 0.5],
    ['7,', 7],
    [12, 12],
    ['', null],
    ['1.234,5', null],
    ['12,3x', null],
    ['1,2,3', null],
    [Number.NaN, null],
    [null, null],
  ])('leerDecimal(%j) is %j', (texto, numero) => {
    expect(leerDecimal(texto)).toBe(numero);
  });

  it.each([
    [12.35, '12,35'],
    [0, '0'],
    ['7.5', '7,5'],
    ['6,5', '6,5'],
    ['', ''],
    ['abc', 'abc'],
    [undefined, ''],
  ])('textoDecimal(%j) shows %j', (valor, texto) => {
    expect(textoDecimal(valor)).toBe(texto);
  });

  it.each([
    [null, 1, 1, 1, 12, 1],
    [12, 1, 1, 1, 12, 12],
    [1, -1, 1, 1, 12, 1],
    [8.5, 1, 0.01, 0, 10, 8.51],
    [0.1, 1, 0.2, undefined, undefined, 0.3],
    [-3, 1, 1, 0, 10, 0],
  ] as const)('pasoDecimal(%j, %j, step %j, %j..%j) gives %j', (actual, sentido, paso, min, max, esperado) => {
    expect(pasoDecimal(actual, sentido, paso, min, max)).toBe(esperado);
  });
});
