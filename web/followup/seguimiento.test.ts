import { estadoVacio } from '../records/carga';
import type { EstadoTrabajo } from '../records/estado';
import { crearExpediente } from '../documents/testing/fixturas';
import { abrirSeguimiento, actualizarSeguimiento, anadirAlHistorial, cerrarSeguimiento, seguimientoDe } from './estadoSeguimiento';
import {
  completarSeguimiento,
  conComentarios,
  conEntradaHistorial,
  conItemActitud,
  conJuicio,
  entradaHistorial,
  fechaCorta,
  leerSeguimiento,
  seguimientoVacio,
} from './seguimiento';

function estadoCon(cambios: Partial<EstadoTrabajo> = {}): EstadoTrabajo {
  return {
    ...estadoVacio(),
    expedientes: [crearExpediente({ id: 'A', alumnos: ['ANA'] }), crearExpediente({ id: 'B', alumnos: ['ANA'] })],
    expedienteId: 'B',
    ...cambios,
  };
}

describe('follow-up record', () => {
  it('starts with eight empty attitude items, empty groups, no comment, no history', () => {
    const r = seguimientoVacio();
    expect(Object.keys(r.actitud)).toEqual([
      'asistencia',
      'puntualidad',
      'conducta',
      'esfuerzo',
      'trabajoEquipo',
      'interes',
      'conflictividad',
      'aplicacionConocimientos',
    ]);
    expect(Object.values(r.actitud).every((i) => i.valoracion === '' && i.observaciones === '')).toBe(true);
    expect(r.equipo).toEqual({ destacado: '', destacadoObs: '', dificultades: '', dificultadesObs: '' });
    expect(r.individual).toEqual(r.equipo);
    expect([r.comentarios, r.historial]).toEqual(['', []]);
  });

  it.each([
    ['nothing stored', undefined],
    ['not an object', 'x'],
    ['an empty object', {}],
  ])('reads %s as the default record', (_, raw) => expect(completarSeguimiento(raw)).toEqual(seguimientoVacio()));

  it('fills the parts an older record lacks and keeps members it does not know', () => {
    const viejo = { actitud: { asistencia: { valoracion: 8 } }, comentarios: 'bien', extra: 1 };
    const r = completarSeguimiento(viejo);
    expect(r.actitud.asistencia).toEqual({ valoracion: '8', observaciones: '' });
    expect(r.actitud.conducta).toEqual({ valoracion: '', observaciones: '' });
    expect(r.equipo.destacado).toBe('');
    expect(r.historial).toEqual([]);
    expect(r.comentarios).toBe('bien');
    expect((r as unknown as Record<string, unknown>).extra).toBe(1);
    expect(JSON.parse(JSON.stringify(completarSeguimiento(JSON.parse(JSON.stringify(r)))))).toEqual(JSON.parse(JSON.stringify(r)));
  });

  it('replaces one field at a time and never changes its argument', () => {
    const base = Object.freeze(seguimientoVacio());
    const a = conItemActitud(base, 'esfuerzo', { valoracion: '11', observaciones: 'mucho' });
    const b = conJuicio(a, 'equipo', 'dificultades', 'sí', 'con el grupo');
    const c = conComentarios(b, 'Texto');
    expect(base).toEqual(seguimientoVacio());
    expect(c.actitud.esfuerzo).toEqual({ valoracion: '11', observaciones: 'mucho' });
    expect(c.equipo).toEqual({ destacado: '', destacadoObs: '', dificultades: 'sí', dificultadesObs: 'con el grupo' });
    expect(c.individual).toEqual(seguimientoVacio().individual);
    expect(c.comentarios).toBe('Texto');
  });

  it('dates a snapshot in the short local form and keeps the moment apart from later edits', () => {
    expect(fechaCorta(new Date(2026, 2, 5, 9))).toBe('5/3/2026');
    expect(fechaCorta(new Date(2026, 10, 25, 9))).toBe('25/11/2026');
    const ahora = new Date(2026, 2, 5, 9, 30);
    const registro = conComentarios(conItemActitud(seguimientoVacio(), 'asistencia', { valoracion: '9', observaciones: '' }), 'antes');
    const entrada = entradaHistorial(registro, 'practica', ahora);
    expect(entrada).toMatchObject({ id: `seg_${ahora.getTime()}`, fecha: '5/3/2026', tipo: 'practica', comentarios: 'antes' });
    expect(entrada.actitud.asistencia.valoracion).toBe('9');
    const despues = conComentarios(conEntradaHistorial(registro, entrada), 'después');
    expect(despues.historial[0]?.comentarios).toBe('antes');
    expect(entradaHistorial(seguimientoVacio(), 'aula', ahora).comentarios).toBe('');
  });
});

describe('follow-up state changes', () => {
  it('opens on the student and closes keeping everything else', () => {
    const abierto = abrirSeguimiento(estadoCon({ alumno: 'LUIS' }), 'ANA');
    expect([abierto.alumno, abierto.seguimientoAbierto]).toEqual(['ANA', true]);
    const cerrado = cerrarSeguimiento(abierto);
    expect([cerrado.alumno, cerrado.seguimientoAbierto, cerrado.expedientes]).toEqual(['ANA', false, abierto.expedientes]);
  });

  it('reads a default record without storing it', () => {
    const estado = estadoCon();
    expect(seguimientoDe(estado, 'ANA')).toEqual(seguimientoVacio());
    expect(estado.expedientes.every((e) => Object.keys(e.seguimientos).length === 0)).toBe(true);
  });

  it('stores into the active course file only, creating the map when it is missing', () => {
    const sinMapa = { ...crearExpediente({ id: 'B' }), seguimientos: undefined } as unknown as EstadoTrabajo['expedientes'][number];
    const estado = estadoCon({ expedientes: [crearExpediente({ id: 'A' }), sinMapa] });
    const registro = conComentarios(seguimientoVacio(), 'ok');
    const siguiente = actualizarSeguimiento(estado, 'ANA', registro);
    expect(siguiente.expedientes[0]).toBe(estado.expedientes[0]);
    expect(siguiente.expedientes[1]?.seguimientos).toEqual({ ANA: registro });
    expect(leerSeguimiento(siguiente.expedientes[1], 'ANA').comentarios).toBe('ok');
    expect(actualizarSeguimiento(estadoVacio(), 'ANA', registro)).toEqual(estadoVacio());
  });

  it('appends snapshots oldest first, same day, different ids, and sets the notice', () => {
    let estado = actualizarSeguimiento(estadoCon(), 'ANA', conComentarios(seguimientoVacio(), 'uno'));
    estado = anadirAlHistorial(estado, 'ANA', 'aula', new Date(2026, 2, 5, 9, 0));
    estado = actualizarSeguimiento(estado, 'ANA', conComentarios(seguimientoDe(estado, 'ANA'), 'dos'));
    estado = anadirAlHistorial(estado, 'ANA', 'practica', new Date(2026, 2, 5, 9, 1));
    const historial = seguimientoDe(estado, 'ANA').historial;
    expect(historial.map((h) => [h.fecha, h.tipo, h.comentarios])).toEqual([
      ['5/3/2026', 'aula', 'uno'],
      ['5/3/2026', 'practica', 'dos'],
    ]);
    expect(historial[0]?.id).not.toBe(historial[1]?.id);
    expect(seguimientoDe(estado, 'ANA').comentarios).toBe('dos');
    expect(estado.aviso).toBe('Seguimiento añadido al historial del alumno.');
  });
});
