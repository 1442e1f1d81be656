import { construirDocumentoCV } from './documentoCV';
import { FOTO_JPEG, crearPerfilPrueba, registroDocente } from './testing/fixturas';
import { nombreArchivoCV } from './nombreArchivoCV';
import { paginarVistaPrevia } from './paginacionCV';
import { recortarTexto } from './textoCV';
import { crearConfiguracionCV } from './versionesCV';

function palabras(cantidad: number): string {
  // "palabra1 palabra2 …": words of varying length, so that the cut falls inside one
  return Array.from({ length: cantidad }, (_, i) => `palabra${i + 1}`).join(' ');
}

describe('reglas de texto del CV', () => {
  it('recorta en una frontera de palabra, suelta la última palabra y añade «…»', () => {
    const texto = palabras(40);
    expect(texto.length).toBeGreaterThan(300);
    const cortado = recortarTexto(texto, 260);
    expect(cortado.endsWith('…')).toBe(true);
    expect(cortado.length).toBeLessThanOrEqual(261);
    const sinPuntos = cortado.slice(0, -1);
    expect(texto.startsWith(`${sinPuntos} `)).toBe(true);
    expect(texto.slice(0, 260).startsWith(sinPuntos)).toBe(true);
    expect(recortarTexto(`  ${'x'.repeat(260)}  `, 260)).toBe('x'.repeat(260));
    expect(recortarTexto('x'.repeat(300), 260)).toBe(`${'x'.repeat(260)}…`);
    expect(recortarTexto(null, 10)).toBe('');
    // the limit counts code points: an emoji across it is kept whole or dropped, never halved
    expect(recortarTexto(`${'x'.repeat(259)}😀 fin`, 260)).toBe(`${'x'.repeat(259)}😀…`);
    expect(recortarTexto(`${'x'.repeat(259)}😀`, 260)).toBe(`${'x'.repeat(259)}😀`);
    expect(recortarTexto(`${'x'.repeat(8)} ${'😀'.repeat(4)}`, 10)).toBe(`${'x'.repeat(8)}…`);
  });
});

describe('documento del CV', () => {
  it('un perfil vacío da las advertencias en su orden', () => {
    const documento = construirDocumentoCV({}, null);
    expect(documento.secciones).toEqual([]);
    expect(documento.avisos).toEqual([
      'Falta el nombre del perfil.',
      'No existe información de contacto.',
      'La sección «Perfil profesional» está vacía.',
      'La sección «Experiencia docente» está vacía.',
      'La sección «Experiencia laboral» está vacía.',
      'La sección «Educación» está vacía.',
      'La sección «Formación complementaria» está vacía.',
      'La sección «Idiomas» está vacía.',
      'La sección «Habilidades» está vacía.',
      'La sección «Proyectos y logros» está vacía.',
      'La sección «Otros datos» está vacía.',
      'No hay experiencia seleccionada.',
    ]);
    expect(documento.cabecera).toMatchObject({ nombre: '', titular: '', contacto: '', foto: '' });
  });

  it('los bloques siguen el orden de la versión, saltan ids perdidos y toman los textos propios', () => {
    const perfil = crearPerfilPrueba({
      experienciaDocente: [
        registroDocente('d1', { actualmente: true, funciones: 'Tutorías' }),
        registroDocente('d2', { cursoEspecialidad: '', puesto: '' }),
        registroDocente('d3'),
      ],
      educacion: [{ id: 'e1', titulacion: 'Máster', centro: 'US', enCurso: true, fechaInicio: '2019-09', _revisionPendiente: true }],
    });
    const version = {
      ...crearConfiguracionCV(perfil),
      registros: { docencia: ['d3', 'perdido', 'd1', 'd2'] },
      textosPersonalizados: { 'docencia:d3': '', 'perfil:principal': ' Solo esto ' },
    };
    const documento = construirDocumentoCV(perfil, version);
    const docencia = documento.secciones.find((s) => s.id === 'docencia');
    expect(docencia?.bloques.map((b) => [b.id, b.titulo, b.texto])).toEqual([
      ['d3', 'Curso d3', ''],
      ['d1', 'Curso d1', 'Impartición del módulo d1\nTutorías'],
      ['d2', 'Experiencia docente', 'Impartición del módulo d2'],
    ]);
    expect(docencia?.bloques[1]).toMatchObject({
      subtitulo: 'Centro d1 · Formador',
      meta: '2019-09 — Actualidad · Sevilla · Sevilla · Presencial',
      revisionPendiente: false,
    });
    expect(documento.secciones.find((s) => s.id === 'educacion')?.bloques[0]).toMatchObject({
      subtitulo: 'US',
      meta: '2019-09 — Actualidad',
      revisionPendiente: true,
    });
    expect(documento.secciones[0]).toEqual({
      id: 'perfil',
      titulo: 'Perfil profesional',
      bloques: [{ id: 'principal', titulo: '', subtitulo: '', meta: '', texto: 'Solo esto' }],
    });
    expect(documento.avisos.at(-1)).toBe('Existen datos importados pendientes de revisión.');
    expect(documento.cabecera).toMatchObject({
      nombre: 'Ana Pérez Gil',
      titular: 'Docente de FPE',
      contacto: '600000000 · ana@example.com · Sevilla · Sevilla',
      detalles: 'Española',
    });
  });

  it('«breve» recorta a 260 caracteres y deja cuatro cursos; idiomas y textos libres no se recortan', () => {
    const largo = palabras(40);
    const cursos = Array.from({ length: 6 }, (_, i) => ({ id: `c${i}`, nombre: `Curso ${i}`, horas: 30, observaciones: largo }));
    const perfil = crearPerfilPrueba({
      perfilProfesional: { resumenProfesional: largo },
      formacionComplementaria: cursos,
      idiomas: [
        { id: 'i1', idioma: 'Inglés', comprensionAuditiva: 'B2', comprensionLectora: 'C1', certificacion: 'First' },
        { id: 'i2', idioma: 'Español', lenguaMaterna: true },
      ],
    });
    const version = {
      ...crearConfiguracionCV(perfil),
      extension: 'breve',
      registros: { especializacion: ['c5', 'c4', 'c3', 'c2', 'c1', 'c0'] },
      textosPersonalizados: { 'idiomas:i1': largo },
    };
    const documento = construirDocumentoCV(perfil, version);
    const seccion = (id: string) => documento.secciones.find((s) => s.id === id)?.bloques ?? [];
    expect(seccion('especializacion').map((b) => b.id)).toEqual(['c5', 'c4', 'c3', 'c2']);
    expect(seccion('especializacion')[0]).toMatchObject({ meta: '30 h', texto: recortarTexto(largo, 260) });
    expect(seccion('idiomas')).toMatchObject([
      { titulo: 'Inglés', subtitulo: 'B2 / C1', meta: 'First', texto: largo },
      { titulo: 'Español', subtitulo: 'Lengua materna', meta: '', texto: '' },
    ]);
    expect(seccion('perfil')[0]?.texto).toBe(largo);
    const completo = construirDocumentoCV(perfil, { ...version, extension: 'completo' });
    expect(completo.secciones.find((s) => s.id === 'especializacion')?.bloques).toHaveLength(6);
    expect(completo.secciones.find((s) => s.id === 'especializacion')?.bloques[0]?.texto).toBe(largo);
  });

  it('la foto solo aparece con la casilla y una foto en el perfil', () => {
    const conFoto = crearPerfilPrueba({ informacionPersonal: { nombre: 'Ana', foto: FOTO_JPEG } });
    expect(construirDocumentoCV(conFoto, crearConfiguracionCV(conFoto)).cabecera.foto).toBe(FOTO_JPEG);
    const sinCasilla = { ...crearConfiguracionCV(conFoto), basico: { incluirFoto: false } };
    expect(construirDocumentoCV(conFoto, sinCasilla).cabecera.foto).toBe('');
    const sinFoto = crearPerfilPrueba();
    expect(construirDocumentoCV(sinFoto, { basico: { incluirFoto: true } }).cabecera.foto).toBe('');
  });
});

describe('estimación de páginas de la vista previa', () => {
  function documentoCon(bloques: number, caracteres: number) {
    const texto = 'x'.repeat(caracteres);
    const documento = construirDocumentoCV({}, {});
    // blocks whose four texts together have exactly the given number of characters
    return {
      ...documento,
      secciones: [
        {
          id: 'habilidades' as const,
          titulo: 'Habilidades',
          bloques: Array.from({ length: bloques }, (_, i) => ({ id: `h${i}`, titulo: '', subtitulo: '', meta: '', texto })),
        },
      ],
    };
  }

  it('dos bloques de 600 caracteres: 520 en la primera página y una nueva de 322', () => {
    const paginas = paginarVistaPrevia(documentoCon(2, 600));
    expect(paginas.map((p) => p.peso)).toEqual([520, 322]);
    expect(paginas.map((p) => p.secciones.map((s) => [s.id, s.bloques.length]))).toEqual([[['habilidades', 1]], [['habilidades', 1]]]);
  });

  it('un documento sin secciones da una página vacía; uno corto, una sola', () => {
    expect(paginarVistaPrevia({ ...documentoCon(0, 0), secciones: [] })).toEqual([{ secciones: [], peso: 210 }]);
    expect(paginarVistaPrevia(documentoCon(3, 10))).toHaveLength(1);
  });
});

describe('nombre del archivo PDF', () => {
  it.each([
    ['José Luis', 'García-Núñez', 'CV_Jose_Luis_Garcia-Nunez_Docente.pdf'],
    ['Ana', '', 'CV_Ana_Docente.pdf'],
    ['  ', undefined, 'CV_Perfil_Docente_Docente.pdf'],
    ['María', "O'Neil  Ñúñez", 'CV_Maria_O_Neil_Nunez_Docente.pdf'],
    ['Łukasz', 'Øster Straße', 'CV_Lukasz_Oster_Strasse_Docente.pdf'],
    ['Ștefan', 'Wąsowski-Şahin', 'CV_Stefan_Wasowski-Sahin_Docente.pdf'],
    ['Кирилл', '', 'CV_Perfil_Docente_Docente.pdf'],
  ])('%s + %s', (nombre, apellidos, archivo) => {
    expect(nombreArchivoCV({ informacionPersonal: { nombre, apellidos } })).toBe(archivo);
  });
});
