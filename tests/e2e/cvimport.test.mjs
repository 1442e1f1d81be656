// The CV import in the built page, in the real Chromium: a generated PDF and a DOCX are read,
// reviewed and merged into the stored profile; pdf.js parses in the page's own module worker and
// no request leaves the page's origin. With that worker's file missing, the import fails with
// the reader's message instead of parsing on the page's thread.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { crearDocx, crearPdf } from './fixturasCV.mjs';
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

async function importar(page, nombre, buffer) {
  await page.getByLabel('Seleccionar DOCX o PDF').setInputFiles({ name: nombre, mimeType: 'application/octet-stream', buffer });
  await page.getByText('Extracción completada').waitFor();
  await page.getByRole('button', { name: /^Continuar con \d+ seleccionados$/ }).click();
  await page.getByRole('button', { name: 'Importar seleccionados' }).click();
  await page.getByRole('heading', { name: 'Importación completada' }).waitFor();
  return JSON.parse((await leerGuardado(page, 'morquil_perfil_docente')) ?? 'null');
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
      assert.ok(trabajadores.some((u) => /\/assets\/lectorPdf\.worker-[\w-]+\.js$/.test(u)), trabajadores.join(', '));
      assert.equal(await s.page.evaluate(() => 'pdfjsWorker' in globalThis), false, 'no PDF worker code on the page thread');

      await s.page.getByRole('button', { name: 'Volver al Perfil Docente' }).click();
      await s.page.getByRole('button', { name: 'Importar CV' }).click();
      const lineas = ['Lucía Ortega Ruiz', 'Formación académica', 'Grado en Informática', 'Universidad de Sevilla', 'Idiomas', 'Francés B1'];
      await s.page.getByLabel('Seleccionar DOCX o PDF').setInputFiles({ name: 'cv.docx', mimeType: 'application/octet-stream', buffer: await crearDocx(lineas) });
      await s.page.getByText('Extracción completada').waitFor();
      // personal data are never a duplicate: their block counts as selected, its fields start on "Conservar actual"
      await s.page.getByRole('button', { name: 'Continuar con 3 seleccionados' }).click();
      await s.page.getByRole('button', { name: 'Importar seleccionados' }).click();
      await s.page.getByRole('heading', { name: 'Importación completada' }).waitFor();
      const trasDocx = JSON.parse(await leerGuardado(s.page, 'morquil_perfil_docente'));
      assert.deepEqual(trasDocx.educacion.map((r) => [r.titulacion, r.centro]), [['Grado en Informática', 'Universidad de Sevilla']]);
      assert.deepEqual(trasDocx.idiomas.map((r) => r.idioma), ['Inglés', 'Francés']);
      assert.equal(trasDocx.informacionPersonal.correo, 'lucia.ortega@correo.example');
      assert.ok(trabajadores.some((u) => /\/assets\/lectorDocx\.worker-[\w-]+\.js$/.test(u)), trabajadores.join(', '));
      assert.deepEqual(fuera, []);
      assert.deepEqual(errores, []);
    } finally {
      await s.cerrar();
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
    const trabajador = (await readdir(join(raiz, 'assets'))).find((f) => f.startsWith('lectorPdf.worker-'));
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
});
