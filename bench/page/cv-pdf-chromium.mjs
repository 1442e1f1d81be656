// Time to export a two-page CV with a photo from the wizard in the built page, in Debian's Chromium,
// for this build and for an older one side by side in one run: from the press of "Exportar PDF" to
// the page handing the file over as a download, the first time (the PDF library's chunk and the font
// fetched, the library compiled) and again, and the size of the file. Prints figures only.
// Both are timed in the page, from the press's click event to the download link's click, and the
// link is not followed: headless Chromium drops about one download in eleven in a row, which would
// stall the run, and its download machinery is the same for both builds.
// The older build is the commit before the CV's embedded font (MORQUIL_ANTES=<revision> for another),
// extracted from git and built in a temporary folder; MORQUIL_DIST_ANTES=<folder> serves one already built.
// Run: node bench/page/cv-pdf-chromium.mjs   (MORQUIL_DIST=<folder> to serve this build from a folder)
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm, symlink } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { abrirNavegador, esperarPrimeraEscritura, RAIZ, sembrarGuardado, servirDist, servirPaginaConstruida } from '../../tests/e2e/harness.mjs';
import { FOTO_EN_PAGINA, leerPdf, perfilCV } from '../../tests/e2e/lecturaPdf.mjs';

const REPETICIONES = 10;
const RONDAS = 6;
const ANTES = process.env.MORQUIL_ANTES ?? '0dc8902^';

/** The older build's folder, and what to remove afterwards. */
async function construirAnterior() {
  if (process.env.MORQUIL_DIST_ANTES) return { raiz: process.env.MORQUIL_DIST_ANTES, limpiar: async () => {} };
  const carpeta = await mkdtemp(join(tmpdir(), 'morquil-cv-pdf-antes-'));
  execFileSync('bash', ['-c', `git -C "${RAIZ}" archive "${ANTES}" | tar -x -C "${carpeta}"`]);
  await symlink(join(RAIZ, 'node_modules'), join(carpeta, 'node_modules'));
  execFileSync('npx', ['vite', 'build', '--logLevel', 'error'], { cwd: carpeta, stdio: 'inherit' });
  return { raiz: join(carpeta, 'dist'), limpiar: () => rm(carpeta, { recursive: true, force: true }) };
}

// Records each download the page hands over (its time from the last press, and its file) instead
// of following the link.
function registrarDescargas() {
  let pulsado = 0;
  let ultimo = null;
  window.__descargas = [];
  document.addEventListener('click', () => (pulsado = performance.now()), true);
  const crear = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (objeto) => {
    ultimo = objeto;
    return crear(objeto);
  };
  const seguir = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function click() {
    if (!this.download) return seguir.call(this);
    window.__descargas.push({ ms: performance.now() - pulsado, archivo: ultimo });
  };
}

async function medir(servidor) {
  const sesion = await abrirNavegador({ puente: true });
  const { page } = sesion;
  await page.addInitScript(registrarDescargas);
  const exportar = async () => {
    const antes = await page.evaluate(() => window.__descargas.length);
    await page.getByRole('button', { name: 'Exportar PDF' }).click();
    await page.waitForFunction((n) => window.__descargas.length > n, antes);
    await page.getByRole('button', { name: 'Exportar PDF' }).waitFor();
    return page.evaluate(() => window.__descargas.at(-1).ms);
  };
  try {
    await page.goto(`${servidor.url}/app.html`);
    const foto = await page.evaluate(`(async () => { ${FOTO_EN_PAGINA} })()`);
    const perfil = perfilCV(foto);
    perfil.experienciaDocente = perfil.experienciaDocente.slice(0, 5);
    // seeded once the page has written its own keys, or its first write lands on the seed
    await esperarPrimeraEscritura(page);
    await sembrarGuardado(page, { morquil_perfil_docente: JSON.stringify(perfil) });
    await page.reload();
    await page.getByRole('button', { name: /Centros y docencia/i }).click();
    await page.getByRole('button', { name: /^Perfil Docente/ }).click();
    await page.getByRole('button', { name: 'Generar CV' }).click();
    await page.getByRole('button', { name: 'Vista previa', exact: true }).click();
    const primera = await exportar();
    const base64 = await page.evaluate(async () => {
      const bytes = new Uint8Array(await window.__descargas.at(-1).archivo.arrayBuffer());
      let binario = '';
      for (const b of bytes) binario += String.fromCharCode(b);
      return btoa(binario);
    });
    const archivo = Buffer.from(base64, 'base64');
    const { paginas } = await leerPdf(new Uint8Array(archivo));
    const bytes = archivo.length;
    const repetidas = [];
    for (let i = 0; i < REPETICIONES; i += 1) repetidas.push(await exportar());
    repetidas.sort((a, b) => a - b);
    return { primera, p50: repetidas[Math.floor(repetidas.length / 2)], max: repetidas.at(-1), bytes, paginas: paginas.length };
  } finally {
    await sesion.cerrar();
  }
}

const anterior = await construirAnterior();
const servidorAntes = await servirDist({ raiz: anterior.raiz });
const servidorAhora = await servirPaginaConstruida();
try {
  // alternated, so that a busy moment of the machine weighs on both builds alike
  const filas = { antes: [], ahora: [] };
  for (let ronda = 0; ronda < RONDAS; ronda += 1) {
    filas.antes.push(await medir(servidorAntes));
    filas.ahora.push(await medir(servidorAhora));
  }
  const linea = (nombre, r) =>
    `${nombre.padEnd(34)} first ${r.map((x) => x.primera.toFixed(0)).join('/')} ms  repeats p50 ${r.map((x) => x.p50.toFixed(0)).join('/')} ms ` +
    `max ${r.map((x) => x.max.toFixed(0)).join('/')} ms  file ${(r[0].bytes / 1024).toFixed(1)} KiB, ${r[0].paginas} pages`;
  console.log(`CV PDF, ${RONDAS} rounds (press to file handed over; repeats n=${REPETICIONES} per round):`);
  console.log(linea(`before the font (${ANTES})`, filas.antes));
  console.log(linea('this build', filas.ahora));
  const media = (r, campo) => r.reduce((s, x) => s + x[campo], 0) / r.length;
  console.log(
    `ratio this/before: first ${(media(filas.ahora, 'primera') / media(filas.antes, 'primera')).toFixed(2)}x, ` +
      `repeats ${(media(filas.ahora, 'p50') / media(filas.antes, 'p50')).toFixed(2)}x, file ${(filas.ahora[0].bytes / filas.antes[0].bytes).toFixed(2)}x`,
  );
} finally {
  await servidorAntes.close();
  await servidorAhora.close();
  await anterior.limpiar();
}
