import { describe, expect, it } from 'vitest';
import { calcularImportes, formatearCantidad, formatearCentimos, formatearEuros, formatearPrecio, parsearImporte, textoImporte, textosImportes } from './importes';

describe('parsearImporte', () => {
  it.each([
    ['1.500', 1500],
    ['1.500,50', 1500.5],
    ['12,5', 12.5],
    ['1.5', 1.5],
    ['1.2345', 1.2345],
    ['1,500', 1.5],
    ['1.500.000', 1500000],
    ['22.125', 22125],
    ['22.12', 22.12],
    [' 1 234,5 ', 1234.5],
    ['-3,5', -3.5],
    ['15 %', 0],
    ['380 horas', 0],
    ['', 0],
    ['0x10', 0],
    ['1e3', 1000],
    ['1e400', 0],
    [undefined, 0],
    [null, 0],
    [12.5, 12.5],
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
  ])('%j → %d', (valor, esperado) => expect(parsearImporte(valor)).toBe(esperado));
});

const importes = (horas: unknown, precioHora: unknown, porcentajeRetencion: unknown = '15', aplicarRetencion = true) =>
  calcularImportes({ horas, precioHora, porcentajeRetencion, aplicarRetencion });

describe('calcularImportes', () => {
  it('10 h at 25,50 with 15 %: 255, 38.25, 216.75; the inputs read back as numbers', () => {
    expect(importes('10', '25,50')).toEqual({
      horas: 10,
      precioHora: 25.5,
      porcentajeRetencion: 15,
      subtotal: 255,
      retencion: 38.25,
      total: 216.75,
    });
  });

  it.each([
    ['1,5 h × 10,35 € (binary doubles give 15,52)', '1,5', '10,35', '0', 15.53, 0],
    ['15 % of 16,90 (binary doubles give 2,53)', '1', '16,90', '15', 16.9, 2.54],
    ['7 % of 100,50', '1', '100,50', '7', 100.5, 7.04],
    ['12,5 % of 10,20', '1', '10,20', '12,5', 10.2, 1.28],
    ['a stored number read through its shortest text', 1.5, 10.35, 15, 15.53, 2.33],
    ['negative inputs count as 0', '-2', '10', '-5', 0, 0],
    ['380 horas reads as 0 hours', '380 horas', '20', '15', 0, 0],
  ])('%s', (_, horas, precio, porcentaje, subtotal, retencion) => {
    const c = importes(horas, precio, porcentaje);
    expect([c.subtotal, c.retencion]).toEqual([subtotal, retencion]);
  });

  it('withholding switched off: percentage 0, withholding 0, total = subtotal', () => {
    expect(importes('2', '30', '15', false)).toMatchObject({ porcentajeRetencion: 0, retencion: 0, total: 60 });
  });

  it('a percentage above 100 gives a negative total; absent fields give zeros', () => {
    expect(importes('1', '100', '150').total).toBe(-50);
    expect(calcularImportes()).toEqual({ horas: 0, precioHora: 0, porcentajeRetencion: 0, subtotal: 0, retencion: 0, total: 0 });
  });

  it.each([['15'], ['12,5'], ['7']])('every subtotal from 0,01 to 3.000,00 at %s per cent matches integer cents', (texto) => {
    const milesimas = Math.round(parsearImporte(texto) * 10); // percentage in tenths
    const fallos: string[] = [];
    for (let centimos = 1; centimos <= 300_000; centimos++) {
      const precio = `${Math.floor(centimos / 100)},${String(centimos % 100).padStart(2, '0')}`;
      // cents × tenths / 1000, halves up, in integers
      const esperado = Math.floor((2 * centimos * milesimas + 1000) / 2000) / 100;
      const { retencion } = importes('1', precio, texto);
      if (retencion !== esperado) fallos.push(`${precio}: ${retencion} ≠ ${esperado}`);
    }
    expect(fallos.slice(0, 5)).toEqual([]);
  });
});

describe('formatearEuros', () => {
  it.each([
    [1234.5, '1234,50 €'],
    [12345, '12.345,00 €'],
    ['1.500,5', '1500,50 €'],
    [-12.3, '-12,30 €'],
    [-0, '0,00 €'],
    ['-0,001', '0,00 €'],
    ['texto', '0,00 €'],
    [0.005, '0,01 €'],
    [99999.995, '100.000,00 €'],
  ])('%j → %s', (valor, esperado) => expect(formatearEuros(valor)).toBe(esperado.replace(' ', '\u00a0')));

  it('writes what the es-ES currency format writes, for amounts a double holds exactly', () => {
    const formato = new Intl.NumberFormat('es-ES', { style: 'currency', currency: 'EUR', minimumFractionDigits: 2, maximumFractionDigits: 2 });
    const centimos = [0, 1, 99, 100, 99_999, 123_456, 999_999, 1_000_000, -1_234_567, 10 ** 12 + 5];
    for (const c of centimos) expect(formatearEuros(c / 100)).toBe(formato.format(c / 100));
  });

  it('above 10^14 € the cents are those worked out, not those of the nearest double', () => {
    // 16-digit cents: the nearest double of 1234567890123456,7 is 1234567890123456,75 and of the
    // cents 12345678901234567 is 12345678901234568
    const linea = textosImportes({ horas: '1', precioHora: '123.456.789.012.345,67', aplicarRetencion: false });
    expect(linea.subtotal).toBe('123.456.789.012.345,67\u00a0€');
    expect(linea.total).toBe('123.456.789.012.345,67\u00a0€');
    expect(formatearCentimos(12_345_678_901_234_567n)).toBe('123.456.789.012.345,67\u00a0€');
  });
});

describe('prices, hours and percentages on the documents', () => {
  it.each([
    ['12,125', '12,125 €'],
    ['12,5', '12,50 €'],
    [12, '12,00 €'],
    ['12,1000', '12,10 €'],
    ['0,12345', '0,1235 €'],
    ['1.500', '1500,00 €'],
    ['-3', '0,00 €'],
  ])('price %j shows as %s', (valor, texto) => expect(formatearPrecio(valor)).toBe(texto.replace(' ', '\u00a0')));

  it.each([
    ['1,5', '1,5'],
    [1.5, '1,5'],
    ['4', '4'],
    ['12,125', '12,125'],
    ['1.200', '1200'],
    ['12.000', '12.000'],
    ['texto', '0'],
  ])('hours or percentage %j show as %s', (valor, texto) => expect(formatearCantidad(valor)).toBe(texto));

  it('each line reads as the product of what it shows: 4 h at 12,125 € is 48,50 €', () => {
    expect(textosImportes({ horas: '4', precioHora: '12,125', aplicarRetencion: true, porcentajeRetencion: '15' })).toEqual({
      horas: '4',
      precioHora: '12,125\u00a0€',
      porcentajeRetencion: '15',
      subtotal: '48,50\u00a0€',
      retencion: '7,28\u00a0€',
      total: '41,22\u00a0€',
    });
  });
});

describe('textoImporte', () => {
  it.each([
    [12.125, '12,125'],
    [1500, '1500'],
    [-3.5, '-3,5'],
    [0.1 + 0.2, '0,30000000000000004'],
    [1e21, '1e+21'],
    [1.5e-7, '1,5e-7'],
    [Number.NaN, ''],
    ['12.125', '12.125'],
    [' 7 h', ' 7 h'],
    [null, ''],
  ])('%j shows %j', (valor, texto) => expect(textoImporte(valor)).toBe(texto));

  it('a stored number shown and read back is the same number', () => {
    let semilla = 7;
    const azar = () => {
      semilla = (semilla * 1103515245 + 12345) % 2147483648;
      return semilla / 2147483648;
    };
    const numeros = [12.125, 22.125, 1.005, 1234.5, 1e-7, 123456789.123, Number.MAX_VALUE, Number.MIN_VALUE];
    for (let i = 0; i < 2000; i++) numeros.push(Math.round(azar() * 10 ** (1 + (i % 9))) / 10 ** (i % 5), azar() * 1e6);
    expect(numeros.filter((n) => parsearImporte(textoImporte(n)) !== n)).toEqual([]);
  });
});
