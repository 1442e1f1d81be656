// A start changes nothing that is stored: the real window starts on a home holding a teacher's full
// year, and after each start, and after a restart on the same home, local storage holds every key
// with the very text it held before.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { anioCompleto } from '../../bench/startup/anioCompleto.mjs';
import { EXECUTABLE, freshHome, launch } from './driver.mjs';
import { esperarShell, procesosConCasa, terminarHost } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

// Not the page's: another key of the origin must outlive the page's starts as well.
const AJENA = { e2e_otra_clave: 'no es de la página' };

/** Every key of local storage with the length and digest of its text (megabytes do not fit in a diff). */
function huella(textos) {
  return Object.fromEntries(
    Object.entries(textos)
      .sort(([a], [b]) => a.localeCompare(b))
      .map(([clave, texto]) => [clave, `${texto.length} ${createHash('sha256').update(texto).digest('hex').slice(0, 16)}`]),
  );
}

/** Local storage once the page has drawn its first screen and stored what it holds. */
async function guardado(host) {
  await esperarShell(host);
  await host.until(() => host.eval("return performance.getEntriesByName('morquil:shell-pintado').length > 0"), 'the first paint');
  // Whatever the page still holds unwritten is written now, as when the window closes.
  const respuesta = await host.eval('return window.__MORQUIL_ANTES_DE_CERRAR__?.() ?? null');
  assert.deepEqual(respuesta, { guardado: true });
  return host.eval('return Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)]))');
}

/** Closes as the close box does and waits until WebKit's processes have written the storage folder. */
async function cerrar(host) {
  assert.deepEqual(await host.close(), { code: 0, signal: null });
  for (const fin = Date.now() + 10_000; procesosConCasa(host.env.HOME).length > 0 && Date.now() < fin; ) {
    await new Promise((r) => setTimeout(r, 50));
  }
}

describe('stored data across starts', () => {
  test("a full year's data is stored unchanged by a start and by a restart on the same home", async () => {
    const env = freshHome();
    const sembrado = { ...anioCompleto(), ...AJENA };
    let host = await launch(env);
    try {
      await esperarShell(host);
      await host.eval(`
        const textos = ${JSON.stringify(sembrado)};
        for (const [clave, texto] of Object.entries(textos)) localStorage.setItem(clave, texto);
        return true;`);
      await cerrar(host);

      host = await launch(env);
      const tras1 = await guardado(host);
      assert.deepEqual(huella(tras1), huella(sembrado), 'after the first start');
      assert.equal(await host.eval("return document.body.innerText.includes('Aula 4 · grupo tarde')"), true);
      await cerrar(host);

      host = await launch(env);
      assert.deepEqual(huella(await guardado(host)), huella(sembrado), 'after the restart');
    } finally {
      await terminarHost(host);
    }
  });
});
