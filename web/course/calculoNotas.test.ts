import { describe, expect, it } from 'vitest';
import {
  MAX_EVALUACIONES,
  calcularMedia,
  compararConNota,
  etiquetaResultado,
  examenBloque,
  formatearNota,
  nombresEvaluaciones,
  normalizarNota,
  notaFinalBloque,
  leerNotaExacta,
  notaPonderada,
  numeroEvaluaciones,
  type NotaCalculada,
} from './calculoNotas';
import { notaExacta } from './notaExacta';

/** The exact value of a decimal text, for expected results. */
const exacta = (texto: string) => leerNotaExacta(texto);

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
    [1.005, '1,01'], // a number reads as the decimal of its shortest text, a tie
    ['6,475', '6,48'],
    ['5.325', '5,33'],
    ['6.675', '6,68'],
    ['8,124999', '8,12'],
    [notaExacta(37n, 3n), '12,33'], // 37/3
    [notaExacta(-65n, 8n), '-8,12'], // a tie goes to the larger value
    [-8.125, '-8,12'],
    [-0.001, '0,00'],
    [' 6,5 ', '6,50'],
    ['', '—'],
    [null, '—'],
    [undefined, '—'],
    ['abc', '—'],
    ['7a', '—'],
    [Number.NaN, '—'],
    [Number.POSITIVE_INFINITY, '—'],
  ])('formatearNota(%s) = %j', (valor, esperado) => {
    expect(formatearNota(valor)).toBe(esperado);
  });
});

describe('calcularMedia and notaPonderada', () => {
  it('leaves out empty and unreadable texts', () => {
    expect(calcularMedia(['6', '7', '8'])).toEqual(notaExacta(7n));
    expect(calcularMedia(['6', '', 'x', '8'])).toEqual(notaExacta(7n));
    expect(calcularMedia(['', 'x'])).toBe('');
    expect(calcularMedia([])).toBe('');
  });

  it('keeps a mean that does not terminate as a fraction', () => {
    expect(calcularMedia(['7', '7', '8'])).toEqual(notaExacta(22n, 3n));
    expect(formatearNota(calcularMedia(['7', '7', '8']))).toBe('7,33');
    expect(formatearNota(calcularMedia(['6,66', '6,67', '6,68']))).toBe('6,67');
  });

  it('weights 30/70 exactly, without cutting the mean', () => {
    expect(notaPonderada(notaExacta(7n), '5')).toEqual(exacta('5.6'));
    expect(notaPonderada(8, '4')).toEqual(exacta('5.2'));
    expect(notaPonderada(exacta('4.3'), '5,3')).toEqual(notaExacta(5n));
    expect(notaPonderada(notaExacta(22n, 3n), '5')).toEqual(notaExacta(57n, 10n));
    expect(notaPonderada('', '5')).toBe('');
    expect(notaPonderada(notaExacta(7n), '')).toBe('');
    expect(notaPonderada(7, 'abc')).toBe('');
  });
});

describe('etiquetaResultado', () => {
  // The verdict is that of the mark as shown: two decimals, halves up, on the exact value.
  it.each([
    ['', 'Pendiente'],
    [null, 'Pendiente'],
    ['abc', 'Pendiente'],
    ['4,994', 'NO APTO (4,99)'],
    ['4,995', 'APTO (5,00)'],
    ['4,997', 'APTO (5,00)'],
    [notaExacta(49949999n, 10000000n), 'NO APTO (4,99)'],
    [4.999999999999999, 'APTO (5,00)'],
    ['5', 'APTO (5,00)'],
    ['6,994', 'APTO (6,99)'],
    ['6,995', 'APTO (7,00)\nNOTABLE'],
    [notaExacta(69999n, 10000n), 'APTO (7,00)\nNOTABLE'],
    ['8,994', 'APTO (8,99)\nNOTABLE'],
    ['8,995', 'APTO (9,00)\nSOBRESALIENTE'],
    ['9', 'APTO (9,00)\nSOBRESALIENTE'],
    [5.6, 'APTO (5,60)'],
    ['10', 'APTO (10,00)\nSOBRESALIENTE'],
    [0, 'NO APTO (0,00)'],
  ])('etiquetaResultado(%s)', (valor, esperado) => {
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

  it.each([
    ['6, 7, 8 with 5', { E1: '6', E2: '7', E3: '8' }, '5', '', '7,00', '5,60', 'APTO (5,60)'],
    ['8 with 6 and 4 in second call', { E1: '8' }, '6', '4', '8,00', '5,20', 'APTO (5,20)'],
    ['4,3 with 5,3: exactly 5', { E1: '4,3' }, '5,3', '', '4,30', '5,00', 'APTO (5,00)'],
    ['8.25 and 8: a mean of 8.125', { E1: '8.25', E2: '8' }, '9', '', '8,13', '8,74', 'APTO (8,74)\nNOTABLE'],
    ['a final of exactly 6,475', { E1: '7' }, '6,25', '', '7,00', '6,48', 'APTO (6,48)'],
    ['a final of exactly 5,325', { E1: '9' }, '3,75', '', '9,00', '5,33', 'APTO (5,33)'],
    ['a final just below 7 shown as 7,00', { E1: '7,5' }, '6,7857', '', '7,50', '7,00', 'APTO (7,00)\nNOTABLE'],
    ['three 4,99 with 5: exactly 4,997', { E1: '4,99', E2: '4,99', E3: '4,99' }, '5', '', '4,99', '5,00', 'APTO (5,00)'],
    ['every tile 5,00 with an exam of 4,999', { E1: '5', E2: '5', E3: '5' }, '4,999', '', '5,00', '5,00', 'APTO (5,00)'],
    ['three marks that do not terminate', { E1: '7', E2: '7', E3: '8' }, '8', '', '7,33', '7,80', 'APTO (7,80)\nNOTABLE'],
    ['0 and 10', { E1: '0', E2: '10' }, '10', '', '5,00', '8,50', 'APTO (8,50)\nNOTABLE'],
    ['all 10', { E1: '10', E2: '10', E3: '10' }, '10', '', '10,00', '10,00', 'APTO (10,00)\nSOBRESALIENTE'],
    ['all 0', { E1: '0' }, '0', '', '0,00', '0,00', 'NO APTO (0,00)'],
    ['empty marks', { E1: '', E2: '' }, '7', '', '—', '—', 'Pendiente'],
  ])('works out %s', (_, evaluaciones, e1, e2, media, final, etiqueta) => {
    const r = notaFinalBloque(entrada(evaluaciones, e1, e2), Object.keys(evaluaciones).length);
    expect([formatearNota(r.media), formatearNota(r.final), etiquetaResultado(r.final)]).toEqual([media, final, etiqueta]);
  });

  it('labels and shows every final of random two-decimal marks as exact integer arithmetic does', () => {
    // A fixed linear congruential sequence, so a failure can be replayed.
    let semilla = 2024;
    const azar = (hasta: number) => {
      semilla = (semilla * 1103515245 + 12345) % 2147483648;
      return semilla % hasta;
    };
    const texto = (c: number) => `${Math.floor(c / 100)},${String(c % 100).padStart(2, '0')}`;
    const fallos: string[] = [];
    for (let caso = 0; caso < 20000; caso++) {
      const n = 1 + azar(6);
      // marks in hundredths; every fourth case is made to end exactly on a pass mark (5, 7 or 9)
      const examen = azar(1001);
      const marcas = Array.from({ length: n }, () => azar(1001));
      if (caso % 4 === 0) {
        const objetivo = [5000, 7000, 9000][azar(3)] ?? 5000;
        const resto = objetivo * n - 7 * n * examen - 3 * marcas.slice(1).reduce((s, m) => s + m, 0);
        if (resto % 3 === 0 && resto >= 0 && resto <= 3000) marcas[0] = resto / 3;
      }
      const suma = marcas.reduce((s, m) => s + m, 0);
      // final × 1000n = 3 × suma + 7 × n × examen (both in hundredths)
      const milesimas = 3 * suma + 7 * n * examen;
      const centesimas = Math.floor((2 * milesimas + 10 * n) / (20 * n));
      const final = texto(centesimas);
      const esperada = centesimas < 500
        ? `NO APTO (${final})`
        : centesimas >= 900
          ? `APTO (${final})\nSOBRESALIENTE`
          : centesimas >= 700
            ? `APTO (${final})\nNOTABLE`
            : `APTO (${final})`;
      const mediaEsperada = texto(Math.floor((2 * suma + n) / (2 * n)));
      const evaluaciones = Object.fromEntries(marcas.map((m, i) => [`E${i + 1}`, texto(m)]));
      const r = notaFinalBloque(entrada(evaluaciones, texto(examen)), n);
      const obtenido = [formatearNota(r.media), formatearNota(r.final), etiquetaResultado(r.final)];
      const esperado = [mediaEsperada, final, esperada];
      if (obtenido.join('|') !== esperado.join('|')) fallos.push(`${JSON.stringify(evaluaciones)} ${texto(examen)}: ${obtenido.join('|')} ≠ ${esperado.join('|')}`);
    }
    expect(fallos.slice(0, 5)).toEqual([]);
  });

  it('is empty without exam, or without process marks in a block that has them', () => {
    expect(notaFinalBloque(entrada({ E1: '8' }), 2).final).toBe('');
    expect(notaFinalBloque(entrada({}, '7'), 2)).toEqual({ evals: ['', ''], media: '', final: '' });
  });

  it('takes the exam alone when the count is 0 or has no whole part', () => {
    for (const n of [0, 0.5, -2, 'abc']) {
      expect(notaFinalBloque(entrada({ E1: '2' }, '7,5'), n)).toEqual({ evals: [], media: '', final: exacta('7.5') });
    }
    expect(notaFinalBloque(entrada({ E1: '2' }), 0).final).toBe('');
  });

  it('keeps marks beyond n, and counts them again when n is raised', () => {
    const e = entrada({ E1: '6', E2: '6', E3: '6', E4: '10' }, '5');
    expect(notaFinalBloque(e, 3).media).toEqual(notaExacta(6n));
    expect(notaFinalBloque(e, 4).media).toEqual(notaExacta(7n));
    expect(e.evaluaciones.E4).toBe('10');
  });

  it('reads missing parts and numbers from older data', () => {
    expect(notaFinalBloque(undefined, 2)).toEqual({ evals: ['', ''], media: '', final: '' });
    const viejo = { evaluaciones: { E1: 8 as unknown as string }, examenFinal1: 6 as unknown as string };
    expect(notaFinalBloque(viejo, 1).final).toEqual(exacta('6.6'));
  });
});

describe('reading marks exactly', () => {
  it.each<[unknown, NotaCalculada | null]>([
    ['4,3', notaExacta(43n, 10n)],
    [' 7.50 ', notaExacta(15n, 2n)],
    ['1e1', notaExacta(10n)],
    [4.3, notaExacta(43n, 10n)],
    ['', null],
    ['7a', null],
    ['1e400', null],
    [true, null],
  ])('leerNotaExacta(%s)', (valor, esperado) => expect(leerNotaExacta(valor)).toEqual(esperado));

  it('compares with whole numbers on the exact value', () => {
    expect(compararConNota('10', 10)).toBe(0);
    expect(compararConNota('10.0000000000000001', 10)).toBe(1);
    expect(compararConNota('-0,01', 0)).toBe(-1);
    expect(compararConNota('x', 0)).toBeNull();
  });
});
