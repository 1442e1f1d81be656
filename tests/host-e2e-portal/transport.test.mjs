// velm_request through the real bridge: the host's own libcurl over TLS to the fake portal on the
// origin compiled into the test build.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { EXECUTABLE } from '../host-e2e/driver.mjs';
import { abrirHost, portalDePrueba, PUERTO, terminarHost, TIEMPO_MAXIMO_MS } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const USER_AGENT = 'Morquil/1.1 (investigacion de directorio publico; contacto: proyecto Morquil)';
const FUERA = 'El transporte solo permite consultar la fuente oficial VELM.';

/** One velm_request from the page; gives [outcome, typeof value, value]. */
const invocar = (host, args) =>
  host.eval(`
    try { const v = await window.__HOST_BRIDGE__.invoke('velm_request', ${JSON.stringify(args)}); return ['ok', typeof v, v]; }
    catch (e) { return ['rechazo', typeof e, typeof e === 'string' ? e : String(e)]; }`);

describe('velm_request over TLS to the fake portal', () => {
  let portal;
  let host;
  before(async () => {
    portal = await portalDePrueba();
    host = await abrirHost();
  });
  after(async () => {
    try {
      await terminarHost(host);
    } finally {
      // An open portal would keep this file's process alive until the tier's time limit.
      await portal?.close();
    }
  });

  test('a GET answers the page decoded from windows-1252, with the user agent, and cookies carry over in a session', async (t) => {
    portal.vaciarRegistro();
    const sesion = { sessionId: 'e2e-sesion-1', ruta: '/formacion/jsp/listadoCentroformacion.jsp', method: 'GET', body: null };
    const inicio = performance.now();
    const [resultado, tipo, pagina] = await invocar(host, sesion);
    const primera = performance.now() - inicio;
    assert.equal(resultado, 'ok', pagina);
    assert.equal(tipo, 'string');
    // The title carries "formación" as the single byte F3.
    assert.match(pagina, /<title>Directorio de centros de formación · Portal de Empleo<\/title>/);
    assert.match(pagina, /<form name="centrosForm" method="post"/);

    // The same route without its leading slash, then a form POST: all on one cookie.
    const antes = performance.now();
    const [r2, , p2] = await invocar(host, { ...sesion, ruta: 'formacion/jsp/listadoCentroformacion.jsp' });
    t.diagnostic(`velm_request round trip: first of the process ${Math.round(primera)} ms (transport set-up, new client, TLS handshake), next ${Math.round(performance.now() - antes)} ms`);
    assert.equal(r2, 'ok', p2);
    const [r3, , p3] = await invocar(host, { ...sesion, ruta: '/formacion/centrosForm.do?origen=listado&v=2', method: 'POST', body: 'metodo=Familia' });
    assert.equal(r3, 'ok', p3);
    assert.match(p3, /Administraci&oacute;n y gesti&oacute;n/);

    const registro = portal.registro.slice();
    assert.deepEqual(registro.map((r) => `${r.method} ${r.path} ${r.body ?? ''}`.trim()), [
      'GET /formacion/jsp/listadoCentroformacion.jsp',
      'GET /formacion/jsp/listadoCentroformacion.jsp',
      'POST /formacion/centrosForm.do?origen=listado&v=2 metodo=Familia',
    ]);
    assert.equal(registro[0].cookie, null);
    assert.match(registro[1].cookie, /^JSESSIONID=[0-9A-F]+$/);
    assert.equal(registro[2].cookie, registro[1].cookie);
    assert.ok(registro.every((r) => r.agente === USER_AGENT), JSON.stringify(registro.map((r) => r.agente)));
    assert.equal(registro[2].tipo, 'application/x-www-form-urlencoded');

    // Another session starts without the cookie.
    portal.vaciarRegistro();
    assert.equal((await invocar(host, { ...sesion, sessionId: 'e2e-sesion-2' }))[0], 'ok');
    assert.equal(portal.registro[0].cookie, null);
  });

  test('a route to another origin is refused with a plain string, and nothing reaches the portal', async () => {
    portal.vaciarRegistro();
    for (const ruta of [
      'https://example.invalid/formacion/jsp/listadoCentroformacion.jsp',
      `http://127.0.0.1:${PUERTO}/formacion/jsp/listadoCentroformacion.jsp`,
      `https://127.0.0.1:${PUERTO + 1}/`,
      '//localhost/formacion',
    ]) {
      const r = await invocar(host, { sessionId: 'e2e-fuera', ruta, method: 'GET' });
      assert.deepEqual(r, ['rechazo', 'string', FUERA], ruta);
    }
    assert.equal(portal.registro.length, 0);
  });

  test('portal failures reach the page as the Spanish messages the directory sorts by their words', async (t) => {
    const ruta = '/formacion/jsp/listadoCentroformacion.jsp';
    assert.deepEqual(await invocar(host, { sessionId: 'e2e-f', ruta: '/no/existe', method: 'GET' }),
      ['rechazo', 'string', 'La fuente oficial respondió con HTTP 404 Not Found.']);
    assert.deepEqual(await invocar(host, { sessionId: 'e2e-f', ruta, method: 'get' }),
      ['rechazo', 'string', 'Método HTTP no permitido.']);
    try {
      portal.ponerVariante('504');
      assert.deepEqual(await invocar(host, { sessionId: 'e2e-f', ruta, method: 'GET' }),
        ['rechazo', 'string', 'La fuente oficial respondió con HTTP 504 Gateway Timeout.']);
      // A portal that never answers: the build's total time limit, then the time-out message.
      portal.ponerVariante('pausa');
      const inicio = Date.now();
      assert.deepEqual(await invocar(host, { sessionId: 'e2e-f', ruta, method: 'GET' }),
        ['rechazo', 'string', 'Timeout al consultar la fuente oficial VELM.']);
      // Not a speed check: an answer before the limit would mean something else ended the call.
      const transcurrido = Date.now() - inicio;
      assert.ok(transcurrido >= TIEMPO_MAXIMO_MS - 250, `answered after ${transcurrido} ms`);
      t.diagnostic(`time-out answered after ${transcurrido} ms (limit ${TIEMPO_MAXIMO_MS} ms)`);
    } finally {
      portal.ponerVariante('normal');
    }
  });
});
