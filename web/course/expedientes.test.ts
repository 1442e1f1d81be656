import { describe, expect, it } from 'vitest';
import { moverNotasAlumno, moverNotasExpediente, quitarNotasExpediente, quitarNotasModulo } from './claves';
import { medidasReducidas } from '../ui/imagen';
import { LADO_MAXIMO_LOGO } from './logos';
import { entrada, hacerEstado, hacerExpediente, hacerModulo, hacerUnidad } from './testing/datosPrueba';
import {
  actualizarCampoExpediente,
  agregarLogo,
  archivarExpediente,
  crearExpediente,
  eliminarExpediente,
  quitarLogo,
  recuperarExpediente,
  seleccionarExpediente,
} from './expedientes';

const ahora = new Date(2026, 4, 10, 12, 0, 0);

describe('course files', () => {
  it('creates a course file at the end, active, editor open, mark type E1', () => {
    const e = crearExpediente(hacerEstado({ expedientes: [hacerExpediente('A')], alumno: 'X', tipoNota: 'examenFinal2' }), ahora);
    const nuevo = e.expedientes[1];
    expect(nuevo?.id).toBe(`NUEVO/2026/${ahora.getTime()}`);
    expect(nuevo?.id).toMatch(/^NUEVO\/2026\/\d{13}$/);
    expect(nuevo).toMatchObject({ nombreAula: 'Nueva aula', alumnos: [], modulos: [], archivado: false, fechaArchivado: null });
    expect(Object.keys(nuevo?.datosFacturacion ?? {})).toHaveLength(12);
    expect(e).toMatchObject({ expedienteId: nuevo?.id, alumno: '', moduloId: '', unidadId: '', tipoNota: 'E1', editandoExpediente: true });
    // a second one in the same millisecond still gets its own id
    const otra = crearExpediente(e, ahora);
    expect(new Set(otra.expedientes.map((x) => x.id)).size).toBe(3);
  });

  it('selecting resets student, module, unit and type and closes the editor', () => {
    const b = hacerExpediente('B', {
      alumnos: ['ANA', 'LUIS'],
      modulos: [hacerModulo('mf1', { tieneUF: true, unidadesFormativas: [hacerUnidad('uf1'), hacerUnidad('uf2')] })],
    });
    const e = seleccionarExpediente(
      hacerEstado({ expedientes: [hacerExpediente('A'), b], alumno: 'Z', tipoNota: 'E3', editandoExpediente: true }),
      'B',
    );
    expect(e).toMatchObject({ expedienteId: 'B', alumno: 'ANA', moduloId: 'mf1', unidadId: 'uf1', tipoNota: 'E1', editandoExpediente: false });
    expect(seleccionarExpediente(e, 'nadie')).toBe(e);
  });

  it('archiving the only active course file leaves it active; archiving another leaves the selection', () => {
    const solo = archivarExpediente(hacerEstado({ expedientes: [hacerExpediente('A')], expedienteId: 'A' }), 'A', ahora);
    expect(solo.expedienteId).toBe('A');
    expect(solo.expedientes[0]).toMatchObject({ archivado: true, fechaArchivado: ahora.toISOString() });
    expect(solo.aviso).toBe('Expediente archivado correctamente.');

    const base = hacerEstado({ expedientes: [hacerExpediente('A'), hacerExpediente('B'), hacerExpediente('C')], expedienteId: 'B', alumno: 'P' });
    const otro = archivarExpediente(base, 'C', ahora);
    expect(otro).toMatchObject({ expedienteId: 'B', alumno: 'P' });
    const activo = archivarExpediente(base, 'B', ahora);
    expect(activo.expedienteId).toBe('A');
  });

  it('restores and selects', () => {
    const e = recuperarExpediente(
      hacerEstado({ expedientes: [hacerExpediente('A'), hacerExpediente('B', { archivado: true, fechaArchivado: 'x' })], expedienteId: 'A' }),
      'B',
    );
    expect(e.expedientes[1]).toMatchObject({ archivado: false, fechaArchivado: null });
    expect(e).toMatchObject({ expedienteId: 'B', aviso: 'Expediente recuperado correctamente.' });
  });

  it('deleting selects the first active course file left, else the first left, else nothing', () => {
    const exps = [hacerExpediente('A', { archivado: true }), hacerExpediente('B', { archivado: true }), hacerExpediente('C'), hacerExpediente('D')];
    const e = eliminarExpediente(hacerEstado({ expedientes: exps, expedienteId: 'D' }), 'B');
    expect(e.expedientes.map((x) => x.id)).toEqual(['A', 'C', 'D']);
    expect(e).toMatchObject({ expedienteId: 'C', aviso: 'Expediente eliminado definitivamente.' });
    const soloArchivados = eliminarExpediente(hacerEstado({ expedientes: exps.slice(0, 2) }), 'A');
    expect(soloArchivados.expedienteId).toBe('B');
    const nada = eliminarExpediente(hacerEstado({ expedientes: [exps[0]!], expedienteId: 'A', alumno: 'X', moduloId: 'm' }), 'A');
    expect(nada).toMatchObject({ expedientes: [], expedienteId: '', alumno: '', moduloId: '', unidadId: '', tipoNota: 'E1' });
  });

  it('edits a field of the active course file, billing data as a whole object', () => {
    const e = actualizarCampoExpediente(hacerEstado({ expedientes: [hacerExpediente('A')] }), 'centro', 'CIFP Sur');
    expect(e.expedientes[0]?.centro).toBe('CIFP Sur');
    const datos = { ...e.expedientes[0]!.datosFacturacion, horasTotales: 0 };
    const f = actualizarCampoExpediente(e, 'datosFacturacion', datos);
    expect(f.expedientes[0]?.datosFacturacion.horasTotales).toBe(0);
  });
});

describe('id edits and marks keys', () => {
  const mods = [hacerModulo('mf1', { tieneUF: true, unidadesFormativas: [hacerUnidad('uf1')] }), hacerModulo('mf2')];
  const a = hacerExpediente('A', { alumnos: ['ANA', 'ANA__B'], modulos: mods });
  const ab = hacerExpediente('A__B', { alumnos: ['ANA'], modulos: [hacerModulo('mf9')] });
  const notas = {
    'A__ANA__mf1': entrada({ E1: '1' }),
    'A__ANA__mf1__uf1': entrada({ E1: '2' }),
    'A__ANA__B__mf2': entrada({ E1: '3' }),
    'A__BORRADA__mf2': entrada({ E1: '4' }), // a removed student keeps her marks
    'A__B__ANA__mf9': entrada({ E1: '5' }), // of course file A__B
    'Z__ANA__mf1': entrada({ E1: '6' }),
  };

  it('a new id follows into the active id and carries every entry of this course file only', () => {
    const e = actualizarCampoExpediente(hacerEstado({ expedientes: [a, ab], expedienteId: 'A', notas }), 'id', 'N7');
    expect(e.expedienteId).toBe('N7');
    expect(Object.keys(e.notas).sort()).toEqual(
      ['A__B__ANA__mf9', 'N7__ANA__B__mf2', 'N7__ANA__mf1', 'N7__ANA__mf1__uf1', 'N7__BORRADA__mf2', 'Z__ANA__mf1'].sort(),
    );
    expect(e.notas['N7__ANA__mf1__uf1']).toEqual(entrada({ E1: '2' }));
  });

  it('an empty id, or one another course file has, is not applied', () => {
    const base = hacerEstado({ expedientes: [a, ab], expedienteId: 'A', notas });
    expect(actualizarCampoExpediente(base, 'id', '')).toBe(base);
    expect(actualizarCampoExpediente(base, 'id', 'A__B')).toBe(base);
  });

  it('a student rename moves only her own keys, not those of ANA__B nor of other course files', () => {
    const movidas = moverNotasAlumno(notas, a, 'ANA', 'ANA MARÍA');
    expect(Object.keys(movidas).sort()).toEqual(
      ['A__ANA MARÍA__mf1', 'A__ANA MARÍA__mf1__uf1', 'A__ANA__B__mf2', 'A__BORRADA__mf2', 'A__B__ANA__mf9', 'Z__ANA__mf1'].sort(),
    );
    expect(notas).toHaveProperty('A__ANA__mf1'); // the argument is left alone
  });

  it('editing A leaves the entries of A__B even when the module id is shared', () => {
    const gemelo = hacerExpediente('A__B', { modulos: [hacerModulo('mf2')] });
    const n = { 'A__B__PEPE__mf2': entrada({ E1: '9' }), 'A__PEPE__mf2': entrada({ E1: '8' }) };
    expect(Object.keys(moverNotasExpediente(n, a, 'X', [a, gemelo])).sort()).toEqual(['A__B__PEPE__mf2', 'X__PEPE__mf2']);
  });

  it('deleting a course file takes all its entries, of removed students and blocks too, and none of A__B or Z', () => {
    // AB's id begins with A's, but its keys do not begin with "A__"
    const n = { ...notas, 'A__ANA__mfViejo': entrada(), 'AB__ANA__mf1': entrada() };
    expect(Object.keys(quitarNotasExpediente(n, a, [ab])).sort()).toEqual(['AB__ANA__mf1', 'A__B__ANA__mf9', 'Z__ANA__mf1']);
    // through the action: a later course file with the same number starts without marks
    const e = eliminarExpediente(hacerEstado({ expedientes: [a, ab], expedienteId: 'A', notas: n }), 'A');
    expect(Object.keys(e.notas).sort()).toEqual(['AB__ANA__mf1', 'A__B__ANA__mf9', 'Z__ANA__mf1']);
  });

  it('deleting a course file whose id begins another\'s, or is begun by it, keeps a key both could read', () => {
    // A's student ANA__B in its module mf2 and A__B's student ANA in mf2 share the key A__B__ANA__mf2
    const gemelo = hacerExpediente('A__B', { modulos: [hacerModulo('mf2'), hacerModulo('mf9')] });
    const n = { 'A__B__ANA__mf2': entrada(), 'A__B__ANA__mf1': entrada(), 'A__B__ANA__mf9': entrada(), 'A__B__ANA__mf7': entrada(), 'A__PEPE__mf2': entrada() };
    // deleting A: its own keys go (mf1 is only A's block); the shared one, and those only A__B's
    // blocks read or neither does, stay
    expect(Object.keys(quitarNotasExpediente(n, a, [gemelo])).sort()).toEqual(['A__B__ANA__mf2', 'A__B__ANA__mf7', 'A__B__ANA__mf9']);
    // deleting A__B: only the key its blocks read and A's don't goes
    expect(Object.keys(quitarNotasExpediente(n, gemelo, [a])).sort()).toEqual(['A__B__ANA__mf1', 'A__B__ANA__mf2', 'A__B__ANA__mf7', 'A__PEPE__mf2']);
  });

  it('deleting a module takes its own and its units’ entries, also of removed units', () => {
    const n = { ...notas, 'A__ANA__mf1__ufVieja': entrada(), 'A__ANA__mf1x': entrada() };
    expect(Object.keys(quitarNotasModulo(n, a, 'mf1')).sort()).toEqual(
      ['A__ANA__B__mf2', 'A__ANA__mf1x', 'A__BORRADA__mf2', 'A__B__ANA__mf9', 'Z__ANA__mf1'].sort(),
    );
  });
});

describe('logos', () => {
  const logo = { id: 'logo_1', nombre: 'sepe.png', dataUrl: 'data:image/png;base64,AAAA' };

  it('adds to the course file active when the file was chosen, on the latest list', () => {
    const e = agregarLogo(hacerEstado({ expedientes: [hacerExpediente('A'), hacerExpediente('B')], expedienteId: 'B' }), 'A', logo);
    expect(e.expedientes[0]?.logos).toEqual([logo]);
    expect(e.expedientes[1]?.logos).toEqual([]);
    expect(e.aviso).toBe('Logo añadido: sepe.png');
  });

  it('removes a logo at once', () => {
    const e = quitarLogo(hacerEstado({ expedientes: [hacerExpediente('A', { logos: [logo] })] }), 'logo_1');
    expect(e.expedientes[0]?.logos).toEqual([]);
    expect(e.aviso).toBe('Logo eliminado.');
  });
});

describe('logo scaling', () => {
  it.each([
    [800, 600, { ancho: 800, alto: 600 }],
    [4000, 3000, { ancho: 1000, alto: 750 }],
    [1200, 4800, { ancho: 250, alto: 1000 }],
    [5000, 1, { ancho: 1000, alto: 1 }],
    [0, 0, { ancho: 0, alto: 0 }],
  ])('%i × %i fits as %j', (ancho, alto, esperado) => {
    expect(medidasReducidas(ancho, alto, LADO_MAXIMO_LOGO)).toEqual(esperado);
  });
});
