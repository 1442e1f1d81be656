// Fast typing, then a click on another field at once, in the real window, with real key presses and
// clicks (xdotool). The web view sends keys and clicks to the page on separate queues: while the
// page is slow, keys typed just before a click used to reach the page after it, so the last letters
// landed in the clicked field. Here the page is made slow on purpose (each key press costs it 25 ms,
// as on a busy machine) so that the keys are still queued when the click comes.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { abrirHost, enPagina, esperar, esperarShell, terminarHost } from './pagina.mjs';

const SIN_XDOTOOL = spawnSync('xdotool', ['version']).status !== 0 ? 'xdotool is not installed' : false;
const TEXTO = 'abcdefghijklmnopqrst';
const xdotool = (...args) => {
  const salida = spawnSync('xdotool', args, { encoding: 'utf8' });
  assert.equal(salida.status, 0, `xdotool ${args.join(' ')}: ${salida.stderr}`);
  return salida.stdout;
};

/** Screen point of a field's left part, for the host's own window. */
async function puntoDe(host, etiqueta) {
  const ventana = xdotool('search', '--onlyvisible', '--pid', String(host.child.pid)).trim().split('\n')[0];
  const [, x, y] = /Position: (\d+),(\d+)/.exec(xdotool('getwindowgeometry', ventana)).map(Number);
  const [dx, dy] = await enPagina(host, `const r = campo(${JSON.stringify(etiqueta)}).getBoundingClientRect();
    return [Math.round(r.x + 12), Math.round(r.y + r.height / 2)];`);
  return [String(x + dx), String(y + dy)];
}

test('keys typed right before a click reach the field they were typed in', { skip: SIN_XDOTOOL }, async () => {
  const host = await abrirHost();
  try {
    await esperarShell(host);
    await enPagina(host, "pulsar('Nuevo expediente'); return true");
    await esperar(host, "return !!campo('Centro de formación') && !!campo('Localidad')", 'the course-file fields');
    await enPagina(host, `campo('Centro de formación').scrollIntoView({ block: 'center' });
      addEventListener('keydown', () => { const fin = performance.now() + 25; while (performance.now() < fin); }, true);
      return true`);
    const centro = await puntoDe(host, 'Centro de formación');
    const localidad = await puntoDe(host, 'Localidad');

    for (let ronda = 1; ronda <= 3; ronda += 1) {
      xdotool('mousemove', ...centro, 'click', '1');
      await esperar(host, "return document.activeElement === campo('Centro de formación')", 'the first field focused');
      await enPagina(host, "rellenar('Centro de formación', ''); rellenar('Localidad', ''); campo('Centro de formación').focus(); return true");
      xdotool('type', '--delay', '5', TEXTO);
      xdotool('mousemove', ...localidad, 'click', '1');
      await esperar(host, "return document.activeElement === campo('Localidad')", 'the clicked field focused');
      await esperar(host, `return campo('Centro de formación').value.length + campo('Localidad').value.length >= ${TEXTO.length}`,
        'every key in the page');
      const [centroEscrito, localidadEscrita, guardado] = await enPagina(host, `return [campo('Centro de formación').value,
        campo('Localidad').value, JSON.parse(leerGuardado('morquil_expedientes'))[0].centro]`);
      assert.deepEqual({ ronda, centroEscrito, localidadEscrita, guardado }, { ronda, centroEscrito: TEXTO, localidadEscrita: '', guardado: TEXTO });
    }
  } finally {
    await terminarHost(host);
  }
});
