import { perfilDesdeCopia, perfilVacio } from '../../records/perfil';
import { crearPerfilPrueba, registroDocente } from './testing/fixturas';
import {
  type ConfiguracionCV,
  crearConfiguracionCV,
  duplicarVersionCV,
  eliminarVersionCV,
  guardarVersionCV,
  normalizarConfiguracionCV,
  renombrarVersionCV,
} from './versionesCV';

const HORA = new Date('2025-03-04T09:15:27.123Z');

function versiones(perfil: object): ConfiguracionCV[] {
  return (perfil as { curriculums: ConfiguracionCV[] }).curriculums;
}

describe('versiones del CV', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(HORA);
  });
  afterEach(() => vi.useRealTimers());

  it('una versión nueva toma todo del perfil: registros en su orden, titular, foto y datos opcionales', () => {
    const perfil = crearPerfilPrueba();
    const v = crearConfiguracionCV(perfil);
    expect(v.id).toMatch(/^cv_\d+_[0-9a-z]{0,6}$/);
    expect(v).toMatchObject({
      nombre: 'Nuevo CV Docente',
      creadoEn: '2025-03-04T09:15:27.123Z',
      modificadoEn: '2025-03-04T09:15:27.123Z',
      estilo: 'clasico',
      extension: 'completo',
      basico: {
        titularProfesional: 'Docente de FPE',
        objetivo: '',
        destinatario: '',
        incluirFoto: false,
        mostrarFechaNacimiento: false,
        mostrarNacionalidad: true,
        mostrarDireccion: false,
      },
      textosPersonalizados: {},
    });
    expect(v.registros.docencia).toEqual(['d1', 'd2', 'd3']);
    expect(v.registros.idiomas).toEqual([]);
    expect(Object.values(v.secciones)).toEqual(Array(9).fill(true));
    expect(v.ordenSecciones).toEqual(['perfil', 'docencia', 'laboral', 'educacion', 'especializacion', 'idiomas', 'habilidades', 'proyectos', 'otros']);
    // the headline falls back to the personal one
    const sinTitular = crearPerfilPrueba({ perfilProfesional: {} });
    expect(crearConfiguracionCV(sinTitular, 'CV Madrid')).toMatchObject({ nombre: 'CV Madrid', basico: { titularProfesional: 'Formadora' } });
  });

  it('una versión guardada conserva su lista; sin `registros` muestra todos los registros actuales', () => {
    const guardada = crearConfiguracionCV(crearPerfilPrueba());
    const despues = crearPerfilPrueba({
      experienciaDocente: [registroDocente('d1'), registroDocente('d2'), registroDocente('d3'), registroDocente('d4')],
    });
    expect(normalizarConfiguracionCV(guardada, despues).registros.docencia).toEqual(['d1', 'd2', 'd3']);
    const { registros: _, ...sinRegistros } = guardada;
    expect(normalizarConfiguracionCV(sinRegistros, despues).registros.docencia).toEqual(['d1', 'd2', 'd3', 'd4']);
    // a mentioned section keeps exactly its list, an unmentioned one takes the profile's
    const parcial = normalizarConfiguracionCV({ id: 'cv_1', registros: { docencia: ['d3'] } }, despues);
    expect(parcial.registros).toMatchObject({ docencia: ['d3'], laboral: [] });
    expect(parcial.id).toBe('cv_1');
  });

  it.each([
    ['nombre objeto', { nombre: {} }, (v: ConfiguracionCV) => expect(v.nombre).toBe('Nuevo CV Docente')],
    ['registros texto', { registros: { docencia: 'x' } }, (v: ConfiguracionCV) => expect(v.registros.docencia).toEqual(['d1', 'd2', 'd3'])],
    ['ids no texto', { registros: { docencia: ['d2', 7, null] } }, (v: ConfiguracionCV) => expect(v.registros.docencia).toEqual(['d2'])],
    ['fecha mala', { modificadoEn: 'ayer', creadoEn: 12 }, (v: ConfiguracionCV) => expect([v.creadoEn, v.modificadoEn]).toEqual([HORA.toISOString(), HORA.toISOString()])],
    ['básico de otro tipo', { basico: { incluirFoto: 'sí', objetivo: 5, extra: 1 } }, (v: ConfiguracionCV) => expect(v.basico).toMatchObject({ incluirFoto: false, objetivo: '', extra: 1 })],
    ['secciones no booleanas', { secciones: { docencia: 'no', idiomas: false } }, (v: ConfiguracionCV) => expect(v.secciones).toMatchObject({ docencia: true, idiomas: false })],
    ['textos no texto', { textosPersonalizados: { 'perfil:principal': 3, 'docencia:d1': '' } }, (v: ConfiguracionCV) => expect(v.textosPersonalizados).toEqual({ 'docencia:d1': '' })],
    ['un campo ajeno', { ajeno: [1] }, (v: ConfiguracionCV) => expect(v.ajeno).toEqual([1])],
    ['nada', null, (v: ConfiguracionCV) => expect(v.id).toMatch(/^cv_/)],
    ['una lista', ['x'], (v: ConfiguracionCV) => expect(v.nombre).toBe('Nuevo CV Docente')],
  ])('el normalizador corrige una versión de forma equivocada: %s', (_, guardada, comprobar) => {
    comprobar(normalizarConfiguracionCV(guardada, crearPerfilPrueba()));
  });

  it('guardar reemplaza en su sitio por id o añade al final, y renueva la hora de modificación', () => {
    const perfil = crearPerfilPrueba();
    const a = { ...crearConfiguracionCV(perfil, 'A'), id: 'cv_a' };
    const b = { ...crearConfiguracionCV(perfil, 'B'), id: 'cv_b' };
    const conDos = guardarVersionCV(guardarVersionCV(perfil, a), b);
    vi.setSystemTime(new Date('2025-04-01T00:00:00.000Z'));
    const cambiado = guardarVersionCV(conDos, { ...a, nombre: 'A2' });
    expect(versiones(cambiado).map((v) => [v.id, v.nombre])).toEqual([['cv_a', 'A2'], ['cv_b', 'B']]);
    expect(versiones(cambiado)[0]).toMatchObject({ creadoEn: HORA.toISOString(), modificadoEn: '2025-04-01T00:00:00.000Z' });
    expect(versiones(perfil)).toEqual([]);
  });

  it('duplicar, renombrar y eliminar', () => {
    const perfil = guardarVersionCV(crearPerfilPrueba(), { ...crearConfiguracionCV(crearPerfilPrueba(), 'CV Madrid'), id: 'cv_m' });
    vi.setSystemTime(new Date('2025-05-05T10:00:00.000Z'));
    const duplicado = duplicarVersionCV(perfil, 'cv_m');
    const [original, copia] = versiones(duplicado);
    expect(copia).toMatchObject({ nombre: 'CV Madrid (copia)', creadoEn: '2025-05-05T10:00:00.000Z', modificadoEn: '2025-05-05T10:00:00.000Z' });
    expect(copia?.id).not.toBe('cv_m');
    expect(copia?.registros).not.toBe(original?.registros);
    expect(duplicarVersionCV(perfil, 'otro')).toEqual(perfil);

    expect(renombrarVersionCV(perfil, 'cv_m', '   ')).toEqual(perfil);
    expect(versiones(renombrarVersionCV(perfil, 'cv_m', '  CV Sevilla ')).map((v) => [v.nombre, v.modificadoEn])).toEqual([
      ['CV Sevilla', '2025-05-05T10:00:00.000Z'],
    ]);
    expect(renombrarVersionCV(perfil, 'otro', 'X')).toEqual(perfil);

    expect(versiones(eliminarVersionCV(duplicado, 'cv_m')).map((v) => v.nombre)).toEqual(['CV Madrid (copia)']);
    expect(eliminarVersionCV(perfil, 'otro')).toEqual(perfil);
  });

  it('ninguna operación cambia sus argumentos', () => {
    const perfil = structuredClone(guardarVersionCV(crearPerfilPrueba(), { ...crearConfiguracionCV(crearPerfilPrueba()), id: 'cv_x' }));
    const copia = structuredClone(perfil);
    guardarVersionCV(perfil, { id: 'cv_x', nombre: 'Y' });
    duplicarVersionCV(perfil, 'cv_x');
    renombrarVersionCV(perfil, 'cv_x', 'Z');
    eliminarVersionCV(perfil, 'cv_x');
    expect(perfil).toEqual(copia);
  });

  it('una versión sin id utilizable recibe uno estable al restaurar, y renombrar, duplicar y eliminar la encuentran', () => {
    const copia = {
      perfilDocente: crearPerfilPrueba({
        curriculums: [{ id: 'cv_bueno', nombre: 'Buena' }, { nombre: 'Sin id' }, { id: '', nombre: 'Vacío' }, { id: 7, nombre: 'Número' }, { id: 'cv_bueno', nombre: 'Repetida' }],
      }),
    };
    const perfil = perfilDesdeCopia(copia, perfilVacio());
    const ids = versiones(perfil).map((v) => v.id);
    expect(ids[0]).toBe('cv_bueno');
    expect(new Set(ids).size).toBe(5);
    for (const id of ids.slice(1)) expect(id).toMatch(/^cv_\d+_[0-9a-z]{0,6}$/);
    // the id a screen reads from the normalised version is the stored one
    expect(versiones(perfil).map((v) => normalizarConfiguracionCV(v, perfil).id)).toEqual(ids);

    const [, sinId, vacio, numero] = ids as [string, string, string, string, string];
    const renombrado = renombrarVersionCV(perfil, sinId, 'Con id');
    expect(versiones(renombrado).map((v) => v.nombre)).toEqual(['Buena', 'Con id', 'Vacío', 'Número', 'Repetida']);
    const duplicado = duplicarVersionCV(renombrado, vacio);
    expect(versiones(duplicado).map((v) => v.nombre).at(-1)).toBe('Vacío (copia)');
    const eliminado = eliminarVersionCV(duplicado, numero);
    expect(versiones(eliminado).map((v) => v.nombre)).toEqual(['Buena', 'Con id', 'Vacío', 'Repetida', 'Vacío (copia)']);
    // saving the opened version replaces it instead of adding a second copy
    const abierta = normalizarConfiguracionCV(versiones(eliminado)[1], eliminado);
    expect(versiones(guardarVersionCV(eliminado, { ...abierta, nombre: 'Guardada' })).map((v) => v.nombre)).toEqual(['Buena', 'Guardada', 'Vacío', 'Repetida', 'Vacío (copia)']);
  });
});
