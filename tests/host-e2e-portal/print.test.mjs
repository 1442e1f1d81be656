// "Imprimir / PDF" in the document preview, in the real window: the web view's own print dialog
// opens, and what it prints is the preview's frame alone, on the sheet its document declares (the
// web view's print path does not read `@page`: the host sets the dialog's page set-up). The dialog is
// answered with real key presses (xdotool) and prints to GTK's "Print to File" printer, whose PDF
// is then read back; the printer chosen at the first print is kept for the next ones of the run.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { EXECUTABLE } from '../host-e2e/driver.mjs';
import { CAPTURAS, SIN_XDOTOOL, abrirHerramienta, abrirHost, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const EXPEDIENTE = {
  id: 'EXP/IMPRESION',
  nombreAula: 'Aula de impresión',
  certificado: 'Operaciones auxiliares de servicios administrativos',
  centro: 'CIFP Norte',
  localidad: 'Cuenca',
  alumnos: ['ANA PÉREZ', 'LUIS GIL'],
  modulos: [{ id: 'mf1', codigo: 'MF0969_1', nombre: 'Técnicas administrativas', tieneUF: false, evaluacionesModulo: 2, unidadesFormativas: [] }],
};
const NOTAS = {
  'EXP/IMPRESION__ANA PÉREZ__mf1': { evaluaciones: { E1: '8', E2: '6' }, examenFinal1: '9', examenFinal2: '' },
  // exactly 5 (binary doubles make it 4.999999999999999, NO APTO)
  'EXP/IMPRESION__LUIS GIL__mf1': { evaluaciones: { E1: '4,3', E2: '4.3' }, examenFinal1: '5,3', examenFinal2: '' },
};

/** Sizes of every page of the PDF, in points rounded to whole numbers, and the page count. */
function paginas(pdf) {
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', '999', pdf], { encoding: 'utf8' });
  const tamanos = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map(
    (m) => `${Math.round(Number(m[1]))} × ${Math.round(Number(m[2]))}`,
  );
  return { info, tamanos };
}

/** The text of each page of the PDF, without its empty lines, in reading order. */
function textosPorPagina(pdf, cuantas) {
  return Array.from({ length: cuantas }, (_, i) =>
    execFileSync('pdftotext', ['-f', String(i + 1), '-l', String(i + 1), pdf, '-'], { encoding: 'utf8' })
      .split('\n').map((l) => l.trim()).filter((l) => l !== ''));
}

/**
 * Clicks "Imprimir / PDF", answers the print dialog with `teclas` and waits for the PDF. print()
 * blocks the page until the dialog closes, so the click is started without waiting for it.
 */
async function imprimir(host, salida, teclas) {
  rmSync(salida, { force: true });
  const pulsado = host.evalLater(`
    [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Imprimir / PDF').click();
    return 'vuelto';`);
  await host.until(async () => (await host.window()).windows.includes('Print'), 'the print dialog');
  assert.deepEqual((await host.window()).windows, ['Morquil', 'Print']);
  // Real keys to the focused dialog. Keys sent before the dialog has listed its printers may be
  // lost, so try again, but only once the dialog is seen to stay.
  const dialogoAbierto = async () => (await host.window()).windows.includes('Print');
  for (let intento = 1; await dialogoAbierto(); intento += 1) {
    assert.ok(intento <= 5, 'the print dialog did not take the keys');
    const id = spawnSync('xdotool', ['search', '--name', '^Print$'], { encoding: 'utf8' }).stdout.trim().split('\n')[0];
    if (id && spawnSync('xdotool', ['windowfocus', '--sync', id]).status === 0) spawnSync('xdotool', ['key', ...teclas]);
    const fin = Date.now() + 3_000;
    while (Date.now() < fin && (await dialogoAbierto())) await new Promise((r) => setTimeout(r, 100));
  }
  assert.equal(await pulsado, 'vuelto');
  await host.until(() => existsSync(salida) && statSync(salida).size > 0 && spawnSync('pdfinfo', [salida]).status === 0,
    'the printed PDF');
  assert.ok(readFileSync(salida).subarray(0, 5).equals(Buffer.from('%PDF-')));
  const texto = execFileSync('pdftotext', [salida, '-'], { encoding: 'utf8' });
  // Nothing of the window around the frame: no shell header, no preview buttons.
  assert.doesNotMatch(texto, /Gestor de expedientes, módulos y unidades formativas/);
  assert.doesNotMatch(texto, /Imprimir \/ PDF/);
  const medidas = paginas(salida);
  return { ...medidas, texto, porPagina: textosPorPagina(salida, medidas.tamanos.length) };
}

async function cerrarVistaPrevia(host) {
  await enPagina(host, "pulsar('Cerrar'); return true");
  await esperar(host, "return !document.getElementById('vista-previa-iframe')", 'the preview to close');
}

/** Opens the follow-up of the selected student and its report in the preview, which shows `texto`. */
async function previsualizarSeguimiento(host, texto) {
  await enPagina(host, "pulsar('Ver alumnos'); return true");
  await esperarTexto(host, 'Seguimiento');
  await enPagina(host, "pulsar('Seguimiento'); return true");
  await esperarTexto(host, 'Seguimiento individual del alumno');
  await enPagina(host, "pulsar('Vista previa seguimiento'); return true");
  await esperar(host, `return document.getElementById('vista-previa-iframe')?.contentDocument?.body?.innerText.includes(${JSON.stringify(texto)})`,
    'the follow-up report in the preview');
}

/**
 * Runs `cuerpo` with a host started in a fresh working folder ("Print to File" writes there) whose
 * page holds the given stored keys, and ends the host and removes the folder afterwards.
 */
async function conHostSembrado(claves, esperado, cuerpo) {
  const carpeta = mkdtempSync(join(tmpdir(), 'morquil-impresion-'));
  const antes = process.cwd();
  process.chdir(carpeta);
  let host;
  try {
    host = await abrirHost();
    process.chdir(antes);
    await esperarShell(host);
    // A text is stored as it is (the active course file's id), anything else as JSON.
    const guardado = (valor) => (typeof valor === 'string' ? valor : JSON.stringify(valor));
    const escritos = Object.entries(claves)
      .map(([clave, valor]) => `localStorage.setItem(${JSON.stringify(clave)}, ${JSON.stringify(guardado(valor))});`)
      .join('\n');
    await enPagina(host, `${escritos}
      setTimeout(() => location.reload(), 0);
      return true;`);
    await esperar(host, `return !hayTexto('No hay expedientes activos.') && hayTexto(${JSON.stringify(esperado)})`, 'the seeded course file');
    await cuerpo(host, carpeta);
  } finally {
    process.chdir(antes);
    await terminarHost(host);
    rmSync(carpeta, { recursive: true, force: true });
  }
}

test('each document prints on the sheet it declares, and the dialog keeps its printer for the next print',
  { skip: SIN_XDOTOOL }, async () => {
    // "Print to File" writes each document under the name the page proposes, into the program's
    // working folder (a fresh one), and then into the folder of the last print.
    const claves = { morquil_expedientes: [EXPEDIENTE], morquil_notas: NOTAS, morquil_expediente_activo: EXPEDIENTE.id };
    await conHostSembrado(claves, 'Aula de impresión', async (host, carpeta) => {
      const salida = (nombre) => join(carpeta, `${nombre}.pdf`);
      // The first print picks the one printer (Down) and prints (Return).
      await abrirHerramienta(host, 'Documentación', 'Visualizar informe');
      await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.body?.innerText.includes('ANA PÉREZ')",
        'the report in the preview');
      const informe = await imprimir(host, salida('Informe_EXP_IMPRESION'), ['Down', 'Return']);
      assert.deepEqual(informe.tamanos, ['842 × 595', '842 × 595'], informe.info);
      assert.match(informe.texto, /INFORME DE EVALUACIÓN INDIVIDUALIZADO/);
      assert.match(informe.texto, /APTO \(8,40\)/);
      assert.match(informe.texto, /APTO \(5,00\)/);
      assert.doesNotMatch(informe.texto, /NO APTO/);
      await cerrarVistaPrevia(host);

      // The next ones only print: the printer chosen before is still chosen.
      await abrirHerramienta(host, 'Documentación', 'Visualizar diplomas');
      await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.body?.innerText.includes('LUIS GIL')",
        'the diplomas in the preview');
      const diplomas = await imprimir(host, salida('Diplomas_EXP_IMPRESION'), ['Return']);
      assert.deepEqual(diplomas.tamanos, ['842 × 595', '842 × 595'], diplomas.info);
      assert.match(diplomas.texto, /CERTIFICADO/);
      await cerrarVistaPrevia(host);

      await previsualizarSeguimiento(host, 'ANA PÉREZ');
      const seguimiento = await imprimir(host, salida('Seguimiento_ANA_PEREZ_EXP_IMPRESION'), ['Return']);
      assert.ok(seguimiento.tamanos.length >= 1 && seguimiento.tamanos.every((t) => t === '595 × 842'), seguimiento.info);
      await cerrarVistaPrevia(host);

      await abrirHerramienta(host, 'Utilidades', 'Guía rápida');
      await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.title", 'the guide in the preview');
      const guia = await imprimir(host, salida('Guia_rapida'), ['Return']);
      assert.match(guia.info, /^Title:\s+Guía rápida de Morquil 2\.0$/m);
      assert.ok(guia.tamanos.length > 1 && guia.tamanos.every((t) => t === '595 × 842'), guia.info);
      assert.match(guia.texto, /¿Por qué usar Morquil\?/);
      // No page ends with a section heading; the workflow's heading prints with its first step.
      const encabezado = /^(\d+)\. \S/;
      assert.deepEqual(guia.porPagina.map((lineas) => lineas.at(-1)).filter((l) => encabezado.test(l ?? '')), [], guia.porPagina.map((l) => l.at(-1)).join(' | '));
      const flujo = guia.porPagina.find((lineas) => lineas.includes('3. Flujo recomendado para un curso'));
      assert.ok(flujo?.some((l) => l.startsWith('Crea el expediente.')), 'the workflow heading and its first step on one page');
    });
  });

// A follow-up report whose comment fills the first page to just above its foot: the history's title
// and the head of its table would still fit there, but not with the table's first row.
const COMENTARIO = Array.from({ length: 19 }, (_, i) =>
  `Línea de comentario ${i + 1} con bastante texto para ocupar espacio en la página del informe.`).join(' ');
const valorado = (valoracion) => ({ valoracion, observaciones: 'Observación' });
const ACTITUD = {
  asistencia: valorado('8.5'), puntualidad: valorado('7.25'), conducta: valorado('8.5'), esfuerzo: valorado('8.5'),
  trabajoEquipo: valorado('8.5'), interes: valorado('8.5'), conflictividad: valorado('8.5'), aplicacionConocimientos: valorado('8.5'),
};
const SEGUIMIENTO = {
  actitud: ACTITUD,
  equipo: {},
  individual: {},
  comentarios: COMENTARIO,
  historial: [1, 2, 3].map((dia) => ({ id: `seg_${dia}`, fecha: `${dia}/3/2026`, tipo: 'aula', actitud: ACTITUD, equipo: {}, individual: {}, comentarios: `Entrada ${dia}` })),
};
const EXPEDIENTE_SEGUIMIENTO = {
  id: 'EXP/1', nombreAula: 'Aula de seguimiento', certificado: 'Curso', centro: 'Centro', fechas: '2026',
  alumnos: ['ANA'], modulos: [], seguimientos: { ANA: SEGUIMIENTO },
};

test('the follow-up report keeps its history heading with the table head and first row, and prints its ratings the Spanish way',
  { skip: SIN_XDOTOOL }, async () => {
    const claves = { morquil_expedientes: [EXPEDIENTE_SEGUIMIENTO], morquil_expediente_activo: EXPEDIENTE_SEGUIMIENTO.id };
    await conHostSembrado(claves, 'Aula de seguimiento', async (host, carpeta) => {
      await previsualizarSeguimiento(host, 'Entrada 3');
      const informe = await imprimir(host, join(carpeta, 'Seguimiento_ANA_EXP_1.pdf'), ['Down', 'Return']);
      assert.deepEqual(informe.tamanos, ['595 × 842', '595 × 842'], informe.info);
      const [primera, segunda] = informe.porPagina;
      assert.match(primera.join(' '), /Asistencia 8,5 Observación Puntualidad 7,25 Observación/);
      assert.doesNotMatch(informe.texto, /\d\.\d/);
      // The first page ends with the comment; the history starts the second with its head and first row.
      assert.ok(primera.at(-1).endsWith('página del informe.'), primera.slice(-3).join(' | '));
      assert.deepEqual(segunda.slice(0, 4), ['HISTORIAL DE SEGUIMIENTOS REALIZADOS', 'FECHA', 'TIPO', 'RESUMEN'], segunda.join(' | '));
      assert.deepEqual(segunda.slice(4).join(' '), '1/3/2026 Aula Entrada 1 2/3/2026 Aula Entrada 2 3/3/2026 Aula Entrada 3');
    });
  });

// Finals at and around the pass mark and the grade thresholds: one process mark and an exam of the
// same value make the final exactly that value, and its verdict is that of the mark printed with it.
const FINALES = [
  ['4.994', 'NO APTO (4,99)'],
  ['4.995', 'APTO (5,00)'],
  ['4.997', 'APTO (5,00)'],
  ['5', 'APTO (5,00)'],
  ['6.994', 'APTO (6,99)'],
  ['6.995', 'APTO (7,00) NOTABLE'],
  ['8.995', 'APTO (9,00) SOBRESALIENTE'],
  ['9', 'APTO (9,00) SOBRESALIENTE'],
];
const EXPEDIENTE_UMBRALES = {
  id: 'EXP/UMBRALES', nombreAula: 'Aula de umbrales', certificado: 'Curso', alumnos: FINALES.map((_, i) => `ALUMNO ${i + 1}`),
  modulos: [{ id: 'mf1', codigo: 'MF1', nombre: 'Módulo', tieneUF: false, evaluacionesModulo: 1, unidadesFormativas: [] }],
};
const NOTAS_UMBRALES = Object.fromEntries(FINALES.map(([final], i) =>
  [`EXP/UMBRALES__ALUMNO ${i + 1}__mf1`, { evaluaciones: { E1: final }, examenFinal1: final, examenFinal2: '' }]));

test('the printed marks report labels each final by the mark it prints', { skip: SIN_XDOTOOL }, async () => {
  const claves = { morquil_expedientes: [EXPEDIENTE_UMBRALES], morquil_notas: NOTAS_UMBRALES, morquil_expediente_activo: EXPEDIENTE_UMBRALES.id };
  await conHostSembrado(claves, 'Aula de umbrales', async (host, carpeta) => {
    await abrirHerramienta(host, 'Documentación', 'Visualizar informe');
    await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.body?.innerText.includes('ALUMNO 8')",
      'the report in the preview');
    const informe = await imprimir(host, join(carpeta, 'Informe_EXP_UMBRALES.pdf'), ['Down', 'Return']);
    const etiquetas = informe.porPagina.map((lineas) => {
      const i = lineas.findIndex((l) => /APTO \(/.test(l));
      return [lineas[i], lineas[i + 1]].filter((l) => /APTO|NOTABLE|SOBRESALIENTE/.test(l ?? '')).join(' ');
    });
    assert.deepEqual(etiquetas, FINALES.map(([, etiqueta]) => etiqueta), informe.porPagina.map((l) => l.join(' ')).join('\n'));
  });
});

// Marks tables that run past one sheet: twelve modules of two units each. Each student's name takes
// one line more than the one before, so the sheet's foot falls at another place of the table for each.
const MODULOS_LARGOS = Array.from({ length: 12 }, (_, i) => ({
  id: `mf${i + 1}`, codigo: `MF${i + 1}`, nombre: `Módulo ${i + 1}`, tieneUF: true, evaluacionesModulo: 0,
  unidadesFormativas: [1, 2].map((u) => ({ id: `uf${u}`, codigo: `UF${i + 1}.${u}`, nombre: `Unidad ${u} del módulo ${i + 1}`, evaluaciones: 3 })),
}));
const EXPEDIENTE_LARGO = {
  id: 'EXP/LARGO', nombreAula: 'Aula de módulos', certificado: 'Curso largo', modulos: MODULOS_LARGOS,
  alumnos: Array.from({ length: 6 }, (_, k) => `ALUMNA ${k + 1}${' APELLIDO'.repeat(14 * k)}`),
};
const NOTAS_LARGAS = Object.fromEntries(EXPEDIENTE_LARGO.alumnos.flatMap((alumno) => MODULOS_LARGOS.flatMap((m) => m.unidadesFormativas.map((u) =>
  [`EXP/LARGO__${alumno}__${m.id}__${u.id}`, { evaluaciones: { E1: '6', E2: '7', E3: '8' }, examenFinal1: '7', examenFinal2: '' }]))));

/** The lowest line of text of each page of the PDF, its words in reading order. */
function ultimasLineas(pdf, cuantas) {
  return Array.from({ length: cuantas }, (_, i) => {
    const xml = execFileSync('pdftotext', ['-bbox', '-f', String(i + 1), '-l', String(i + 1), pdf, '-'], { encoding: 'utf8' });
    const palabras = [...xml.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<\/word>/g)]
      .map(([, x, arriba, abajo, texto]) => ({ x: Number(x), arriba: Number(arriba), abajo: Number(abajo), texto }));
    const fondo = Math.max(...palabras.map((p) => p.abajo));
    return palabras.filter((p) => p.abajo > fondo - 3).sort((a, b) => a.x - b.x).map((p) => p.texto).join(' ');
  });
}

/**
 * The thickness in pixels at 200 dpi of each dark line across most of the page's width: one border
 * is 2 or 3 pixels, two borders that should lie on each other but do not are more.
 */
function grosoresDeLineas(pdf, pagina) {
  const base = join(tmpdir(), `morquil-lineas-${process.pid}`);
  execFileSync('pdftoppm', ['-r', '200', '-gray', '-singlefile', '-f', String(pagina), '-l', String(pagina), pdf, base]);
  const pgm = readFileSync(`${base}.pgm`);
  rmSync(`${base}.pgm`);
  const [, ancho, alto] = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(pgm.subarray(0, 40).toString('latin1')).map(Number);
  const pixeles = pgm.subarray(pgm.length - ancho * alto);
  const grosores = [];
  let grosor = 0;
  for (let y = 0; y < alto; y += 1) {
    let oscuros = 0;
    for (let x = 0; x < ancho; x += 1) if (pixeles[y * ancho + x] < 160) oscuros += 1;
    if (oscuros > 0.6 * ancho) grosor += 1;
    else if (grosor > 0) grosores.push(grosor), (grosor = 0);
  }
  return grosores;
}

/**
 * In the preview's frame: the left edges of the cells of each unit row of the first student's marks
 * tables, and those of the same rows laid out in one table of automatic widths, to compare.
 */
const COLUMNAS_DEL_INFORME = `
  const doc = document.getElementById('vista-previa-iframe').contentDocument;
  const bordes = (fila) => [...fila.children].map((c) => Math.round(c.getBoundingClientRect().left));
  const tablas = [...doc.querySelector('.pagina').querySelectorAll('table.tabla-oficial')];
  const una = tablas[0].cloneNode(true);
  una.querySelector('colgroup').remove();
  una.style.tableLayout = 'auto';
  for (const t of tablas.slice(1)) una.tBodies[0].append(...[...t.querySelectorAll('tbody tr')].map((f) => f.cloneNode(true)));
  doc.querySelector('.pagina').append(una);
  const enUna = bordes(una.querySelector('td.uf-cell').parentElement);
  una.remove();
  return JSON.stringify({ tablas: tablas.map((t) => [...t.querySelectorAll('td.uf-cell')].map((c) => bordes(c.parentElement))).flat(), enUna });`;

/** The words of a page of the PDF with their boxes, in points. */
function palabras(pdf, pagina) {
  const xml = execFileSync('pdftotext', ['-bbox', '-f', String(pagina), '-l', String(pagina), pdf, '-'], { encoding: 'utf8' });
  return [...xml.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)].map(
    ([, x, arriba, derecha, abajo, texto]) => ({ x: Number(x), arriba: Number(arriba), derecha: Number(derecha), abajo: Number(abajo), texto }),
  );
}

const UNIDAD = /^UF\d+\.\d · Unidad \d del módulo \d+$/;

test('a marks table longer than a sheet cuts no row and ends no page with a module heading, in tables whose columns read as one', { skip: SIN_XDOTOOL }, async () => {
  const claves = { morquil_expedientes: [EXPEDIENTE_LARGO], morquil_notas: NOTAS_LARGAS, morquil_expediente_activo: EXPEDIENTE_LARGO.id };
  await conHostSembrado(claves, 'Aula de módulos', async (host, carpeta) => {
    await abrirHerramienta(host, 'Documentación', 'Visualizar informe');
    await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.body?.innerText.includes('ALUMNA 6')",
      'the report in the preview');
    // Every unit row of the student's tables has the same columns, within 1 % of the table's width
    // those one table of automatic widths gives them (the widths are measured without kerning).
    const { tablas, enUna } = JSON.parse(await enPagina(host, COLUMNAS_DEL_INFORME));
    assert.equal(enUna.length, 1 + 3 + 4);
    assert.equal(tablas.length, 24);
    assert.equal(new Set(tablas.map(String)).size, 1);
    const margen = (enUna.at(-1) - enUna[0]) / 100;
    tablas[0].forEach((x, i) => assert.ok(Math.abs(x - enUna[i]) <= margen, `${tablas[0]} against ${enUna}`));

    const salida = join(carpeta, 'Informe_EXP_LARGO.pdf');
    const informe = await imprimir(host, salida, ['Down', 'Return']);
    assert.ok(informe.tamanos.length >= 2 && informe.tamanos.every((t) => t === '842 × 595'), informe.info);
    const finales = ultimasLineas(salida, informe.tamanos.length);
    assert.deepEqual(finales.filter((l) => /^MF\d+ · Módulo \d+$/.test(l)), [], finales.join(' | '));
    // A module heading prints on the page of its first unit, and the head on that of the first row.
    for (const lineas of informe.porPagina) {
      for (const [i, modulo] of MODULOS_LARGOS.entries()) {
        const primera = modulo.unidadesFormativas[0];
        if (lineas.includes(`MF${i + 1} · Módulo ${i + 1}`)) assert.ok(lineas.includes(`${primera.codigo} · ${primera.nombre}`), lineas.join(' | '));
      }
      if (lineas.includes('MÓDULO FORMATIVO')) assert.ok(lineas.includes('UF1.1 · Unidad 1 del módulo 1'), lineas.join(' | '));
    }
    // No row is cut across two sheets: each page holds as many unit names as results, and each
    // "APTO (7,00)" its "NOTABLE" below it.
    for (const [i, lineas] of informe.porPagina.entries()) {
      const cuantas = (patron) => lineas.filter((l) => patron.test(l)).length;
      const resumen = `page ${i + 1}: ${lineas.join(' | ')}`;
      assert.equal(cuantas(/^APTO \(7,00\)$/), cuantas(UNIDAD), resumen);
      assert.equal(cuantas(/^NOTABLE$/), cuantas(UNIDAD), resumen);
      const bajo = palabras(salida, i + 1);
      const aptos = bajo.filter((p) => p.texto === '(7,00)');
      const notables = bajo.filter((p) => p.texto === 'NOTABLE');
      assert.equal(aptos.length, notables.length, resumen);
      aptos.forEach((a, k) => assert.ok(notables[k].arriba > a.arriba && notables[k].arriba - a.abajo < 4, resumen));
    }
    assert.equal(informe.porPagina.flat().filter((l) => UNIDAD.test(l)).length, 24 * EXPEDIENTE_LARGO.alumnos.length);
    // A student's footnotes print together, on the page of the student's last row.
    for (const lineas of informe.porPagina) {
      const nota = (inicio) => lineas.some((l) => l.includes(inicio));
      assert.equal(nota('Se anotará en las casillas'), nota('Se introducirá la calificación final'), lineas.join(' | '));
      if (nota('Se anotará en las casillas')) assert.ok(lineas.includes('UF12.2 · Unidad 2 del módulo 12'), lineas.join(' | '));
    }
    // The tables join as one: no border between two of them is drawn twice over.
    for (let pagina = 1; pagina <= informe.tamanos.length; pagina += 1) {
      const grosores = grosoresDeLineas(salida, pagina);
      assert.ok(grosores.length > 10 && grosores.every((g) => g <= 3), `page ${pagina}: ${grosores.join(' ')}`);
    }
    mkdirSync(CAPTURAS, { recursive: true });
    execFileSync('pdftoppm', ['-r', '60', '-png', salida, join(CAPTURAS, 'informe-largo')]);
  });
});

// A module whose name is longer than its column can be: it wraps there, and the mark columns keep
// their words whole.
const NOMBRE_LARGO = Array.from({ length: 12 }, (_, i) => `Gestión administrativa y comercial del pequeño comercio parte ${i + 1}`).join(' ');
const EXPEDIENTE_NOMBRE_LARGO = {
  id: 'EXP/NOMBRE', nombreAula: 'Aula de nombres', certificado: 'Curso', alumnos: ['ANA'],
  modulos: [{ id: 'mf1', codigo: 'MF1', nombre: NOMBRE_LARGO, tieneUF: true, evaluacionesModulo: 0,
    unidadesFormativas: [{ id: 'uf1', codigo: 'UF1', nombre: `Unidad: ${NOMBRE_LARGO}`, evaluaciones: 3 }] }],
};

test('a long module name wraps in its column, and the mark columns keep their words whole', { skip: SIN_XDOTOOL }, async () => {
  const claves = {
    morquil_expedientes: [EXPEDIENTE_NOMBRE_LARGO], morquil_expediente_activo: EXPEDIENTE_NOMBRE_LARGO.id,
    morquil_notas: { 'EXP/NOMBRE__ANA__mf1__uf1': { evaluaciones: { E1: '6', E2: '7', E3: '8' }, examenFinal1: '7', examenFinal2: '' } },
  };
  await conHostSembrado(claves, 'Aula de nombres', async (host, carpeta) => {
    await abrirHerramienta(host, 'Documentación', 'Visualizar informe');
    await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.body?.innerText.includes('ANA')", 'the report in the preview');
    const salida = join(carpeta, 'Informe_EXP_NOMBRE.pdf');
    const informe = await imprimir(host, salida, ['Down', 'Return']);
    assert.deepEqual(informe.tamanos, ['842 × 595'], informe.info);
    const bajo = palabras(salida, 1);
    const texto = bajo.map((p) => p.texto);
    for (const palabra of ['Puntuación', 'Media', 'Convocatoria', 'CALIFICACIÓN', 'APRENDIZAJE', 'instrumentos', '(7,00)']) {
      assert.ok(texto.includes(palabra), `${palabra} whole in: ${texto.join(' ')}`);
    }
    // The name's words in order, over several lines left of the first mark column's.
    const primeraMarca = bajo.find((p) => p.texto === 'E1');
    const pie = bajo.find((p) => p.texto === 'anotará');
    const nombre = bajo.filter((p) => p.derecha < primeraMarca.x && p.arriba > primeraMarca.abajo && p.abajo < pie.arriba);
    assert.equal(nombre.map((p) => p.texto).join(' '), `MF1 · ${NOMBRE_LARGO} UF1 · Unidad: ${NOMBRE_LARGO}`);
    assert.ok(new Set(nombre.map((p) => Math.round(p.arriba))).size >= 4, nombre.map((p) => p.texto).join(' '));
    mkdirSync(CAPTURAS, { recursive: true });
    execFileSync('pdftoppm', ['-r', '80', '-png', salida, join(CAPTURAS, 'informe-nombre-largo')]);
  });
});
