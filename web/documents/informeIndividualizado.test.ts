import type { Notas } from '../records/tipos';
import { crearExpediente, crearModulo, crearUnidad, entrada, PNG_1PX } from './testing/fixturas';
import { generarInformeIndividualizado } from './informeIndividualizado';
import { TEXTOS_INFORME } from './texts';

const parsear = (html: string) => new DOMParser().parseFromString(html, 'text/html');
const textos = (celdas: Iterable<Element>) => [...celdas].map((c) => c.textContent ?? '');
const FILAS = '.tabla-oficial tbody tr';

// One module by units (UF of 4 and 2 marks) and one module without units (count 3).
const conUnidades = crearExpediente({
  alumnos: ['ANA', 'LUIS'],
  modulos: [
    crearModulo({
      id: 'mf1',
      codigo: 'MF1',
      nombre: 'Con unidades',
      tieneUF: true,
      evaluacionesModulo: 9,
      unidadesFormativas: [
        crearUnidad({ id: 'uf1', codigo: 'UF1', nombre: 'Cuatro', evaluaciones: 4 }),
        crearUnidad({ id: 'uf2', codigo: '', nombre: 'Dos', evaluaciones: 2 }),
      ],
    }),
    crearModulo({ id: 'mf2', codigo: '', nombre: 'Sin unidades', evaluacionesModulo: 3 }),
  ],
});

const notas: Notas = {
  'EXP/2026/1__ANA__mf1__uf1': entrada({ E1: '6', E2: '7', E3: '8', E4: 'x' }, '5'),
  'EXP/2026/1__ANA__mf1__uf2': entrada({ E1: '9' }, '8', '4'),
  'EXP/2026/1__ANA__mf2': entrada({ E1: '8', E2: '7' }, '7'),
};

function paginaDe(html: string, i = 0) {
  const pagina = parsear(html).querySelectorAll('div.pagina')[i];
  if (!pagina) throw new Error(`sin página ${i}`);
  return pagina;
}

describe('generarInformeIndividualizado', () => {
  it('writes the frame: doctype, no language, UTF-8, one style sheet, no title, landscape page', () => {
    const html = generarInformeIndividualizado(conUnidades, notas);
    expect(html.startsWith('<!DOCTYPE html>')).toBe(true);
    const doc = parsear(html);
    expect(doc.documentElement.hasAttribute('lang')).toBe(false);
    expect(doc.querySelector('meta[charset]')?.getAttribute('charset')).toBe('UTF-8');
    expect(doc.querySelectorAll('style')).toHaveLength(1);
    expect(doc.querySelector('title')).toBeNull();
    expect(doc.querySelector('style')?.textContent).toMatch(/@page\s*{\s*size:\s*29\.7cm 21cm;\s*margin:\s*1\.2cm;/);
    expect(doc.body.children).toHaveLength(2);
  });

  it('takes N over all blocks, units only for a module by units, and spans the head by it', () => {
    const tabla = paginaDe(generarInformeIndividualizado(conUnidades, notas)).querySelector('table.tabla-oficial')!;
    const [fila1, fila2, fila3] = [...tabla.querySelectorAll('thead tr')];
    expect(textos(fila3!.children)).toEqual(['E1', 'E2', 'E3', 'E4']);
    const [modulo, proceso, prueba, calificacion] = [...fila1!.children];
    expect([modulo?.textContent, modulo?.getAttribute('rowspan')]).toEqual([TEXTOS_INFORME.colModulo, '3']);
    expect([proceso?.textContent, proceso?.getAttribute('colspan')]).toEqual([TEXTOS_INFORME.colProceso, '5']);
    expect([prueba?.textContent, prueba?.getAttribute('colspan')]).toEqual([TEXTOS_INFORME.colPrueba, '2']);
    expect([calificacion?.textContent, calificacion?.getAttribute('rowspan')]).toEqual([TEXTOS_INFORME.colCalificacion, '3']);
    expect([...fila2!.children].map((c) => [c.textContent, c.getAttribute('colspan') ?? c.getAttribute('rowspan')])).toEqual([
      [TEXTOS_INFORME.colResultados, '4'],
      ['Puntuación Media', '2'],
      ['1ª Convocatoria', '2'],
      ['2ª Convocatoria', '2'],
    ]);
  });

  it('writes a heading row per module by units, a row per unit and a row per other module', () => {
    const filas = [...paginaDe(generarInformeIndividualizado(conUnidades, notas)).querySelectorAll(FILAS)];
    expect(filas).toHaveLength(4);
    const [cabeceraMf, uf1, uf2, mf2] = filas;
    expect(cabeceraMf!.children).toHaveLength(2);
    expect(cabeceraMf!.children[0]?.className).toBe('mf-cell');
    expect(cabeceraMf!.children[0]?.textContent).toBe('MF1 \u00b7 Con unidades');
    expect(cabeceraMf!.children[1]?.getAttribute('colspan')).toBe('8');
    // E1..E4, mean, first call, second call, final
    expect(uf1!.children[0]?.className).toBe('uf-cell');
    expect(textos(uf1!.children)).toEqual(['UF1 \u00b7 Cuatro', '6,00', '7,00', '8,00', '—', '7,00', '5,00', '—', 'APTO (5,60)']);
    // two marks in a report of four columns: two empty cells without a dash
    expect(textos(uf2!.children)).toEqual(['UF--- \u00b7 Dos', '9,00', '—', '', '', '9,00', '8,00', '4,00', 'APTO (5,50)']);
    expect(textos(mf2!.children)).toEqual(['MF---- \u00b7 Sin unidades', '8,00', '7,00', '—', '', '7,50', '7,00', '—', 'APTO (7,15)\nNOTABLE']);
    expect(mf2!.lastElementChild?.className).toBe('resultado');
  });

  it('writes each row as a table of its own, but the head with the first row, a module heading with its first unit and the last row with the footnotes', () => {
    const unidades = (mf: string, k: number) =>
      Array.from({ length: k }, (_, i) => crearUnidad({ id: `u${i}`, codigo: `${mf}.${i + 1}`, nombre: 'U', evaluaciones: 1 }));
    const expediente = crearExpediente({
      alumnos: ['ANA'],
      modulos: [
        crearModulo({ id: 'a', codigo: 'MF1', nombre: 'A', evaluacionesModulo: 2 }),
        crearModulo({ id: 'b', codigo: 'MF2', nombre: 'B', tieneUF: true, unidadesFormativas: unidades('UF2', 3) }),
        crearModulo({ id: 'c', codigo: 'MF3', nombre: 'C<largo>', evaluacionesModulo: 1 }),
        crearModulo({ id: 'd', codigo: 'MF4', nombre: 'D', tieneUF: true, unidadesFormativas: unidades('UF4', 1) }),
      ],
    });
    const pagina = paginaDe(generarInformeIndividualizado(expediente, { 'EXP/2026/1__ANA__a': entrada({ E1: '9,5' }, '7') }));
    const tablas = [...pagina.querySelectorAll('table.tabla-oficial')];
    const codigo = (f: Element) => f.children[0]?.textContent?.split(' ')[0];
    expect(tablas.map((t) => [t.querySelector('thead') !== null, ...[...t.querySelectorAll('tbody tr')].map(codigo)])).toEqual([
      [true, 'MF1'],
      [false, 'MF2', 'UF2.1'],
      [false, 'UF2.2'],
      [false, 'UF2.3'],
      [false, 'MF3'],
      [false, 'MF4', 'UF4.1'],
    ]);
    // Every table has the same columns, the process marks' under one; the last shares a block with the footnotes.
    expect(new Set(tablas.map((t) => t.querySelector('colgroup')?.outerHTML))).toEqual(
      new Set(['<colgroup><col><col span="2"><col><col><col><col></colgroup>']),
    );
    expect(tablas.map((t) => t.parentElement?.classList.contains('juntos'))).toEqual([false, false, false, false, false, true]);
    expect(tablas.at(-1)?.nextElementSibling?.className).toBe('pie-oficial');
    expect(pagina.querySelectorAll('.pie-oficial')).toHaveLength(1);
  });

  it('gives each page the shares of its columns, the long names wrapping in theirs before a mark column narrows', () => {
    const anchos = (nombre: string, nota: string) => {
      const expediente = crearExpediente({ alumnos: ['ANA'], modulos: [crearModulo({ id: 'm', codigo: 'MF1', nombre, evaluacionesModulo: 2 })] });
      const pagina = paginaDe(generarInformeIndividualizado(expediente, { 'EXP/2026/1__ANA__m': entrada({ E1: nota, E2: nota }, '7') }));
      const estilo = (pagina as HTMLElement).style;
      return [1, 2, 3, 4, 5, 6].map((k) => Number.parseFloat(estilo.getPropertyValue(`--c${k}`)));
    };
    const corto = anchos('Corto', '7');
    expect(corto.reduce((a, b) => a + b, 0)).toBeCloseTo(100 - corto[1]!, 0); // the process marks' share is one column's
    // A name longer than the sheet: its column takes what the others leave, each of them at least its widest word.
    const largo = anchos('Nombre '.repeat(80), '7');
    expect(largo[0]).toBeGreaterThan(corto[0]!);
    largo.slice(1).forEach((parte, k) => expect(parte).toBeLessThan(corto[k + 1]!));
    // "Puntuación", 10 bold letters at 8.5 px, and its cell's margins, in a sheet 1,032 px wide.
    expect((largo[2]! * 1032) / 100).toBeGreaterThan(50 + 8);
  });

  it('writes the header lines, the student table and the five footnotes', () => {
    const pagina = paginaDe(generarInformeIndividualizado(conUnidades, notas), 1);
    expect(pagina.querySelector('.cabecera-superior .titulo-principal')?.textContent).toBe(TEXTOS_INFORME.titulo);
    const lineas = [...pagina.querySelectorAll('.linea-cabecera')];
    expect(lineas.map((l) => l.querySelectorAll('.label-cabecera').length)).toEqual([1, 1, 2, 1, 3]);
    expect(lineas.map((l) => l.querySelectorAll('.separador-cabecera').length)).toEqual([0, 0, 1, 0, 2]);
    expect(lineas[2]?.querySelector('.valor-corto')?.textContent).toBe('270 h');
    expect(lineas[4]?.querySelector('.valor-medio')?.textContent).toBe('Calle Mayor 1');
    expect(lineas.map((l) => l.textContent)).toEqual([
      'N.º EXPEDIENTE:EXP/2026/1',
      'CERTIFICADO DE PROFESIONALIDAD:Actividades auxiliares de comercio',
      'DURACIÓN DEL CERTIFICADO:270 hFECHAS DE IMPARTICIÓN:01/03/2026 - 30/06/2026',
      'CENTRO DE FORMACIÓN:Centro Uno',
      'DIRECCIÓN:Calle Mayor 1LOCALIDAD:TarancónPROVINCIA:Cuenca',
    ]);
    expect(pagina.querySelector('.titulo-seccion')?.textContent).toBe(TEXTOS_INFORME.titulo);
    expect(textos(pagina.querySelectorAll('table.nombre-alumno td'))).toEqual(['Nombre y apellidos del alumno/a:', 'LUIS']);
    expect(pagina.querySelector('table.nombre-alumno td')?.className).toBe('label');
    const notasPie = [...pagina.querySelectorAll('.pie-oficial > div')];
    expect(notasPie.map((n) => n.querySelector('sup')?.textContent)).toEqual(['1', '2', '3', '4', '5']);
    expect(notasPie.map((n) => n.textContent?.replace(/^\d\s/, ''))).toEqual([...TEXTOS_INFORME.notas]);
    expect(pagina.querySelector('.tabla-oficial sup')).toBeNull();
  });

  it('gives one placeholder page without students, all dashes and pending', () => {
    const doc = parsear(generarInformeIndividualizado({ ...conUnidades, alumnos: [] }, notas));
    expect(doc.querySelectorAll('div.pagina')).toHaveLength(1);
    expect(doc.querySelector('table.nombre-alumno td:last-child')?.textContent).toBe('Alumno/a pendiente de añadir');
    const filas = [...doc.querySelectorAll(FILAS)].filter((f) => f.children.length > 2);
    for (const fila of filas) {
      const celdas = textos(fila.children).slice(1);
      expect(celdas.at(-1)).toBe('Pendiente');
      expect(celdas.slice(0, -1).filter((c) => c !== '').every((c) => c === '—')).toBe(true);
    }
  });

  it('has one column E1 and no rows without modules, and reads missing lists as empty', () => {
    const sinListas = { ...crearExpediente(), alumnos: undefined, modulos: undefined, logos: undefined } as unknown as Parameters<
      typeof generarInformeIndividualizado
    >[0];
    const doc = parsear(generarInformeIndividualizado(sinListas, {}));
    expect(doc.querySelectorAll('div.pagina')).toHaveLength(1);
    expect(textos(doc.querySelectorAll('thead tr:nth-child(3) th'))).toEqual(['E1']);
    expect(doc.querySelectorAll(FILAS)).toHaveLength(0);
    expect(doc.querySelector('.logos-informe')).toBeNull();
  });

  it.each([
    ['count 0 with exam 7', { evaluacionesModulo: 0 }, entrada({}, '7'), ['—', '7,00', '—', 'APTO (7,00)\nNOTABLE']],
    ['second call wins even when lower', { evaluacionesModulo: 1 }, entrada({ E1: '8' }, '8', '4'), ['8,00', '8,00', '4,00', 'APTO (5,20)']],
    ['7.5 is notable', { evaluacionesModulo: 1 }, entrada({ E1: '7.5' }, '7.5'), ['7,50', '7,50', '—', 'APTO (7,50)\nNOTABLE']],
    ['marks without exam', { evaluacionesModulo: 1 }, entrada({ E1: '7' }), ['7,00', '—', '—', 'Pendiente']],
    ['a fractional count uses its whole part', { evaluacionesModulo: 1.9 }, entrada({ E1: '6', E2: '10' }, '6'), ['6,00', '6,00', '—', 'APTO (6,00)']],
    ['units switch on without units', { tieneUF: true, evaluacionesModulo: 1 }, entrada({ E1: '5' }, '5'), ['5,00', '5,00', '—', 'APTO (5,00)']],
    ['4,3 with 5,3 is exactly 5', { evaluacionesModulo: 1 }, entrada({ E1: '4,3' }, '5,3'), ['4,30', '5,30', '—', 'APTO (5,00)']],
  ])('%s', (_, modulo, marcas, esperado) => {
    const expediente = crearExpediente({ alumnos: ['ANA'], modulos: [crearModulo({ id: 'm', ...modulo })] });
    const doc = parsear(generarInformeIndividualizado(expediente, { 'EXP/2026/1__ANA__m': marcas }));
    const fila = doc.querySelector(FILAS)!;
    expect(fila.children[0]?.className).toBe('mf-cell');
    expect(textos(fila.children).slice(-4)).toEqual(esperado);
  });

  it('gives a unit without process marks the same cells as a module without them', () => {
    const expediente = crearExpediente({
      alumnos: ['ANA'],
      modulos: [
        crearModulo({ id: 'u0', tieneUF: true, unidadesFormativas: [crearUnidad({ id: 'uf', evaluaciones: 0 })] }),
        crearModulo({ id: 'm0', evaluacionesModulo: 0 }),
      ],
    });
    const doc = parsear(
      generarInformeIndividualizado(expediente, { 'EXP/2026/1__ANA__u0__uf': entrada({}, '7'), 'EXP/2026/1__ANA__m0': entrada({}, '7') }),
    );
    const [, unidad, modulo] = [...doc.querySelectorAll(FILAS)].map((f) => textos(f.children).slice(1));
    expect(unidad).toEqual(['', '—', '7,00', '—', 'APTO (7,00)\nNOTABLE']);
    expect(modulo).toEqual(unidad);
  });

  it('writes one page per student, with the break rule sparing the last', () => {
    const alumnos = ['A', 'B', 'C', 'D', 'E'];
    const html = generarInformeIndividualizado(crearExpediente({ alumnos }), {});
    const doc = parsear(html);
    expect(textos(doc.querySelectorAll('table.nombre-alumno td:last-child'))).toEqual(alumnos);
    expect([...doc.body.children].every((c) => c.className === 'pagina')).toBe(true);
    expect(doc.querySelector('style')?.textContent).toMatch(/@media print\s*{\s*\.pagina:last-child\s*{\s*page-break-after:\s*auto/);
  });

  it('repeats the logo band on every page', () => {
    const logos = Array.from({ length: 6 }, (_, i) => ({ id: `l${i}`, nombre: `l${i}`, dataUrl: PNG_1PX }));
    const doc = parsear(generarInformeIndividualizado(crearExpediente({ alumnos: ['A', 'B'], logos }), {}));
    const bandas = [...doc.querySelectorAll('.pagina > .logos-informe')];
    expect(bandas).toHaveLength(2);
    expect(bandas.every((b) => b.classList.contains('logos-4') && b.querySelectorAll('img').length === 6)).toBe(true);
  });
});
