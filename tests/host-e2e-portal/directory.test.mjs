// The training-centre directory in the real window: the page's own screen, the host's velm_request
// and the fake portal over TLS on the origin compiled into the test build.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { EXECUTABLE } from '../host-e2e/driver.mjs';
import { FAMILIAS } from '../portal/paginas-directorio.mjs';
import { BUSQUEDA_FAMILIA_7, lineasRegistro } from '../portal/portal-directorio.mjs';
import {
  abrirHerramienta,
  abrirHost,
  captura,
  enPagina,
  esperar,
  esperarShell,
  esperarTexto,
  portalDePrueba,
  terminarHost,
} from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const TEXTO_TIMEOUT = 'La Quelda está tardando demasiado en responder. Inténtalo de nuevo.';
const TEXTO_ESTRUCTURA = 'La fuente oficial parece haber cambiado su estructura. No se muestran datos incompletos.';
const CACHE = ' · resultado en caché';

async function abrirDirectorio(host) {
  await esperarShell(host);
  await abrirHerramienta(host, 'Centros y docencia', 'Centros de formación');
  await esperarTexto(host, 'Consulta centros homologados en el directorio oficial de la VELM.');
}

const opcionesFamilias = (host) =>
  enPagina(host, "return [...campo('Familia profesional').options].map((o) => o.text)");

/** The line under the result's heading: "N centros · Consulta <date>[ · resultado en caché]". */
const lineaResultado = (host) =>
  enPagina(host, "return todos('p, span, div').map(textoDe).find((t) => /^\\d+ centros · Consulta /.test(t)) ?? null");

/** Waits until no search runs ("Buscar centros" is back and enabled). */
const esperarFinBusqueda = (host) =>
  esperar(host, "return !boton('Buscar centros').disabled", 'the search to end');

describe('directory through the real host', () => {
  let portal;
  before(async () => {
    portal = await portalDePrueba();
  });
  after(async () => {
    await portal?.close();
  });

  test('families, a search of eight requests on one cookie, the cache, a refresh on a new session, and time-outs', async (t) => {
    const host = await abrirHost();
    try {
      portal.vaciarRegistro();
      await abrirDirectorio(host);

      // The families, read through the host, listed in Spanish order.
      await esperar(host, "return campo('Familia profesional').options.length === 29", 'the 28 families');
      const ordenadas = FAMILIAS.map((f) => f.nombre).sort(new Intl.Collator('es').compare);
      assert.deepEqual(await opcionesFamilias(host), ['Selecciona una familia', ...ordenadas]);
      assert.deepEqual(portal.registro.map((r) => r.method), ['GET', 'POST', 'GET']);

      // A search of "Informática y comunicaciones".
      portal.vaciarRegistro();
      await enPagina(host, "rellenar('Familia profesional', '7'); return true");
      const inicio = performance.now();
      await enPagina(host, "pulsar('Buscar centros'); return true");
      await esperarTexto(host, 'La fuente declara 46 centros, pero se extrajeron 45. Revisa las advertencias antes de usar los datos.');
      await esperarFinBusqueda(host);
      t.diagnostic(`search of 45 centres, 8 requests through the host: ${Math.round(performance.now() - inicio)} ms to the result on screen`);
      assert.match(await lineaResultado(host), /^45 centros · Consulta \d{1,2}\/\d{1,2}\/\d{4}, \d{1,2}:\d{2}:\d{2}$/);
      assert.ok(await enPagina(host, "return todos('h2, h3').some((h) => textoDe(h) === 'Informática y comunicaciones')"));
      assert.equal(await enPagina(host, "return todos('button').filter((b) => textoDe(b) === 'Ver tarjeta').length"), 20);
      await esperarTexto(host, 'Mostrando 20 de 45 centros');
      // The town comes as raw windows-1252 bytes, the province as an entity.
      await esperarTexto(host, 'Béjar · Salamanca');

      const primera = portal.registro.slice();
      assert.deepEqual(lineasRegistro(primera), BUSQUEDA_FAMILIA_7);
      assert.equal(primera[0].cookie, null);
      const cookies = new Set(primera.slice(1).map((r) => r.cookie));
      assert.equal(cookies.size, 1);
      assert.match([...cookies][0], /^JSESSIONID=[0-9A-F]+$/);

      // What the teacher sees now, for the record.
      await enPagina(host, `
        todos('h2, h3').find((h) => textoDe(h) === 'Informática y comunicaciones').scrollIntoView({ block: 'start' });
        window.scrollBy(0, -24);
        return true;`);
      await captura(host, 'directorio-resultados.png');

      // The same family again: from the cache, no request.
      await enPagina(host, "pulsar('Buscar centros'); return true");
      await host.until(async () => (await lineaResultado(host))?.endsWith(CACHE), 'the cached answer');
      assert.equal(portal.registro.length, 8);

      // "Actualizar resultados": eight new requests, the first without a cookie: a new session.
      await enPagina(host, "pulsar('Actualizar resultados'); return true");
      await host.until(async () => portal.registro.length === 16 && !(await lineaResultado(host))?.endsWith(CACHE), 'the refresh');
      await esperarFinBusqueda(host);
      const segunda = portal.registro.slice(8);
      assert.equal(segunda[0].cookie, null);
      assert.equal(new Set(segunda.slice(1).map((r) => r.cookie)).size, 1);
      assert.notEqual(segunda[1].cookie, primera[1].cookie);

      // A 504: the time-out text, and the result shown stays.
      portal.ponerVariante('504');
      await enPagina(host, "pulsar('Actualizar resultados'); return true");
      await esperarTexto(host, TEXTO_TIMEOUT);
      await esperarFinBusqueda(host);
      await esperarTexto(host, 'Mostrando 20 de 45 centros');

      // A portal that never answers: the host's own time limit gives the same text.
      portal.ponerVariante('pausa');
      await enPagina(host, "rellenar('Familia profesional', '13'); return true");
      await enPagina(host, "pulsar('Buscar centros'); return true");
      await esperar(host, "return boton('Buscando…').disabled", 'the running search');
      await esperar(host, `return !hayTexto(${JSON.stringify(TEXTO_TIMEOUT)})`, 'the error box to empty');
      await esperarTexto(host, TEXTO_TIMEOUT);
      await esperarFinBusqueda(host);
    } finally {
      portal.ponerVariante('normal');
      await terminarHost(host);
    }
  });

  test('27 families give the structure text; a retry, then a page without totals gives the amber warning', async () => {
    portal.ponerVariante('27familias');
    const host = await abrirHost();
    try {
      await abrirDirectorio(host);
      await esperarTexto(host, TEXTO_ESTRUCTURA);
      portal.ponerVariante('sinTotales');
      await enPagina(host, "pulsar('Reintentar carga de familias'); return true");
      await esperar(host, "return campo('Familia profesional').options.length === 29", 'the 28 families');
      assert.equal(await enPagina(host, "return hayTexto(" + JSON.stringify(TEXTO_ESTRUCTURA) + ")"), false);
      await enPagina(host, "rellenar('Familia profesional', '13'); return true");
      await enPagina(host, "pulsar('Buscar centros'); return true");
      // The missing total is left blank: two blanks in the text, one once rendered.
      const ambar = 'La fuente declara  centros, pero se extrajeron 3. Revisa las advertencias antes de usar los datos.';
      await esperar(host, `return todos('[role="alert"]').some((a) => a.textContent.startsWith(${JSON.stringify(ambar)}))`,
        'the amber warning without a total');
    } finally {
      portal.ponerVariante('normal');
      await terminarHost(host);
    }
  });
});
