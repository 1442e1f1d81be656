// The training-centre directory in the built page, in real Chromium: a fake bridge whose
// `velm_request` goes, from this process, over TLS to the fake portal on 127.0.0.1.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readFile } from 'node:fs/promises';
import { get } from 'node:https';
import { createInterface } from 'node:readline';
import { after, before, describe, test } from 'node:test';
import { FAMILIAS } from '../portal/paginas-directorio.mjs';
import { BUSQUEDA_FAMILIA_7, iniciarPortal, lineasRegistro } from '../portal/portal-directorio.mjs';
import { crearTransporte } from '../portal/transporte-prueba.mjs';
import { abrirNavegador, construirPagina, RAIZ, servirDist } from './harness.mjs';

const TEXTO_TIMEOUT = 'La Quelda está tardando demasiado en responder. Inténtalo de nuevo.';
const TEXTO_VERSION_WEB = 'La consulta oficial funciona en la aplicación de escritorio Morquil, no en la versión web.';

async function abrirDirectorio(page, url) {
  await page.goto(`${url}/app.html`);
  await page.getByRole('button', { name: 'Centros y docencia' }).click();
  await page.getByRole('button', { name: 'Centros de formación' }).click();
  await page.getByRole('heading', { name: 'Centros de formación', level: 2 }).waitFor();
}

describe('directorio de centros', () => {
  let servidor;
  let portal;

  before(async () => {
    await construirPagina();
    servidor = await servirDist();
    portal = await iniciarPortal();
  });

  after(async () => {
    await portal?.close();
    await servidor?.close();
  });

  test('familias, búsqueda, caché, actualizar y fallos de la fuente', async () => {
    const sesion = await abrirNavegador({ puente: true });
    try {
      sesion.manejar('velm_request', crearTransporte({ origen: portal.url, ca: portal.caPem }));
      const { page } = sesion;
      await abrirDirectorio(page, servidor.url);

      const selector = page.getByLabel('Familia profesional');
      await page.waitForFunction(() => document.querySelector('select')?.options.length === 29);
      const opciones = await selector.locator('option').allTextContents();
      const ordenadas = FAMILIAS.map((f) => f.nombre).sort(new Intl.Collator('es').compare);
      assert.deepEqual(opciones, ['Selecciona una familia', ...ordenadas]);

      // A search: eight requests, the first one receiving the session cookie that the other seven carry.
      portal.vaciarRegistro();
      await selector.selectOption('7');
      await page.getByRole('button', { name: 'Buscar centros' }).click();
      await page.getByRole('heading', { name: 'Informática y comunicaciones' }).waitFor();
      const linea = page.getByText(/^45 centros · Consulta /);
      assert.match(await linea.textContent(), /^45 centros · Consulta \d{1,2}\/\d{1,2}\/\d{4}, \d{1,2}:\d{2}:\d{2}$/);
      await page
        .getByText(
          'La fuente declara 46 centros, pero se extrajeron 45. Revisa las advertencias antes de usar los datos.',
        )
        .waitFor();
      assert.equal(await page.getByRole('button', { name: 'Ver tarjeta' }).count(), 20);
      // The town is sent as raw windows-1252 bytes, the province as an entity.
      await page.getByText('Béjar · Salamanca').filter({ visible: true }).first().waitFor();

      const primera = portal.registro.slice();
      assert.deepEqual(lineasRegistro(primera), BUSQUEDA_FAMILIA_7);
      assert.equal(primera[0].cookie, null);
      const cookies = new Set(primera.slice(1).map((r) => r.cookie));
      assert.equal(cookies.size, 1);
      assert.match([...cookies][0], /^JSESSIONID=[0-9A-F]+$/);

      // The same family again: from the cache, no request at all.
      await page.getByRole('button', { name: 'Buscar centros' }).click();
      await page.getByText(/ · resultado en caché$/).waitFor();
      assert.equal(portal.registro.length, 8);

      // "Actualizar resultados": eight more requests under a new session and a new cookie.
      const llamadasAntes = sesion.llamadas.filter((l) => l.comando === 'velm_request');
      await page.getByRole('button', { name: 'Actualizar resultados' }).click();
      await page.getByText(/ · resultado en caché$/).waitFor({ state: 'detached' });
      await page.getByRole('button', { name: 'Buscar centros' }).waitFor();
      assert.equal(portal.registro.length, 16);
      const segunda = portal.registro.slice(8);
      assert.equal(segunda[0].cookie, null);
      assert.notEqual(segunda[1].cookie, primera[1].cookie);
      const llamadas = sesion.llamadas.filter((l) => l.comando === 'velm_request');
      const sesiones = new Set(llamadas.slice(llamadasAntes.length).map((l) => l.argumentos.sessionId));
      assert.equal(sesiones.size, 1);
      assert.ok(!sesiones.has(llamadasAntes[0].argumentos.sessionId));

      // A 504 from the portal: the time-out text, and the earlier result stays.
      portal.ponerVariante('504');
      await page.getByRole('button', { name: 'Actualizar resultados' }).click();
      await page.getByText(TEXTO_TIMEOUT).waitFor();
      assert.ok(await page.getByRole('heading', { name: 'Informática y comunicaciones' }).isVisible());

      // A portal that never answers: the transport's own time-out, the same text.
      portal.ponerVariante('pausa');
      sesion.manejar('velm_request', crearTransporte({ origen: portal.url, ca: portal.caPem, tiempoMaximoMs: 1_500 }));
      await selector.selectOption('13');
      await page.getByRole('button', { name: 'Buscar centros' }).click();
      await page.getByRole('button', { name: 'Buscando…' }).waitFor();
      await page.getByText(TEXTO_TIMEOUT).waitFor();
      assert.ok(await page.getByRole('button', { name: 'Buscar centros' }).isEnabled());
    } finally {
      portal.ponerVariante('normal');
      await sesion.cerrar();
    }
  });

  test('27 familias dan el texto de estructura; reintentar, y una página sin totales da el aviso ámbar', async () => {
    portal.ponerVariante('27familias');
    const sesion = await abrirNavegador({ puente: true });
    try {
      sesion.manejar('velm_request', crearTransporte({ origen: portal.url, ca: portal.caPem }));
      const { page } = sesion;
      await abrirDirectorio(page, servidor.url);
      await page.getByText('La fuente oficial parece haber cambiado su estructura. No se muestran datos incompletos.').waitFor();

      portal.ponerVariante('sinTotales');
      await page.getByRole('button', { name: 'Reintentar carga de familias' }).click();
      await page.waitForFunction(() => document.querySelector('select')?.options.length === 29);
      assert.equal(await page.getByRole('alert').count(), 0);
      await page.getByLabel('Familia profesional').selectOption('13');
      await page.getByRole('button', { name: 'Buscar centros' }).click();
      await page
        .getByText('La fuente declara  centros, pero se extrajeron 3. Revisa las advertencias antes de usar los datos.')
        .waitFor();
    } finally {
      portal.ponerVariante('normal');
      await sesion.cerrar();
    }
  });

  test('sin puente del anfitrión, el aviso de la versión web', async () => {
    const sesion = await abrirNavegador();
    const peticiones = portal.registro.length;
    try {
      await abrirDirectorio(sesion.page, servidor.url);
      await sesion.page.getByRole('alert').getByText(TEXTO_VERSION_WEB).waitFor();
      await sesion.page.getByRole('button', { name: 'Reintentar carga de familias' }).waitFor();
      assert.equal(portal.registro.length, peticiones);
    } finally {
      await sesion.cerrar();
    }
  });
});

test('el portal de prueba arranca solo, da su dirección y su CA en una línea JSON y para con SIGTERM', async () => {
  const proceso = spawn(process.execPath, ['tests/portal/portal-directorio.mjs', '--variante=sinTotales'], {
    cwd: RAIZ,
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  try {
    const [linea] = await once(createInterface({ input: proceso.stdout }), 'line');
    const { url, ca, variante } = JSON.parse(linea);
    assert.match(url, /^https:\/\/127\.0\.0\.1:\d+$/);
    assert.equal(variante, 'sinTotales');
    const respuesta = await new Promise((ok, mal) => {
      readFile(ca).then((pem) => {
        get(`${url}/formacion/jsp/listadoCentroformacion.jsp`, { ca: pem }, (r) => {
          const trozos = [];
          r.on('data', (t) => trozos.push(t));
          r.on('end', () => ok({ r, cuerpo: Buffer.concat(trozos) }));
        }).on('error', mal);
      }, mal);
    });
    assert.equal(respuesta.r.statusCode, 200);
    assert.match(respuesta.r.headers['set-cookie']?.[0] ?? '', /^JSESSIONID=[0-9A-F]+; Path=\/formacion; Secure; HttpOnly$/);
    assert.equal(respuesta.r.headers['content-type'], 'text/html;charset=ISO-8859-1');
    // "formación" in the title as one windows-1252 byte.
    assert.ok(respuesta.cuerpo.includes(Buffer.from([0x66, 0x6f, 0x72, 0x6d, 0x61, 0x63, 0x69, 0xf3, 0x6e])));
  } finally {
    proceso.kill('SIGTERM');
  }
  const [codigo] = await once(proceso, 'exit');
  assert.equal(codigo, 0);
});
