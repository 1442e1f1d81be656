// Fast typing, then a click on another field at once, in the real window, with real key presses and
// clicks (xdotool). The web view sends keys and clicks to the page on separate queues: while the
// page is slow, keys typed just before a click used to reach the page after it, so the last letters
// landed in the clicked field. Here the page is made slow on purpose (each key press costs it 25 ms,
// as on a busy machine) so that the keys are still queued when the click comes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { SIN_XDOTOOL, abrirHost, enPagina, esperar, esperarShell, puntoEnPantalla, terminarHost, xdotool } from './pagina.mjs';

const TEXTO = 'abcdefghijklmnopqrst';

test('keys typed right before a click reach the field they were typed in', { skip: SIN_XDOTOOL }, async () => {
  const host = await abrirHost();
  try {
    await esperarShell(host);
    await enPagina(host, "pulsar('Nuevo expediente'); return true");
    await esperar(host, "return !!campo('Centro de formación') && !!campo('Localidad')", 'the course-file fields');
    await enPagina(host, `campo('Centro de formación').scrollIntoView({ block: 'center' });
      addEventListener('keydown', () => { const fin = performance.now() + 25; while (performance.now() < fin); }, true);
      return true`);
    const centro = await puntoEnPantalla(host, "campo('Centro de formación')");
    const localidad = await puntoEnPantalla(host, "campo('Localidad')");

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
