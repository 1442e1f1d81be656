import { describe, expect, it } from 'vitest';
import { estadoVacio } from './carga';
import type { EstadoTrabajo } from './estado';
import { entradaNotas } from './lectores';
import { derivarSeleccion, evaluacionesDisponibles, mantenerSeleccion } from './seleccion';
import type { Expediente, Modulo } from './tipos';

const uf = (id: string, evaluaciones: unknown) => ({ id, codigo: id, nombre: id, evaluaciones }) as Modulo['unidadesFormativas'][number];
const modulo = (id: string, cambios: Partial<Modulo> = {}): Modulo => ({
  id, codigo: id, nombre: id, tieneUF: false, evaluacionesModulo: 2, unidadesFormativas: [], ...cambios,
});
const expediente = (id: string, cambios: Partial<Expediente> = {}) => ({ id, alumnos: ['ANA', 'LUIS'], modulos: [modulo('m1'), modulo('m2')], ...cambios }) as Expediente;
const estado = (cambios: Partial<EstadoTrabajo>): EstadoTrabajo => ({ ...estadoVacio(), ...cambios });

describe('derivarSeleccion', () => {
  it('falls back to the first course file, module and unit', () => {
    const s = derivarSeleccion(estado({ expedientes: [expediente('A', { archivado: true }), expediente('B')], expedienteId: 'nadie' }));
    expect(s.expediente?.id).toBe('A');
    expect(s.modulo?.id).toBe('m1');
    expect(s.trabajaPorUF).toBe(false);
    expect(s.claveActual).toBe('A____m1');
  });

  it('uses the unit as block and a four-part key when the module has units', () => {
    const m = modulo('m1', { tieneUF: true, unidadesFormativas: [uf('u1', 1), uf('u2', 3)] });
    const s = derivarSeleccion(
      estado({
        expedientes: [expediente('A', { modulos: [m] })],
        expedienteId: 'A', alumno: 'ANA', moduloId: 'm1', unidadId: 'u2',
        notas: { A__ANA__m1__u2: { evaluaciones: { E1: '7' }, examenFinal1: '6', examenFinal2: '' } },
      }),
    );
    expect(s).toMatchObject({ trabajaPorUF: true, claveActual: 'A__ANA__m1__u2', evaluacionesDisponibles: ['E1', 'E2', 'E3'], tieneEvaluacionesProceso: true });
    expect(s.registroActual.examenFinal1).toBe('6');
  });

  it('without an active course file or module: empty key and empty entry', () => {
    expect(derivarSeleccion(estado({})).claveActual).toBe('');
    expect(derivarSeleccion(estado({ expedientes: [expediente('A', { modulos: [] })] })).registroActual).toEqual(entradaNotas({}, ''));
  });

  it.each([[0, []], ['x', []], [null, []], ['2', ['E1', 'E2']], [-1, []], [2, ['E1', 'E2']]])(
    'process marks of %s give %j',
    (n, esperado) => {
      expect(evaluacionesDisponibles(modulo('m', { evaluacionesModulo: n as number }), undefined)).toEqual(esperado);
    },
  );

  it('reads a course file of the wrong shape as empty instead of failing', () => {
    const roto = { id: 'A', alumnos: 'x', modulos: [null, 5] } as unknown as Expediente;
    const s = derivarSeleccion(estado({ expedientes: [roto] }));
    expect(s.modulo).toBeUndefined();
    expect(mantenerSeleccion(estado({ expedientes: [roto] })).alumno).toBe('');
  });
});

describe('mantenerSeleccion', () => {
  it('fills the active id, the first student and the first module; never the unit', () => {
    const m = modulo('m1', { tieneUF: true, unidadesFormativas: [uf('u1', 2)] });
    const r = mantenerSeleccion(estado({ expedientes: [expediente('A', { modulos: [m] })], expedienteId: 'borrado' }));
    expect(r).toMatchObject({ expedienteId: 'A', alumno: 'ANA', moduloId: 'm1', unidadId: '', tipoNota: 'E1' });
  });

  it('moves a process mark type to the first exam call when the block has none', () => {
    const r = mantenerSeleccion(estado({ expedientes: [expediente('A', { modulos: [modulo('m1', { evaluacionesModulo: 0 })] })], tipoNota: 'E2' }));
    expect(r.tipoNota).toBe('examenFinal1');
    expect(mantenerSeleccion(estado({ tipoNota: 'examenFinal2' })).tipoNota).toBe('examenFinal2');
  });

  it('answers the same object when nothing is to change', () => {
    const e = mantenerSeleccion(estado({ expedientes: [expediente('A')] }));
    expect(mantenerSeleccion(e)).toBe(e);
  });
});

describe('entradaNotas', () => {
  it.each([
    ['ausente', {}, 'k'],
    ['no es objeto', { k: 'texto' }, 'k'],
    ['null', { k: null }, 'k'],
    ['lista', { k: [] }, 'k'],
  ])('%s reads as the empty entry', (_, notas, clave) => {
    expect(entradaNotas(notas as never, clave)).toEqual({ evaluaciones: {}, examenFinal1: '', examenFinal2: '' });
  });

  it('reads odd fields as empty and keeps good ones', () => {
    const notas = { k: { evaluaciones: { E1: '5.5', E2: 7, E3: {} }, examenFinal1: null, examenFinal2: '8' } } as never;
    expect(entradaNotas(notas, 'k')).toEqual({ evaluaciones: { E1: '5.5', E2: '7', E3: '' }, examenFinal1: '', examenFinal2: '8' });
  });
});
