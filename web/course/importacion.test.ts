import { utils, write } from 'xlsx';
import { describe, expect, it } from 'vitest';
import { nombresDesdeFilas, textoCelda } from './importacion';
import { decodificarTexto, leerFilasHoja } from './leerHoja.filas.worker';

describe('cell rules', () => {
  it.each([
    [0, ''],
    [false, ''],
    [null, ''],
    [undefined, ''],
    ['0', '0'],
    [12, '12'],
    [2.5, '2.5'],
    [true, 'true'],
    ['  ana  ', 'ana'],
    [Number.NaN, ''],
  ])('textoCelda(%j) = %j', (celda, esperado) => {
    expect(textoCelda(celda)).toBe(esperado);
  });

  it('drops header words in any case, upper-cases, de-duplicates and sorts in Spanish', () => {
    const filas = [
      ['NOMBRE Y APELLIDOS', 'Alumno', 'alumnos', 'nombre', 'Nombre:'],
      [1, 'zoe ruiz', 0, null],
      [2, 'Ñuño Gil', 'ana pérez', false],
      [3, 'Zoe Ruiz', 'álvaro paz', 'nora sanz'],
    ];
    expect(nombresDesdeFilas(filas)).toEqual([
      '1',
      '2',
      '3',
      'ÁLVARO PAZ',
      'ANA PÉREZ',
      'NOMBRE:',
      'NORA SANZ',
      'ÑUÑO GIL',
      'ZOE RUIZ',
    ]);
  });

  it('gives nothing for an empty sheet or header words alone', () => {
    expect(nombresDesdeFilas([])).toEqual([]);
    expect(nombresDesdeFilas([['Nombre'], [null, 0]])).toEqual([]);
  });
});

// Fixtures are made here with the library itself.
function libroDePrueba(): ReturnType<typeof utils.book_new> {
  const hoja = utils.aoa_to_sheet([
    ['Nº', 'Nombre y apellidos'],
    [1, 'josé núñez'],
    [2, 'Ángela Ñandú'],
    [0, 'JOSÉ NÚÑEZ'],
    [true, 'ana'],
  ]);
  // an error cell (#N/A)
  hoja.C2 = { t: 'e', v: 0x2a };
  hoja['!ref'] = 'A1:C5';
  const libro = utils.book_new();
  utils.book_append_sheet(libro, hoja, 'Alumnos');
  utils.book_append_sheet(libro, utils.aoa_to_sheet([['OTRA HOJA']]), 'Otra');
  return libro;
}

const esperados = ['1', '2', 'ANA', 'ÁNGELA ÑANDÚ', 'JOSÉ NÚÑEZ', 'Nº', 'TRUE'];

describe('leerFilasHoja', () => {
  it.each(['xlsx', 'xls'] as const)('reads the first sheet of an %s file as plain rows', (bookType) => {
    const bytes = new Uint8Array(write(libroDePrueba(), { type: 'array', bookType }) as ArrayBuffer);
    const filas = leerFilasHoja(bytes);
    expect(filas[1]).toEqual([1, 'josé núñez', null]);
    expect(filas.flat().every((c) => c === null || ['string', 'number', 'boolean'].includes(typeof c))).toBe(true);
    expect(nombresDesdeFilas(filas)).toEqual(esperados);
  });

  const csv = 'Nombre y apellidos;Nº\r\nJosé Núñez;1\r\nÁngela Ñandú;0\r\n';
  it.each([
    ['UTF-8', new TextEncoder().encode(csv)],
    ['UTF-8 with BOM', new Uint8Array([0xef, 0xbb, 0xbf, ...new TextEncoder().encode(csv)])],
    ['windows-1252', Uint8Array.from(csv, (c) => ({ é: 0xe9, ú: 0xfa, Á: 0xc1, Ñ: 0xd1, ñ: 0xf1, º: 0xba })[c] ?? c.charCodeAt(0))],
  ])('reads a %s csv with its accents, cells as text', (_, bytes) => {
    const filas = leerFilasHoja(bytes);
    expect(filas[1]).toEqual(['José Núñez', '1']);
    expect(nombresDesdeFilas(filas)).toEqual(['0', '1', 'ÁNGELA ÑANDÚ', 'JOSÉ NÚÑEZ', 'Nº']);
  });

  it('decodes UTF-8 strictly and falls back to windows-1252', () => {
    expect(decodificarTexto(new Uint8Array([0x41, 0xd1]))).toBe('AÑ');
    expect(decodificarTexto(new Uint8Array([0xc3, 0x91]))).toBe('Ñ');
  });

  it('fails on a corrupt zip', () => {
    const bytes = new Uint8Array(write(libroDePrueba(), { type: 'array', bookType: 'xlsx' }) as ArrayBuffer);
    const rota = bytes.slice(0, Math.floor(bytes.length / 2));
    expect(() => leerFilasHoja(rota)).toThrow();
  });

  it('gives no rows for an empty first sheet', () => {
    const libro = utils.book_new();
    utils.book_append_sheet(libro, utils.aoa_to_sheet([]), 'Vacía');
    const bytes = new Uint8Array(write(libro, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer);
    expect(leerFilasHoja(bytes)).toEqual([]);
  });
});
