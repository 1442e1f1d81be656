import { describe, expect, it, vi } from 'vitest';
import { CLAVES } from './claves';
import { estadoVacio } from './carga';
import { escritorLocal, guardarCambios, type Memoria } from './persistencia';
import { perfilVacio } from './perfil';

function almacenQueFalla(falla: (clave: string) => boolean) {
  const datos = new Map<string, string>();
  return {
    datos,
    almacen: {
      getItem: (k: string) => datos.get(k) ?? null,
      setItem: vi.fn((k: string, v: string) => {
        if (falla(k)) throw new DOMException('lleno', 'QuotaExceededError');
        datos.set(k, v);
      }),
      removeItem: (k: string) => void datos.delete(k),
    },
  };
}

describe('guardarCambios', () => {
  it('first write stores every key in its stored form', () => {
    const { datos, almacen } = almacenQueFalla(() => false);
    guardarCambios(estadoVacio(), { escritos: {} }, escritorLocal(almacen));
    expect(Object.fromEntries(datos)).toEqual({
      [CLAVES.expedientes]: '[]',
      [CLAVES.notas]: '{}',
      [CLAVES.expedienteActivo]: '',
      [CLAVES.perfilDocente]: JSON.stringify(perfilVacio()),
      [CLAVES.facturas]: '[]',
      [CLAVES.seriesFacturacion]: '{}',
      [CLAVES.datosProfesionales]: expect.stringContaining('"nombre":""'),
    });
  });

  it('rewrites only what changed', () => {
    const { almacen } = almacenQueFalla(() => false);
    const escribir = escritorLocal(almacen);
    const e = estadoVacio();
    const { memoria } = guardarCambios(e, { escritos: {} }, escribir);
    almacen.setItem.mockClear();
    guardarCambios({ ...e, notas: { k: { evaluaciones: {}, examenFinal1: '5', examenFinal2: '' } } }, memoria, escribir);
    expect(almacen.setItem.mock.calls.map((c) => c[0])).toEqual([CLAVES.notas]);
  });

  it('a refused write is reported, keeps nothing as written and is retried on the next change', () => {
    let lleno = true;
    const { datos, almacen } = almacenQueFalla((k) => lleno && k === CLAVES.expedientes);
    const escribir = escritorLocal(almacen);
    const e = { ...estadoVacio(), expedientes: [{ id: 'A' } as never] };
    const primera = guardarCambios(e, { escritos: {} }, escribir);
    expect(primera.fallos).toEqual([{ campo: 'expedientes', motivo: 'cuota' }]);
    expect(datos.has(CLAVES.expedientes)).toBe(false);
    lleno = false;
    const segunda = guardarCambios({ ...e, alumno: 'X' }, primera.memoria as Memoria, escribir);
    expect(segunda.fallos).toEqual([]);
    expect(datos.get(CLAVES.expedientes)).toBe('[{"id":"A"}]');
  });
});
