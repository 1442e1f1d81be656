import { describe, expect, it } from 'vitest';
import type { EstadoTrabajo } from '../records/estado';
import { entrada, hacerEstado, hacerExpediente, hacerModulo, hacerUnidad } from './testing/datosPrueba';
import { formatearNota, leerNotaExacta } from './calculoNotas';
import { derivarCurso } from './derivados';
import {
  actualizarModulo,
  actualizarUnidad,
  agregarModulo,
  agregarUF,
  cambiarModulo,
  cantidadEscrita,
  eliminarModulo,
  eliminarUF,
  seleccionarUF,
} from './estructura';
import { guardarNota } from './notas';

const T = 1_780_000_000_000;

const modulos = (e: EstadoTrabajo) => e.expedientes[0]?.modulos ?? [];
const unidades = (e: EstadoTrabajo) => modulos(e).find((m) => m.id === e.moduloId)?.unidadesFormativas ?? [];

function conExpediente(cambios: Parameters<typeof hacerExpediente>[1] = {}, estado: Partial<EstadoTrabajo> = {}) {
  return hacerEstado({ expedientes: [hacerExpediente('A', { alumnos: ['ANA'], ...cambios })], expedienteId: 'A', alumno: 'ANA', ...estado });
}

describe('modules', () => {
  it('adds a module with the defaults and selects it', () => {
    const e = agregarModulo(conExpediente({}, { tipoNota: 'examenFinal2', unidadId: 'x' }), T);
    expect(modulos(e)).toEqual([
      { id: `mf${T}`, codigo: 'MF----', nombre: 'Nuevo módulo formativo', tieneUF: false, evaluacionesModulo: 3, unidadesFormativas: [] },
    ]);
    expect(e).toMatchObject({ moduloId: `mf${T}`, unidadId: '', tipoNota: 'E1' });
    expect(modulos(agregarModulo(e, T)).map((m) => m.id)).toEqual([`mf${T}`, `mf${T + 1}`]);
    expect(agregarModulo(hacerEstado(), T)).toEqual(hacerEstado());
  });

  it('selecting a module selects its first unit and E1', () => {
    const e = cambiarModulo(
      conExpediente({ modulos: [hacerModulo('m1'), hacerModulo('m2', { tieneUF: true, unidadesFormativas: [hacerUnidad('u1')] })] }, { tipoNota: 'E3' }),
      'm2',
    );
    expect(e).toMatchObject({ moduloId: 'm2', unidadId: 'u1', tipoNota: 'E1' });
  });

  it('deleting the only module is refused; deleting another removes its marks', () => {
    const solo = conExpediente({ modulos: [hacerModulo('m1')] }, { moduloId: 'm1' });
    expect(eliminarModulo(solo, 'm1')).toEqual({ ...solo, aviso: 'No puedes eliminar todos los módulos. Debe quedar al menos uno.' });

    const e = conExpediente(
      { modulos: [hacerModulo('m1', { tieneUF: true, unidadesFormativas: [hacerUnidad('u1')] }), hacerModulo('m2')] },
      { moduloId: 'm1', notas: { 'A__ANA__m1': entrada({ E1: '5' }), 'A__ANA__m1__u1': entrada({ E1: '6' }), 'A__ANA__m2': entrada({ E1: '7' }) } },
    );
    const f = eliminarModulo(e, 'm1');
    expect(modulos(f).map((m) => m.id)).toEqual(['m2']);
    expect(Object.keys(f.notas)).toEqual(['A__ANA__m2']);
    expect(f).toMatchObject({ moduloId: 'm2', unidadId: '', tipoNota: 'E1', aviso: 'Módulo eliminado correctamente.' });
  });

  it.each([
    ['5', 5],
    ['', 0],
    [null, 0],
    ['-3', 0],
    ['2.5', 2.5],
    ['1e9', 100],
    ['abc', 0],
  ])('a count field typed %j stores %j', (valor, esperado) => {
    expect(cantidadEscrita(valor)).toBe(esperado);
    const e = actualizarModulo(conExpediente({ modulos: [hacerModulo('m1')] }), 'evaluacionesModulo', valor, T);
    expect(modulos(e)[0]?.evaluacionesModulo).toBe(esperado);
  });
});

describe('units', () => {
  const conUnidades = () =>
    conExpediente({ modulos: [hacerModulo('m1', { tieneUF: true })] }, { moduloId: 'm1' });

  it('numbers units by their count: UF001, UF002; after deleting UF001 the next is UF002 again', () => {
    let e = agregarUF(conUnidades(), T);
    e = agregarUF(e, T);
    expect(unidades(e).map((u) => [u.codigo, u.nombre, u.evaluaciones])).toEqual([
      ['UF001', 'Nueva unidad formativa 1', 3],
      ['UF002', 'Nueva unidad formativa 2', 3],
    ]);
    expect(e.unidadId).toBe(`uf${T + 1}`);
    e = eliminarUF(e, `uf${T}`);
    e = agregarUF(e, T + 5);
    expect(unidades(e).map((u) => u.codigo)).toEqual(['UF002', 'UF002']);
  });

  it('the switch off empties the units at once; on again makes a fresh UF001 without marks', () => {
    const e = conExpediente(
      { modulos: [hacerModulo('m1', { tieneUF: true, unidadesFormativas: [hacerUnidad('u1'), hacerUnidad('u2')] })] },
      { moduloId: 'm1', unidadId: 'u2', notas: { 'A__ANA__m1__u2': entrada({ E1: '8' }), 'A__ANA__m1': entrada({ E1: '4' }) } },
    );
    const apagado = actualizarModulo(e, 'tieneUF', false, T);
    expect(modulos(apagado)[0]).toMatchObject({ tieneUF: false, unidadesFormativas: [] });
    expect(apagado.unidadId).toBe('');
    expect(derivarCurso(apagado).registroActual.evaluaciones).toEqual({ E1: '4' });
    const encendido = actualizarModulo(apagado, 'tieneUF', true, T);
    expect(unidades(encendido)).toEqual([{ id: `uf${T}`, codigo: 'UF001', nombre: 'Nueva unidad formativa 1', evaluaciones: 3 }]);
    expect(encendido.unidadId).toBe(`uf${T}`);
    expect(derivarCurso(encendido).registroActual).toEqual(entrada());
  });

  it('deleting the selected unit selects the first left; deleting the last leaves the switch on', () => {
    const e = conExpediente(
      { modulos: [hacerModulo('m1', { tieneUF: true, unidadesFormativas: [hacerUnidad('u1'), hacerUnidad('u2')] })] },
      { moduloId: 'm1', unidadId: 'u2', tipoNota: 'E2' },
    );
    const otra = eliminarUF(e, 'u1');
    expect(otra).toMatchObject({ unidadId: 'u2', tipoNota: 'E2' });
    const sel = eliminarUF(e, 'u2');
    expect(sel).toMatchObject({ unidadId: 'u1', tipoNota: 'E1' });
    const ninguna = eliminarUF(sel, 'u1');
    expect(modulos(ninguna)[0]?.tieneUF).toBe(true);
    expect(derivarCurso(ninguna).trabajaPorUF).toBe(false);
  });

  it('edits the selected unit only, and nothing without one', () => {
    const e = seleccionarUF(
      conExpediente({ modulos: [hacerModulo('m1', { tieneUF: true, unidadesFormativas: [hacerUnidad('u1'), hacerUnidad('u2')] })] }, { moduloId: 'm1' }),
      'u2',
    );
    const f = actualizarUnidad(actualizarUnidad(e, 'nombre', 'Seguridad'), 'evaluaciones', '');
    expect(unidades(f).map((u) => [u.nombre, u.evaluaciones])).toEqual([['Unidad u1', 3], ['Seguridad', 0]]);
    const sin = conExpediente({ modulos: [hacerModulo('m1')] });
    expect(actualizarUnidad(sin, 'nombre', 'x')).toBe(sin);
  });
});

describe('mark types and storing marks', () => {
  const conModulo = (estado: Partial<EstadoTrabajo> = {}, n: number = 4) =>
    conExpediente({ modulos: [hacerModulo('m1', { evaluacionesModulo: n })] }, { moduloId: 'm1', ...estado });

  it('a count lowered below the selected type falls back to the first offered type', () => {
    expect(actualizarModulo(conModulo({ tipoNota: 'E4' }), 'evaluacionesModulo', '3', T).tipoNota).toBe('E1');
    expect(actualizarModulo(conModulo({ tipoNota: 'E2' }), 'evaluacionesModulo', '', T).tipoNota).toBe('examenFinal1');
    expect(actualizarModulo(conModulo({ tipoNota: 'examenFinal2' }), 'evaluacionesModulo', '', T).tipoNota).toBe('examenFinal2');
  });

  it.each([
    ['-1', undefined],
    ['10.5', undefined],
    ['', undefined],
    ['0', '0'],
    ['10', '10'],
    ['7,5', '7.5'],
  ])('guardarNota with %j stores %j', (nota, guardada) => {
    const e = guardarNota(conModulo({ nota, tipoNota: 'E2' }));
    expect(e.notas['A__ANA__m1']?.evaluaciones.E2).toBe(guardada);
    expect(e.nota).toBe(guardada === undefined ? nota : '');
    expect(e.aviso).toBe('');
  });

  it('stores exams, overwrites a mark, and asks for a student first', () => {
    let e = guardarNota(conModulo({ nota: '6', tipoNota: 'examenFinal2' }));
    e = guardarNota({ ...e, nota: '4', tipoNota: 'examenFinal2' });
    expect(e.notas['A__ANA__m1']).toEqual(entrada({}, '', '4'));
    expect(guardarNota(conModulo({ alumno: '', nota: '5' })).aviso).toBe('Selecciona o añade un alumno antes de guardar notas.');
  });

  it('never stores under a type the block does not offer', () => {
    const e = guardarNota(conModulo({ nota: '5', tipoNota: 'E5' }, 3));
    expect(e.notas).toEqual({});
  });

  it('marks beyond the count stay and count again when it is raised', () => {
    let e = conModulo({ notas: { 'A__ANA__m1': entrada({ E1: '6', E2: '6', E3: '6', E4: '10' }, '5') } });
    expect(formatearNota(derivarCurso(e).mediaProceso)).toBe('7,00');
    e = actualizarModulo(e, 'evaluacionesModulo', '3', T);
    expect(formatearNota(derivarCurso(e).mediaProceso)).toBe('6,00');
    expect(e.notas['A__ANA__m1']?.evaluaciones.E4).toBe('10');
    e = actualizarModulo(e, 'evaluacionesModulo', '4', T);
    expect(formatearNota(derivarCurso(e).mediaProceso)).toBe('7,00');
  });

  it('a count of 0.5 has no process marks: the final is the exam alone', () => {
    const d = derivarCurso(conModulo({ notas: { 'A__ANA__m1': entrada({ E1: '2' }, '7') } }, 0.5));
    expect(d).toMatchObject({ evaluacionesDisponibles: [], tieneEvaluacionesProceso: false, mediaProceso: '', notaFinal: leerNotaExacta('7') });
  });

  it('a huge stored count (older data) is bounded and does not freeze the page', () => {
    const d = derivarCurso(conModulo({}, 1e9));
    expect(d.evaluacionesDisponibles).toHaveLength(100);
    expect(d.resumenModulo[0]?.evals).toHaveLength(100);
  });

  it('the block summary has one row per student in list order', () => {
    const e = conExpediente(
      { alumnos: ['ZOE', 'ANA'], modulos: [hacerModulo('m1', { evaluacionesModulo: 2 })] },
      { notas: { 'A__ANA__m1': entrada({ E1: '8.25', E2: '8' }, '5', '') } },
    );
    expect(derivarCurso(e).resumenModulo).toEqual([
      { alumno: 'ZOE', evals: ['', ''], media: '', examen1: '', examen2: '', final: '' },
      { alumno: 'ANA', evals: ['8.25', '8'], media: leerNotaExacta('8.125'), examen1: '5', examen2: '', final: leerNotaExacta('5.9375') },
    ]);
    expect(derivarCurso(hacerEstado()).resumenModulo).toEqual([]);
  });
});
