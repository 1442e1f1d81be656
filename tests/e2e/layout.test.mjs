// The layout in the real Chromium at the sizes a teacher's window has: at 1024 × 700 no button
// leaves the card it belongs to; the notice line stays in view next to the control that set it;
// at the window's default 1200 × 800 the preview shows a document with no edge cut off.
//
// MORQUIL_DIST=<folder> serves an already built page from that folder instead of dist/.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { abrirNavegador, esperarPrimeraEscritura, servirPaginaConstruida } from './harness.mjs';

let servidor;

before(async () => {
  servidor = await servirPaginaConstruida();
});

after(async () => {
  await servidor?.close();
});

// Long names, as official course data has them, are what pushes a button out of a narrow card.
const EXPEDIENTE = {
  id: 'EXP/2026/DISPOSICION',
  nombreAula: 'Aula de administración y gestión — turno de tarde',
  certificado: 'Actividades administrativas en la relación con el cliente',
  alumnos: ['MARÍA DEL CARMEN FERNÁNDEZ-VILLAVERDE GÓMEZ', 'LUIS GIL'],
  modulos: [
    {
      id: 'mf1',
      codigo: 'MF0975_2',
      nombre: 'Técnicas de recepción y comunicación en entornos profesionales',
      tieneUF: true,
      evaluacionesModulo: 3,
      unidadesFormativas: [
        { id: 'uf1', codigo: 'UF0520', nombre: 'Comunicación en las relaciones profesionales y atención al cliente', evaluaciones: 6 },
        { id: 'uf2', codigo: 'UF0521', nombre: 'Comunicación oral y escrita en la empresa', evaluaciones: 3 },
      ],
    },
  ],
};

async function abrir(viewport) {
  const sesion = await abrirNavegador({ puente: true, opcionesContexto: { viewport } });
  const errores = [];
  sesion.page.on('pageerror', (e) => errores.push(String(e)));
  await sesion.page.goto(`${servidor.url}/app.html`);
  await esperarPrimeraEscritura(sesion.page);
  await sesion.page.evaluate((e) => {
    localStorage.setItem('morquil_expedientes', JSON.stringify([e]));
    localStorage.setItem('morquil_expediente_activo', e.id);
  }, EXPEDIENTE);
  await sesion.page.reload();
  await sesion.page.getByText(EXPEDIENTE.nombreAula).first().waitFor();
  return { ...sesion, errores };
}

/** Every visible button whose box leaves the box of the nearest bordered, rounded card around it. */
function botonesFuera(page) {
  return page.evaluate(() => {
    const esTarjeta = (el) => {
      const s = getComputedStyle(el);
      return parseFloat(s.borderTopWidth) > 0 && parseFloat(s.borderTopLeftRadius) > 0;
    };
    const fuera = [];
    for (const boton of document.querySelectorAll('button, label:has(> input[type=file])')) {
      const caja = boton.getBoundingClientRect();
      if (caja.width === 0 || caja.height === 0) continue;
      let tarjeta = boton.parentElement;
      while (tarjeta && !esTarjeta(tarjeta)) tarjeta = tarjeta.parentElement;
      if (!tarjeta) continue;
      const marco = tarjeta.getBoundingClientRect();
      const holgura = 0.5;
      if (caja.left < marco.left - holgura || caja.right > marco.right + holgura ||
          caja.top < marco.top - holgura || caja.bottom > marco.bottom + holgura) {
        fuera.push(`${boton.textContent.trim()} (${Math.round(caja.left)}–${Math.round(caja.right)} in ${Math.round(marco.left)}–${Math.round(marco.right)})`);
      }
    }
    return fuera;
  });
}

describe('layout', () => {
  test('at 1024 × 700 no button leaves its card, with the units, the students and the follow-up open', async () => {
    const { page, cerrar, errores } = await abrir({ width: 1024, height: 700 });
    try {
      const plegados = page.locator('nav button[aria-expanded="false"]');
      while ((await plegados.count()) > 0) await plegados.first().click();
      await page.getByRole('button', { name: 'Editar expediente' }).click();
      await page.getByRole('button', { name: 'Ver alumnos' }).click();
      await page.getByRole('button', { name: /Unidad formativa 1/ }).click();
      await page.getByRole('button', { name: 'Seguimiento', exact: true }).first().click();
      await page.getByText('Seguimiento individual del alumno').waitFor();
      await page.getByRole('button', { name: 'Eliminar UF' }).waitFor();
      assert.deepEqual(await botonesFuera(page), []);
      assert.deepEqual(errores, []);
    } finally {
      await cerrar();
    }
  });

  test('the notice line stays in view while the main panel scrolls', async () => {
    const { page, cerrar } = await abrir({ width: 1024, height: 700 });
    try {
      await page.getByRole('button', { name: 'Ver alumnos' }).click();
      await page.getByRole('button', { name: 'Seguimiento', exact: true }).first().click();
      const anadir = page.getByRole('button', { name: 'Añadir seguimiento' });
      await anadir.scrollIntoViewIfNeeded();
      await anadir.click();
      const aviso = page.getByRole('status');
      await aviso.filter({ hasText: 'Seguimiento añadido al historial del alumno.' }).waitFor();
      const enVista = () => page.evaluate(() => {
        const caja = document.querySelector('[role="status"]').getBoundingClientRect();
        return caja.top >= 0 && caja.bottom <= innerHeight;
      });
      assert.ok(await page.evaluate(() => scrollY > 300), 'the follow-up panel is far down the page');
      assert.equal(await enVista(), true);
      await page.evaluate(() => scrollTo(0, document.body.scrollHeight));
      assert.equal(await enVista(), true);
      await page.evaluate(() => scrollTo(0, 0));
      assert.equal(await enVista(), true);
    } finally {
      await cerrar();
    }
  });

  test('at 1200 × 800 the preview shows each document with no edge cut off', async () => {
    const { page, cerrar } = await abrir({ width: 1200, height: 800 });
    try {
      for (const [entrada, titulo] of [
        ['Visualizar informe', 'Vista previa del informe individualizado'],
        ['Visualizar diplomas', 'Vista previa de diplomas'],
      ]) {
        const boton = page.getByRole('button', { name: entrada });
        if ((await boton.count()) === 0) await page.getByRole('button', { name: /Documentación/i }).first().click();
        await boton.first().click();
        await page.getByRole('heading', { name: titulo }).waitFor();
        const marco = page.frameLocator('#vista-previa-iframe');
        await marco.locator('body').waitFor();
        const medida = await page.evaluate(() => {
          const d = document.getElementById('vista-previa-iframe').contentDocument;
          const ancho = d.documentElement.clientWidth;
          const cajas = [...d.querySelectorAll('table, .diploma')].map((el) => el.getBoundingClientRect());
          return {
            ancho,
            desborde: d.documentElement.scrollWidth - ancho,
            izquierda: Math.min(...cajas.map((c) => c.left)),
            derecha: Math.max(...cajas.map((c) => c.right)),
          };
        });
        assert.ok(medida.desborde <= 0, `${entrada}: ${JSON.stringify(medida)}`);
        assert.ok(medida.izquierda >= 8 && medida.derecha <= medida.ancho - 8, `${entrada}: ${JSON.stringify(medida)}`);
        await page.getByRole('button', { name: 'Cerrar' }).click();
      }
    } finally {
      await cerrar();
    }
  });
});
