// CV versions in the built page, in the real Chromium: the whole wizard on a stored profile with a
// photo, the downloaded PDF read back (its name, sections, page numbers, the photo, a letter outside
// Helvetica's set), the PDF library and the font fetched only on the first export, and the saved version renamed,
// exported again and deleted through the page's dialogs.
//
// MORQUIL_DIST=<folder> serves an already built page from that folder instead of dist/.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { abrirNavegador, esperarPrimeraEscritura, leerGuardado, sembrarGuardado, servirPaginaConstruida } from './harness.mjs';
import { FOTO_4_3, FOTO_EN_PAGINA, fotoSinDeformar, leerPdf, perfilCV } from './lecturaPdf.mjs';

let servidor;
let carpeta;

before(async () => {
  servidor = await servirPaginaConstruida();
  carpeta = await mkdtemp(join(tmpdir(), 'morquil-cv-'));
});

after(async () => {
  await servidor?.close();
  if (carpeta) await rm(carpeta, { recursive: true, force: true });
});

async function abrirPerfil(page) {
  const grupo = page.getByRole('button', { name: /Centros y docencia/i });
  if ((await grupo.getAttribute('aria-expanded')) !== 'true') await grupo.click();
  await page.getByRole('button', { name: /^Perfil Docente/ }).click();
  await page.getByRole('heading', { name: 'Perfil Docente' }).waitFor();
}

async function descargar(page, pulsar) {
  const [descarga] = await Promise.all([page.waitForEvent('download'), pulsar()]);
  const ruta = join(carpeta, `${Date.now()}-${descarga.suggestedFilename()}`);
  await descarga.saveAs(ruta);
  return { nombre: descarga.suggestedFilename(), ruta };
}

const versiones = async (page) => JSON.parse(await leerGuardado(page, 'morquil_perfil_docente')).curriculums;

describe('CV versions in Chromium', () => {
  test('the wizard exports a CV that reads back; the version is renamed, exported and deleted', async () => {
    const sesion = await abrirNavegador({ puente: true });
    const errores = [];
    const pedidasPdf = [];
    const { page } = sesion;
    page.on('pageerror', (e) => errores.push(String(e)));
    page.on('request', (r) => {
      if (/assets\/jspdf|fuentes-cv/i.test(r.url())) pedidasPdf.push(r.url());
    });
    try {
      await page.goto(`${servidor.url}/app.html`);
      const foto = await page.evaluate(`(async () => { ${FOTO_EN_PAGINA} })()`);
      await esperarPrimeraEscritura(page);
      await sembrarGuardado(page, { morquil_perfil_docente: JSON.stringify(perfilCV(foto)) });
      await page.reload();
      await abrirPerfil(page);
      await page.getByRole('button', { name: 'Generar CV' }).click();
      await page.getByRole('heading', { name: 'Generar CV Docente' }).waitFor();

      await page.getByLabel('Nombre de esta versión del CV').fill('CV Madrid');
      await page.getByLabel('Puesto u objetivo al que se dirige').fill('Tutora de teleformación');
      assert.ok(await page.getByLabel('Incluir fotografía').isChecked());
      await page.getByRole('button', { name: 'Siguiente' }).click();
      await page.getByLabel('Idiomas').uncheck();
      await page.getByRole('button', { name: 'Siguiente' }).click();
      await page.getByRole('group', { name: /^Gestión administrativa/ }).getByRole('checkbox').uncheck();
      await page.getByRole('button', { name: /Experiencia docente/ }).getByText('10 seleccionados').waitFor();
      await page.getByRole('button', { name: 'Siguiente' }).click();
      await page.getByRole('radio', { name: /Docente moderno/ }).check();
      await page.getByRole('button', { name: 'Siguiente' }).click();
      await page.getByText(/^Página 1 de \d+$/).waitFor();
      // the preview crops the photo to the PDF's box, 26 by 32 mm
      const caja = await page.locator('header img').first().boundingBox();
      assert.ok(Math.abs(caja.width / caja.height - 26 / 32) < 0.01, JSON.stringify(caja));
      assert.deepEqual(pedidasPdf, [], 'the PDF library is not fetched before the first export');

      const pdf = await descargar(page, () => page.getByRole('button', { name: 'Exportar PDF' }).click());
      assert.equal(pdf.nombre, 'CV_Jose_Luis_Garcia-Nunez_Docente.pdf');
      await page.getByRole('status').filter({ hasText: 'PDF generado: CV_Jose_Luis_Garcia-Nunez_Docente.pdf' }).waitFor();
      const { paginas, imagenes, fotos, dibujadas } = await leerPdf(pdf.ruta);
      const textos = paginas.flatMap((p) => p.textos);
      const titulos = textos.filter((t) => /^[A-ZÁÉÍÓÚ ]+$/.test(t) && t.length > 5);
      assert.deepEqual(titulos, ['PERFIL PROFESIONAL', 'EXPERIENCIA DOCENTE', 'EDUCACIÓN', 'OTROS DATOS']);
      assert.ok(paginas.length > 1);
      assert.deepEqual(
        paginas.map((p) => p.textos.at(-1)),
        paginas.map((_, i) => `Página ${i + 1} de ${paginas.length}`),
      );
      assert.equal(imagenes, 1, 'the photo is in the PDF');
      // the 4:3 picture, centre-cropped to the box's proportions: its full height, a narrower width
      assert.equal(fotos[0].alto, FOTO_4_3.alto);
      assert.ok(fotoSinDeformar(fotos[0], dibujadas[0]), JSON.stringify({ fotos, dibujadas }));
      assert.ok(textos.includes('José Luis García-Núñez'));
      assert.ok(textos.some((t) => t.includes('Politechnika Łódzka')), 'Ł drawn as typed');
      assert.ok(textos.some((t) => t.includes('Tutora de teleformación')));
      assert.ok(!textos.some((t) => t.includes('Gestión administrativa')));
      assert.ok(textos.some((t) => t.includes('2019-09 — Actualidad')));
      assert.equal(pedidasPdf.length, 2, 'the library and the font');

      await page.getByRole('button', { name: 'Volver al perfil' }).click();
      const tarjeta = page.getByRole('listitem', { name: 'CV Madrid' });
      await tarjeta.getByText(/^Docente moderno · Completo · Actualizado \d+\/\d+\/\d{4}$/).waitFor();

      page.once('dialog', async (dialogo) => {
        assert.equal(dialogo.type(), 'prompt');
        assert.equal(dialogo.message(), 'Nuevo nombre de la versión');
        assert.equal(dialogo.defaultValue(), 'CV Madrid');
        await dialogo.accept('CV Sevilla');
      });
      await tarjeta.getByRole('button', { name: 'Renombrar' }).click();
      const renombrada = page.getByRole('listitem', { name: 'CV Sevilla' });
      await renombrada.waitFor();
      assert.deepEqual((await versiones(page)).map((v) => v.nombre), ['CV Sevilla']);

      const otra = await descargar(page, () => renombrada.getByRole('button', { name: 'Exportar' }).click());
      assert.equal(otra.nombre, pdf.nombre);
      assert.equal((await leerPdf(otra.ruta)).paginas.length, paginas.length);
      assert.equal(pedidasPdf.length, 2, 'the library and the font are fetched once');

      page.once('dialog', async (dialogo) => {
        assert.equal(dialogo.type(), 'confirm');
        assert.equal(dialogo.message(), '¿Eliminar «CV Sevilla»? Esta acción no se puede deshacer.');
        await dialogo.accept();
      });
      await renombrada.getByRole('button', { name: 'Eliminar' }).click();
      await page.getByText('Todavía no hay versiones guardadas.').waitFor();
      assert.deepEqual(await versiones(page), []);
      assert.deepEqual(errores, []);
    } finally {
      await sesion.cerrar();
    }
  });
});
