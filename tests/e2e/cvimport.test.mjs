// The CV import in the built page, in the real Chromium: a generated PDF and a DOCX are read,
// reviewed and merged into the stored profile; pdf.js parses in the page's own module worker and
// no request leaves the page's origin. With that worker's file missing, the import fails with
// the reader's message instead of parsing on the page's thread. Crafted lines at the text bound
// are analysed in the analysis worker while the page keeps drawing, and a PDF of one CV page and
// hundreds of scanned ones is read page by page.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { LINEAS_DOCENCIA_REPETITIVA, bytesSinComprimir, crearDocx, crearDocxHinchado, crearPdf, crearPdfConEscaneos } from './fixturasCV.mjs';
import { vigilarFotogramas } from './fotogramas.mjs';
import { abrirNavegador, construirPagina, DIST, leerGuardado, servirDist } from './harness.mjs';

let servidor;

before(async () => {
  await construirPagina();
  servidor = await servirDist();
});

after(async () => {
  await servidor?.close();
});

async function abrirImportacion(page, url) {
  await page.goto(`${url}/app.html`);
  const grupo = page.getByRole('button', { name: /Centros y docencia/i });
  if ((await grupo.getAttribute('aria-expanded')) !== 'true') await grupo.click();
  await page.getByRole('button', { name: /^Perfil Docente/ }).click();
  await page.getByRole('button', { name: 'Importar CV' }).click();
  await page.getByRole('heading', { name: 'Importar CV existente' }).waitFor();
}

/** `archivo` is the file's bytes, or the path of a file too large to hand over as bytes. */
async function importar(page, nombre, archivo) {
  await page
    .getByLabel('Seleccionar DOCX o PDF')
    .setInputFiles(typeof archivo === 'string' ? archivo : { name: nombre, mimeType: 'application/octet-stream', buffer: archivo });
  await page.getByText('Extracción completada').waitFor();
  await page.getByRole('button', { name: /^Continuar con \d+ seleccionados$/ }).click();
  await page.getByRole('button', { name: 'Importar seleccionados' }).click();
  await page.getByRole('heading', { name: 'Importación completada' }).waitFor();
  return JSON.parse((await leerGuardado(page, 'morquil_perfil_docente')) ?? 'null');
}

/** The result's tiles, label → number. */
function recuentos(page) {
  return page.evaluate(() =>
    Object.fromEntries(
      [...document.querySelectorAll('.grid > div')].map((t) => [t.children[1]?.textContent, Number(t.children[0]?.textContent)]),
    ),
  );
}

/** Notes every percentage the bar shows; gives a function that reads those seen since the last read, as numbers. */
async function vigilarProgreso(page) {
  await page.evaluate(() => {
    const vistos = new Set();
    globalThis.__progreso = vistos;
    new MutationObserver(() => {
      for (const p of document.querySelectorAll('p')) if (/^\d+%$/.test(p.textContent ?? '')) vistos.add(p.textContent);
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
  return () =>
    page.evaluate(() => {
      const vistos = [...globalThis.__progreso].map((p) => parseInt(p, 10));
      globalThis.__progreso.clear();
      return vistos;
    });
}

function vigilarPeticiones(context, origen) {
  const fuera = [];
  context.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith(`${origen}/`) && !/^(data|blob):/.test(url)) fuera.push(url);
  });
  return fuera;
}

describe('CV import in Chromium', () => {
  test('a PDF and then a DOCX reach the stored profile; the PDF parser runs in its worker', async () => {
    const s = await abrirNavegador({ puente: true });
    const errores = [];
    s.page.on('pageerror', (e) => errores.push(String(e)));
    const trabajadores = [];
    s.page.on('worker', (w) => trabajadores.push(w.url()));
    const fuera = vigilarPeticiones(s.context, servidor.url);
    try {
      await abrirImportacion(s.page, servidor.url);
      const trasPdf = await importar(s.page, 'cv.pdf', crearPdf());
      assert.equal(trasPdf.informacionPersonal.nombre, 'Lucía');
      assert.equal(trasPdf.informacionPersonal.correo, 'lucia.ortega@correo.example');
      assert.deepEqual(
        trasPdf.experienciaDocente.map((r) => [r.entidad, r.puesto, r.fechaInicio, r.actualmente]),
        [['Academia Norte', 'Formadora', '2018-01', true]],
      );
      assert.deepEqual(trasPdf.idiomas.map((r) => [r.idioma, r.comprensionLectora]), [['Inglés', 'B2']]);
      assert.deepEqual(trasPdf.habilidades.map((r) => r.nombre), ['Trabajo en equipo', 'Moodle']);
      assert.ok(trabajadores.some((u) => /\/assets\/leerPdf\.worker-[\w-]+\.js$/.test(u)), trabajadores.join(', '));
      assert.equal(await s.page.evaluate(() => 'pdfjsWorker' in globalThis), false, 'no PDF worker code on the page thread');

      await s.page.getByRole('button', { name: 'Volver al Perfil Docente' }).click();
      await s.page.getByRole('button', { name: 'Importar CV' }).click();
      const lineas = ['Lucía Ortega Ruiz', 'Formación académica', 'Grado en Informática', 'Universidad de Sevilla', 'Idiomas', 'Francés B1'];
      await s.page.getByLabel('Seleccionar DOCX o PDF').setInputFiles({ name: 'cv.docx', mimeType: 'application/octet-stream', buffer: await crearDocx(lineas) });
      await s.page.getByText('Extracción completada').waitFor();
      // the personal data keep every current value: their block stores nothing, so it is not
      // selected and the result counts it omitted
      await s.page.getByRole('button', { name: 'Continuar con 2 seleccionados' }).click();
      await s.page.getByRole('button', { name: 'Importar seleccionados' }).click();
      await s.page.getByRole('heading', { name: 'Importación completada' }).waitFor();
      assert.deepEqual(await recuentos(s.page), { Añadidos: 2, Actualizados: 0, Omitidos: 1, 'Pendientes de revisión': 0 });
      const trasDocx = JSON.parse(await leerGuardado(s.page, 'morquil_perfil_docente'));
      assert.deepEqual(trasDocx.educacion.map((r) => [r.titulacion, r.centro]), [['Grado en Informática', 'Universidad de Sevilla']]);
      assert.deepEqual(trasDocx.idiomas.map((r) => r.idioma), ['Inglés', 'Francés']);
      assert.equal(trasDocx.informacionPersonal.correo, 'lucia.ortega@correo.example');
      assert.ok(trabajadores.some((u) => /\/assets\/leerDocx\.worker-[\w-]+\.js$/.test(u)), trabajadores.join(', '));
      assert.deepEqual(fuera, []);
      assert.deepEqual(errores, []);
    } finally {
      await s.cerrar();
    }
  });

  test('entries at other centres or in other years all reach the review', async () => {
    const s = await abrirNavegador({ puente: true });
    try {
      await abrirImportacion(s.page, servidor.url);
      const buffer = await crearDocx(LINEAS_DOCENCIA_REPETITIVA);
      await s.page.getByLabel('Seleccionar DOCX o PDF').setInputFiles({ name: 'cv.docx', mimeType: 'application/octet-stream', buffer });
      await s.page.getByText('Extracción completada').waitFor({ timeout: 60_000 });
      await s.page.getByRole('button', { name: 'Continuar con 902 seleccionados' }).waitFor();
    } finally {
      await s.cerrar();
    }
  });

  test('a DOCX of 46 MB of markup is refused at once; a large one moves the progress while it is read', async (t) => {
    const raiz = await mkdtemp(join(tmpdir(), 'morquil-docx-grandes-'));
    const hinchado = join(raiz, 'cv-hinchado.docx');
    const grande = join(raiz, 'cv-con-fotos.docx');
    await writeFile(hinchado, await crearDocxHinchado(46));
    await writeFile(grande, await crearDocx(undefined, { partes: { 'word/media/fotos.bin': bytesSinComprimir(40_000_000) } }));
    const s = await abrirNavegador({ puente: true });
    try {
      await abrirImportacion(s.page, servidor.url);
      const progresoVisto = await vigilarProgreso(s.page);
      const t0 = performance.now();
      await s.page.getByLabel('Seleccionar DOCX o PDF').setInputFiles(hinchado);
      await s.page.getByRole('alert').filter({ hasText: 'El documento contiene más de 200.000 caracteres de texto. Selecciona un CV más breve.' }).waitFor();
      t.diagnostic(`46 MB of markup in a DOCX refused ${(performance.now() - t0).toFixed(0)} ms after it was picked`);
      assert.deepEqual((await progresoVisto()).filter((p) => p > 20), []);

      const t1 = performance.now();
      await s.page.getByLabel('Seleccionar DOCX o PDF').setInputFiles(grande);
      await s.page.getByText('Extracción completada').waitFor({ timeout: 60_000 });
      t.diagnostic(`a 40 MB DOCX read to the review in ${(performance.now() - t1).toFixed(0)} ms`);
      const entre = (await progresoVisto()).filter((p) => p > 20 && p <= 70);
      assert.ok(entre.length > 10, `progress seen: ${entre.join(' ')}`);
    } finally {
      await s.cerrar();
      await rm(raiz, { recursive: true, force: true });
    }
  });

  test('files the import refuses leave it at the file choice with their message', async () => {
    const casos = [
      ['cv.pdf', crearPdf([['Página 1']]), 'Este documento parece estar escaneado. La lectura mediante OCR todavía no está disponible.'],
      ['cv.pdf', crearPdf(undefined, { clave: 'secreta' }), 'No password given'],
      ['cv.pdf', Buffer.from('esto no es un PDF'), /Invalid PDF/],
      ['cv.docx', Buffer.from('ni un DOCX'), /zip|Zip/],
      ['cv.doc', Buffer.from('x'), 'Formato no compatible. Selecciona un archivo DOCX o un PDF con texto seleccionable.'],
    ];
    const s = await abrirNavegador({ puente: true });
    try {
      await abrirImportacion(s.page, servidor.url);
      for (const [nombre, buffer, mensaje] of casos) {
        await s.page.getByLabel('Seleccionar DOCX o PDF').setInputFiles({ name: nombre, mimeType: 'application/octet-stream', buffer });
        const alerta = s.page.getByRole('alert');
        await alerta.filter({ hasText: mensaje }).waitFor();
        await s.page.getByText('Selecciona tu currículum').waitFor();
      }
    } finally {
      await s.cerrar();
    }
  });

  test('without its worker file the PDF import fails and stores nothing', async () => {
    const raiz = await mkdtemp(join(tmpdir(), 'morquil-sin-trabajador-'));
    await cp(DIST, raiz, { recursive: true });
    const trabajador = (await readdir(join(raiz, 'assets'))).find((f) => f.startsWith('leerPdf.worker-'));
    assert.ok(trabajador);
    await rm(join(raiz, 'assets', trabajador));
    const parcial = await servirDist({ raiz });
    const s = await abrirNavegador({ puente: true });
    try {
      await abrirImportacion(s.page, parcial.url);
      await s.page.getByLabel('Seleccionar DOCX o PDF').setInputFiles({ name: 'cv.pdf', mimeType: 'application/pdf', buffer: crearPdf() });
      await s.page.getByRole('alert').filter({ hasText: 'No se pudo iniciar el lector del documento.' }).waitFor();
      await s.page.getByText('Selecciona tu currículum').waitFor();
      assert.equal(await s.page.evaluate(() => 'pdfjsWorker' in globalThis), false);
      const guardado = JSON.parse((await leerGuardado(s.page, 'morquil_perfil_docente')) ?? 'null');
      assert.equal(guardado?.experienciaDocente?.length ?? 0, 0);
    } finally {
      await s.cerrar();
      await parcial.close();
      await rm(raiz, { recursive: true, force: true });
    }
  });

  test('one long line at the text bound reaches the review or a message while the page keeps drawing', async (t) => {
    const largo = 199_000;
    const casos = [
      ['dashes in an experience', ['Experiencia laboral', 'Técnico | Empresa Sur', '2018 - 2020', `Tareas${'-'.repeat(largo - 70)}x`], 'Extracción completada'],
      ['a language line of separators', ['Idiomas', `Inglés${', '.repeat((largo - 20) / 2)}x`], 'Extracción completada'],
      ['colons in a heading candidate', [`${':'.repeat(largo)}x`], 'No se han detectado datos importables. Revisa la estructura del documento.'],
    ];
    const s = await abrirNavegador({ puente: true });
    const trabajadores = [];
    s.page.on('worker', (w) => trabajadores.push(w.url()));
    try {
      await abrirImportacion(s.page, servidor.url);
      for (const [nombre, lineas, llegada] of casos) {
        const buffer = await crearDocx(lineas);
        const parar = await vigilarFotogramas(s.page);
        await s.page.getByLabel('Seleccionar DOCX o PDF').setInputFiles({ name: 'cv.docx', mimeType: 'application/octet-stream', buffer });
        await s.page.getByText(llegada).waitFor({ timeout: 60_000 });
        const hueco = await parar();
        t.diagnostic(`${nombre}: longest gap between frames ${hueco.toFixed(0)} ms`);
        // a frozen page shows seconds here; a frame or two is what the hand-over costs
        assert.ok(hueco < 1500, `${nombre}: ${hueco} ms without a frame`);
        await s.page.getByRole('button', { name: 'Volver', exact: true }).click();
        await s.page.getByRole('button', { name: 'Importar CV' }).click();
      }
      assert.ok(trabajadores.some((u) => /\/assets\/analizarEnSegundoPlano\.worker-[\w-]+\.js$/.test(u)), trabajadores.join(', '));
    } finally {
      await s.cerrar();
    }
  });

  test('a PDF of one CV page and 299 scanned pages is read page by page and only its text is imported', async (t) => {
    const raiz = await mkdtemp(join(tmpdir(), 'morquil-escaneos-'));
    const ruta = join(raiz, 'cv-con-certificados.pdf');
    await writeFile(ruta, crearPdfConEscaneos(299, 100_000));
    const s = await abrirNavegador({ puente: true });
    const trabajadores = [];
    s.page.on('worker', (w) => trabajadores.push(w.url()));
    try {
      await abrirImportacion(s.page, servidor.url);
      const progresoVisto = await vigilarProgreso(s.page);
      const parar = await vigilarFotogramas(s.page);
      const perfil = await importar(s.page, 'cv-con-certificados.pdf', ruta);
      t.diagnostic(`longest gap between frames ${(await parar()).toFixed(0)} ms`);
      // the bytes are read off the page's thread: copied in there, they hold it for most of a second
      assert.ok(trabajadores.some((u) => /\/assets\/leerArchivo\.worker-[\w-]+\.js$/.test(u)), trabajadores.join(', '));
      const progreso = await progresoVisto();
      assert.ok(progreso.length > 30, `progress seen: ${progreso.join(' ')}`);
      assert.equal(perfil.informacionPersonal.correo, 'lucia.ortega@correo.example');
      assert.deepEqual(perfil.experienciaDocente.map((r) => r.entidad), ['Academia Norte']);
      assert.deepEqual(perfil.habilidades.map((r) => r.nombre), ['Trabajo en equipo', 'Moodle']);
    } finally {
      await s.cerrar();
      await rm(raiz, { recursive: true, force: true });
    }
  });
});
