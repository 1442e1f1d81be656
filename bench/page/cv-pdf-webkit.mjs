// Time to export a two-page CV with a photo from the wizard in the real window (WebKitGTK), for
// this build's test host and for one built from an older commit, side by side in one run: in the
// page, from the press of "Exportar PDF" to the page handing the file over (the download link's
// click, not followed), the first time (the PDF library's chunk and the font fetched, the library
// compiled) and again. Prints figures only. The Chromium benchmark beside this one (cv-pdf-chromium.mjs)
// also gives the time to the browser's download and the file's size.
// The older host is built from the commit before the CV's embedded font (MORQUIL_ANTES=<revision> for
// another), extracted from git into a temporary folder; MORQUIL_SELFTEST_ANTES=<executable> takes one
// already built. This build's test host is build/morquil-selftest (MORQUIL_SELFTEST_EXE for another),
// built from the current page.
// Run: xvfb-run -a node bench/page/cv-pdf-webkit.mjs
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { FOTO_EN_PAGINA, perfilCV } from '../../tests/e2e/lecturaPdf.mjs';
import { RAIZ } from '../../tests/e2e/harness.mjs';
import { freshHome, launch } from '../../tests/host-e2e/driver.mjs';
import { abrirHerramienta, enPagina, esperar, esperarTexto, terminarHost } from '../../tests/host-e2e-portal/pagina.mjs';
import { media, mediana } from './resumenRondas.mjs';
import { construirPaginaAnterior } from './paginaAnterior.mjs';

const REPETICIONES = 10;
// a first export varies by tens of ms from one launch to the next: eight launches of each build
// MORQUIL_RONDAS=<n> for more, where one busy moment of the machine would move a short run's ratio
const RONDAS = Number(process.env.MORQUIL_RONDAS) || 8;
const ANTES = process.env.MORQUIL_ANTES ?? '0dc8902^';

if (!process.env.DISPLAY) {
  console.error('needs an X display: run it under xvfb-run -a');
  process.exit(2);
}

/** The older test host, and what to remove afterwards. */
async function construirAnterior() {
  if (process.env.MORQUIL_SELFTEST_ANTES) return { exe: process.env.MORQUIL_SELFTEST_ANTES, limpiar: async () => {} };
  const { carpeta, limpiar } = await construirPaginaAnterior(ANTES);
  const enCarpeta = { cwd: carpeta, stdio: ['ignore', 'ignore', 'inherit'] };
  execFileSync('cmake', ['--preset', 'default'], enCarpeta);
  execFileSync('cmake', ['--build', 'build', '--target', 'morquil-selftest'], enCarpeta);
  return { exe: join(carpeta, 'build', 'morquil-selftest'), limpiar };
}

// Records each download the page hands over, with its time from the last press, instead of
// following the link.
const REGISTRAR_DESCARGAS = `
  let pulsado = 0;
  window.__descargas = [];
  document.addEventListener('click', () => (pulsado = performance.now()), true);
  const seguir = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function click() {
    if (!this.download) return seguir.call(this);
    window.__descargas.push(performance.now() - pulsado);
  };
  return true`;

const cargas = (host) => host.events.filter((e) => e.event === 'load-finished' && e.uri.endsWith('/app.html')).length;

async function esperarPagina(host) {
  await host.until(() => host.eval("return document.getElementById('root')?.childElementCount > 0"), 'the page to mount');
  await esperarTexto(host, 'Gestor de expedientes, módulos y unidades formativas');
}

async function medir(exe) {
  const host = await launch(freshHome(), exe);
  try {
    await esperarPagina(host);
    const perfil = perfilCV(await host.eval(FOTO_EN_PAGINA));
    perfil.experienciaDocente = perfil.experienciaDocente.slice(0, 5);
    // the page is given the profile as a backup would leave it, and read again
    const antes = cargas(host);
    await host.eval(`window.__MORQUIL_ANTES_DE_CERRAR__?.();
      localStorage.setItem('morquil_perfil_docente', ${JSON.stringify(JSON.stringify(perfil))}); location.reload(); return true`);
    await host.until(() => cargas(host) > antes, 'the page loaded again');
    await esperarPagina(host);
    await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
    await esperarTexto(host, 'Progreso del perfil');
    await enPagina(host, "pulsar('Generar CV'); return true");
    await esperarTexto(host, 'Paso 1 de 5');
    await enPagina(host, "pulsar('Vista previa'); return true");
    await esperarTexto(host, 'Paso 5 de 5');
    await host.eval(REGISTRAR_DESCARGAS);
    const exportar = async () => {
      const hechas = await host.eval('return window.__descargas.length');
      await enPagina(host, "pulsar('Exportar PDF'); return true");
      await esperar(host, `return window.__descargas.length > ${hechas}`, 'the file handed over');
      await esperar(host, "return !!todos('button').find((b) => textoDe(b) === 'Exportar PDF' && !b.disabled)", 'the button again');
      return host.eval('return window.__descargas.at(-1)');
    };
    const primera = await exportar();
    const repetidas = [];
    for (let i = 0; i < REPETICIONES; i += 1) repetidas.push(await exportar());
    repetidas.sort((a, b) => a - b);
    return { primera, p50: repetidas[Math.floor(repetidas.length / 2)], max: repetidas.at(-1) };
  } finally {
    await terminarHost(host);
  }
}

const ahora = process.env.MORQUIL_SELFTEST_EXE ?? join(RAIZ, 'build', 'morquil-selftest');
if (!existsSync(ahora)) {
  console.error(`${ahora} not found: build it first (cmake --build --preset default)`);
  process.exit(2);
}
const anterior = await construirAnterior();
try {
  // alternated, so that a busy moment of the machine weighs on both builds alike
  const filas = { antes: [], ahora: [] };
  for (let ronda = 0; ronda < RONDAS; ronda += 1) {
    filas.antes.push(await medir(anterior.exe));
    filas.ahora.push(await medir(ahora));
  }
  const linea = (nombre, r) =>
    `${nombre.padEnd(34)} first ${r.map((x) => x.primera.toFixed(0)).join('/')} ms  repeats p50 ${r.map((x) => x.p50.toFixed(0)).join('/')} ms ` +
    `max ${r.map((x) => x.max.toFixed(0)).join('/')} ms`;
  console.log(`CV PDF in WebKitGTK, ${RONDAS} rounds, in the page, press to file handed over (repeats n=${REPETICIONES} per round):`);
  console.log(linea(`before the font (${ANTES})`, filas.antes));
  console.log(linea('this build', filas.ahora));
  const razon = (cifra, campo) => (cifra(filas.ahora.map((x) => x[campo])) / cifra(filas.antes.map((x) => x[campo]))).toFixed(2);
  console.log(
    `ratio this/before: first ${razon(media, 'primera')}x, repeats ${razon(media, 'p50')}x ` +
      `(of the medians: first ${razon(mediana, 'primera')}x, repeats ${razon(mediana, 'p50')}x)`,
  );
} finally {
  await anterior.limpiar();
}
