import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CLAVES } from './claves';
import { estadoVacio } from './carga';
import {
  crearEscrituraDiferida,
  ESPERA_ESCRITURA_MS,
  ESPERA_MAXIMA_MS,
  escritorLocal,
  guardarCambios,
  type Memoria,
} from './persistencia';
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
  it('fields changed in one display are written together; one refused holds back only its own change', () => {
    const { datos, almacen } = almacenQueFalla((k) => k === CLAVES.notas);
    const diferida = crearEscrituraDiferida(escritorLocal(almacen), () => {});
    const e = estadoVacio();
    diferida.anotar(e);
    diferida.vaciar();
    // a rename: the course files and the marks in one display
    const renombrado = { ...e, expedientes: [{ id: 'A', alumnos: ['B'] } as never], notas: { A__B__m: { evaluaciones: {}, examenFinal1: '5', examenFinal2: '' } } };
    diferida.anotar(renombrado);
    // then, alone, the issuer data and the course files again
    const emisor = { ...renombrado, datosProfesionales: { nombre: 'Ana' } };
    diferida.anotar(emisor);
    diferida.anotar({ ...emisor, expedientes: [{ id: 'A', alumnos: ['B'], centro: 'X' } as never] });
    expect(diferida.vaciar()).toBe(false);
    expect(datos.get(CLAVES.expedientes)).toBe('[]');
    expect(datos.get(CLAVES.datosProfesionales)).toBe('{"nombre":"Ana"}');
  });


  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  // Only the course files change from one state to the next, as in the page.
  const base = estadoVacio();
  const conAula = (nombreAula: string) => ({ ...base, expedientes: [{ id: 'A', nombreAula } as never] });
  const escriturasDe = (setItem: ReturnType<typeof vi.fn>, clave: string) => setItem.mock.calls.filter((c) => c[0] === clave);

  it('a change whose putting back is refused too is written whole again with the next flush', () => {
    const { datos, almacen } = almacenQueFalla(() => false);
    const diferida = crearEscrituraDiferida(escritorLocal(almacen), () => {});
    const e = estadoVacio();
    diferida.anotar(e);
    diferida.vaciar();
    // the course files go first (they grow less); the marks are refused, and so is putting back '[]'
    almacen.setItem.mockImplementation((k: string, v: string) => {
      if (k === CLAVES.notas || v === '[]') throw new DOMException('lleno', 'QuotaExceededError');
      datos.set(k, v);
    });
    diferida.anotar({ ...e, expedientes: [{ id: 'A' } as never], notas: { A__B__m: {} as never } });
    expect(diferida.vaciar()).toBe(false);
    expect([datos.get(CLAVES.expedientes), datos.get(CLAVES.notas)]).toEqual(['[{"id":"A"}]', '{}']);
    almacen.setItem.mockImplementation((k: string, v: string) => void datos.set(k, v));
    expect(diferida.vaciar()).toBe(true);
    expect([datos.get(CLAVES.expedientes), datos.get(CLAVES.notas)]).toEqual(['[{"id":"A"}]', '{"A__B__m":{}}']);
  });

  it('a short burst of changes costs one write per key, after the changes pause, with the last value', () => {
    const { datos, almacen } = almacenQueFalla(() => false);
    const diferida = crearEscrituraDiferida(escritorLocal(almacen), () => {});
    for (const letra of 'abc') {
      diferida.anotar(conAula(letra));
      vi.advanceTimersByTime(ESPERA_ESCRITURA_MS - 1);
    }
    expect(almacen.setItem).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(escriturasDe(almacen.setItem, CLAVES.expedientes)).toHaveLength(1);
    expect(datos.get(CLAVES.expedientes)).toBe('[{"id":"A","nombreAula":"c"}]');
    expect(almacen.setItem).toHaveBeenCalledTimes(7);
    vi.advanceTimersByTime(10 * ESPERA_ESCRITURA_MS);
    expect(almacen.setItem).toHaveBeenCalledTimes(7);
  });

  it('steady typing is written at the latest the longest delay after its first unstored key', () => {
    const { datos, almacen } = almacenQueFalla(() => false);
    const diferida = crearEscrituraDiferida(escritorLocal(almacen), () => {});
    diferida.anotar(base);
    diferida.vaciar();
    // ten keys a second for 2 s: never the pause
    const guardado: string[] = [];
    for (let i = 1; i <= 20; i += 1) {
      diferida.anotar(conAula('x'.repeat(i)));
      vi.advanceTimersByTime(100);
      guardado.push(JSON.parse(datos.get(CLAVES.expedientes) ?? '[]')[0]?.nombreAula.length ?? 0);
    }
    // the 1st key (t = 0) is stored by t = 1000 ms with what was typed by then, the 11th (t = 1000) by 2000 ms
    expect(guardado).toEqual([0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 20]);
    expect(ESPERA_MAXIMA_MS).toBe(1000);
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
