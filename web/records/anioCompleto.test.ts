import { describe, expect, it } from 'vitest';
import { anioCompleto, caracteres } from '../../bench/startup/anioCompleto.mjs';
import { cargarEstado } from './carga';
import { guardarCambios, escritorLocal } from './persistencia';
import { mantenerSeleccion } from './seleccion';

// A teacher's full year, as the start-up benchmark and the real-window test seed it: loading it and
// writing every key back gives the very same texts, so a start changes nothing that is stored.
describe('a full year in storage', () => {
  it('is stored in the form the page writes, and fits in the origin quota with room to spare', () => {
    const textos = anioCompleto();
    expect(caracteres(textos)).toBeGreaterThan(4_000_000);
    expect(caracteres(textos)).toBeLessThan(5_242_880 - 500_000);
    const escritos = new Map<string, string>();
    const almacen = {
      getItem: (k: string) => textos[k] ?? null,
      setItem: (k: string, v: string) => void escritos.set(k, v),
      removeItem: (k: string) => void escritos.delete(k),
    };
    const estado = mantenerSeleccion(cargarEstado(almacen));
    const { fallos } = guardarCambios(estado, { escritos: {} }, escritorLocal(almacen));
    expect(fallos).toEqual([]);
    expect(Object.fromEntries(escritos)).toEqual(textos);
  });
});
