// The same keystroke figure in the real page: the built app in Debian's Chromium, a course file
// with 2 MB of logos stored, keystrokes in "Centro de formación" (React state update, render and
// the shell's write of the whole course-file list to local storage, timed until the write lands). Also the student import of a 2,000-row xlsx through the sheet worker.
// Prints figures only.  Run: node bench/page/curso-chromium.mjs   (MORQUIL_DIST=<folder> to serve
// an already built page instead of dist/)
import * as XLSX from 'xlsx';
import { abrirNavegador, construirPagina, servirDist } from '../../tests/e2e/harness.mjs';

if (!process.env.MORQUIL_DIST) await construirPagina();
const servidor = await servirDist(process.env.MORQUIL_DIST ? { raiz: process.env.MORQUIL_DIST } : {});
const sesion = await abrirNavegador({ puente: true });
const { page } = sesion;

function cifras(nombre, tiempos) {
  const orden = [...tiempos].sort((a, b) => a - b);
  const p = (q) => orden[Math.min(orden.length - 1, Math.floor(q * orden.length))].toFixed(2);
  const media = (orden.reduce((s, t) => s + t, 0) / orden.length).toFixed(2);
  console.log(`${nombre}: n=${orden.length} media=${media} ms p50=${p(0.5)} ms p95=${p(0.95)} ms max=${p(1)} ms`);
}

try {
  await page.goto(`${servidor.url}/app.html`);
  await page.evaluate(() => {
    const logo = (i) => ({ id: `logo_${i}`, nombre: `logo${i}.png`, dataUrl: `data:image/png;base64,${'A'.repeat(512 * 1024)}` });
    const expediente = { id: 'BENCH/1', nombreAula: 'Aula', alumnos: [], modulos: [], logos: [0, 1, 2, 3].map(logo) };
    localStorage.setItem('morquil_expedientes', JSON.stringify([expediente]));
    localStorage.setItem('morquil_expediente_activo', 'BENCH/1');
  });
  await page.reload();
  await page.getByRole('button', { name: 'Editar expediente' }).click();
  const campo = page.getByLabel('Centro de formación');
  await campo.waitFor();
  const { tiempos, escrituras } = await campo.evaluate(async (input) => {
    const poner = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    // the shell writes after the display, in an effect: note when each write of the list ends
    const original = Storage.prototype.setItem;
    let fin = 0;
    let escrito = '';
    const duraciones = [];
    Storage.prototype.setItem = function (clave, valor) {
      const t0 = performance.now();
      original.call(this, clave, valor);
      if (clave === 'morquil_expedientes') {
        fin = performance.now();
        duraciones.push(fin - t0);
        escrito = valor;
      }
    };
    const canal = new MessageChannel();
    const tarea = () => new Promise((r) => { canal.port1.onmessage = () => r(); canal.port2.postMessage(0); });
    const t = [];
    try {
      for (let i = 0; i < 120; i += 1) {
        const t0 = performance.now();
        poner.call(input, `Centro ${i}`);
        input.dispatchEvent(new Event('input', { bubbles: true }));
        while (!escrito.includes(`Centro ${i}"`)) {
          await tarea();
          if (performance.now() - t0 > 5000) throw new Error('sin escritura');
        }
        if (i >= 20) t.push(fin - t0);
      }
    } finally {
      Storage.prototype.setItem = original;
    }
    return { tiempos: t, escrituras: duraciones.slice(20) };
  });
  const tamano = await page.evaluate(() => localStorage.getItem('morquil_expedientes').length);
  console.log(`stored course-file list: ${(tamano / 1024 / 1024).toFixed(2)} MiB`);
  cifras('Chromium: keystroke in the course-file editor (state + render + storage write)', tiempos);
  cifras('  of which localStorage.setItem of the list', escrituras);

  const filas = [['Nº', 'Nombre y apellidos']];
  for (let i = 1; i <= 2000; i += 1) filas.push([i, `Alumno ${String(i).padStart(4, '0')} Pérez Núñez`]);
  const libro = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(libro, XLSX.utils.aoa_to_sheet(filas), 'Alumnos');
  const buffer = Buffer.from(XLSX.write(libro, { type: 'buffer', bookType: 'xlsx' }));
  const grupo = page.getByRole('button', { name: /Gestión académica/i });
  await grupo.click();
  const entrada = page.locator('label', { hasText: 'Importar alumnos' }).locator('input[type=file]');
  const t = [];
  for (let i = 0; i < 6; i += 1) {
    const t0 = performance.now();
    await entrada.setInputFiles({ name: 'alumnos.xlsx', mimeType: 'application/octet-stream', buffer });
    await page.getByRole('status').filter({ hasText: `Importación completada. ${i === 0 ? 4001 : 0} alumno(s)` }).waitFor();
    t.push(performance.now() - t0);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
  cifras(`Chromium: import of a 2,000-row xlsx (${(buffer.length / 1024).toFixed(0)} KiB) through the worker, first then repeats`, t);
  console.log(`  first import (4001 names appended): ${t[0].toFixed(0)} ms`);
} finally {
  await sesion.cerrar();
  await servidor.close();
}
