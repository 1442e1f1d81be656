import { describe, expect, it } from 'vitest';
import { fechaCorta } from './fechaCorta';

describe('fechaCorta', () => {
  it.each([
    ['2024-03-05', '5/3/2024'],
    ['2026-12-31', '31/12/2026'],
    ['', ''],
    ['2024-02-31', ''],
    ['05/03/2024', ''],
    ['2024-3-5', ''],
    [null, ''],
    [20240305, ''],
  ])('%j → %j', (fecha, texto) => expect(fechaCorta(fecha)).toBe(texto));
});
