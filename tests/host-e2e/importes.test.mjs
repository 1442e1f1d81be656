// The receipt preview in the real window, under the C locale: WebKit's own number formatting
// writes the euro texts, from the exact cents, so a price keeps the decimals it was given beside a
// subtotal in cents, hours read the Spanish way, and an amount beyond 10^14 € keeps its cents.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { EXECUTABLE, freshHome } from './driver.mjs';
import { abrirHost, documentoDeExpedienteNuevo, enPagina, esperar, esperarTexto, terminarHost } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

/** The texts of the preview's line, in order: hours, price, subtotal (blanks, the no-break one too, as one space). */
const lineaPrevia = `
  const hoja = [...document.querySelectorAll('article')].pop();
  const fila = [...hoja.querySelectorAll('div.grid')].find((d) => d.children.length === 4 && !d.className.includes('bg-slate-900'));
  return JSON.stringify([...fila.children].slice(1).map((c) => textoDe(c).replace(/^(Horas|Precio\\/hora|Subtotal) /, '')));`;

describe('receipt amounts in the real window', () => {
  test('4 h at 12,125 € read 12,125 € and 48,50 €; 1,5 h read 1,5; 123.456.789.012.345,67 € keeps its cents', async () => {
    const host = await abrirHost({ ...freshHome(), LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' });
    try {
      await documentoDeExpedienteNuevo(host);
      await esperar(host, "return campo('Número completo').value === 'R/001'", 'the first receipt number');
      await enPagina(host, "rellenar('Horas facturadas', '4'); rellenar('Precio por hora', '12,125'); return true");
      await esperarTexto(host, '48,50\u00a0€');
      assert.deepEqual(JSON.parse(await enPagina(host, lineaPrevia)), ['4', '12,125 €', '48,50 €']);

      await enPagina(host, "rellenar('Horas facturadas', '1,5'); rellenar('Precio por hora', '10'); return true");
      await esperarTexto(host, '15,00\u00a0€');
      assert.deepEqual(JSON.parse(await enPagina(host, lineaPrevia)), ['1,5', '10,00 €', '15,00 €']);

      await enPagina(host, "rellenar('Horas facturadas', '1'); rellenar('Precio por hora', '123.456.789.012.345,67'); return true");
      await esperarTexto(host, '123.456.789.012.345,67\u00a0€');
      assert.deepEqual(JSON.parse(await enPagina(host, lineaPrevia)), ['1', '123.456.789.012.345,67 €', '123.456.789.012.345,67 €']);
    } finally {
      await terminarHost(host);
    }
  });
});
