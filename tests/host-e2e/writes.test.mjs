// What the user types reaches storage in the real window: the page writes after a short pause,
// flushes when the window closes, and asks before closing over a write that storage refused.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { EXECUTABLE, freshHome, launch } from './driver.mjs';
import { enPagina, esperar, esperarShell, terminarHost } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');
// Rounds of "type, then close at once"; MORQUIL_E2E_ROUNDS=30 for the full figure.
const RONDAS = Number(process.env.MORQUIL_E2E_ROUNDS ?? 3);

const centroGuardado = (host) =>
  host.eval("return JSON.parse(localStorage.getItem('morquil_expedientes') ?? '[]')[0]?.centro ?? null");

/** A new course file with its editor open. */
async function editorNuevo(host) {
  await esperarShell(host);
  await enPagina(host, "pulsar('Nuevo expediente'); return true");
  await esperar(host, "return campo('Nombre aula').value === 'Nueva aula'", 'the new course file editor');
}

/** Waits for one open native box; gives it. */
async function caja(host) {
  const [abierta] = await host.until(async () => {
    const cajas = await host.dialogs();
    return cajas.length ? cajas : null;
  }, 'a native box');
  return abierta;
}

describe('writes', () => {
  test(`typing, then closing at once, keeps every character across the restart (${RONDAS} rounds)`, async () => {
    const env = freshHome();
    let host = await launch(env);
    let esperado = '';
    try {
      await editorNuevo(host);
      for (let ronda = 1; ronda <= RONDAS; ronda += 1) {
        const trozo = ` r${ronda}-ñáé`;
        // One character at a time, as keystrokes arrive; the close follows the last one at once,
        // well inside the page's pause before writing.
        await enPagina(host, `
          const c = campo('Centro de formación');
          for (const letra of ${JSON.stringify(trozo)}) {
            escribir(c, c.value + letra);
            await new Promise((r) => setTimeout(r, 15));
          }
          return true;`);
        esperado += trozo;
        assert.deepEqual(await host.close(), { code: 0, signal: null }, `round ${ronda}`);
        host = await launch(env);
        assert.equal(await centroGuardado(host), esperado, `round ${ronda}`);
        await esperarShell(host);
        await enPagina(host, "pulsar('Editar expediente'); return true");
        await esperar(host, `return campo('Centro de formación').value === ${JSON.stringify(esperado)}`, 'the editor again');
      }
    } finally {
      await terminarHost(host);
    }
  });

  test('closing over a refused write asks first: "no" keeps the window and its data, "yes" exits with 0', async () => {
    const host = await launch();
    try {
      await esperarShell(host);
      // Storage filled to the brim by another key, so the page's next write is refused.
      await host.eval(`
        for (let trozo = 1 << 20, i = 0; trozo >= 16; trozo >>= 1) {
          try { for (;;) localStorage.setItem('e2e_relleno_' + i++, 'x'.repeat(trozo)); } catch {}
        }
        return true`);
      await enPagina(host, "pulsar('Nuevo expediente'); return true");
      await esperar(host, "return campo('Nombre aula').value === 'Nueva aula'", 'the new course file editor');
      await enPagina(host, "rellenar('Centro de formación', 'Centro sin guardar'); return true");
      await esperar(host, "return document.querySelector('[role=alert]')?.textContent.includes('No se han podido guardar')", 'the red banner');

      await host.request('close');
      const pregunta = await caja(host);
      assert.equal(pregunta.title, 'Morquil');
      assert.equal(pregunta.buttons, 'YesNo');
      assert.match(pregunta.message, /No se han podido guardar los cambios recientes/);
      assert.match(pregunta.message, /copia de seguridad/);
      await host.respond(pregunta.id, 'no');
      await host.until(async () => (await host.dialogs()).length === 0, 'the question to close');
      assert.equal((await host.window()).title, 'Morquil');
      assert.equal(await enPagina(host, "return campo('Centro de formación').value"), 'Centro sin guardar');

      await host.request('close');
      const otra = await caja(host);
      await host.respond(otra.id, 'yes');
      assert.deepEqual(await host.exited, { code: 0, signal: null });
    } finally {
      await terminarHost(host);
    }
  });
});
