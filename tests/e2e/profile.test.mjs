// The teacher profile in the built page, in the real Chromium: a typed name, an address with an
// accented domain and a 2 MiB photo stored beside four large course logos, all still there after
// the browser is started again on the same data; the photo is stored scaled down, so that all of
// it fits in local storage.
//
// MORQUIL_DIST=<folder> serves an already built page from that folder instead of dist/.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { abrirNavegador, servirPaginaConstruida } from './harness.mjs';
import { BYTES_FOTO, CUOTA, EN_PAGINA, largoDataURL } from './imagenesPerfil.mjs';

let servidor;

before(async () => {
  servidor = await servirPaginaConstruida();
});

after(async () => {
  await servidor?.close();
});

const enPagina = (page, cuerpo) => page.evaluate(`(async () => { ${EN_PAGINA}\n${cuerpo} })()`);

async function abrirPerfil(page) {
  const grupo = page.getByRole('button', { name: /Centros y docencia/i });
  if ((await grupo.getAttribute('aria-expanded')) !== 'true') await grupo.click();
  await page.getByRole('button', { name: /^Perfil Docente/ }).click();
  await page.getByRole('heading', { name: 'Perfil Docente' }).waitFor();
}

describe('teacher profile in Chromium', () => {
  test('a typed name and a 2 MiB photo beside four large logos are stored and survive a restart', async () => {
    const primera = await abrirNavegador({ puente: true });
    const errores = [];
    primera.page.on('pageerror', (e) => errores.push(String(e)));
    let medidas;
    try {
      const { page } = primera;
      await page.goto(`${servidor.url}/app.html`);
      await page.getByRole('button', { name: 'Nuevo expediente' }).click();
      const logos = await enPagina(page, 'return await ponerLogosGrandes(4);');
      await page.getByRole('button', { name: 'Guardar y cerrar' }).click();

      await abrirPerfil(page);
      await page.getByLabel('Nombre', { exact: true }).fill('Lucía');
      await page.getByLabel('Apellidos').fill('Ortega Ruiz');
      // an e-mail input would hand the domain over as xn--pealara-5za.es
      await page.getByLabel('Correo', { exact: true }).fill('lucia@peñalara.es');
      assert.equal(await enPagina(page, `return await ponerFoto(${BYTES_FOTO});`), BYTES_FOTO);
      await page.getByRole('img', { name: 'Foto del perfil docente' }).waitFor();
      await page.getByRole('status').filter({ hasText: /^Guardado$/ }).waitFor();
      medidas = await enPagina(page, 'return await medidasGuardadas();');

      const sumaLogos = logos.reduce((a, b) => a + b, 0);
      console.log(
        `logos stored: ${logos.map((l) => `${(l / 1000).toFixed(0)}k`).join(', ')} characters; ` +
          `photo ${BYTES_FOTO} bytes -> ${medidas.foto.largo} characters, ${medidas.foto.ancho}×${medidas.foto.alto} ` +
          `(unscaled: ${largoDataURL(BYTES_FOTO)}); local storage holds ${medidas.total} of ${CUOTA} characters ` +
          `(${medidas.total - medidas.foto.largo + largoDataURL(BYTES_FOTO)} with the photo unscaled)`,
      );
      assert.ok(sumaLogos > 4 * 300_000, `the logos are large (${sumaLogos})`);
      assert.equal(medidas.foto.inicio, 'data:image/jpeg;base64,');
      assert.ok(medidas.foto.largo <= 400_000);
      assert.ok(Math.max(medidas.foto.ancho, medidas.foto.alto) <= 800);
      assert.ok(medidas.total < CUOTA);
      assert.equal(await page.getByRole('alert').count(), 0, 'no storage warning');
      const guardado = JSON.parse(await page.evaluate(() => localStorage.getItem('morquil_perfil_docente')));
      assert.equal(guardado.informacionPersonal.correo, 'lucia@peñalara.es');
    } finally {
      await primera.cerrar({ conservarPerfil: true });
    }

    const segunda = await abrirNavegador({ puente: true, perfil: primera.perfil });
    segunda.page.on('pageerror', (e) => errores.push(String(e)));
    try {
      const { page } = segunda;
      await page.goto(`${servidor.url}/app.html`);
      await abrirPerfil(page);
      assert.equal(await page.getByLabel('Nombre', { exact: true }).inputValue(), 'Lucía');
      assert.equal(await page.getByLabel('Correo', { exact: true }).inputValue(), 'lucia@peñalara.es');
      await page.getByRole('img', { name: 'Foto del perfil docente' }).waitFor();
      assert.ok(await page.getByRole('heading', { name: /Información personal/ }).isVisible());
      const despues = await enPagina(page, 'return await medidasGuardadas();');
      assert.equal(despues.foto.largo, medidas.foto.largo);
      assert.deepEqual(errores, []);
    } finally {
      await segunda.cerrar();
    }
  });
});
