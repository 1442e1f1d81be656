import { normalizarPerfil, type PerfilDocente } from '../../records/perfil';
import {
  bloquesSeleccionados,
  decisionCampo,
  esDuplicado,
  fusionarImportacion,
  marcarCategoria,
  marcarDuplicados,
} from './fusionImportacionCV';
import { analizarCV } from './analizarCV';
import type { BloqueImportacionCV, CategoriaImportacion, DatosImportados } from './tiposImportacion';

function congelar<T>(valor: T): T {
  if (typeof valor === 'object' && valor !== null) {
    for (const v of Object.values(valor)) congelar(v);
    Object.freeze(valor);
  }
  return valor;
}

function bloque(categoria: CategoriaImportacion, datos: DatosImportados, otros: Partial<BloqueImportacionCV> = {}): BloqueImportacionCV {
  return { id: `b_${categoria}`, categoria, incluido: true, dudoso: false, origenTexto: '', datos, decisiones: {}, accion: 'anadir', ...otros };
}

const perfilBase = (): PerfilDocente =>
  congelar(
    normalizarPerfil({
      informacionPersonal: { nombre: 'Ana', correo: 'ana@antes.es' },
      experienciaLaboral: [
        { id: 'l1', empresa: 'Ventas Norte', puesto: 'Comercial', fechaInicio: '2012-01', logros: 'Récord' },
        { id: 'l2', empresa: 'Gestiones Sur', puesto: 'Administrativo', fechaInicio: '' },
      ],
      idiomas: [{ id: 'i1', idioma: 'Inglés', comprensionAuditiva: 'B2' }],
      habilidades: [{ id: 'h1', categoria: 'Personales', nombre: 'Trabajo en equipo y liderazgo de grupos' }],
      proyectosLogros: [{ id: 'p1', titulo: 'Aula abierta' }],
    }),
  );

describe('esDuplicado', () => {
  const laborales = ['empresa', 'puesto'];
  it.each([
    ['same language words', { idioma: 'inglés' }, { idioma: 'Inglés' }, ['idioma'], true],
    ['another language', { idioma: 'Inglés' }, { idioma: 'Inglés técnico' }, ['idioma'], false],
    ['same job, another start month', { empresa: 'Ventas Norte', puesto: 'Comercial', fechaInicio: '2012-01' }, { empresa: 'ventas norte', puesto: 'comercial', fechaInicio: '2012-02' }, laborales, false],
    ['same job, one start missing', { empresa: 'Ventas Norte', puesto: 'Comercial', fechaInicio: '2012-01' }, { empresa: 'Ventas Norte', puesto: 'Comercial', fechaInicio: '' }, laborales, true],
    ['two keys at a mean of 0.6', { categoria: 'Personales', nombre: 'Trabajo en equipo y liderazgo' }, { categoria: 'Personales', nombre: 'Liderazgo' }, ['categoria', 'nombre'], true],
    ['one key below 1', { empresa: 'Ventas Norte' }, { empresa: 'Ventas' }, laborales, false],
    ['a project without a date, by its title', { titulo: 'Aula abierta' }, { titulo: 'aula ABIERTA' }, ['titulo', 'fecha'], true],
    ['no key filled on both sides', { empresa: 'Ventas' }, { puesto: 'Comercial' }, laborales, false],
  ])('%s', (_, registro, datos, claves, esperado) => expect(esDuplicado(registro, datos, claves)).toBe(esperado));
});

describe('marcarDuplicados', () => {
  it('starts repeated items on "conservar" and the personal data on per-field choices', () => {
    const perfil = perfilBase();
    const resultado = congelar({
      archivo: {},
      advertencias: [],
      bloques: [
        bloque('laboral', { empresa: 'Ventas Norte', puesto: 'Comercial', fechaInicio: '2012-01' }),
        bloque('idiomas', { idioma: 'Inglés' }),
        bloque('idiomas', { idioma: 'Alemán' }),
        bloque('informacion', { nombre: 'Ana', apellidos: 'López', correo: 'ana@nuevo.es', telefono: '' }),
      ],
    });
    const marcado = marcarDuplicados(resultado, perfil);
    expect(marcado.bloques.map((b) => [b.duplicadoId, b.accion])).toEqual([
      ['l1', 'conservar'],
      ['i1', 'conservar'],
      ['', 'anadir'],
      ['', 'anadir'],
    ]);
    expect(marcado.bloques[3]?.decisiones).toEqual({ nombre: 'conservar', apellidos: 'sustituir', correo: 'conservar', telefono: 'sustituir' });
    expect(bloquesSeleccionados(marcado.bloques, perfil)).toBe(2);
    const soloRepetidos = marcarDuplicados({ ...resultado, bloques: resultado.bloques.slice(0, 2) }, perfil);
    expect(bloquesSeleccionados(soloRepetidos.bloques, perfil)).toBe(0);
  });

  it('a changed category searches its own list again and keeps data and choices', () => {
    const b = congelar(bloque('laboral', { empresa: 'Aula abierta', titulo: 'Aula abierta' }, { decisiones: { titulo: 'omitir' } }));
    const enProyectos = marcarCategoria({ ...b, categoria: 'proyectos' }, perfilBase());
    expect(enProyectos).toMatchObject({ duplicadoId: 'p1', accion: 'conservar', datos: b.datos, decisiones: b.decisiones });
  });
});

describe('fusionarImportacion', () => {
  it('adds, replaces and keeps as chosen, without touching its frozen arguments', () => {
    const perfil = perfilBase();
    const bloques = congelar([
      bloque('laboral', { empresa: 'Ventas Norte', puesto: 'Comercial', fechaInicio: '2012-01', descripcion: '' }, { accion: 'sustituir', duplicadoId: 'l1' }),
      bloque('laboral', { empresa: 'Gestiones Sur', puesto: 'Administrativo' }, { accion: 'anadir', duplicadoId: 'l2', dudoso: true }),
      bloque('idiomas', { idioma: 'Inglés' }, { accion: 'conservar', duplicadoId: 'i1' }),
      bloque('idiomas', { idioma: 'Francés' }, { incluido: false }),
      bloque('habilidades', { categoria: 'Personales', nombre: 'Excel' }, { accion: 'omitir' }),
    ]);
    const { perfil: nuevo, resumen } = fusionarImportacion(perfil, bloques);
    expect(resumen).toEqual({ anadidos: 1, actualizados: 1, omitidos: 3, pendientes: 1 });
    expect(nuevo.experienciaLaboral[0]).toEqual({
      id: 'l1',
      empresa: 'Ventas Norte',
      puesto: 'Comercial',
      fechaInicio: '2012-01',
      descripcion: '',
      logros: 'Récord',
      _revisionPendiente: false,
    });
    expect(nuevo.experienciaLaboral).toHaveLength(3);
    expect(nuevo.experienciaLaboral[2]).toMatchObject({ empresa: 'Gestiones Sur', _revisionPendiente: true });
    expect(nuevo.experienciaLaboral[2]?.id).toMatch(/^experienciaLaboral_/);
    expect(nuevo.idiomas).toEqual(perfil.idiomas);
    expect(perfil.experienciaLaboral).toHaveLength(2);
  });

  it('merges personal data field by field and records doubtful changes for review', () => {
    const perfil = perfilBase();
    const datos = { nombre: 'Ana', apellidos: 'López', correo: 'ana@nuevo.es', telefono: '600111222' };
    const [marcado] = marcarDuplicados({ archivo: {}, advertencias: [], bloques: [bloque('informacion', datos, { dudoso: true })] }, perfil).bloques;
    const { perfil: nuevo, resumen } = fusionarImportacion(perfil, congelar([marcado as BloqueImportacionCV, bloque('informacion', { telefono: '611' }, { dudoso: true })]), 1000);
    expect(nuevo.informacionPersonal).toMatchObject({ nombre: 'Ana', apellidos: 'López', correo: 'ana@antes.es', telefono: '600111222' });
    // the second block's phone meets the first one's, kept: that block stores nothing
    expect(resumen).toEqual({ anadidos: 0, actualizados: 1, omitidos: 1, pendientes: 1 });
    expect(nuevo.pendientesRevisionImportacion).toEqual([
      { id: 'pendiente_1000_informacion', categoria: 'informacion', campos: ['nombre', 'apellidos', 'correo', 'telefono'] },
    ]);
  });

  it('gives each pending entry of one pass its own id', () => {
    const bloques = congelar([
      bloque('otros', { informacionAdicional: 'Voluntariado' }, { dudoso: true }),
      bloque('otros', { permisosConduccion: 'B' }, { dudoso: true }),
    ]);
    const ids = fusionarImportacion(perfilBase(), bloques, 5).perfil.pendientesRevisionImportacion.map((p) => p.id);
    expect(ids).toEqual(['pendiente_5_otros', 'pendiente_6_otros']);
  });

  it('writes into an object section only the fields its card shows', () => {
    const b = bloque('informacion', { empresa: 'Ventas', puesto: 'Jefe', actualmente: true, nombre: 'Luis' }, { decisiones: { nombre: 'sustituir' } });
    const { perfil: nuevo, resumen } = fusionarImportacion(perfilBase(), congelar([b]));
    expect(nuevo.informacionPersonal).toMatchObject({ nombre: 'Luis' });
    expect(nuevo.informacionPersonal).not.toHaveProperty('empresa');
    expect(nuevo.informacionPersonal).not.toHaveProperty('actualmente');
    expect(resumen.actualizados).toBe(1);
  });

  it('a work block moved to education is searched there and stored with all its data', () => {
    const perfil = perfilBase();
    const b = marcarCategoria(bloque('educacion', { empresa: 'Ventas Norte', puesto: 'Comercial', titulacion: 'Grado' }), perfil);
    expect(b.accion).toBe('anadir');
    const { perfil: nuevo } = fusionarImportacion(perfil, congelar([b]));
    expect(nuevo.educacion[0]).toMatchObject({ empresa: 'Ventas Norte', puesto: 'Comercial', titulacion: 'Grado', _revisionPendiente: false });
  });
});

describe('counts of an import and of the same CV imported again', () => {
  const texto = [
    'Lucía Ortega Ruiz',
    'lucia@correo.example',
    'Experiencia docente',
    'Formadora | Academia Norte',
    '2018 - Actualidad',
    'Idiomas',
    'Inglés B2',
    'Francés B1',
    'Habilidades',
    'Trabajo en equipo, Moodle, Excel',
  ].join('\n');
  const revisar = (perfil: PerfilDocente) => marcarDuplicados(analizarCV(texto), perfil).bloques;
  const resumenes = (perfil: PerfilDocente, bloques: readonly BloqueImportacionCV[]) => {
    const fusion = fusionarImportacion(perfil, bloques);
    return { seleccionados: bloquesSeleccionados(bloques, perfil), ...fusion };
  };

  it('the selected blocks are the added and updated ones, and every block is counted once', () => {
    // the profile holds the name and the address already: the personal data bring nothing new
    const perfil = congelar(normalizarPerfil({ informacionPersonal: { nombre: 'Lucía', apellidos: 'Ortega Ruiz', correo: 'lucia@correo.example' } }));
    const bloques = revisar(perfil).map((b) => (b.datos.nombre === 'Excel' || b.datos.idioma === 'Francés' ? { ...b, incluido: false } : b));
    expect(bloques).toHaveLength(7);
    const primera = resumenes(perfil, bloques);
    expect(primera.seleccionados).toBe(4);
    expect(primera.resumen).toEqual({ anadidos: 4, actualizados: 0, omitidos: 3, pendientes: 0 });

    const otraVez = resumenes(primera.perfil, revisar(primera.perfil));
    expect(otraVez.seleccionados).toBe(2);
    expect(otraVez.resumen).toEqual({ anadidos: 2, actualizados: 0, omitidos: 5, pendientes: 0 });
    const terceraVez = resumenes(otraVez.perfil, revisar(otraVez.perfil));
    expect(terceraVez.seleccionados).toBe(0);
    expect(terceraVez.resumen).toEqual({ anadidos: 0, actualizados: 0, omitidos: 7, pendientes: 0 });
    expect(terceraVez.perfil).toEqual(otraVez.perfil);
  });

  it('personal data that take one field count as one updated block, and as pending when doubtful', () => {
    const perfil = congelar(normalizarPerfil({ informacionPersonal: { nombre: 'Lucía', correo: 'otra@correo.example' } }));
    const [info] = revisar(perfil);
    const bloques = [{ ...info, dudoso: true } as BloqueImportacionCV];
    expect(resumenes(perfil, bloques)).toMatchObject({ seleccionados: 1, resumen: { anadidos: 0, actualizados: 1, omitidos: 0, pendientes: 1 } });
  });
});

describe('decisionCampo', () => {
  it.each([
    [{}, 'x', 'conservar'],
    [{}, '', 'sustituir'],
    [{ correo: 'conservar' as const }, '', 'sustituir'],
    [{ correo: 'omitir' as const }, '', 'omitir'],
    [{ correo: 'sustituir' as const }, 'x', 'sustituir'],
  ])('%j over %j', (decisiones, actual, esperado) => expect(decisionCampo(decisiones, 'correo', actual)).toBe(esperado));
});
