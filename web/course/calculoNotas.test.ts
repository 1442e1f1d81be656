import { describe, expect, it } from 'vitest';
import {
  MAX_EVALUACIONES,
  calcularMedia,
  etiquetaResultado,
  examenBloque,
  formatearNota,
  nombresEvaluaciones,
  normalizarNota,
  notaFinalBloque,
  notaPonderada,
  numeroEvaluaciones,
} from './calculoNotas';

describe('normalizarNota and formatearNota', () => {
  it.each([
    [undefined, ''],
    [null, ''],
    ['', ''],
    ['7,5', '7.5'],
    ['7,5,1', '7.5,1'],
    [8, '8'],
  ])('normalizarNota(%j) = %j', (valor, esperado) => {
    expect(normalizarNota(valor)).toBe(esperado);
  });

  it.each([
    [7, '7,00'],
    [8.5, '8,50'],
    ['8.125', '8,13'],
    [8.125, '8,13'],
    [(8.25 + 8) / 2, '8,13'],
    [4.999999999999999, '5,00'],
    [5.199999999999999, '5,20'],
    [1.005, '1,00'], // the double lies below the tie
    [-8.125, '-8,12'], // a tie goes to the larger value
    [-0.001, '0,00'],
    [' 6,5 ', '6,50'],
    ['', '—'],
    [null, '—'],
    [undefined, '—'],
    ['abc', '—'],
    ['7a', '—'],
    [Number.NaN, '—'],
    [Number.POSITIVE_INFINITY, '—'],
  ])('formatearNota(%j) = %j', (valor, esperado) => {
    expect(formatearNota(valor)).toBe(esperado);
  });
});

describe('calcularMedia and notaPonderada', () => {
  it('leaves out empty and unreadable texts', () => {
    expect(calcularMedia(['6', '7', '8'])).toBe(7);
    expect(calcularMedia(['6', '', 'x', '8'])).toBe(7);
    expect(calcularMedia(['', 'x'])).toBe('');
    expect(calcularMedia([])).toBe('');
  });

  it('weights 30/70 in double precision without cutting', () => {
    expect(notaPonderada(7, '5')).toBe(0.3 * 7 + 0.7 * 5);
    expect(notaPonderada(8, '4')).toBe(5.199999999999999);
    expect(notaPonderada(4.3, '5.3')).toBe(4.999999999999999);
    expect(notaPonderada('', '5')).toBe('');
    expect(notaPonderada(7, '')).toBe('');
    expect(notaPonderada(7, 'abc')).toBe('');
  });
});

describe('etiquetaResultado', () => {
  it.each([
    ['', 'Pendiente'],
    [null, 'Pendiente'],
    ['abc', 'Pendiente'],
    [4.999999999999999, 'NO APTO (5,00)'],
    [5, 'APTO (5,00)'],
    [5.6, 'APTO (5,60)'],
    [6.999, 'APTO (7,00)'],
    [7, 'APTO (7,00)\nNOTABLE'],
    [8.999, 'APTO (9,00)\nNOTABLE'],
    [9, 'APTO (9,00)\nSOBRESALIENTE'],
    ['10', 'APTO (10,00)\nSOBRESALIENTE'],
    [0, 'NO APTO (0,00)'],
  ])('etiquetaResultado(%j)', (valor, esperado) => {
    expect(etiquetaResultado(valor)).toBe(esperado);
  });
});

describe('counts of process marks', () => {
  it.each([
    [3, 3],
    [0, 0],
    [0.5, 0],
    [2.9, 2],
    [-1, 0],
    ['4', 4],
    ['', 0],
    ['abc', 0],
    [null, 0],
    [true, 0],
    [1e9, MAX_EVALUACIONES],
    [Number.POSITIVE_INFINITY, MAX_EVALUACIONES],
  ])('numeroEvaluaciones(%j) = %j', (valor, esperado) => {
    expect(numeroEvaluaciones(valor)).toBe(esperado);
    expect(nombresEvaluaciones(valor)).toHaveLength(esperado);
  });

  it('names E1 to En', () => {
    expect(nombresEvaluaciones(3)).toEqual(['E1', 'E2', 'E3']);
  });
});

describe('examenBloque and notaFinalBloque', () => {
  const entrada = (evaluaciones: Record<string, string>, e1 = '', e2 = '') => ({
    evaluaciones,
    examenFinal1: e1,
    examenFinal2: e2,
  });

  it('the second call replaces the first either way', () => {
    expect(examenBloque(entrada({}, '6', '4'))).toBe('4');
    expect(examenBloque(entrada({}, '4', '6'))).toBe('6');
    expect(examenBloque(entrada({}, '6', ''))).toBe('6');
    expect(examenBloque(undefined)).toBe('');
    expect(examenBloque({ evaluaciones: {} })).toBe('');
  });

  it('works out the block of the examples', () => {
    const a = notaFinalBloque(entrada({ E1: '6', E2: '7', E3: '8' }, '5'), 3);
    expect(a).toEqual({ evals: ['6', '7', '8'], media: 7, final: 0.3 * 7 + 0.7 * 5 });
    expect(formatearNota(a.final)).toBe('5,60');
    expect(etiquetaResultado(a.final)).toBe('APTO (5,60)');

    const b = notaFinalBloque(entrada({ E1: '8' }, '6', '4'), 1);
    expect(b.final).toBe(5.199999999999999);
    expect(etiquetaResultado(b.final)).toBe('APTO (5,20)');

    const c = notaFinalBloque(entrada({ E1: '4.3' }, '5.3'), 1);
    expect(etiquetaResultado(c.final)).toBe('NO APTO (5,00)');
  });

  it('is empty without exam, or without process marks in a block that has them', () => {
    expect(notaFinalBloque(entrada({ E1: '8' }), 2).final).toBe('');
    expect(notaFinalBloque(entrada({}, '7'), 2)).toEqual({ evals: ['', ''], media: '', final: '' });
  });

  it('takes the exam alone when the count is 0 or has no whole part', () => {
    for (const n of [0, 0.5, -2, 'abc']) {
      expect(notaFinalBloque(entrada({ E1: '2' }, '7,5'), n)).toEqual({ evals: [], media: '', final: 7.5 });
    }
    expect(notaFinalBloque(entrada({ E1: '2' }), 0).final).toBe('');
  });

  it('keeps marks beyond n, and counts them again when n is raised', () => {
    const e = entrada({ E1: '6', E2: '6', E3: '6', E4: '10' }, '5');
    expect(notaFinalBloque(e, 3).media).toBe(6);
    expect(notaFinalBloque(e, 4).media).toBe(7);
    expect(e.evaluaciones.E4).toBe('10');
  });

  it('reads missing parts and numbers from older data', () => {
    expect(notaFinalBloque(undefined, 2)).toEqual({ evals: ['', ''], media: '', final: '' });
    const viejo = { evaluaciones: { E1: 8 as unknown as string }, examenFinal1: 6 as unknown as string };
    expect(notaFinalBloque(viejo, 1).final).toBeCloseTo(6.6, 12);
  });
});
