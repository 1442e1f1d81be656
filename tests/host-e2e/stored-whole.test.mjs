// What is stored in the real window agrees with itself and keeps what was typed: a rename that
// storage refuses in part leaves every key as it was; a euro sign typed with storage over half
// full still fits (WebKit counts a 16-bit value at two bytes a character); steady typing is stored
// within about a second, so a kill -9 loses only that last second.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { EXECUTABLE, freshHome, launch } from './driver.mjs';
import { enPagina, esperar, esperarShell, procesosConCasa, terminarHost } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const ID = 'R/2026/1';

/** Closes as the close box does (answering the question with `respuesta` when one comes) and waits for WebKit's processes. */
async function cerrar(host, respuesta = null) {
  await host.request('close');
  if (respuesta) {
    const [caja] = await host.until(async () => {
      const cajas = await host.dialogs();
      return cajas.length ? cajas : null;
    }, 'the question before closing');
    assert.match(caja.message, /No se han podido guardar/);
    await host.respond(caja.id, respuesta);
  }
  assert.deepEqual(await host.exited, { code: 0, signal: null });
  await sinProcesos(host);
}

async function sinProcesos(host) {
  for (const fin = Date.now() + 10_000; procesosConCasa(host.env.HOME).length > 0 && Date.now() < fin; ) {
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** Stores the given course files (with `ID` active) and marks behind the page's back, then starts again on them. */
async function sembrarYReiniciar(host, expedientes, notas = {}) {
  await esperarShell(host);
  await host.eval(`
    localStorage.setItem('morquil_expedientes', ${JSON.stringify(JSON.stringify(expedientes))});
    localStorage.setItem('morquil_notas', ${JSON.stringify(JSON.stringify(notas))});
    localStorage.setItem('morquil_expediente_activo', ${JSON.stringify(ID)});
    return true;`);
  await cerrar(host);
  const otro = await launch(host.env);
  await esperarShell(otro);
  return otro;
}

const guardados = (host) =>
  host.eval(`return {
    expedientes: JSON.parse(localStorage.getItem('morquil_expedientes')),
    notas: JSON.parse(localStorage.getItem('morquil_notas')),
    texto: localStorage.getItem('morquil_expedientes'),
  }`);

const modulo = (id) => ({ id, codigo: id.toUpperCase(), nombre: 'Módulo ' + id, tieneUF: false, evaluacionesModulo: 2, unidadesFormativas: [] });
const entrada = (nota) => ({ evaluaciones: { E1: nota }, examenFinal1: '', examenFinal2: '' });

describe('stored whole', () => {
  test('a rename whose marks storage refuses leaves the course file and the marks as they were, across the restart', async () => {
    const viejo = 'ANA';
    const nuevo = 'ANA MARÍA DE LOS ÁNGELES';
    const notas = { [`${ID}__${viejo}__m1`]: entrada('7'), [`${ID}__${viejo}__m2`]: entrada('5'), [`${ID}__${viejo}__m3`]: entrada('9') };
    let host = await launch();
    try {
      host = await sembrarYReiniciar(host, [{ id: ID, nombreAula: 'Aula', alumnos: [viejo], modulos: ['m1', 'm2', 'm3'].map(modulo) }], notas);
      // What the page holds is stored first (its first writes may still be waiting for a frame).
      assert.deepEqual(await host.eval('return window.__MORQUIL_ANTES_DE_CERRAR__()'), { guardado: true });
      const antes = await guardados(host);
      // Storage filled to the last character, then room made for the course files' growth by the
      // longer name (once) but not for the marks' (once per module).
      const crece = nuevo.length - viejo.length;
      await host.eval(`
        for (let trozo = 1 << 20, i = 0; trozo >= 1; trozo >>= 1) {
          try { for (;;) localStorage.setItem('e2e_relleno_' + i++, 'x'.repeat(trozo)); } catch {}
        }
        localStorage.setItem('e2e_relleno_0', 'x'.repeat((1 << 20) - ${2 * crece}));
        return true`);
      await enPagina(host, "pulsar('Ver alumnos'); return true");
      await esperar(host, "return pulsar('Editar')", 'the student list');
      await esperar(host, `return rellenar('Nuevo nombre del alumno', ${JSON.stringify(nuevo)})`, 'the name field');
      await enPagina(host, "pulsar('Guardar'); return true");
      await esperar(host, "return document.querySelector('[role=alert]')?.textContent.includes('No se han podido guardar')", 'the red banner');
      assert.equal(await enPagina(host, `return hayTexto(${JSON.stringify(nuevo)})`), true, 'the window shows the new name');
      assert.deepEqual(await guardados(host), antes, 'storage holds the state before the rename');

      await cerrar(host, 'yes');
      host = await launch(host.env);
      await esperarShell(host);
      const despues = await guardados(host);
      assert.deepEqual(despues.expedientes[0].alumnos, [viejo]);
      assert.deepEqual(Object.keys(despues.notas), Object.keys(notas));
      assert.equal(await enPagina(host, `pulsar('Ver alumnos'); return hayTexto(${JSON.stringify(viejo)}) && !hayTexto(${JSON.stringify(nuevo)})`), true);
    } finally {
      await terminarHost(host);
    }
  });

  test('a euro sign typed into a course file whose logos fill more than half of storage is stored, and the storage keeps room', async () => {
    // 55 % of the origin's 5,242,880 characters in logos, as data URLs (8-bit text)
    const caracteres = Math.floor(5_242_880 * 0.55);
    let host = await launch();
    try {
      await esperarShell(host);
      await host.eval(`
        const dataUrl = 'data:image/png;base64,' + 'A'.repeat(${caracteres} / 2);
        const logos = [0, 1].map((i) => ({ id: 'logo_' + i, nombre: 'logo' + i + '.png', dataUrl }));
        localStorage.setItem('morquil_expedientes', JSON.stringify([{ id: ${JSON.stringify(ID)}, nombreAula: 'Aula', logos }]));
        localStorage.setItem('morquil_expediente_activo', ${JSON.stringify(ID)});
        return true;`);
      await cerrar(host);
      host = await launch(host.env);
      await esperarShell(host);
      await enPagina(host, "pulsar('Editar expediente'); return true");
      await esperar(host, "return !!campo('Centro de formación')", 'the editor');
      await enPagina(host, `
        const c = campo('Centro de formación');
        for (const letra of 'Centro 5€') {
          escribir(c, c.value + letra);
          await new Promise((r) => setTimeout(r, 30));
        }
        return true;`);
      const guardado = await enPagina(host, `
        const texto = leerGuardado('morquil_expedientes');
        return { centro: JSON.parse(texto)[0].centro, escapado: texto.includes('Centro 5\\\\u20ac'), largo: texto.length,
          aviso: document.querySelector('[role=alert]')?.textContent ?? null };`);
      assert.deepEqual(guardado, { centro: 'Centro 5€', escapado: true, largo: guardado.largo, aviso: null });
      assert.ok(guardado.largo > caracteres, `the course files hold ${guardado.largo} characters`);
      await cerrar(host);

      host = await launch(host.env);
      await esperarShell(host);
      assert.equal(await host.eval("return JSON.parse(localStorage.getItem('morquil_expedientes'))[0].centro"), 'Centro 5€');
    } finally {
      await terminarHost(host);
    }
  });

  test('steady typing at ten keys a second for 2 s, then kill -9: what was typed over a second before the kill is stored', async () => {
    let host = await launch();
    const env = host.env;
    try {
      host = await sembrarYReiniciar(host, [{ id: ID, nombreAula: 'Aula' }]);
      await enPagina(host, "pulsar('Editar expediente'); return true");
      await esperar(host, "return !!campo('Centro de formación')", 'the editor');
      // The keys are typed by the page's own timer, so none waits on this process; the kill comes
      // 2 s after the first one.
      const texto = 'abcdefghijklmnopqrstuvwxyz';
      const inicio = Date.now();
      await enPagina(host, `
        const c = campo('Centro de formación');
        let i = 0;
        const tecla = () => {
          escribir(c, c.value + ${JSON.stringify(texto)}[i]);
          i += 1;
          if (i < ${texto.length}) setTimeout(tecla, 100);
        };
        tecla();
        return true;`);
      await new Promise((r) => setTimeout(r, 2000 - (Date.now() - inicio)));
      host.child.kill('SIGKILL');
      assert.deepEqual(await host.exited, { code: null, signal: 'SIGKILL' });
      await sinProcesos(host);

      host = await launch(env);
      await esperarShell(host);
      const centro = await host.eval("return JSON.parse(localStorage.getItem('morquil_expedientes'))[0].centro ?? ''");
      // keys at 0, 100, … 900 ms came more than a second before the kill
      assert.ok(texto.startsWith(centro) && centro.length >= 10, `stored "${centro}"`);
    } finally {
      await terminarHost(host);
    }
  });
});
