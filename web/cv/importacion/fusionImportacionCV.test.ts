import { normalizarPerfil, type PerfilDocente } from '../../records/perfil';
import {
  bloquesSeleccionados,
  decisionCampo,
  esDuplicado,
  fusionarImportacion,
  marcarCategoria,
  marcarDuplicados,
} from './fusionImportacionCV';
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
    expect(bloquesSeleccionados(marcado.bloques)).toBe(2);
    const soloRepetidos = marcarDuplicados({ ...resultado, bloques: resultado.bloques.slice(0, 2) }, perfil);
    expect(bloquesSeleccionados(soloRepetidos.bloques)).toBe(0);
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
    expect(resumen).toEqual({ anadidos: 0, actualizados: 2, omitidos: 3, pendientes: 2 });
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

describe('decisionCampo', () => {
  it.each([
    [{}, 'x', 'conservar'],
    [{}, '', 'sustituir'],
    [{ correo: 'conservar' as const }, '', 'sustituir'],
    [{ correo: 'omitir' as const }, '', 'omitir'],
    [{ correo: 'sustituir' as const }, 'x', 'sustituir'],
  ])('%j over %j', (decisiones, actual, esperado) => expect(decisionCampo(decisiones, 'correo', actual)).toBe(esperado));
});
