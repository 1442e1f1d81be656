// "Imprimir / PDF" in the document preview, in the real window: the web view's own print dialog
// opens, and what it prints is the preview's frame alone. The dialog is answered with real key
// presses (xdotool) and prints to GTK's "Print to File" printer, whose PDF is then read back.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { EXECUTABLE } from '../host-e2e/driver.mjs';
import { abrirHerramienta, abrirHost, esperar, esperarShell, terminarHost } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');
const SIN_XDOTOOL = spawnSync('xdotool', ['version']).status !== 0 ? 'xdotool is not installed' : false;

test('the preview prints its frame alone through the print dialog', { skip: SIN_XDOTOOL }, async () => {
  // "Print to File" writes output.pdf into the program's working folder: a fresh one.
  const carpeta = mkdtempSync(join(tmpdir(), 'morquil-impresion-'));
  const antes = process.cwd();
  process.chdir(carpeta);
  let host;
  try {
    host = await abrirHost();
    process.chdir(antes);
    await esperarShell(host);
    await abrirHerramienta(host, 'Utilidades', 'Guía rápida');
    await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.title", 'the guide in the preview');

    // print() blocks the page until the dialog closes: start the click without waiting for it.
    const pulsado = host.evalLater(`
      [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Imprimir / PDF').click();
      return 'vuelto';`);
    await host.until(async () => (await host.window()).windows.includes('Print'), 'the print dialog');
    assert.deepEqual((await host.window()).windows, ['Morquil', 'Print']);

    // Pick the one printer and print: real keys to the focused dialog. Keys sent before the dialog
    // has listed its printers may be lost, so try again, but only once the dialog is seen to stay.
    const salida = join(carpeta, 'output.pdf');
    const dialogoAbierto = async () => (await host.window()).windows.includes('Print');
    for (let intento = 1; await dialogoAbierto(); intento += 1) {
      assert.ok(intento <= 5, 'the print dialog did not take the keys');
      const id = spawnSync('xdotool', ['search', '--name', '^Print$'], { encoding: 'utf8' }).stdout.trim().split('\n')[0];
      if (id && spawnSync('xdotool', ['windowfocus', '--sync', id]).status === 0) {
        spawnSync('xdotool', ['key', 'Down', 'Return']);
      }
      const fin = Date.now() + 3_000;
      while (Date.now() < fin && (await dialogoAbierto())) await new Promise((r) => setTimeout(r, 100));
    }
    assert.equal(await pulsado, 'vuelto');
    await host.until(() => existsSync(salida) && statSync(salida).size > 0 &&
      spawnSync('pdfinfo', [salida]).status === 0, 'the printed PDF');

    const info = execFileSync('pdfinfo', [salida], { encoding: 'utf8' });
    assert.match(info, /^Title:\s+Guía rápida de Morquil 2\.0$/m);
    assert.ok(Number(/^Pages:\s+(\d+)/m.exec(info)[1]) > 1, info);
    const texto = execFileSync('pdftotext', [salida, '-'], { encoding: 'utf8' });
    assert.match(texto, /¿Por qué usar Morquil\?/);
    // Nothing of the window around the frame: no shell header, no preview buttons.
    assert.doesNotMatch(texto, /Gestor de expedientes, módulos y unidades formativas/);
    assert.doesNotMatch(texto, /Imprimir \/ PDF/);
    assert.ok(readFileSync(salida).subarray(0, 5).equals(Buffer.from('%PDF-')));
  } finally {
    process.chdir(antes);
    await terminarHost(host);
    rmSync(carpeta, { recursive: true, force: true });
  }
});
