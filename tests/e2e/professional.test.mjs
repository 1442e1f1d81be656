// Issuer data and invoicing in the built page, in the real Chromium: the issuer screen's counts and
// masked IBAN; receipts numbered per series, a deleted number never proposed again, and documents
// with their counters surviving a restart and travelling in a backup.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { abrirNavegador, construirPagina, esperarPrimeraEscritura, leerGuardado, sembrarGuardado, servirDist } from './harness.mjs';

let servidor;
let carpeta;

before(async () => {
  await construirPagina();
  servidor = await servirDist();
  carpeta = await mkdtemp(join(tmpdir(), 'morquil-e2e-facturas-'));
});
after(async () => {
  await servidor?.close();
  await rm(carpeta, { recursive: true, force: true });
});

const EXPEDIENTE = { id: 'EXP/2026/1', certificado: 'Cocina', centro: 'Centro Norte', datosFacturacion: { horasTotales: '40', precioHora: '25,50' } };

async function abrirApp(sesion) {
  await sesion.page.goto(`${servidor.url}/app.html`);
  await sesion.page.getByText('Sugerencias para Morquil').waitFor();
}

async function abrirGrupo(page, grupo) {
  const boton = page.getByRole('button', { name: grupo, exact: true });
  if ((await boton.getAttribute('aria-expanded')) !== 'true') await boton.click();
}

async function herramienta(page, grupo, entrada) {
  await abrirGrupo(page, grupo);
  await page.getByRole('button', { name: new RegExp(`^${entrada}`) }).click();
}

const almacen = leerGuardado;

/** The numbers listed in the history, in order (the narrow cards, shown at this width). */
const listados = (page) => page.getByRole('listitem').locator('span.font-bold').allTextContents();

describe('issuer data in Chromium', () => {
  test('an empty record shows 9 pending; a mistyped IBAN is warned about; a typed IBAN shows masked and is stored in full', async () => {
    const s = await abrirNavegador({ puente: true });
    try {
      const { page } = s;
      await abrirApp(s);
      await herramienta(page, 'Área profesional', 'Datos personales');
      await page.getByText('9 datos necesarios pendientes').waitFor();
      await page.getByText('IBAN: Sin configurar').waitFor();
      // a mistyped last digit is warned about by the check digits, and the warning goes with it
      const iban = page.getByLabel('IBAN', { exact: true });
      await iban.pressSequentially('es91 2100 0418 4502 0005 1333');
      await page.getByText('Revisa los dígitos de control del IBAN.').waitFor();
      await iban.press('Backspace');
      await iban.pressSequentially('2');
      await page.getByText('IBAN: ES91 •••• •••• •••• 1332').waitFor();
      assert.equal(await page.getByText('Revisa los dígitos de control del IBAN.').count(), 0);
      await page.getByText('8 datos necesarios pendientes').waitFor();
      await page.getByRole('button', { name: 'Guardar datos' }).click();
      await page.getByRole('status').filter({ hasText: 'Guardado' }).waitFor();
      assert.equal(JSON.parse(await almacen(page, 'morquil_datos_profesionales')).iban, 'es91 2100 0418 4502 0005 1332');
    } finally {
      await s.cerrar();
    }
  });
});

describe('invoicing in Chromium', () => {
  test('R/001 and R/002 saved, R/002 deleted, R/003 proposed; f gives F; all of it survives a restart and a backup', async () => {
    const perfil = await mkdtemp(join(tmpdir(), 'morquil-e2e-facturas-perfil-'));
    const primera = await abrirNavegador({ puente: true, perfil });
    const preguntas = [];
    let copia;
    try {
      const { page } = primera;
      page.on('dialog', (d) => {
        preguntas.push(d.message());
        void d.accept();
      });
      await page.goto(`${servidor.url}/app.html`);
      await esperarPrimeraEscritura(page);
      await sembrarGuardado(page, { morquil_expedientes: JSON.stringify([EXPEDIENTE]) });
      await abrirApp(primera);
      await herramienta(page, 'Área profesional', 'Facturación');
      await page.getByText('Todavía no hay documentos guardados.').waitFor();

      for (const numero of ['R/001', 'R/002']) {
        await page.getByRole('button', { name: 'Nuevo documento' }).click();
        assert.equal(await page.getByLabel('Número completo').inputValue(), numero);
        await page.getByLabel('Expediente de origen').selectOption('EXP/2026/1');
        await page.getByRole('button', { name: 'Guardar documento' }).click();
        await page.getByRole('heading', { name: `Vista previa de ${numero}` }).waitFor();
      }
      // 40 h at 25,50 €: 1020,00 €, withholding 153,00 €, total 867,00 €
      await page.getByRole('listitem').getByText('867,00 €').first().waitFor();
      await page.getByRole('button', { name: 'Eliminar R/002' }).click();
      await page.getByRole('heading', { name: 'Vista previa de R/002' }).waitFor({ state: 'detached' });
      assert.deepEqual(preguntas, ['¿Eliminar R/002? Su número no se reutilizará automáticamente.']);
      assert.deepEqual(await listados(page), ['R/001']);

      await page.getByRole('button', { name: 'Nuevo documento' }).click();
      assert.equal(await page.getByLabel('Número completo').inputValue(), 'R/003');
      const serie = page.getByLabel('Serie');
      await serie.selectText();
      await page.keyboard.type('f');
      assert.equal(await serie.inputValue(), 'F');
      assert.equal(await page.getByLabel('Número completo').inputValue(), 'F/001');
      await page.getByRole('button', { name: 'Cancelar' }).click();

      assert.equal(await almacen(page, 'morquil_series_facturacion'), '{"R":2}');
      await abrirGrupo(page, 'Utilidades');
      const [descarga] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Exportar copia' }).click()]);
      copia = join(carpeta, descarga.suggestedFilename());
      await descarga.saveAs(copia);
    } finally {
      await primera.cerrar({ conservarPerfil: true });
    }

    // Started again on the same data: the document and the counter are still there.
    const segunda = await abrirNavegador({ puente: true, perfil });
    try {
      const { page } = segunda;
      await abrirApp(segunda);
      await herramienta(page, 'Área profesional', 'Facturación');
      await page.getByRole('button', { name: 'Abrir R/001' }).waitFor();
      await page.getByRole('button', { name: 'Nuevo documento' }).click();
      assert.equal(await page.getByLabel('Número completo').inputValue(), 'R/003');
    } finally {
      await segunda.cerrar();
      await rm(perfil, { recursive: true, force: true });
    }

    // A fresh browser restoring the backup gets the document and the counter.
    const tercera = await abrirNavegador({ puente: true });
    try {
      const { page } = tercera;
      await abrirApp(tercera);
      await abrirGrupo(page, 'Utilidades');
      await page.locator('input[type="file"][accept=".json"]').setInputFiles(copia);
      await page.getByText('Copia de seguridad restaurada correctamente.').waitFor();
      assert.equal(await almacen(page, 'morquil_series_facturacion'), '{"R":2}');
      await herramienta(page, 'Área profesional', 'Facturación');
      await page.getByRole('button', { name: 'Abrir R/001' }).waitFor();  // the screen is read on first use
      assert.deepEqual(await listados(page), ['R/001']);
      await page.getByRole('button', { name: 'Nuevo documento' }).click();
      assert.equal(await page.getByLabel('Número completo').inputValue(), 'R/003');
    } finally {
      await tercera.cerrar();
    }
  });
});
