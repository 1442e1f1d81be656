import { describe, expect, it } from 'vitest';
import { type Almacen, escribirCambio } from './almacen';
import { CLAVES } from './claves';

function almacen(inicial: Record<string, string>, rechaza: (clave: string, valor: string) => boolean) {
  const datos = new Map(Object.entries(inicial));
  return {
    datos,
    getItem: (k: string) => datos.get(k) ?? null,
    setItem: (k: string, v: string) => {
      if (rechaza(k, v)) throw new DOMException('lleno', 'QuotaExceededError');
      datos.set(k, v);
    },
    removeItem: (k: string) => void datos.delete(k),
  };
}

const { expedientes, notas, expedienteActivo } = CLAVES;
const cambio = [
  { clave: expedientes, valor: 'E2' },
  { clave: notas, valor: 'N2' },
  { clave: expedienteActivo, valor: 'A2' },
];

describe('escribirCambio', () => {
  it('writes every key, or puts back the ones written (an absent one removed again)', () => {
    const a = almacen({ [expedientes]: 'E1' }, (k) => k === expedienteActivo);
    expect(escribirCambio(cambio, a)).toEqual({ ok: false, clave: expedienteActivo, motivo: 'cuota', sinDeshacer: [] });
    expect(Object.fromEntries(a.datos)).toEqual({ [expedientes]: 'E1' });

    const b = almacen({ [expedientes]: 'E1' }, () => false);
    expect(escribirCambio(cambio, b)).toEqual({ ok: true });
    expect(Object.fromEntries(b.datos)).toEqual({ [expedientes]: 'E2', [notas]: 'N2', [expedienteActivo]: 'A2' });
  });

  it('a key that cannot be put back is named; the others are still put back', () => {
    // storage refuses the last key, then the old text of the first one as well
    const a = almacen({ [expedientes]: 'E1', [notas]: 'N1' }, (k, v) => k === expedienteActivo || v === 'E1');
    expect(escribirCambio(cambio, a)).toEqual({ ok: false, clave: expedienteActivo, motivo: 'cuota', sinDeshacer: [expedientes] });
    expect(Object.fromEntries(a.datos)).toEqual({ [expedientes]: 'E2', [notas]: 'N1' });
  });

  it('a change whose end fits is not refused half way: the keys that shrink are written first', () => {
    // room for 10 characters of values, as a quota counts them
    const datos = new Map<string, string>([[expedientes, 'EEEEEE'], [notas, 'NN']]);
    const cabe: Almacen = {
      getItem: (k) => datos.get(k) ?? null,
      setItem: (k, v) => {
        const usado = [...datos].reduce((n, [clave, texto]) => n + (clave === k ? 0 : texto.length), 0);
        if (usado + v.length > 10) throw new DOMException('lleno', 'QuotaExceededError');
        datos.set(k, v);
      },
      removeItem: (k) => void datos.delete(k),
    };
    expect(escribirCambio([{ clave: notas, valor: 'NNNNNNN' }, { clave: expedientes, valor: 'EE' }], cabe)).toEqual({ ok: true });
    expect(Object.fromEntries(datos)).toEqual({ [expedientes]: 'EE', [notas]: 'NNNNNNN' });
  });

  it('texts that cannot be read first are not overwritten', () => {
    const a = { ...almacen({}, () => false), getItem: () => { throw new Error('ilegible'); } };
    expect(escribirCambio(cambio, a)).toMatchObject({ ok: false, motivo: 'Error: ilegible' });
    expect(a.datos.size).toBe(0);
  });
});
