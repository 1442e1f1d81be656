import { analizarCV, contarBloques, LIMITE_BLOQUES } from './analizarCV';
import { bloqueInformacion } from './bloquesCV';
import { ErrorExtraccionCV } from './errorExtraccion';
import { fechaMes, fechasEntrada } from './fechasCV';
import { ADVERTENCIA_DUDOSOS } from './texts';
import { detectarEncabezado, normalizarComparacion, prepararTextoCV, similitudPalabras } from './textoCV';
import type { BloqueImportacionCV } from './tiposImportacion';

const cv = (...lineas: string[]) => lineas.join('\n');
const bloques = (texto: string) => analizarCV(texto).bloques;
const deCategoria = (texto: string, categoria: string): BloqueImportacionCV[] =>
  bloques(texto).filter((b) => b.categoria === categoria);

describe('formas de comparación', () => {
  it.each([
    ['Formación Académica:', 'formacion academica'],
    ['  Año — 2019/ñu  ', 'ano 2019 nu'],
    ['***', ''],
  ])('normalizarComparacion(%j)', (texto, forma) => expect(normalizarComparacion(texto)).toBe(forma));

  it.each([
    ['Excel', 'excel', 1],
    ['Excel avanzado', 'Excel', 0.5],
    ['a b c', 'c d', 1 / 3],
    ['', 'algo', 0],
  ])('similitudPalabras(%j, %j)', (a, b, s) => expect(similitudPalabras(a, b)).toBeCloseTo(s));
});

describe('encabezados y preparación', () => {
  it.each([
    ['Experiencia Profesional:', 'laboral'],
    ['FORMACIÓN ACADÉMICA:', 'educacion'],
    ['• Idiomas', 'idiomas'],
    ['Formación |', 'especializacion'],
    ['Objetivo profesional', 'perfil'],
    ['EXPERIENCIA PROFESIONAL EN EL SECTOR', null],
    ['Idiomas y otros', null],
  ])('%j', (linea, categoria) => expect(detectarEncabezado(linea)).toBe(categoria));

  it('reads adjacent repeated lines once, keeps them across a blank line and drops page numbers', () => {
    const lineas = prepararTextoCV(
      cv('Gestión de aulas', 'gestión  de aulas', '', 'Gestión de aulas', 'Sí', 'Sí', 'Página 3 de 4', '-  Tareas'),
    );
    expect(lineas).toEqual(['Gestión de aulas', '', 'Gestión de aulas', 'Sí', 'Sí', '• Tareas']);
  });
});

describe('fechas', () => {
  it.each([
    ['15/13/2019', '2019-12'],
    ['00/2020', '2020-01'],
    ['13/2020', '2020-01'],
    ['2020', '2020-01'],
    ['15/03/20', ''],
    ['marzo de 2019', '2019-03'],
    ['Dec 2020', '2020-12'],
    ['03/2019', '2019-03'],
  ])('fechaMes(%j) = %j', (texto, mes) => expect(fechaMes(texto)).toBe(mes));

  it.each([
    ['03/2019 - 05/2021', { fechaInicio: '2019-03', fechaFin: '2021-05', actualmente: false }],
    ['Enero 2019 - Actualidad', { fechaInicio: '2019-01', fechaFin: '', actualmente: true }],
    ['2019 al presente', { fechaInicio: '2019-01', fechaFin: '', actualmente: true }],
    ['marzo de 2018 hasta hoy', { fechaInicio: '2018-03', fechaFin: '', actualmente: true }],
    ['Ene 2019 - Dic 2020', { fechaInicio: '2019-01', fechaFin: '', actualmente: false }],
    ['Sin fechas', { fechaInicio: '', fechaFin: '', actualmente: false }],
  ])('fechasEntrada(%j)', (linea, fechas) => expect(fechasEntrada([linea])).toEqual(fechas));

  // a month is read from a whole month word only, never from the letters of another word
  it.each([
    ['SEPE / 2013', '2013-01'],
    ['SSCE0110 Docencia de la formación profesional para el empleo / SEPE / 2013', '2013-01'],
    ['Marketing 2019', '2019-01'],
    ['Mayor de 2019', '2019-01'],
    ['sept. 2019', '2019-09'],
    ['Sep. 2019', '2019-09'],
    ['Septiembre de 2019', '2019-09'],
    ['setiembre 2019', '2019-09'],
    ['March 2019', '2019-03'],
    ['Dec 2020', '2020-12'],
    ['2013', '2013-01'],
  ])('month of %j in an entry is %j', (linea, mes) => {
    expect(fechasEntrada([linea]).fechaInicio).toBe(mes);
    expect(fechaMes(linea)).toBe(mes);
  });

  it('keeps a year line out of a course\'s observations', () => {
    const [curso] = deCategoria(
      cv('Formación complementaria', 'SSCE0110 Docencia de la formación profesional para el empleo', 'SEPE', '2013', 'Presencial, 380 horas'),
      'especializacion',
    );
    expect(curso?.datos).toMatchObject({ entidad: 'SEPE', fechaInicio: '2013-01', observaciones: 'Presencial, 380 horas' });
  });
});

describe('datos personales', () => {
  const texto = cv(
    'Curriculum Vitae',
    'Ana López García',
    'Madrid',
    '',
    'Idiomas',
    'Inglés B2',
    'Contacto: ana.lopez+cv@correo.example.es · +34 600 11 22 33',
    'https://www.linkedin.com/in/ana-lopez) https://ana.example.org/portfolio',
  );

  it('takes the name from the first plain header line and the contacts from anywhere', () => {
    const [info] = deCategoria(texto, 'informacion');
    expect(info?.datos).toEqual({
      nombre: 'Ana',
      apellidos: 'López García',
      correo: 'ana.lopez+cv@correo.example.es',
      telefono: '+34 600 11 22 33',
      linkedin: 'https://www.linkedin.com/in/ana-lopez',
      webPortfolio: 'https://ana.example.org/portfolio',
    });
    expect(info?.dudoso).toBe(false);
    expect(info?.origenTexto).toBe('Curriculum Vitae\nAna López García\nMadrid');
  });

  it.each([
    ['a header line naming the CV', ['CV de Ana López', 'ana@x.es'], { nombre: '', dudoso: true }],
    ['a one-word name line', ['Ana', 'ana@x.es'], { nombre: '', dudoso: false }],
    ['no contact', ['Ana López'], { nombre: 'Ana', dudoso: true }],
  ])('%s', (_, cabecera, esperado) => {
    const b = bloqueInformacion(cabecera, cabecera.join('\n'));
    expect({ nombre: b?.datos.nombre, dudoso: b?.dudoso }).toEqual(esperado);
  });

  it.each([
    ['a contact line followed by a rule of dashes', `pedro.gomez@correo.es · 699 111 222\n\n${'-'.repeat(60_000)}`, '699 111 222'],
    ['separators between the digits', 'Tel.: (+34) 600-11.22 33 / móvil', '+34) 600-11.22 33'],
    ['a number broken over two lines', '600 111\n222 333', ''],
    ['more than fifteen digits', '1234567890123456789', '123456789012345'],
  ])('takes the phone from one line, digits and the separators between them: %s', (_, texto, telefono) => {
    expect(bloqueInformacion([], texto)?.datos.telefono ?? '').toBe(telefono);
  });

  it('finds the first address the plain pattern finds, also after a long run without an at sign', () => {
    const casos = ['x.y@dominio.com', 'a@@b.es c@d.org', 'mal@dominio y bien@dominio.net', `${'a'.repeat(5000)} ok@x.es`];
    const llano = /[\w.+-]+@[\w.-]+\.[a-z]{2,}/i;
    for (const t of casos) expect(bloqueInformacion([], t)?.datos.correo).toBe(llano.exec(t)?.[0]);
  });

  it('makes no block without any of the six values, and a document without headings gives at most it', () => {
    expect(bloques('')).toEqual([]);
    expect(bloques(cv('Ana López', 'Profesora de inglés', '2015 - 2018')).map((b) => b.categoria)).toEqual(['informacion']);
  });
});

describe('experiencia', () => {
  it('splits position and company and reads the range below them', () => {
    const [b] = deCategoria(
      cv('Experiencia docente', 'Profesor de FP | Academia Norte', '2018 - Actualidad', '• Preparación de clases'),
      'docencia',
    );
    expect(b?.datos).toEqual({
      entidad: 'Academia Norte',
      puesto: 'Profesor de FP',
      cursoEspecialidad: '',
      fechaInicio: '2018-01',
      fechaFin: '',
      actualmente: true,
      descripcion: 'Profesor de FP | Academia Norte',
      funciones: '- Preparación de clases',
    });
    expect(b?.dudoso).toBe(false);
  });

  it('cuts a section into entries at its date lines, title lines going with the date below', () => {
    const lista = deCategoria(
      cv(
        'Experiencia laboral',
        'Administrativo',
        'Gestiones Sur',
        '2010 - 2012',
        'Funciones: facturación y cobros.',
        'Comercial',
        'Ventas Norte',
        '2012 - 2014',
        'Atención a clientes.',
      ),
      'laboral',
    );
    expect(lista.map((b) => [b.datos.puesto, b.datos.empresa, b.datos.fechaInicio, b.datos.funciones])).toEqual([
      ['Administrativo', 'Gestiones Sur', '2010-01', '- facturación y cobros.'],
      ['Comercial', 'Ventas Norte', '2012-01', ''],
    ]);
    expect(lista[1]?.datos.descripcion).toBe('Atención a clientes.');
  });

  it.each([
    ['an entry under a work heading that mentions courses is teaching', cv('Empleo', 'Formador | Centro Sur', 'Cursos de ofimática'), 'docencia', { entidad: 'Centro Sur', cursoEspecialidad: '' }],
    ['self-employment', cv('Experiencia laboral', 'Trabajador autónomo', '2015 - 2019', 'Reformas; fontanería'), 'laboral', { empresa: 'Cuenta propia', puesto: 'Trabajador autónomo', sector: 'Reformas, fontanería' }],
    ['a company line', cv('Empleo', 'Empresa: Logística Sur, S.L. como mozo de almacén', '2019'), 'laboral', { empresa: 'Logística Sur', puesto: 'mozo de almacén' }],
  ])('%s', (_, texto, categoria, campos) => {
    const [b] = bloques(texto).filter((x) => x.categoria !== 'informacion');
    expect(b?.categoria).toBe(categoria);
    expect(b?.datos).toMatchObject(campos);
  });

  it.each([
    // the keys share four words of six (0.67): only the centres tell the two apart
    ['two centres in the same years', ['Experiencia docente', 'Academia', 'Profesor', '2015 - 2018', 'Colegio', 'Tutor', '2015 - 2018'], 'docencia', 2],
    ['one centre in other years', ['Experiencia docente', 'Profesor | Academia Sol', '2015 - 2018', 'Profesor | Academia Sol', '2019 - 2020'], 'docencia', 2],
    [
      'two courses of one centre in the same years',
      ['Experiencia docente', 'Docente del curso número 1 de Soldadura | Centro Integrado Sur', '2015 - 2018', 'Docente del curso número 2 de Soldadura | Centro Integrado Sur', '2015 - 2018'],
      'docencia',
      2,
    ],
    ['two trainings of one entity in one year', ['Formación complementaria', 'Curso de Moodle', 'SEPE', '2020', 'Curso de Excel', 'SEPE', '2020'], 'especializacion', 2],
    ['an entry repeated in the same words', ['Experiencia laboral', 'Técnico | Empresa Sur', '2018 - 2020', '• Redes', 'Técnico | Empresa Sur', '2018 - 2020'], 'laboral', 1],
    ['an entry repeated with a shorter position', ['Experiencia docente', 'Profesor de FP | Academia Norte', '2018 - 2020', '• Clases', 'Profesor | Academia Norte', '2018 - 2020'], 'docencia', 1],
    ['a language read twice', ['Idiomas', 'Inglés B2', 'Inglés: C1'], 'idiomas', 1],
  ])('near-duplicates: %s', (_, lineas, categoria, quedan) => {
    expect(deCategoria(cv(...lineas), categoria)).toHaveLength(quedan);
  });

  it('keeps every one of 900 teaching entries that differ in course, centre or years', () => {
    const entradas = Array.from({ length: 900 }, (_, n) => [
      `Docente del curso número ${n + 1} de Soldadura | Centro Integrado ${(n % 7) + 1}`,
      `${2000 + (n % 20)} - ${2001 + (n % 20)}`,
    ]).flat();
    expect(deCategoria(cv('Experiencia docente', ...entradas), 'docencia')).toHaveLength(900);
  });
});

describe('estudios, idiomas, habilidades, perfil, proyectos y otros', () => {
  it('education and training take their first two lines and dates', () => {
    const r = bloques(
      cv('Formación académica', 'Grado en Filología', 'Universidad de Sevilla', '2004 - 2008', 'Formación complementaria', 'Curso de teleformación', 'SEPE'),
    );
    const porCategoria = Object.fromEntries(r.map((b) => [b.categoria, b.datos]));
    expect(porCategoria.educacion).toEqual({
      titulacion: 'Grado en Filología',
      centro: 'Universidad de Sevilla',
      fechaInicio: '2004-01',
      fechaFin: '2008-01',
      actualmente: false,
      observaciones: '',
    });
    expect(porCategoria.especializacion).toMatchObject({ nombre: 'Curso de teleformación', entidad: 'SEPE' });
  });

  it.each([
    ['Inglés C1', 'Inglés', 'C1', false, false],
    ['• Inglés: b2', 'Inglés', 'B2', false, false],
    ['Español - Lengua materna', 'Español', 'Nativo', true, false],
    ['Francés', 'Francés', '', false, true],
  ])('language %j', (linea, idioma, nivel, materna, dudoso) => {
    const [b] = deCategoria(cv('Idiomas', linea), 'idiomas');
    expect(b?.datos).toEqual({
      idioma,
      lenguaMaterna: materna,
      comprensionAuditiva: nivel,
      comprensionLectora: nivel,
      produccionOral: nivel,
      interaccionOral: nivel,
      expresionEscrita: nivel,
    });
    expect(b?.dudoso).toBe(dudoso);
  });

  it('skills split at commas, semicolons and bullets; near-duplicates go', () => {
    const nombres = (t: string) => deCategoria(t, 'habilidades').map((b) => b.datos.nombre);
    expect(nombres(cv('Habilidades', 'Trabajo en equipo, liderazgo; Excel'))).toEqual(['Trabajo en equipo', 'liderazgo', 'Excel']);
    expect(nombres(cv('Competencias', 'Excel • Excel avanzado', 'Word'))).toEqual(['Excel', 'Word']);
    expect(deCategoria(cv('Aptitudes', 'Excel'), 'habilidades')[0]?.datos).toEqual({
      categoria: 'Personales',
      nombre: 'Excel',
      nivel: '',
      descripcion: '',
    });
  });

  it('the profile and projects', () => {
    const r = bloques(cv('Sobre mí', 'Docente con diez años', 'de experiencia.', 'Proyectos', 'Aula abierta', 'Red de centros'));
    expect(r.find((b) => b.categoria === 'perfil')?.datos).toEqual({ resumenProfesional: 'Docente con diez años\nde experiencia.' });
    expect(r.find((b) => b.categoria === 'proyectos')?.datos).toEqual({ titulo: 'Aula abierta', descripcion: 'Red de centros' });
  });

  it.each([
    ['Carné de conducir: B y A2', { permisosConduccion: 'B, A2', informacionAdicional: '' }],
    ['Permiso de conducir B, disponibilidad a viajar', { permisosConduccion: 'B, A' }],
    [
      cv('Vehículo propio', 'Movilidad nacional', 'No dispongo de disponibilidad para viajar', 'Incorporación inmediata', 'Voluntariado'),
      {
        permisosConduccion: '',
        disponibilidadViajar: 'No',
        disponibilidadIncorporacion: 'Incorporación inmediata',
        informacionAdicional: 'Voluntariado\nMovilidad nacional\nVehículo propio',
      },
    ],
  ])('other data %j', (lineas, campos) => {
    const [b] = deCategoria(cv('Otros datos', lineas), 'otros');
    expect(b?.datos).toMatchObject(campos);
  });
});

describe('resultado', () => {
  it('gives ids of the category, the defaults, the warning for doubtful blocks and the counts', () => {
    const archivo = { nombre: 'cv.pdf', tipo: 'PDF', tamano: 10 };
    const r = analizarCV(cv('Ana López', 'ana@x.es', 'Idiomas', 'Francés', 'Habilidades', 'Excel', 'Perfil', 'Docente'), archivo);
    expect(r.archivo).toBe(archivo);
    expect(r.advertencias).toEqual([ADVERTENCIA_DUDOSOS]);
    const [info] = r.bloques;
    expect(info).toMatchObject({ categoria: 'informacion', incluido: true, decisiones: {}, accion: 'anadir' });
    expect(info?.id).toMatch(/^import_informacion_\d+_[0-9a-z]{1,6}$/);
    expect(contarBloques(r)).toEqual({ datosPersonales: 1, experiencias: 0, titulaciones: 0, cursos: 0, idiomas: 1, habilidades: 1, otros: 1 });
    expect(analizarCV(cv('Habilidades', 'Excel')).advertencias).toEqual([]);
  });

  it('stops with a clear message past the number of items any CV holds', () => {
    const piezas = Array.from({ length: LIMITE_BLOQUES + 1 }, (_, i) => `h${i}`).join(', ');
    expect(() => analizarCV(cv('Habilidades', piezas))).toThrow(ErrorExtraccionCV);
  });
});
