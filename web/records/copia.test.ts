import { describe, expect, it } from 'vitest';
import { estadoVacio } from './carga';
import { construirCopia, nombreArchivoCopia, restaurarCopia, textoCopia } from './copia';
import type { EstadoTrabajo } from './estado';
import { normalizarExpedientes } from './expediente';
import { normalizarFacturas } from './facturas';
import { normalizarPerfil, perfilVacio } from './perfil';

function estadoCon(cambios: Partial<EstadoTrabajo> = {}): EstadoTrabajo {
  return {
    ...estadoVacio(),
    expedientes: normalizarExpedientes([{ id: 'ACTUAL', alumnos: [] }]),
    notas: { 'ACTUAL__ANA__m1': { evaluaciones: { E1: '5' }, examenFinal1: '', examenFinal2: '' } },
    expedienteId: 'ACTUAL',
    perfil: normalizarPerfil({ informacionPersonal: { nombre: 'Perfil actual' } }),
    facturas: normalizarFacturas([{ id: 'f1', numero: 'R/001' }]),
    historialSeries: { R: 1 },
    datosProfesionales: { nombre: 'Emisor actual' },
    alumno: 'ANA',
    moduloId: 'm1',
    unidadId: 'u1',
    tipoNota: 'E2',
    seguimientoAbierto: true,
    ...cambios,
  };
}

const restaurar = (copia: unknown, estado = estadoCon()) => restaurarCopia(JSON.stringify(copia), estado);

describe('backup file', () => {
  it('has the keys in file order, two-space indent, and is readable back', () => {
    const texto = textoCopia(construirCopia(estadoCon(), new Date('2026-03-04T10:00:00Z')));
    const copia = JSON.parse(texto) as Record<string, unknown>;
    expect(Object.keys(copia)).toEqual([
      'version', 'fecha', 'expedientes', 'notas', 'expedienteActivo', 'perfilDocente', 'facturas', 'seriesFacturacion', 'datosProfesionales',
    ]);
    expect(copia).toMatchObject({ version: '1.0', fecha: '2026-03-04T10:00:00.000Z', expedienteActivo: 'ACTUAL' });
    expect(texto.split('\n')[1]).toBe('  "version": "1.0",');
  });

  it('names the file by the UTC date, also just after local midnight ahead of UTC', () => {
    // 00:30 in Madrid (UTC+1) on 5 March is still 4 March in UTC
    const momento = new Date('2026-03-05T00:30:00+01:00');
    expect(nombreArchivoCopia(momento)).toBe('Morquil_backup_2026-03-04.json');
  });
});

describe('restaurarCopia', () => {
  it.each([
    ['no es JSON', '{roto'],
    ['sin expedientes', JSON.stringify({ notas: {} })],
    ['expedientes no es lista', JSON.stringify({ expedientes: {} })],
    ['null', 'null'],
    ['lista suelta', '[]'],
    ['expedientes ilegibles', JSON.stringify({ expedientes: [1, 'x', null, {}], notas: {} })],
  ])('refuses %s and changes nothing', (_, texto) => {
    const estado = estadoCon();
    const r = restaurarCopia(texto, estado);
    expect(r.ok).toBe(false);
    expect(estado).toEqual(estadoCon());
  });

  it('replaces the records and resets the selection', () => {
    const r = restaurar({ expedientes: [{ id: 'B', centro: 'C' }], notas: { k: {} }, expedienteActivo: 'B' });
    expect(r.ok && r.estado).toMatchObject({
      expedienteId: 'B',
      notas: { k: {} },
      alumno: '',
      moduloId: '',
      unidadId: '',
      tipoNota: 'E1',
      seguimientoAbierto: false,
      aviso: 'Copia de seguridad restaurada correctamente.',
    });
    expect(r.ok && r.estado.expedientes[0]?.datosFacturacion.razonSocial).toBe('C');
  });

  it.each([
    ['sin notas vacía el mapa', { expedientes: [] }, (e: EstadoTrabajo) => e.notas, {}],
    ['notas null vacía el mapa', { expedientes: [], notas: null }, (e: EstadoTrabajo) => e.notas, {}],
    ['perfil null: perfil vacío', { expedientes: [], perfilDocente: null }, (e: EstadoTrabajo) => e.perfil, perfilVacio()],
    ['sin perfil: se conserva', { expedientes: [] }, (e: EstadoTrabajo) => e.perfil.informacionPersonal.nombre, 'Perfil actual'],
    ['sin facturas: se conservan', { expedientes: [] }, (e: EstadoTrabajo) => e.facturas.map((f) => [f.id, f.numero]), [['f1', 'R/001']]],
    ['contadores R:3 con facturas hasta R/005', { expedientes: [], facturas: [{ id: 'a', numero: 'R/005' }, { id: 'b', numero: 'R/004' }], seriesFacturacion: { R: 3 } }, (e: EstadoTrabajo) => e.historialSeries, { R: 5 }],
    ['sin contadores: los actuales subidos a las facturas restauradas', { expedientes: [], facturas: [{ id: 'a', numero: 'R/004' }] }, (e: EstadoTrabajo) => e.historialSeries, { R: 4 }],
    ['sin datos profesionales: se conservan', { expedientes: [] }, (e: EstadoTrabajo) => e.datosProfesionales.nombre, 'Emisor actual'],
    ['datos profesionales null: vacíos', { expedientes: [], datosProfesionales: null }, (e: EstadoTrabajo) => e.datosProfesionales.nombre, ''],
    ['activo vacío: id del primero antes de normalizar', { expedientes: [{ id: 'P', nombreAula: 'x' }, { id: 'Q' }], expedienteActivo: '' }, (e: EstadoTrabajo) => e.expedienteId, 'P'],
    ['primer expediente null: sin id y sin fallo', { expedientes: [null, { id: 'Q' }] }, (e: EstadoTrabajo) => [e.expedienteId, e.expedientes.map((x) => x.id)], ['', ['Q']]],
    ['lista vacía: id vacío', { expedientes: [] }, (e: EstadoTrabajo) => e.expedienteId, ''],
    ['uno legible entre ilegibles', { expedientes: [1, { id: 'B' }] }, (e: EstadoTrabajo) => e.expedientes.map((x) => x.id), ['B']],
    // a member of the wrong kind keeps what is stored; the rest of the backup is restored
    ['notas texto: se conservan', { expedientes: [{ id: 'B' }], notas: 'x' }, (e: EstadoTrabajo) => [e.expedientes[0]?.id, Object.keys(e.notas)], ['B', ['ACTUAL__ANA__m1']]],
    ['notas lista: se conservan', { expedientes: [], notas: [] }, (e: EstadoTrabajo) => Object.keys(e.notas), ['ACTUAL__ANA__m1']],
    ['perfil texto: se conserva', { expedientes: [], perfilDocente: 'x' }, (e: EstadoTrabajo) => e.perfil.informacionPersonal.nombre, 'Perfil actual'],
    ['facturas texto: se conservan', { expedientes: [], facturas: 'x' }, (e: EstadoTrabajo) => e.facturas.map((f) => f.id), ['f1']],
  ])('%s', (_, copia, leer, esperado) => {
    const r = restaurar(copia);
    expect(r.ok).toBe(true);
    if (r.ok) expect(leer(r.estado)).toEqual(esperado);
  });

  it('restores an exported backup to the same records', () => {
    const estado = estadoCon();
    const r = restaurarCopia(textoCopia(construirCopia(estado, new Date())), estadoVacio());
    expect(r.ok && r.estado).toMatchObject({
      expedientes: estado.expedientes,
      notas: estado.notas,
      expedienteId: 'ACTUAL',
      perfil: estado.perfil,
      facturas: estado.facturas,
      historialSeries: estado.historialSeries,
    });
  });
});
