// Closing the window over typed work that only a screen's own save stores (the issuer data, a
// document open in the invoice editor) asks first, with the program's own question box: "no"
// keeps the window and what was typed, "yes" ends with exit code 0.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { EXECUTABLE, launch } from './driver.mjs';
import {
  abrirHerramienta,
  documentoDeExpedienteNuevo,
  enPagina,
  esperar,
  esperarShell,
  responderCaja,
  terminarHost,
} from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

/** Closes the window, answers "no" to the question, and gives the question. */
async function cerrarYQuedarse(host) {
  await host.request('close');
  const pregunta = await responderCaja(host, 'no');
  assert.equal(pregunta.title, 'Morquil');
  assert.equal(pregunta.buttons, 'YesNo');
  assert.equal((await host.window()).title, 'Morquil');
  return pregunta;
}

describe('closing over unsaved edits', () => {
  test('the issuer data screen: asks; "no" keeps the window and the edit; once saved it closes at once', async () => {
    const host = await launch();
    try {
      await esperarShell(host);
      await abrirHerramienta(host, 'Área profesional', 'Datos personales');
      await esperar(host, "return !!campo('Nombre')", 'the issuer screen');
      await enPagina(host, "rellenar('Nombre', 'Ana sin guardar'); return true");

      const pregunta = await cerrarYQuedarse(host);
      assert.match(pregunta.message, /Los datos personales tienen cambios sin guardar/);
      assert.equal(await enPagina(host, "return campo('Nombre').value"), 'Ana sin guardar');

      await enPagina(host, "pulsar('Guardar datos'); return true");
      await esperar(host, "return JSON.parse(leerGuardado('morquil_datos_profesionales')).nombre === 'Ana sin guardar'", 'the saved record');
      assert.deepEqual(await host.close(), { code: 0, signal: null });
    } finally {
      await terminarHost(host);
    }
  });

  test('a document open in the invoice editor: asks; "no" keeps it; "yes" ends with 0', async () => {
    const host = await launch();
    try {
      await documentoDeExpedienteNuevo(host);
      await enPagina(host, "rellenar('Concepto', 'Docencia sin guardar'); return true");

      const pregunta = await cerrarYQuedarse(host);
      assert.match(pregunta.message, /El documento abierto en el editor de facturación no se ha guardado/);
      assert.equal(await enPagina(host, "return campo('Concepto').value"), 'Docencia sin guardar');

      await host.request('close');
      // the window goes with the answer: no waiting for the box to close
      const [otra] = await host.until(async () => {
        const cajas = await host.dialogs();
        return cajas.length ? cajas : null;
      }, 'the question again');
      await host.respond(otra.id, 'yes');
      assert.deepEqual(await host.exited, { code: 0, signal: null });
    } finally {
      await terminarHost(host);
    }
  });
});
