// Every result in sight where the action happened, in the real Chromium at the window's 1200 × 800:
// the follow-up buttons stay clickable under the sticky notice line, the notice's first appearance
// leaves the control under the pointer in place, a refused invoice number shows next to its button,
// and a full screen or an import result opened from the unfolded tools menu comes into view.
//
// MORQUIL_DIST=<folder> serves an already built page from that folder instead of dist/.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { EXPEDIENTE, FACTURA } from './datosVisibilidad.mjs';
import { abrirNavegador, esperarPrimeraEscritura, servirPaginaConstruida } from './harness.mjs';

let servidor;
before(async () => {
  servidor = await servirPaginaConstruida();
});
after(async () => {
  await servidor?.close();
});

async function abrir(almacen = {}) {
  const sesion = await abrirNavegador({ puente: true, opcionesContexto: { viewport: { width: 1200, height: 800 } } });
  await sesion.page.goto(`${servidor.url}/app.html`);
  await esperarPrimeraEscritura(sesion.page);
  await sesion.page.evaluate((claves) => {
    for (const [clave, valor] of Object.entries(claves)) localStorage.setItem(clave, JSON.stringify(valor));
  }, { morquil_expedientes: [EXPEDIENTE], morquil_expediente_activo: EXPEDIENTE.id, ...almacen });
  await sesion.page.reload();
  await sesion.page.getByText(EXPEDIENTE.nombreAula).first().waitFor();
  return sesion;
}

/**
 * Waits until the page has stopped scrolling: no scroll event for half a second. A smooth scroll
 * takes a few hundred ms, and in headless Chromium it may stand still for a moment before it moves.
 */
async function quieta(page) {
  await page.waitForFunction(
    () =>
      new Promise((listo) => {
        let ultimo = performance.now();
        const alDesplazar = () => {
          ultimo = performance.now();
        };
        addEventListener('scroll', alDesplazar, { passive: true });
        const mirar = () => {
          if (performance.now() - ultimo < 500) return void setTimeout(mirar, 50);
          removeEventListener('scroll', alDesplazar);
          listo(true);
        };
        setTimeout(mirar, 50);
      }),
  );
}

/** Waits until the follow-up panel's scroll has brought it near the view's top, then for the page to rest. */
async function panelEnSuSitio(page) {
  await page.waitForFunction(() => {
    const top = document.getElementById('panel-seguimiento')?.getBoundingClientRect().top;
    return top !== undefined && top >= 0 && top < 250;
  });
  await quieta(page);
}

/** What a click at the centre of the element would reach: the element itself, or what covers it. */
function alcanzado(locator) {
  return locator.evaluate((el) => {
    const caja = el.getBoundingClientRect();
    const x = caja.left + caja.width / 2;
    const y = caja.top + caja.height / 2;
    if (y < 0 || y > innerHeight) return `fuera de la vista (${Math.round(y)})`;
    const encima = document.elementFromPoint(x, y);
    return el.contains(encima) ? 'el botón' : `${encima?.tagName} «${encima?.textContent?.trim().slice(0, 60)}»`;
  });
}

function dentroDeLaVista(locator) {
  return locator.evaluate((el) => {
    const caja = el.getBoundingClientRect();
    return caja.top >= 0 && caja.bottom <= innerHeight;
  });
}

async function desplegarMenu(page) {
  const plegados = page.locator('nav button[aria-expanded="false"]');
  while ((await plegados.count()) > 0) await plegados.first().click();
}

const BOTONES_SEGUIMIENTO = ['Guardar', 'Añadir seguimiento', 'Vista previa seguimiento'];

describe('results in view at 1200 × 800', () => {
  test('the follow-up buttons take a click at their centre, before and after a notice is shown', async () => {
    const { page, cerrar } = await abrir();
    try {
      const comprobar = async (momento) => {
        await quieta(page);
        for (const nombre of BOTONES_SEGUIMIENTO) {
          assert.equal(await alcanzado(page.getByRole('button', { name: nombre, exact: true })), 'el botón', `${nombre}, ${momento}`);
        }
      };
      await page.getByRole('button', { name: 'Ver alumnos' }).click();
      await page.getByRole('button', { name: 'Seguimiento', exact: true }).first().click();
      await page.getByText('Seguimiento individual del alumno').waitFor();
      await panelEnSuSitio(page);
      await comprobar('opened without a notice');

      // The first notice appears while the pointer is on the button that set it.
      const anadir = page.getByRole('button', { name: 'Añadir seguimiento' });
      const antes = await anadir.boundingBox();
      await anadir.click();
      await page.getByRole('status').filter({ hasText: 'Seguimiento añadido al historial del alumno.' }).waitFor();
      await comprobar('after the first notice');
      const despues = await anadir.boundingBox();
      assert.ok(Math.abs(despues.y - antes.y) <= 1, `the button stays under the pointer (${antes.y} → ${despues.y})`);

      // Closed and opened again with the notice shown: the panel stops below the notice.
      await page.getByRole('button', { name: 'Guardar', exact: true }).click();
      await page.getByText('Seguimiento individual del alumno').waitFor({ state: 'detached' });
      await quieta(page);
      assert.equal(await alcanzado(page.getByRole('button', { name: 'Ocultar alumnos' })), 'el botón', 'the student list');
      await page.getByRole('button', { name: 'Seguimiento', exact: true }).nth(1).click();
      await page.getByText('LUIS GIL', { exact: true }).last().waitFor();
      await panelEnSuSitio(page);
      await comprobar('opened again under the notice');
    } finally {
      await cerrar();
    }
  });

  test('a notice that appears above the pointer does not move the control under it', async () => {
    const { page, cerrar } = await abrir();
    try {
      const archivados = page.getByRole('button', { name: /Ver archivados/ });
      const caja = await archivados.boundingBox();
      await page.mouse.move(caja.x + caja.width / 2, caja.y + caja.height / 2);
      // The import's result comes a moment later, from the spreadsheet reader.
      await page.locator('label', { hasText: 'Importar alumnos' }).locator('input[type=file]')
        .setInputFiles({ name: 'alumnos.csv', mimeType: 'text/csv', buffer: Buffer.from('Alumno\r\nPEDRO RUIZ\r\n') });
      await page.getByRole('status').waitFor();
      await quieta(page);
      // scrolled by whole pixels: half a pixel of rounding at most
      assert.ok(Math.abs((await archivados.boundingBox()).y - caja.y) <= 1);
    } finally {
      await cerrar();
    }
  });

  test('the duplicate number refusal shows in view right after the click on "Guardar documento"', async () => {
    const { page, cerrar } = await abrir({ morquil_facturas: [FACTURA] });
    try {
      await page.getByRole('button', { name: 'Área profesional', exact: true }).click();
      await page.getByRole('button', { name: /^Facturación/ }).click();
      await page.getByRole('button', { name: 'Nuevo documento' }).click();
      await page.getByLabel('Expediente de origen').selectOption(EXPEDIENTE.id);
      await page.getByLabel('Número completo').fill('R/001');
      await page.getByRole('button', { name: 'Guardar documento' }).click();
      const aviso = page.getByRole('alert').filter({ hasText: 'Ya existe otro documento con ese número completo.' });
      await aviso.waitFor();
      assert.equal(await dentroDeLaVista(aviso), true);
      assert.equal(await dentroDeLaVista(page.getByRole('button', { name: 'Guardar documento' })), true);
    } finally {
      await cerrar();
    }
  });

  test('with every menu group unfolded, a full screen and an import result open in view', async () => {
    const { page, cerrar } = await abrir();
    try {
      await desplegarMenu(page);
      for (const [entrada, encabezado] of [
        ['Datos personales', 'Datos personales'],
        ['Facturación', 'Facturación'],
        ['Perfil Docente', 'Perfil Docente'],
      ]) {
        await page.evaluate(() => scrollTo(0, 0));
        await page.getByRole('button', { name: new RegExp(`^${entrada}`) }).click();
        const titulo = page.getByRole('heading', { name: encabezado, exact: true, level: 2 });
        await titulo.waitFor();
        await quieta(page);
        assert.equal(await dentroDeLaVista(titulo), true, entrada);
      }
      await page.getByRole('button', { name: 'Volver' }).first().click();
      await page.getByText(EXPEDIENTE.nombreAula).first().waitFor();
      await page.evaluate(() => scrollTo(0, 0));
      await page.locator('label', { hasText: 'Importar alumnos' }).locator('input[type=file]')
        .setInputFiles({ name: 'alumnos.csv', mimeType: 'text/csv', buffer: Buffer.from('Alumno\r\nPEDRO RUIZ\r\n') });
      const aviso = page.getByRole('status');
      await aviso.waitFor();
      await quieta(page);
      assert.equal(await dentroDeLaVista(aviso), true, 'the import result');
    } finally {
      await cerrar();
    }
  });
});
