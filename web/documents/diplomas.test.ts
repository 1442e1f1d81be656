import { leerNotaExacta } from '../course/calculoNotas';
import { fechaLarga, generarDiplomas, indiceReconocimiento, notaMediaAlumno } from './diplomas';
import { crearExpediente, crearModulo, crearUnidad, entrada } from './testing/fixturas';
import { TEXTOS_DIPLOMA } from './texts';

const parsear = (html: string) => new DOMParser().parseFromString(html, 'text/html');
// Noon, so the local calendar day is the same in any time zone the tests run in.
const HOY = new Date(2026, 2, 3, 12, 0, 0);

// Block A: module without process marks (exam alone); block B: a unit with two marks.
const expediente = crearExpediente({
  alumnos: ['ANA', 'BEA', 'CARLOS'],
  modulos: [
    crearModulo({ id: 'a', evaluacionesModulo: 0 }),
    crearModulo({ id: 'b', tieneUF: true, unidadesFormativas: [crearUnidad({ id: 'u', evaluaciones: 2 })] }),
  ],
});

describe('notaMediaAlumno', () => {
  it.each([
    ['the plain mean of the block finals', { 'EXP/2026/1__ANA__a': entrada({}, '6'), 'EXP/2026/1__ANA__b__u': entrada({ E1: '8', E2: '8' }, '8') }, 7],
    ['a block without final is left out', { 'EXP/2026/1__ANA__b__u': entrada({ E1: '8', E2: '8' }, '8') }, 8],
    ['an exam that is not a number is left out', { 'EXP/2026/1__ANA__a': entrada({}, 'apto'), 'EXP/2026/1__ANA__b__u': entrada({ E1: '8' }, '8') }, 8],
    ['failed blocks count as they are', { 'EXP/2026/1__ANA__a': entrada({}, '2'), 'EXP/2026/1__ANA__b__u': entrada({ E1: '4' }, '3') }, 2.65],
    // finals 6,47 and exactly 5 (4,3 with 5,3): the mean is the tie 5,735, shown 5,74 (doubles give 5,73)
    ['the exact finals, not their doubles', { 'EXP/2026/1__ANA__a': entrada({}, '6,47'), 'EXP/2026/1__ANA__b__u': entrada({ E1: '4,3' }, '5,3') }, 5.735],
    ['no marks at all', {}, ''],
  ])('%s', (_, notas, esperado) => {
    const media = notaMediaAlumno(expediente, notas, 'ANA');
    expect(media).toEqual(esperado === '' ? '' : leerNotaExacta(String(esperado)));
  });

  it('uses the unit blocks, not the module of a module by units', () => {
    const notas = { 'EXP/2026/1__ANA__b': entrada({ E1: '10', E2: '10' }, '10') };
    expect(notaMediaAlumno(expediente, notas, 'ANA')).toBe('');
  });
});

describe('message and quotation', () => {
  it.each([
    ['ANA', 8],
    ['', 0],
    ['Ñ', 209 % 20],
    ['MARÍA JOSÉ', [...'MARÍA JOSÉ'].reduce((s, c) => s + c.charCodeAt(0), 0) % 20],
    ['😀', (0xd83d + 0xde00) % 20],
  ])('%s gives index %i', (nombre, indice) => expect(indiceReconocimiento(nombre)).toBe(indice));

  it('picks the same index in both lists and the same texts for names with the same sum', () => {
    const html = generarDiplomas({ ...expediente, alumnos: ['ANA', 'NAA', 'BEA'] }, {}, HOY);
    const secciones = [...parsear(html).querySelectorAll('section.diploma')];
    const mensaje = (i: number) => secciones[i]?.querySelector('.mensaje')?.textContent;
    const frase = (i: number) => secciones[i]?.querySelector('.frase')?.textContent;
    expect(mensaje(0)).toBe(TEXTOS_DIPLOMA.mensajes[8]);
    expect(frase(0)).toBe(`"${TEXTOS_DIPLOMA.frases[8]}"`);
    expect([mensaje(1), frase(1)]).toEqual([mensaje(0), frase(0)]);
    const b = indiceReconocimiento('BEA');
    expect([mensaje(2), frase(2)]).toEqual([TEXTOS_DIPLOMA.mensajes[b], `"${TEXTOS_DIPLOMA.frases[b]}"`]);
  });
});

describe('generarDiplomas', () => {
  it('writes the long es-ES date', () => {
    expect(fechaLarga(HOY)).toBe('3 de marzo de 2026');
    expect(fechaLarga(new Date(2026, 11, 25, 12))).toBe('25 de diciembre de 2026');
  });

  it('writes one diploma per student with every part in order', () => {
    const notas = { 'EXP/2026/1__BEA__a': entrada({}, '6'), 'EXP/2026/1__BEA__b__u': entrada({ E1: '8', E2: '8' }, '8') };
    const doc = parsear(generarDiplomas(expediente, notas, HOY));
    const secciones = [...doc.querySelectorAll('body > section.diploma')];
    expect(secciones).toHaveLength(3);
    const marco = secciones[1]!.querySelector(':scope > div.marco')!;
    expect([...marco.children].map((c) => `${c.tagName.toLowerCase()}.${c.className}`)).toEqual([
      'div.ornamento superior',
      'h1.',
      'h2.',
      'p.intro',
      'div.nombre',
      'p.texto',
      'div.curso',
      'p.nota',
      'p.mensaje',
      'p.frase',
      'div.firmas',
      'div.fecha',
      'div.ornamento inferior',
    ]);
    const estrellas = Array(10).fill('\u2726').join(' ');
    expect(marco.querySelector('.superior')?.textContent).toBe(estrellas);
    expect(marco.querySelector('.inferior')?.textContent).toBe(estrellas);
    expect(marco.querySelector('h1')?.textContent).toBe('CERTIFICADO');
    expect(marco.querySelector('h2')?.textContent).toBe('DE EXCELENCIA');
    expect(marco.querySelector('.intro')?.textContent).toBe('Se otorga el presente reconocimiento a:');
    expect(marco.querySelector('.nombre')?.textContent).toBe('BEA');
    expect(marco.querySelector('.texto')?.textContent).toBe('Este documento certifica que ha completado su formación en:');
    expect(marco.querySelector('.curso')?.textContent).toBe('Actividades auxiliares de comercio');
    expect(marco.querySelector('.nota')?.textContent).toBe('obteniendo una Nota Media de 7,00');
    expect(marco.querySelector('.nota strong')?.textContent).toBe('7,00');
    expect([...marco.querySelectorAll('.firmas > div')].map((d) => [d.querySelector('.linea') !== null, d.querySelector('p')?.textContent])).toEqual([
      [true, 'Docente: Lucía Pérez'],
      [true, 'Técnico: Mario Ruiz'],
    ]);
    expect(marco.querySelector('.fecha')?.textContent).toBe('Tarancón, 3 de marzo de 2026');
    expect(secciones[0]!.querySelector('.nota strong')?.textContent).toBe('—');
  });

  it('prints the exact mean of the finals', () => {
    const notas = { 'EXP/2026/1__ANA__a': entrada({}, '6,47'), 'EXP/2026/1__ANA__b__u': entrada({ E1: '4,3' }, '5,3') };
    const doc = parsear(generarDiplomas(expediente, notas, HOY));
    expect(doc.querySelector('.nota strong')?.textContent).toBe('5,74');
  });

  it('falls back for an empty teacher, officer and town', () => {
    const doc = parsear(generarDiplomas({ ...expediente, docente: '', tecnicoExpediente: '', localidad: '' }, {}, HOY));
    const marco = doc.querySelector('.marco')!;
    expect([...marco.querySelectorAll('.firmas p')].map((p) => p.textContent)).toEqual(['Docente: Docente', 'Técnico: Técnico expediente']);
    expect(marco.querySelector('.fecha')?.textContent).toBe('Cuenca, 3 de marzo de 2026');
  });

  it('holds no diploma without students and keeps the page frame', () => {
    const html = generarDiplomas({ ...expediente, alumnos: [] }, {}, HOY);
    const doc = parsear(html);
    expect(html.startsWith('<!DOCTYPE html>')).toBe(true);
    expect(doc.querySelectorAll('section')).toHaveLength(0);
    expect(doc.querySelector('title')).toBeNull();
    const estilo = doc.querySelector('style')?.textContent ?? '';
    expect(estilo).toMatch(/@page\s*{\s*size:\s*A4 landscape;\s*margin:\s*8mm;/);
    expect(estilo).toMatch(/\.diploma\s*{[^}]*height:\s*194mm/);
    expect(estilo).toMatch(/\.diploma:last-child\s*{\s*page-break-after:\s*auto/);
  });
});
