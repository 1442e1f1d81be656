// Keystroke figures in the real page: the built app in Debian's Chromium, a course file with 2 MiB
// of logos stored (then none, then the logos with a whole course below the editor), keystrokes in
// "Centro de formación" of the course-file editor (state update, render, paint, and the shell's
// write of the whole course-file list). Also 200 real keys at 120 ms a key read from the browser's
// own Event Timing entries, with how many took one frame, two or more, beside the same keys into a
// plain input alone, and the student import of a 2,000-row xlsx through the sheet worker. Prints
// figures only.
// Run: node bench/page/curso-chromium.mjs   (MORQUIL_DIST=<folder> serves an already built page
// instead of dist/; MORQUIL_DIST_BASE=<folder> also measures that build first, as the baseline)
import * as XLSX from 'xlsx';
import { abrirNavegador, servirDist, servirPaginaConstruida } from '../../tests/e2e/harness.mjs';
import { cifras, cuerpoSembrar, cuerpoTecleo, informe } from './tecleo.mjs';

const servidor = await servirPaginaConstruida();
const base = process.env.MORQUIL_DIST_BASE ? await servirDist({ raiz: process.env.MORQUIL_DIST_BASE }) : null;
const sesion = await abrirNavegador({ puente: true });
const { page } = sesion;
const enPagina = (cuerpo) => page.evaluate(`(async () => {${cuerpo}})()`);

async function editorConLogos(url, logos, curso = false) {
  await page.goto(`${url}/app.html`);
  await enPagina(cuerpoSembrar(logos, { curso }));
  await page.reload();
  await page.getByRole('button', { name: 'Editar expediente' }).click();
  await page.getByLabel('Centro de formación').waitFor();
}

// Enough real keys for their 95th percentile to rest on ten of them, not on three.
const TECLAS_REALES = 200;

/** The Event Timing durations by value (the browser rounds them to 8 ms): how many keys made their frame. */
function reparto(nombre, duraciones) {
  const cuentas = new Map();
  for (const d of duraciones) cuentas.set(d, (cuentas.get(d) ?? 0) + 1);
  const filas = [...cuentas].sort((a, b) => a[0] - b[0]).map(([d, n]) => `${d} ms: ${n}`);
  console.log(`${nombre}: ${filas.join(', ')}`);
}

/** Real key presses at a person's pace; the browser's Event Timing entries (input to next paint). */
async function tecleoPausado(teclas, pausaMs) {
  const campo = page.getByLabel('Centro de formación');
  await campo.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await enPagina(`
    window.__duraciones = new Map();
    new PerformanceObserver((lista) => {
      for (const e of lista.getEntries()) {
        if (e.interactionId) window.__duraciones.set(e.interactionId, Math.max(e.duration, window.__duraciones.get(e.interactionId) ?? 0));
      }
    }).observe({ type: 'event', durationThreshold: 16, buffered: false });
    return true;`);
  const texto = 'abcdefghijklmnopqrstuvwxyz0123456789'.repeat(Math.ceil(teclas / 36)).slice(0, teclas);
  await page.keyboard.type(texto, { delay: pausaMs });
  await page.waitForTimeout(500);
  const reportadas = await enPagina('return [...window.__duraciones.values()];');
  // Entries under 16 ms are not reported: they count as 8 ms (the browser rounds to 8 ms).
  return [...reportadas, ...Array(Math.max(0, teclas - reportadas.length)).fill(8)];
}

async function teclasReales(caso) {
  const duraciones = await tecleoPausado(TECLAS_REALES, 120);
  cifras(`  ${caso}: real keys at 120 ms a key, Event Timing duration`, duraciones);
  reparto(`  ${caso}:   keys by duration`, duraciones);
}

async function medir(etiqueta, url) {
  console.log(`\n${etiqueta}`);
  await editorConLogos(url, 4);
  const tamano = await page.evaluate(() => localStorage.getItem('morquil_expedientes').length);
  console.log(`  stored course-file list: ${(tamano / 1024 / 1024).toFixed(2)} MiB`);
  informe('2 MiB of logos', await enPagina(cuerpoTecleo()));
  await teclasReales('2 MiB of logos');
  await editorConLogos(url, 0);
  informe('no logos', await enPagina(cuerpoTecleo()));
  await editorConLogos(url, 4, true);
  informe('2 MiB of logos, 25 students and 4 modules', await enPagina(cuerpoTecleo()));
  await teclasReales('2 MiB of logos, 25 students and 4 modules');
  // The floor: the same keys into a plain input alone (no React, no styles). A key waits for the next
  // of the browser's 60 Hz frames, so its duration is up to a frame even when it costs nothing.
  await enPagina("document.documentElement.innerHTML = '<body><label>Centro de formación <input></label></body>'; return true");
  await teclasReales('a plain input alone (the floor)');
}

try {
  console.log('Chromium: keystrokes in the course-file editor');
  if (base) await medir(`baseline (${process.env.MORQUIL_DIST_BASE})`, base.url);
  await medir(`this build (${process.env.MORQUIL_DIST ?? 'dist/'})`, servidor.url);

  const filas = [['Nº', 'Nombre y apellidos']];
  for (let i = 1; i <= 2000; i += 1) filas.push([i, `Alumno ${String(i).padStart(4, '0')} Pérez Núñez`]);
  const libro = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(libro, XLSX.utils.aoa_to_sheet(filas), 'Alumnos');
  const buffer = Buffer.from(XLSX.write(libro, { type: 'buffer', bookType: 'xlsx' }));
  // The floor above replaced the document: the import starts on the app again.
  await page.goto(`${servidor.url}/app.html`);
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
  await base?.close();
}
