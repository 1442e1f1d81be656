import { describe, expect, it } from 'vitest';
import { datosFacturacionVacios, expedienteVacio, normalizarExpediente, normalizarExpedientes } from './expediente';

describe('normalizarExpediente: billing data', () => {
  const base = { id: 'E1', centro: 'Centro Sur', direccion: 'C/ Mayor 1', localidad: 'Lorca', provincia: 'Murcia', duracion: '380' };
  it.each([
    ['falta: todo desde el expediente', base, { razonSocial: 'Centro Sur', direccion: 'C/ Mayor 1', localidad: 'Lorca', provincia: 'Murcia', horasTotales: '380', nif: '' }],
    ['null cuenta como vacío', { ...base, datosFacturacion: null }, { razonSocial: 'Centro Sur', horasTotales: '380' }],
    ['razón social vacía guardada se conserva', { ...base, datosFacturacion: { razonSocial: '' } }, { razonSocial: '', direccion: 'C/ Mayor 1' }],
    ['valores guardados ganan, extras se conservan', { ...base, datosFacturacion: { nif: 'B1', horasTotales: 400, extra: 'x' } }, { nif: 'B1', horasTotales: 400, extra: 'x', razonSocial: 'Centro Sur' }],
    ['sin campos del expediente', { id: 'E2' }, { razonSocial: '', direccion: '', localidad: '', provincia: '', horasTotales: '' }],
  ])('%s', (_, registro, esperado) => {
    expect(normalizarExpediente(registro).datosFacturacion).toMatchObject(esperado);
  });

  it('passes every other field unchanged, gives no other default and leaves its argument alone', () => {
    const registro = { id: 'E1', alumnos: 'no es lista', raro: 1, datosFacturacion: { nif: 'X' } };
    const copia = structuredClone(registro);
    const r = normalizarExpediente(registro);
    expect(r).toMatchObject({ id: 'E1', alumnos: 'no es lista', raro: 1 });
    expect(r).not.toHaveProperty('modulos');
    expect(Object.keys(r.datosFacturacion)).toEqual([...Object.keys(datosFacturacionVacios)]);
    expect(registro).toEqual(copia);
  });

  it('is stable over a JSON round trip', () => {
    const una = normalizarExpediente({ ...expedienteVacio, id: 'E', centro: 'C' });
    expect(normalizarExpediente(JSON.parse(JSON.stringify(una)))).toEqual(una);
  });
});

describe('normalizarExpedientes', () => {
  it.each([
    ['no es lista', { id: 'x' }, []],
    ['null', null, []],
    ['texto', 'abc', []],
  ])('%s -> sin expedientes', (_, valor, esperado) => expect(normalizarExpedientes(valor)).toEqual(esperado));

  it('drops null, non-objects and entries without a non-empty id, keeping the order', () => {
    const r = normalizarExpedientes([null, 3, 'x', [], { id: '' }, { nombreAula: 'sin id' }, { id: 'B' }, { id: 'A' }]);
    expect(r.map((e) => e.id)).toEqual(['B', 'A']);
  });
});
