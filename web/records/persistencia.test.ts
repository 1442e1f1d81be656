import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CLAVES } from './claves';
import { estadoVacio } from './carga';
import { crearEscrituraDiferida, ESPERA_ESCRITURA_MS, escritorLocal, guardarCambios, type Memoria } from './persistencia';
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

  it('leaves the fields not loaded yet as they are stored, and writes them once they are', () => {
    const { datos, almacen } = almacenQueFalla(() => false);
    datos.set(CLAVES.perfilDocente, 'guardado');
    const escribir = escritorLocal(almacen);
    const e = estadoVacio();
    const { memoria } = guardarCambios(e, { escritos: {} }, escribir, ['perfil', 'facturas']);
    expect([...datos.keys()]).not.toContain(CLAVES.facturas);
    expect(datos.get(CLAVES.perfilDocente)).toBe('guardado');
    almacen.setItem.mockClear();
    guardarCambios(e, memoria, escribir);
    expect(almacen.setItem.mock.calls.map((c) => c[0])).toEqual([CLAVES.perfilDocente, CLAVES.facturas]);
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

describe('crearEscrituraDiferida', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const conAula = (nombreAula: string) => ({ ...estadoVacio(), expedientes: [{ id: 'A', nombreAula } as never] });
  const escriturasDe = (setItem: ReturnType<typeof vi.fn>, clave: string) => setItem.mock.calls.filter((c) => c[0] === clave);

  it('a burst of changes costs one write per key, after the changes pause, with the last value', () => {
    const { datos, almacen } = almacenQueFalla(() => false);
    const diferida = crearEscrituraDiferida(escritorLocal(almacen), () => {});
    for (const letra of 'abcdefghijklmnopqrst') {
      diferida.anotar(conAula(letra));
      vi.advanceTimersByTime(ESPERA_ESCRITURA_MS - 1);
    }
    expect(almacen.setItem).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(escriturasDe(almacen.setItem, CLAVES.expedientes)).toHaveLength(1);
    expect(datos.get(CLAVES.expedientes)).toBe('[{"id":"A","nombreAula":"t"}]');
    expect(almacen.setItem).toHaveBeenCalledTimes(7);
    vi.advanceTimersByTime(10 * ESPERA_ESCRITURA_MS);
    expect(almacen.setItem).toHaveBeenCalledTimes(7);
  });

  it('a flush writes at once and leaves no timer behind', () => {
    const { datos, almacen } = almacenQueFalla(() => false);
    const diferida = crearEscrituraDiferida(escritorLocal(almacen), () => {});
    diferida.anotar(conAula('x'));
    expect(diferida.vaciar()).toBe(true);
    expect(datos.get(CLAVES.expedientes)).toContain('"x"');
    almacen.setItem.mockClear();
    vi.runAllTimers();
    expect(diferida.vaciar()).toBe(true);
    expect(almacen.setItem).not.toHaveBeenCalled();
  });

  it('a quota refusal is reported, keeps the last stored text, and the field is written once space is back', () => {
    let lleno = true;
    const { datos, almacen } = almacenQueFalla((k) => lleno && k === CLAVES.expedientes);
    const informes: unknown[] = [];
    const diferida = crearEscrituraDiferida(escritorLocal(almacen), (fallos) => informes.push(fallos));
    diferida.anotar(conAula('uno'));
    expect(diferida.vaciar()).toBe(false);
    expect(informes.at(-1)).toEqual([{ campo: 'expedientes', motivo: 'cuota' }]);
    expect(datos.has(CLAVES.expedientes)).toBe(false);

    diferida.anotar(conAula('dos'));
    vi.advanceTimersByTime(ESPERA_ESCRITURA_MS);
    expect(informes.at(-1)).toEqual([{ campo: 'expedientes', motivo: 'cuota' }]);

    lleno = false;
    expect(diferida.vaciar()).toBe(true);
    expect(informes.at(-1)).toEqual([]);
    expect(datos.get(CLAVES.expedientes)).toBe('[{"id":"A","nombreAula":"dos"}]');
  });
});
