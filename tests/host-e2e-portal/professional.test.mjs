// Issuer data and invoicing in the real window: the issuer screen's counts and masked IBAN; receipts
// numbered per series with the delete question answered natively; amounts typed with a decimal comma
// whatever the process locale; documents and counters surviving a restart and going into a backup.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { EXECUTABLE, freshHome } from '../host-e2e/driver.mjs';
import {
  abrirHerramienta,
  abrirHost,
  enPagina,
  esperar,
  esperarShell,
  esperarTexto,
  leerDescarga,
  responderCaja,
  terminarHost,
} from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const IBAN = 'es91 2100 0418 4502 0005 1332';
const numeroPropuesto = (host, numero) =>
  esperar(host, `return campo('Número completo').value === ${JSON.stringify(numero)}`, `the proposal ${numero}`);

describe('issuer data and invoicing in the real window', () => {
  test('9 pending, a masked IBAN; R/001 and R/002 saved, R/002 deleted, R/003 proposed; f gives F; a restart and a backup keep them', async () => {
    const env = freshHome();
    const primero = await abrirHost(env);
    try {
      await esperarShell(primero);
      await abrirHerramienta(primero, 'Área profesional', 'Datos personales');
      await esperarTexto(primero, '9 datos necesarios pendientes');
      await esperarTexto(primero, 'IBAN: Sin configurar');
      await enPagina(primero, `rellenar('IBAN', ${JSON.stringify(IBAN)}); return true`);
      await esperarTexto(primero, 'IBAN: ES91 •••• •••• •••• 1332');
      await enPagina(primero, "pulsar('Guardar datos'); return true");
      await esperarTexto(primero, 'Guardado');

      // A course file to bill, made as the teacher makes one.
      await enPagina(primero, "pulsar('Volver'); return true");
      await enPagina(primero, "pulsar('Nuevo expediente'); return true");
      await esperar(primero, "return campo('Nombre aula').value === 'Nueva aula'", 'the new course file editor');
      await enPagina(primero, "pulsar('Guardar y cerrar'); return true");
      const expediente = await enPagina(primero, "return JSON.parse(leerGuardado('morquil_expedientes'))[0].id");

      await abrirHerramienta(primero, 'Área profesional', 'Facturación');
      await esperarTexto(primero, 'Todavía no hay documentos guardados.');
      for (const numero of ['R/001', 'R/002']) {
        await enPagina(primero, "pulsar('Nuevo documento'); return true");
        await numeroPropuesto(primero, numero);
        await enPagina(primero, `rellenar('Expediente de origen', ${JSON.stringify(expediente)}); return true`);
        // typed with a decimal comma: read by the page, not by the process locale
        await enPagina(primero, "rellenar('Horas facturadas', '1,5'); rellenar('Precio por hora', '10,35'); return true");
        await esperarTexto(primero, '15,53\u00a0€');
        await enPagina(primero, "pulsar('Guardar documento'); return true");
        await esperarTexto(primero, `Vista previa de ${numero}`);
      }

      // confirm() holds the page's script until the native question is answered: click without waiting.
      const clic = primero.evalLater("document.querySelector('[aria-label=\"Eliminar R/002\"]').click(); return true");
      const caja = await responderCaja(primero, 'yes');
      await clic;
      assert.equal(caja.message, '¿Eliminar R/002? Su número no se reutilizará automáticamente.');
      assert.equal(caja.buttons, 'YesNo');
      await esperar(primero, "return !hayTexto('Vista previa de R/002')", 'the preview of R/002 to close');

      await enPagina(primero, "pulsar('Nuevo documento'); return true");
      await numeroPropuesto(primero, 'R/003');
      await enPagina(primero, "rellenar('Serie', 'f'); return true");
      await esperar(primero, "return campo('Serie').value === 'F'", 'the series F');
      await numeroPropuesto(primero, 'F/001');
      await enPagina(primero, "pulsar('Cancelar'); return true");

      const guardado = await enPagina(primero,
        "return [JSON.parse(leerGuardado('morquil_facturas')).map((f) => [f.numero, f.calculos.subtotal]), leerGuardado('morquil_series_facturacion')]");
      assert.deepEqual(guardado, [[['R/001', 15.53]], '{"R":2}']);

      await abrirHerramienta(primero, 'Utilidades', 'Exportar copia');
      const { path: ruta } = await primero.event((e) => e.event === 'download');
      const copia = await leerDescarga(primero, ruta);
      assert.deepEqual(copia.facturas.map((f) => f.numero), ['R/001']);
      assert.deepEqual(copia.seriesFacturacion, { R: 2 });
      assert.equal(copia.datosProfesionales.iban, IBAN);
    } catch (fallo) {
      await terminarHost(primero);
      throw fallo;
    }
    assert.deepEqual(await primero.close(), { code: 0, signal: null });

    const segundo = await abrirHost(env);
    try {
      await esperarShell(segundo);
      await abrirHerramienta(segundo, 'Área profesional', 'Facturación');
      await esperar(segundo, "return !!document.querySelector('[aria-label=\"Abrir R/001\"]')", 'R/001 in the history');
      await enPagina(segundo, "pulsar('Nuevo documento'); return true");
      await numeroPropuesto(segundo, 'R/003');
    } finally {
      await terminarHost(segundo);
    }
  });
});
