import { describe, expect, it } from 'vitest';
import {
  agregarAlumno,
  aplicarImportacion,
  eliminarAlumno,
  guardarEdicionAlumno,
  iniciarEdicionAlumno,
} from './alumnos';
import { entrada, hacerEstado, hacerExpediente, hacerModulo, hacerUnidad } from './testing/datosPrueba';
import { derivarCurso } from './derivados';
import type { Seguimiento } from '../records/tipos';

const seguimiento = { comentarios: 'atenta' } as unknown as Seguimiento;

function base() {
  const a = hacerExpediente('A', {
    alumnos: ['ANA PÉREZ', 'LUIS'],
    modulos: [hacerModulo('mf1', { tieneUF: true, unidadesFormativas: [hacerUnidad('uf1')] }), hacerModulo('mf2')],
    seguimientos: { 'ANA PÉREZ': seguimiento },
  });
  const b = hacerExpediente('B', { alumnos: ['ANA PÉREZ'], modulos: [hacerModulo('mf1')] });
  return hacerEstado({
    expedientes: [a, b],
    expedienteId: 'A',
    alumno: 'ANA PÉREZ',
    notas: {
      'A__ANA PÉREZ__mf1__uf1': entrada({ E1: '7' }, '6'),
      'A__ANA PÉREZ__mf2': entrada({ E2: '5' }),
      'B__ANA PÉREZ__mf1': entrada({ E1: '9' }),
    },
  });
}

describe('adding and deleting students', () => {
  it('trims and upper-cases; a name already there is not added again but selected', () => {
    const e = agregarAlumno({ ...base(), alumno: 'LUIS', nuevoAlumno: '  ana pérez  ' });
    expect(e.expedientes[0]?.alumnos).toEqual(['ANA PÉREZ', 'LUIS']);
    expect(e).toMatchObject({ alumno: 'ANA PÉREZ', nuevoAlumno: '' });
    const f = agregarAlumno({ ...e, nuevoAlumno: 'josé núñez' });
    expect(f.expedientes[0]?.alumnos).toEqual(['ANA PÉREZ', 'LUIS', 'JOSÉ NÚÑEZ']);
    expect(agregarAlumno({ ...e, nuevoAlumno: '   ' })).toEqual({ ...e, nuevoAlumno: '   ' });
  });

  it('deleting and re-adding a student brings her marks back', () => {
    const borrada = eliminarAlumno(base(), 'ANA PÉREZ');
    expect(borrada.expedientes[0]?.alumnos).toEqual(['LUIS']);
    expect(borrada.alumno).toBe('LUIS');
    const otra = agregarAlumno({ ...borrada, nuevoAlumno: 'ana pérez' });
    expect(otra.expedientes[0]?.seguimientos).toHaveProperty(['ANA PÉREZ']);
    expect(derivarCurso({ ...otra, moduloId: 'mf1' }).registroActual).toEqual(entrada({ E1: '7' }, '6'));
  });
});

describe('renaming a student', () => {
  it('carries her marks of this course file and her follow-up entry', () => {
    const e = guardarEdicionAlumno({ ...iniciarEdicionAlumno(base(), 'ANA PÉREZ'), nombreEditado: ' ana pérez gil ' });
    expect(e.expedientes[0]?.alumnos).toEqual(['ANA PÉREZ GIL', 'LUIS']);
    expect(Object.keys(e.notas).sort()).toEqual(['A__ANA PÉREZ GIL__mf1__uf1', 'A__ANA PÉREZ GIL__mf2', 'B__ANA PÉREZ__mf1']);
    expect(e.expedientes[0]?.seguimientos).toEqual({ 'ANA PÉREZ GIL': seguimiento });
    expect(e.expedientes[1]?.alumnos).toEqual(['ANA PÉREZ']);
    expect(e).toMatchObject({ alumno: 'ANA PÉREZ GIL', alumnoEditando: '', nombreEditado: '' });
  });

  it.each([
    ['another student’s name', 'luis', 'Ya hay un alumno con ese nombre en este expediente. Elige otro nombre.'],
    ['a removed student’s name with marks', 'borrada', 'Ese nombre conserva notas o seguimiento de un alumno eliminado de este expediente. Vuelve a añadirlo o elige otro nombre.'],
  ])('refuses %s and loses nothing', (_, nombre, aviso) => {
    const inicio = { ...base(), notas: { ...base().notas, 'A__BORRADA__mf2': entrada({ E1: '3' }) } };
    const e = guardarEdicionAlumno({ ...iniciarEdicionAlumno(inicio, 'ANA PÉREZ'), nombreEditado: nombre });
    expect(e.notas).toEqual(inicio.notas);
    expect(e.expedientes).toEqual(inicio.expedientes);
    expect(e).toMatchObject({ aviso, alumnoEditando: 'ANA PÉREZ' });
  });

  it('an empty new name keeps the row open; the same name just closes it', () => {
    const abierta = iniciarEdicionAlumno(base(), 'LUIS');
    expect(guardarEdicionAlumno({ ...abierta, nombreEditado: '  ' })).toEqual({ ...abierta, nombreEditado: '  ' });
    expect(guardarEdicionAlumno({ ...abierta, nombreEditado: 'luis' })).toMatchObject({ alumnoEditando: '', expedientes: abierta.expedientes });
  });
});

describe('applying an import', () => {
  it('appends only new names in the given order, keeps the others in place, reports N', () => {
    const e = aplicarImportacion(base(), 'A', ['ÁLVARO', 'LUIS', 'ZOE']);
    expect(e.expedientes[0]?.alumnos).toEqual(['ANA PÉREZ', 'LUIS', 'ÁLVARO', 'ZOE']);
    expect(e.aviso).toBe('Importación completada. 2 alumno(s) añadido(s) al expediente.');
    const otra = aplicarImportacion(e, 'A', ['ÁLVARO', 'LUIS', 'ZOE']);
    expect(otra.expedientes).toEqual(e.expedientes);
    expect(otra.aviso).toBe('Importación completada. 0 alumno(s) añadido(s) al expediente.');
  });

  it('selects the first name when no student is selected', () => {
    expect(aplicarImportacion({ ...base(), alumno: '' }, 'A', ['ÁLVARO', 'ZOE']).alumno).toBe('ÁLVARO');
  });

  it('without a course file reports 0; without names, the no-students notice', () => {
    expect(aplicarImportacion(hacerEstado(), '', ['ANA']).aviso).toBe('Importación completada. 0 alumno(s) añadido(s) al expediente.');
    expect(aplicarImportacion(base(), 'A', []).aviso).toBe('No se encontraron alumnos en el archivo.');
  });
});
