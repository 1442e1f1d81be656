import { describe, expect, it } from 'vitest';
import { cargarEstado } from './carga';
import { CLAVES } from './claves';
import { datosProfesionalesVacios } from './datosProfesionales';
import { perfilVacio } from './perfil';

function almacenCon(valores: Record<string, string>): Storage {
  const mapa = new Map(Object.entries(valores));
  return {
    getItem: (k: string) => mapa.get(k) ?? null,
    setItem: (k: string, v: string) => void mapa.set(k, v),
    removeItem: (k: string) => void mapa.delete(k),
  } as Storage;
}

describe('cargarEstado', () => {
  it('empty storage gives empty records', () => {
    const e = cargarEstado(almacenCon({}));
    expect(e).toMatchObject({ expedientes: [], notas: {}, expedienteId: '', perfil: perfilVacio(), facturas: [], historialSeries: {} });
    expect(e.datosProfesionales).toEqual(datosProfesionalesVacios);
    expect(e.tipoNota).toBe('E1');
  });

  it('unreadable text in every key counts as absent', () => {
    const roto = '{no es json';
    const e = cargarEstado(
      almacenCon({
        [CLAVES.expedientes]: roto,
        [CLAVES.notas]: roto,
        [CLAVES.perfilDocente]: roto,
        [CLAVES.facturas]: roto,
        [CLAVES.seriesFacturacion]: roto,
        [CLAVES.datosProfesionales]: roto,
      }),
    );
    expect(e).toMatchObject({ expedientes: [], notas: {}, perfil: perfilVacio(), facturas: [], historialSeries: {} });
    expect(e.datosProfesionales).toEqual(datosProfesionalesVacios);
  });

  it('reads in order: counters are raised to the stored invoices even when the counters are unreadable', () => {
    const e = cargarEstado(
      almacenCon({
        [CLAVES.facturas]: JSON.stringify([{ id: 'f', numero: 'R/005' }]),
        [CLAVES.seriesFacturacion]: 'roto',
        [CLAVES.expedienteActivo]: 'NO-EXISTE',
        [CLAVES.expedientes]: JSON.stringify([{ id: 'A', centro: 'C' }, null]),
        [CLAVES.notas]: JSON.stringify({ 'A__ANA__m': 'no es objeto' }),
        [CLAVES.datosProfesionales]: JSON.stringify({ nombre: 'Ana', extra: 1 }),
      }),
    );
    expect(e.historialSeries).toEqual({ R: 5 });
    expect(e.expedienteId).toBe('NO-EXISTE');
    expect(e.expedientes.map((x) => x.id)).toEqual(['A']);
    expect(e.expedientes[0]?.datosFacturacion.razonSocial).toBe('C');
    expect(e.notas).toEqual({ 'A__ANA__m': 'no es objeto' });
    expect(e.datosProfesionales).toMatchObject({ nombre: 'Ana', extra: 1, iban: '' });
  });

  it.each([['lista', '[1]'], ['null', 'null'], ['número', '5']])('a marks map that is a %s reads as empty', (_, texto) => {
    expect(cargarEstado(almacenCon({ [CLAVES.notas]: texto })).notas).toEqual({});
  });
});
