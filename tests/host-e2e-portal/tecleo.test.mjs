// Fast typing, then a click on another field at once, in the real window, with real key presses and
// clicks (xdotool). The web view sends keys and clicks to the page on separate queues: while the
// page is slow, keys typed just before a click used to reach the page after it, so the last letters
// landed in the clicked field. Here the page is made slow on purpose (each key press costs it 80 ms,
// as on a very busy machine) so that the keys are still queued when the click comes, and for longer
// in all than the second after which the host stops waiting for a page that takes no key.
// And typing into a field deep in a scrolled page leaves the page where it is, on a system whose
// fonts lack the one its desktops usually have: the window is started with a font configuration
// of its own that hides DejaVu from it.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { freshHome } from '../host-e2e/driver.mjs';
import { SIN_XDOTOOL, abrirHost, enPagina, esperar, esperarShell, puntoEnPantalla, terminarHost, xdotool } from './pagina.mjs';

const TEXTO = 'abcdefghijklmnopqrst';

test('keys typed right before a click reach the field they were typed in', { skip: SIN_XDOTOOL }, async () => {
  const host = await abrirHost();
  try {
    await esperarShell(host);
    await enPagina(host, "pulsar('Nuevo expediente'); return true");
    await esperar(host, "return !!campo('Centro de formación') && !!campo('Localidad')", 'the course-file fields');
    await enPagina(host, `campo('Centro de formación').scrollIntoView({ block: 'center' });
      addEventListener('keydown', () => { const fin = performance.now() + 80; while (performance.now() < fin); }, true);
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

/** A home whose font configuration is the system's less every DejaVu face (fontconfig's fallback answers for them). */
function casaSinDejaVu() {
  const casa = freshHome();
  const configuracion = join(casa.HOME, 'fonts.conf');
  writeFileSync(
    configuracion,
    `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*DejaVu*</glob></rejectfont></selectfont>
</fontconfig>
`,
  );
  return { ...casa, FONTCONFIG_FILE: configuracion };
}

test('typing into a field deep in a scrolled page leaves the page where it is, without DejaVu on the system', { skip: SIN_XDOTOOL }, async () => {
  const host = await abrirHost(casaSinDejaVu());
  try {
    await esperarShell(host);
    await enPagina(host, "pulsar('Nuevo expediente'); return true");
    await esperar(host, "return !!campo('Localidad')", 'the course-file fields');
    const alto = await enPagina(host, `campo('Localidad').scrollIntoView({ block: 'center' });
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      return [scrollY, document.documentElement.scrollHeight - innerHeight]`);
    assert.ok(alto[0] > 500, `the field is deep in the page (scrollY ${alto[0]} of ${alto[1]})`);
    const localidad = await puntoEnPantalla(host, "campo('Localidad')");
    // focused by a click, then by a call of the page's own (as after a dialog or on a new row)
    const maneras = [
      ['click', 'Sevilla', () => xdotool('mousemove', ...localidad, 'click', '1')],
      ['script', 'Huelva', () => enPagina(host, "rellenar('Localidad', ''); campo('Centro de formación').focus(); campo('Localidad').focus(); return true")],
    ];
    for (const [vez, texto, enfocar] of maneras) {
      await enfocar();
      await esperar(host, "return document.activeElement === campo('Localidad')", 'the field focused');
      xdotool('type', '--delay', '20', texto);
      await esperar(host, `return campo('Localidad').value.endsWith(${JSON.stringify(texto)})`, `«${texto}» in the field`);
      const despues = await enPagina(host, 'await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); return scrollY');
      assert.deepEqual({ vez, scrollY: despues }, { vez, scrollY: alto[0] });
    }
  } finally {
    await terminarHost(host);
  }
});
