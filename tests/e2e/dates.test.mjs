// Dates in the built page, in the real Chromium, with its own key presses: the invoice date and the
// birth date in parts día/mes/año, a part of a whole date typed over, a date that is not whole left
// on screen and not stored (an invoice with one is not saved), a date pasted with blanks around its
// separators, and a record's months warning when the end comes before the start.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { abrirNavegador, construirPagina, esperarPrimeraEscritura, leerGuardado, sembrarGuardado, servirDist } from './harness.mjs';

let servidor;

before(async () => {
  await construirPagina();
  servidor = await servirDist();
});
after(async () => {
  await servidor?.close();
});

const EXPEDIENTE = { id: 'EXP/2026/1', certificado: 'Cocina', centro: 'Centro Norte' };

async function herramienta(page, grupo, entrada) {
  const boton = page.getByRole('button', { name: grupo, exact: true });
  if ((await boton.getAttribute('aria-expanded')) !== 'true') await boton.click();
  await page.getByRole('button', { name: new RegExp(`^${entrada}`) }).click();
}

const campo = (page, etiqueta) => page.getByRole('group', { name: etiqueta, exact: true });
const parte = (page, etiqueta, nombre) => campo(page, etiqueta).getByRole('spinbutton', { name: new RegExp(`^${nombre}`) });
const texto = (page, etiqueta) => campo(page, etiqueta).textContent();

async function teclear(page, etiqueta, nombre, teclas) {
  await parte(page, etiqueta, nombre).click();
  await page.keyboard.type(teclas, { delay: 20 });
}

async function abrir(page) {
  await page.goto(`${servidor.url}/app.html`);
  await page.getByText('Sugerencias para Morquil').waitFor();
}

describe('dates in Chromium', () => {
  test('the invoice date: typed over, and not saved while it is no day', async () => {
    const s = await abrirNavegador({ puente: true });
    try {
      const { page } = s;
      await abrir(page);
      await esperarPrimeraEscritura(page);
      await sembrarGuardado(page, { morquil_expedientes: JSON.stringify([EXPEDIENTE]) });
      await abrir(page);
      await herramienta(page, 'Área profesional', 'Facturación');
      await page.getByRole('button', { name: 'Nuevo documento' }).click();
      await page.getByLabel('Expediente de origen').selectOption(EXPEDIENTE.id);
      await teclear(page, 'Fecha', 'día', '31022026');
      await page.getByRole('button', { name: 'Guardar documento' }).click();
      await page.getByText(/^Ese día no existe/).waitFor();
      assert.equal(await texto(page, 'Fecha'), '31/02/2026');
      assert.equal(await leerGuardado(page, 'morquil_facturas'), '[]');
      await teclear(page, 'Fecha', 'día', '5/');
      await page.getByRole('button', { name: 'Guardar documento' }).click();
      await page.getByRole('heading', { name: 'Vista previa de R/001' }).waitFor();
      assert.equal(JSON.parse(await leerGuardado(page, 'morquil_facturas'))[0].fecha, '2026-02-05');
    } finally {
      await s.cerrar();
    }
  });

  test('the birth date typed, typed over, left unwhole and pasted; a record ending before it starts is pointed out', async () => {
    const s = await abrirNavegador({ puente: true });
    const guardada = async () => JSON.parse(await leerGuardado(s.page, 'morquil_perfil_docente')).informacionPersonal.fechaNacimiento;
    try {
      const { page } = s;
      await abrir(page);
      await herramienta(page, 'Centros y docencia', 'Perfil Docente');
      await page.getByRole('heading', { name: 'Perfil Docente' }).waitFor();
      const nacimiento = 'Fecha de nacimiento';
      assert.equal(await texto(page, nacimiento), 'dd/mm/aaaa');
      await teclear(page, nacimiento, 'día', '15031978');
      assert.equal(await guardada(), '1978-03-15');
      await teclear(page, nacimiento, 'día', '16');
      assert.equal(await texto(page, nacimiento), '16/03/1978');
      assert.equal(await guardada(), '1978-03-16');

      await teclear(page, nacimiento, 'año', '19');
      await page.getByLabel('Nombre', { exact: true }).click();
      await page.getByText(/^Falta parte de la fecha/).waitFor();
      assert.equal(await texto(page, nacimiento), '16/03/19');
      assert.equal(await guardada(), '');

      // copied from elsewhere with its blanks, pasted with the keys
      await page.evaluate(() => {
        const caja = Object.assign(document.createElement('textarea'), { id: 'caja-copia', value: ' 15 / 03 / 1978 ' });
        document.body.append(caja);
      });
      await page.locator('#caja-copia').focus();
      await page.keyboard.press('ControlOrMeta+A');
      await page.keyboard.press('ControlOrMeta+C');
      await page.evaluate(() => document.getElementById('caja-copia')?.remove());
      await parte(page, nacimiento, 'día').click();
      await page.keyboard.press('ControlOrMeta+V');
      await page.waitForFunction(() => JSON.parse(localStorage.getItem('morquil_perfil_docente') ?? '{}').informacionPersonal?.fechaNacimiento === '1978-03-15');
      assert.equal(await texto(page, nacimiento), '15/03/1978');

      await page.getByRole('button', { name: /^Experiencia docente/ }).click();
      await page.getByRole('button', { name: 'Añadir experiencia docente' }).click();
      await teclear(page, 'Fecha de inicio', 'mes', '6/2016');
      await teclear(page, 'Fecha de fin', 'mes', '012014');
      await page.getByText('La fecha de fin es anterior a la fecha de inicio: revísalas.').waitFor();
      await page.getByRole('button', { name: 'Guardar registro' }).click();
      const [registro] = JSON.parse(await leerGuardado(page, 'morquil_perfil_docente')).experienciaDocente;
      assert.deepEqual([registro.fechaInicio, registro.fechaFin], ['2016-06', '2014-01']);
    } finally {
      await s.cerrar();
    }
  });
});
