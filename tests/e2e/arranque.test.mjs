// Start-up in the built page, in the real Chromium: the profile, invoices, counters and issuer data
// are read once the first frame is painted. Whatever reads them from a task posted during that read
// (a backup export, the issuer screen's first copy) gets the stored records, not the empty forms
// that stand in for them before it.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { abrirNavegador, construirPagina, esperarPrimeraEscritura, servirDist } from './harness.mjs';

let servidor;
let carpeta;

before(async () => {
  await construirPagina();
  servidor = await servirDist();
  carpeta = await mkdtemp(join(tmpdir(), 'morquil-e2e-arranque-'));
});
after(async () => {
  await servidor?.close();
  await rm(carpeta, { recursive: true, force: true });
});

const GUARDADOS = {
  morquil_perfil_docente: JSON.stringify({ informacionPersonal: { nombre: 'Ana', apellidos: 'Ruiz' } }),
  morquil_facturas: JSON.stringify([{ id: 'factura_1', numero: 'R/007', serie: 'R', numeroSecuencial: 7, horas: '10', precioHora: '20' }]),
  morquil_series_facturacion: JSON.stringify({ R: 9 }),
  morquil_datos_profesionales: JSON.stringify({ nombre: 'Ana', apellidos: 'Ruiz', nif: '12345678Z', iban: 'ES9121000418450200051332' }),
};

// Runs in the page before its scripts: the first read of `morquil_facturas` posts a task that
// presses the button named, the way a click landing at that moment would.
function pulsarDuranteLectura(nombre) {
  const leer = Storage.prototype.getItem;
  let hecho = false;
  Storage.prototype.getItem = function (clave) {
    if (clave === 'morquil_facturas' && !hecho) {
      hecho = true;
      const canal = new MessageChannel();
      canal.port1.onmessage = () => {
        const boton = [...document.querySelectorAll('button')].find((b) => b.textContent?.trim().startsWith(nombre));
        window.__pulsadoDuranteLectura = Boolean(boton);
        boton?.click();
      };
      canal.port2.postMessage(null);
    }
    return leer.call(this, clave);
  };
}

/** A browser whose storage holds the records above, started again with the press installed. */
async function arrancarConPulsacion(nombre) {
  const sesion = await abrirNavegador({ puente: true });
  const { page, context } = sesion;
  await page.goto(`${servidor.url}/app.html`);
  await esperarPrimeraEscritura(page);
  await page.evaluate((g) => {
    window.__MORQUIL_ANTES_DE_CERRAR__?.();
    for (const [clave, valor] of Object.entries(g)) localStorage.setItem(clave, valor);
  }, GUARDADOS);
  await context.addInitScript(pulsarDuranteLectura, nombre);
  return sesion;
}

describe('records read after the first frame', () => {
  test('a backup exported from a task posted during their read holds the stored records', async () => {
    const sesion = await arrancarConPulsacion('Exportar copia');
    try {
      const { page } = sesion;
      const [descarga] = await Promise.all([page.waitForEvent('download'), page.reload()]);
      assert.equal(await page.evaluate(() => window.__pulsadoDuranteLectura), true);
      const ruta = join(carpeta, `${Date.now()}-${descarga.suggestedFilename()}`);
      await descarga.saveAs(ruta);
      const copia = JSON.parse(await readFile(ruta, 'utf8'));
      assert.deepEqual(
        copia.facturas.map((f) => f.numero),
        ['R/007'],
      );
      assert.deepEqual(copia.seriesFacturacion, { R: 9 });
      assert.equal(copia.perfilDocente.informacionPersonal.nombre, 'Ana');
      assert.equal(copia.datosProfesionales.nif, '12345678Z');
      assert.equal(copia.datosProfesionales.iban, 'ES9121000418450200051332');
    } finally {
      await sesion.cerrar();
    }
  });

  test('the issuer screen opened from a task posted during their read shows and keeps the stored data', async () => {
    const sesion = await arrancarConPulsacion('Datos personales');
    try {
      const { page } = sesion;
      await page.reload();
      await page.getByRole('heading', { name: 'Datos personales' }).waitFor();
      assert.equal(await page.evaluate(() => window.__pulsadoDuranteLectura), true);
      assert.equal(await page.getByLabel('DNI/NIF').inputValue(), '12345678Z');
      assert.equal(await page.getByLabel('Nombre', { exact: true }).inputValue(), 'Ana');
      // Saving the copy the screen made keeps the stored data.
      await page.getByRole('button', { name: 'Guardar datos' }).click();
      await page.getByRole('status').filter({ hasText: 'Guardado' }).waitFor();
      const guardado = await page.evaluate(() => {
        window.__MORQUIL_ANTES_DE_CERRAR__?.();
        return JSON.parse(localStorage.getItem('morquil_datos_profesionales') ?? '{}');
      });
      assert.equal(guardado.iban, 'ES9121000418450200051332');
    } finally {
      await sesion.cerrar();
    }
  });
});
