import { describe, expect, it } from 'vitest';
import { CLAVES } from './claves';
import {
  type IdSeccion,
  type PerfilDocente,
  cargarPerfil,
  crearIdRegistro,
  eliminarRegistro,
  estadoSeccion,
  fotoMostrable,
  guardarRegistro,
  idsSeccion,
  moverRegistro,
  normalizarPerfil,
  perfilDesdeCopia,
  perfilVacio,
  progresoPerfil,
  repararIdsPerfil,
  resumenSeccion,
  textoPerfil,
  tieneValor,
} from './perfil';

const MIEMBROS = [
  'informacionPersonal', 'perfilProfesional', 'experienciaDocente', 'experienciaLaboral', 'educacion',
  'formacionComplementaria', 'idiomas', 'habilidades', 'proyectosLogros', 'curriculums',
  'pendientesRevisionImportacion', 'otrosDatos',
];

function almacenCon(valores: Record<string, string> = {}) {
  const mapa = new Map(Object.entries(valores));
  return {
    mapa,
    getItem: (k: string) => mapa.get(k) ?? null,
    setItem: (k: string, v: string) => void mapa.set(k, v),
    removeItem: (k: string) => void mapa.delete(k),
  };
}

const docencia = (id: string, extra: Record<string, unknown> = {}) => ({ id, entidad: `E-${id}`, ...extra });
const ids = (p: PerfilDocente) => p.experienciaDocente.map((r) => r.id);

describe('normalizarPerfil', () => {
  it.each([['null', null], ['texto', 'x'], ['número', 5], ['lista', [{ informacionPersonal: { nombre: 'A' } }]]])(
    '%s gives the empty profile with its twelve members in order',
    (_, valor) => {
      const p = normalizarPerfil(valor);
      expect(Object.keys(p)).toEqual(MIEMBROS);
      expect(p).toEqual(perfilVacio());
      expect(p.informacionPersonal).toMatchObject({ nombre: '', foto: '', mostrarNacionalidad: false });
    },
  );

  it('lays stored members over the defaults, keeps unknown ones and drops odd top-level members', () => {
    const p = normalizarPerfil({
      informacionPersonal: { nombre: 'Ana', extra: 1 },
      perfilProfesional: { modalidadesImparticion: 'Mixta' },
      experienciaDocente: [null, 5, 'x', { entidad: 'A' }, true],
      curriculums: [{ id: 'cv1' }, 'no'],
      otrosDatos: { referencias: 'R' },
      ajeno: true,
    });
    expect(Object.keys(p)).toEqual(MIEMBROS);
    expect(Object.keys(p.informacionPersonal).slice(0, 2)).toEqual(['nombre', 'apellidos']);
    expect(p.informacionPersonal).toMatchObject({ nombre: 'Ana', apellidos: '', extra: 1 });
    expect(p.perfilProfesional.modalidadesImparticion).toEqual([]);
    expect(p.experienciaDocente).toEqual([{ entidad: 'A' }]);
    expect(p.curriculums).toEqual([{ id: 'cv1' }]);
    expect(p.otrosDatos).toMatchObject({ referencias: 'R', permisosConduccion: '' });
  });

  it.each([
    [true, true], ['sí', true], [1, true], ['false', true],
    [false, false], [0, false], ['', false], [null, false], [undefined, false],
  ])('flag %j becomes %s', (valor, esperado) => {
    expect(normalizarPerfil({ informacionPersonal: { mostrarNacionalidad: valor } }).informacionPersonal.mostrarNacionalidad).toBe(esperado);
  });

  it('keeps stored values of the wrong kind and never spreads a text into numbered keys', () => {
    const p = normalizarPerfil({
      informacionPersonal: { nombre: null, apellidos: 5 },
      perfilProfesional: 'texto',
      otrosDatos: ['a', 'b'],
      experienciaDocente: [{ entidad: 5 }],
    });
    expect(p.informacionPersonal.nombre).toBeNull();
    expect(p.informacionPersonal.apellidos).toBe(5);
    expect(Object.keys(p.perfilProfesional)).not.toContain('0');
    expect(Object.keys(p.otrosDatos)).not.toContain('0');
    expect(p.experienciaDocente[0]?.entidad).toBe(5);
    expect(() => [resumenSeccion(p, 'informacion'), progresoPerfil(p)]).not.toThrow();
  });

  it('shares no object or list with its argument, changes nothing in it and gives no ids', () => {
    const guardado = {
      informacionPersonal: { nombre: 'A' },
      perfilProfesional: { modalidadesImparticion: ['Mixta'] },
      idiomas: [{ idioma: 'Inglés', detalle: { nivel: 'B2' } }],
    };
    const antes = structuredClone(guardado);
    const p = normalizarPerfil(guardado);
    p.informacionPersonal.nombre = 'B';
    p.perfilProfesional.modalidadesImparticion.push('Presencial');
    (p.idiomas[0]?.detalle as { nivel: string }).nivel = 'C1';
    expect(guardado).toEqual(antes);
    expect(p.idiomas[0]).not.toHaveProperty('id');
    expect(perfilVacio().perfilProfesional.modalidadesImparticion).toEqual([]);
  });

  it('a normalised profile read back from its JSON is the same', () => {
    const p = normalizarPerfil({ informacionPersonal: { nombre: 'A', x: [1] }, habilidades: [{ id: 'h', nombre: 'N' }] });
    expect(normalizarPerfil(JSON.parse(JSON.stringify(p)))).toEqual(p);
  });
});

describe('loading, saving and restoring', () => {
  it('loads absent, empty or broken text as the empty profile and writes compact JSON', () => {
    for (const texto of [undefined, '', '{roto']) {
      const almacen = almacenCon(texto === undefined ? {} : { [CLAVES.perfilDocente]: texto });
      expect(cargarPerfil(almacen)).toEqual(perfilVacio());
    }
    expect(cargarPerfil(null)).toEqual(perfilVacio());
    const texto = textoPerfil({ informacionPersonal: { nombre: 'Ana' } });
    expect(texto).not.toContain('\n');
    expect(JSON.parse(texto)).toEqual(normalizarPerfil({ informacionPersonal: { nombre: 'Ana' } }));
  });

  it('restores the backup member even when null, and keeps the current profile when it is absent', () => {
    const actual = normalizarPerfil({ informacionPersonal: { nombre: 'Actual' } });
    expect(perfilDesdeCopia({ perfilDocente: null }, actual)).toEqual(perfilVacio());
    expect(perfilDesdeCopia({ expedientes: [] }, actual)).toEqual(actual);
    expect(perfilDesdeCopia(null, actual)).toEqual(actual);
    expect(perfilDesdeCopia({ perfilDocente: { informacionPersonal: { nombre: 'Copia' } } }, actual).informacionPersonal.nombre).toBe('Copia');
  });

  it('gives ids to records without one or with a repeated one, at load and at restore only', () => {
    const guardado = {
      experienciaDocente: [docencia('a'), { entidad: 'sin id' }, docencia('a', { entidad: 'copia' }), { id: 7 }, [1, 2]],
      idiomas: [{ id: 'a' }],
    };
    const cargado = cargarPerfil(almacenCon({ [CLAVES.perfilDocente]: JSON.stringify(guardado) }));
    const restaurado = perfilDesdeCopia({ perfilDocente: guardado }, perfilVacio());
    for (const p of [cargado, restaurado]) {
      const lista = ids(p);
      expect(lista).toHaveLength(4);
      expect(lista[0]).toBe('a');
      expect(new Set(lista).size).toBe(4);
      for (const id of lista.slice(1)) expect(id).toMatch(/^experienciaDocente_\d+_[0-9a-z]{0,6}$/);
      expect(p.experienciaDocente.map((r) => r.entidad)).toEqual(['E-a', 'sin id', 'copia', undefined]);
      expect(p.idiomas[0]?.id).toBe('a');
    }
    expect(ids(normalizarPerfil(guardado))).toEqual(['a', undefined, 'a', 7, undefined]);
  });

  it('the repair draws again when a new id is already taken', () => {
    const dados = ['experienciaDocente_1_a', 'experienciaDocente_1_a', 'experienciaDocente_1_b'];
    const p = repararIdsPerfil(normalizarPerfil({ experienciaDocente: [{}, {}] }), () => dados.shift() ?? '');
    expect(ids(p)).toEqual(['experienciaDocente_1_a', 'experienciaDocente_1_b']);
  });
});

describe('record operations', () => {
  const base = normalizarPerfil({ experienciaDocente: [docencia('a'), docencia('b'), docencia('c')] });

  it('crearIdRegistro: prefix, milliseconds and at most six base-36 digits', () => {
    expect(crearIdRegistro('cv', 1718000000000, 0.123456789)).toMatch(/^cv_1718000000000_[0-9a-z]{6}$/);
    expect(crearIdRegistro('cv', 5, 0.5)).toBe('cv_5_i');
    expect(crearIdRegistro('x', 5, 0)).toBe('x_5_');
  });

  it('guardarRegistro appends a record with an empty id under a new id, and replaces one in place', () => {
    const nuevo = guardarRegistro(base, 'experienciaDocente', { id: '', entidad: 'Nueva', _revisionPendiente: true });
    expect(nuevo.experienciaDocente).toHaveLength(4);
    expect(nuevo.experienciaDocente[3]).toMatchObject({ entidad: 'Nueva', _revisionPendiente: true });
    expect(String(nuevo.experienciaDocente[3]?.id)).toMatch(/^experienciaDocente_\d+_/);
    const cambiado = guardarRegistro(base, 'experienciaDocente', { id: 'c', entidad: 'Otra' });
    expect(cambiado.experienciaDocente.map((r) => r.entidad)).toEqual(['E-a', 'E-b', 'Otra']);
    expect(base.experienciaDocente[2]?.entidad).toBe('E-c');
  });

  it('eliminarRegistro removes only the record with that id', () => {
    expect(ids(eliminarRegistro(base, 'experienciaDocente', 'b'))).toEqual(['a', 'c']);
    expect(ids(eliminarRegistro(base, 'experienciaDocente', 'zz'))).toEqual(['a', 'b', 'c']);
  });

  it.each([
    ['b sube', 'b', 'subir', ['b', 'a', 'c']],
    ['b baja', 'b', 'bajar', ['a', 'c', 'b']],
    ['el primero no sube', 'a', 'subir', ['a', 'b', 'c']],
    ['el último no baja', 'c', 'bajar', ['a', 'b', 'c']],
    ['id desconocido', 'zz', 'bajar', ['a', 'b', 'c']],
  ] as const)('moverRegistro: %s', (_, id, direccion, esperado) => {
    expect(ids(moverRegistro(base, 'experienciaDocente', id, direccion))).toEqual(esperado);
  });

  it('a member that is not a record list gives the normalised profile unchanged', () => {
    expect(guardarRegistro(base, 'curriculums', { id: 'x' })).toEqual(base);
    expect(eliminarRegistro(base, 'otrosDatos', 'a')).toEqual(base);
    expect(moverRegistro(base, 'nada', 'a', 'bajar')).toEqual(base);
  });
});

describe('filled values, statuses, progress and summaries', () => {
  it.each([
    [0, true], ['x', true], [true, true], [['a'], true], [{}, true],
    ['', false], ['   ', false], [[], false], [false, false], [null, false], [undefined, false],
  ])('tieneValor(%j) is %s', (valor, esperado) => expect(tieneValor(valor)).toBe(esperado));

  const informacionCompleta = {
    nombre: 'Ana', apellidos: 'Ruiz', titularProfesional: 'T', telefono: '1', correo: 'c', localidad: 'L', provincia: 'P', pais: 'E',
  };

  it.each<[string, unknown, IdSeccion, string]>([
    ['informacion: only a flag', { informacionPersonal: { mostrarNacionalidad: true } }, 'informacion', 'Sin completar'],
    ['informacion: only the photo', { informacionPersonal: { foto: 'data:image/png;base64,AA==' } }, 'informacion', 'En progreso'],
    ['informacion: an unknown member counts', { informacionPersonal: { extra: 'x' } }, 'informacion', 'En progreso'],
    ['informacion: required fields, 0 counts', { informacionPersonal: { ...informacionCompleta, telefono: 0 } }, 'informacion', 'Completa'],
    ['informacion: blanks do not count', { informacionPersonal: { ...informacionCompleta, telefono: '  ' } }, 'informacion', 'En progreso'],
    ['perfil: three texts, no mode', { perfilProfesional: { titularProfesional: 'a', resumenProfesional: 'b', disponibilidad: 'c' } }, 'perfil', 'En progreso'],
    ['perfil: with a mode', { perfilProfesional: { titularProfesional: 'a', resumenProfesional: 'b', disponibilidad: 'c', modalidadesImparticion: ['Mixta'] } }, 'perfil', 'Completa'],
    ['lista vacía', {}, 'laboral', 'Sin completar'],
    ['second record lacks a field', { experienciaLaboral: [{ empresa: 'a', puesto: 'b', fechaInicio: 'c' }, { empresa: 'a', puesto: 'b' }] }, 'laboral', 'En progreso'],
    ['every record complete', { habilidades: [{ categoria: 'Docentes', nombre: 'x' }] }, 'habilidades', 'Completa'],
    ['otros: one field', { otrosDatos: { referencias: 'r' } }, 'otros', 'En progreso'],
  ])('estadoSeccion %s', (_, guardado, seccion, esperado) => {
    expect(estadoSeccion(normalizarPerfil(guardado), seccion)).toBe(esperado);
  });

  it('progress: empty 0, one complete and one in progress 15, all complete 100', () => {
    expect(progresoPerfil(perfilVacio())).toBe(0);
    const quince = normalizarPerfil({ informacionPersonal: informacionCompleta, perfilProfesional: { titularProfesional: 'x' } });
    expect(progresoPerfil(quince)).toBe(15);
    const completo = normalizarPerfil({
      informacionPersonal: informacionCompleta,
      perfilProfesional: { titularProfesional: 'a', resumenProfesional: 'b', disponibilidad: 'c', modalidadesImparticion: ['Mixta'] },
      experienciaDocente: [{ entidad: 'a', puesto: 'b', cursoEspecialidad: 'c', fechaInicio: '2020-01' }],
      experienciaLaboral: [{ empresa: 'a', puesto: 'b', fechaInicio: '2020-01' }],
      educacion: [{ titulacion: 'a', centro: 'b', nivel: 'c' }],
      formacionComplementaria: [{ nombre: 'a', entidad: 'b' }],
      idiomas: [{ idioma: 'a', comprensionAuditiva: 'B1', comprensionLectora: 'B2' }],
      habilidades: [{ categoria: 'Docentes', nombre: 'b' }],
      proyectosLogros: [{ titulo: 'a', tipo: 'b', descripcion: 'c' }],
      otrosDatos: { permisosConduccion: 'B', disponibilidadViajar: 'Sí', disponibilidadIncorporacion: 'Inmediata' },
    });
    expect(idsSeccion.map((s) => estadoSeccion(completo, s))).toEqual(Array(10).fill('Completa'));
    expect(progresoPerfil(completo)).toBe(100);
  });

  it.each<[string, unknown, IdSeccion, string]>([
    ['lista vacía', {}, 'docencia', 'Sin registros'],
    ['un registro', { idiomas: [{}] }, 'idiomas', '1 registro'],
    ['dos registros', { idiomas: [{}, {}] }, 'idiomas', '2 registros'],
    ['nombre y apellidos', { informacionPersonal: { nombre: 'Ana', apellidos: 'Ruiz' } }, 'informacion', 'Ana Ruiz'],
    ['solo apellidos', { informacionPersonal: { nombre: ' ', apellidos: 'Ruiz' } }, 'informacion', 'Ruiz'],
    ['nombre null', { informacionPersonal: { nombre: null } }, 'informacion', 'Sin datos'],
    ['titular antes que resumen', { perfilProfesional: { titularProfesional: 'T', resumenProfesional: 'R' } }, 'perfil', 'T'],
    ['resumen sin titular', { perfilProfesional: { resumenProfesional: 'R' } }, 'perfil', 'R'],
    ['perfil vacío', {}, 'perfil', 'Sin datos'],
    ['otros: uno', { otrosDatos: { referencias: 'r' } }, 'otros', '1 datos añadidos'],
    ['otros: dos', { otrosDatos: { referencias: 'r', extra: 'x' } }, 'otros', '2 datos añadidos'],
    ['otros: ninguno', {}, 'otros', 'Sin datos'],
  ])('resumenSeccion %s', (_, guardado, seccion, esperado) => {
    expect(resumenSeccion(normalizarPerfil(guardado), seccion)).toBe(esperado);
  });
});

describe('fotoMostrable', () => {
  it.each([
    ['data:image/jpeg;base64,/9j/AA==', true],
    ['data:image/png;base64,iVBORw0KGgo=', true],
    ['data:image/webp;base64,UklGRg==', true],
    ['https://ejemplo.invalid/foto.jpg', false],
    ['data:image/svg+xml;base64,PHN2Zz4=', false],
    ['data:text/html;base64,PGI+', false],
    ['data:image/png;base64,AA==" onerror="x', false],
    ['data:image/png,crudo', false],
    [null, false],
  ])('%s: %s', (foto, valida) => expect(fotoMostrable(foto)).toBe(valida ? foto : ''));
});
