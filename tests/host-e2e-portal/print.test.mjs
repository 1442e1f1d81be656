// "Imprimir / PDF" in the document preview, in the real window: the web view's own print dialog
// opens, and what it prints is the preview's frame alone, on the sheet its document declares (the
// web view's print path does not read `@page`: the host sets the dialog's page set-up). The dialog is
// answered with real key presses (xdotool) and prints to GTK's "Print to File" printer, whose PDF
// is then read back; the printer chosen at the first print is kept for the next ones of the run.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { EXECUTABLE } from '../host-e2e/driver.mjs';
import { SIN_XDOTOOL, abrirHerramienta, abrirHost, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const EXPEDIENTE = {
  id: 'EXP/IMPRESION',
  nombreAula: 'Aula de impresión',
  certificado: 'Operaciones auxiliares de servicios administrativos',
  centro: 'CIFP Norte',
  localidad: 'Cuenca',
  alumnos: ['ANA PÉREZ', 'LUIS GIL'],
  modulos: [{ id: 'mf1', codigo: 'MF0969_1', nombre: 'Técnicas administrativas', tieneUF: false, evaluacionesModulo: 2, unidadesFormativas: [] }],
};
const NOTAS = {
  'EXP/IMPRESION__ANA PÉREZ__mf1': { evaluaciones: { E1: '8', E2: '6' }, examenFinal1: '9', examenFinal2: '' },
  // exactly 5 (binary doubles make it 4.999999999999999, NO APTO)
  'EXP/IMPRESION__LUIS GIL__mf1': { evaluaciones: { E1: '4,3', E2: '4.3' }, examenFinal1: '5,3', examenFinal2: '' },
};

/** Sizes of every page of the PDF, in points rounded to whole numbers, and the page count. */
function paginas(pdf) {
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', '999', pdf], { encoding: 'utf8' });
  const tamanos = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map(
    (m) => `${Math.round(Number(m[1]))} × ${Math.round(Number(m[2]))}`,
  );
  return { info, tamanos };
}

/**
 * Clicks "Imprimir / PDF", answers the print dialog with `teclas` and waits for the PDF. print()
 * blocks the page until the dialog closes, so the click is started without waiting for it.
 */
async function imprimir(host, salida, teclas) {
  rmSync(salida, { force: true });
  const pulsado = host.evalLater(`
    [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Imprimir / PDF').click();
    return 'vuelto';`);
  await host.until(async () => (await host.window()).windows.includes('Print'), 'the print dialog');
  assert.deepEqual((await host.window()).windows, ['Morquil', 'Print']);
  // Real keys to the focused dialog. Keys sent before the dialog has listed its printers may be
  // lost, so try again, but only once the dialog is seen to stay.
  const dialogoAbierto = async () => (await host.window()).windows.includes('Print');
  for (let intento = 1; await dialogoAbierto(); intento += 1) {
    assert.ok(intento <= 5, 'the print dialog did not take the keys');
    const id = spawnSync('xdotool', ['search', '--name', '^Print$'], { encoding: 'utf8' }).stdout.trim().split('\n')[0];
    if (id && spawnSync('xdotool', ['windowfocus', '--sync', id]).status === 0) spawnSync('xdotool', ['key', ...teclas]);
    const fin = Date.now() + 3_000;
    while (Date.now() < fin && (await dialogoAbierto())) await new Promise((r) => setTimeout(r, 100));
  }
  assert.equal(await pulsado, 'vuelto');
  await host.until(() => existsSync(salida) && statSync(salida).size > 0 && spawnSync('pdfinfo', [salida]).status === 0,
    'the printed PDF');
  assert.ok(readFileSync(salida).subarray(0, 5).equals(Buffer.from('%PDF-')));
  const texto = execFileSync('pdftotext', [salida, '-'], { encoding: 'utf8' });
  // Nothing of the window around the frame: no shell header, no preview buttons.
  assert.doesNotMatch(texto, /Gestor de expedientes, módulos y unidades formativas/);
  assert.doesNotMatch(texto, /Imprimir \/ PDF/);
  return { ...paginas(salida), texto };
}

async function cerrarVistaPrevia(host) {
  await enPagina(host, "pulsar('Cerrar'); return true");
  await esperar(host, "return !document.getElementById('vista-previa-iframe')", 'the preview to close');
}

test('each document prints on the sheet it declares, and the dialog keeps its printer for the next print',
  { skip: SIN_XDOTOOL }, async () => {
    // "Print to File" writes each document under the name the page proposes, into the program's
    // working folder (a fresh one), and then into the folder of the last print.
    const carpeta = mkdtempSync(join(tmpdir(), 'morquil-impresion-'));
    const salida = (nombre) => join(carpeta, `${nombre}.pdf`);
    const antes = process.cwd();
    process.chdir(carpeta);
    let host;
    try {
      host = await abrirHost();
      process.chdir(antes);
      await esperarShell(host);
      await enPagina(host, `
        localStorage.setItem('morquil_expedientes', ${JSON.stringify(JSON.stringify([EXPEDIENTE]))});
        localStorage.setItem('morquil_notas', ${JSON.stringify(JSON.stringify(NOTAS))});
        localStorage.setItem('morquil_expediente_activo', ${JSON.stringify(EXPEDIENTE.id)});
        setTimeout(() => location.reload(), 0);
        return true;`);
      await esperar(host, "return !hayTexto('No hay expedientes activos.') && hayTexto('Aula de impresión')", 'the seeded course file');

      // The first print picks the one printer (Down) and prints (Return).
      await abrirHerramienta(host, 'Documentación', 'Visualizar informe');
      await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.body?.innerText.includes('ANA PÉREZ')",
        'the report in the preview');
      const informe = await imprimir(host, salida('Informe_EXP_IMPRESION'), ['Down', 'Return']);
      assert.deepEqual(informe.tamanos, ['842 × 595', '842 × 595'], informe.info);
      assert.match(informe.texto, /INFORME DE EVALUACIÓN INDIVIDUALIZADO/);
      assert.match(informe.texto, /APTO \(8,40\)/);
      assert.match(informe.texto, /APTO \(5,00\)/);
      assert.doesNotMatch(informe.texto, /NO APTO/);
      await cerrarVistaPrevia(host);

      // The next ones only print: the printer chosen before is still chosen.
      await abrirHerramienta(host, 'Documentación', 'Visualizar diplomas');
      await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.body?.innerText.includes('LUIS GIL')",
        'the diplomas in the preview');
      const diplomas = await imprimir(host, salida('Diplomas_EXP_IMPRESION'), ['Return']);
      assert.deepEqual(diplomas.tamanos, ['842 × 595', '842 × 595'], diplomas.info);
      assert.match(diplomas.texto, /CERTIFICADO/);
      await cerrarVistaPrevia(host);

      await enPagina(host, "pulsar('Ver alumnos'); return true");
      await esperarTexto(host, 'Seguimiento');
      await enPagina(host, "pulsar('Seguimiento'); return true");
      await esperarTexto(host, 'Seguimiento individual del alumno');
      await enPagina(host, "pulsar('Vista previa seguimiento'); return true");
      await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.body?.innerText.includes('ANA PÉREZ')",
        'the follow-up report in the preview');
      const seguimiento = await imprimir(host, salida('Seguimiento_ANA_PEREZ_EXP_IMPRESION'), ['Return']);
      assert.ok(seguimiento.tamanos.length >= 1 && seguimiento.tamanos.every((t) => t === '595 × 842'), seguimiento.info);
      await cerrarVistaPrevia(host);

      await abrirHerramienta(host, 'Utilidades', 'Guía rápida');
      await esperar(host, "return document.getElementById('vista-previa-iframe')?.contentDocument?.title", 'the guide in the preview');
      const guia = await imprimir(host, salida('Guia_rapida'), ['Return']);
      assert.match(guia.info, /^Title:\s+Guía rápida de Morquil 2\.0$/m);
      assert.ok(guia.tamanos.length > 1 && guia.tamanos.every((t) => t === '595 × 842'), guia.info);
      assert.match(guia.texto, /¿Por qué usar Morquil\?/);
    } finally {
      process.chdir(antes);
      await terminarHost(host);
      rmSync(carpeta, { recursive: true, force: true });
    }
  });
