// Time to export a two-page CV with a photo from the wizard in the built page, in Debian's Chromium,
// for this build and for an older one side by side in one run: from the press of "Exportar PDF" to
// the download, the first time (the PDF library's chunk and the font fetched, the library compiled)
// and again, and the size of the file. Prints figures only.
// The older build is the commit before the CV's embedded font (MORQUIL_ANTES=<revision> for another),
// extracted from git and built in a temporary folder; MORQUIL_DIST_ANTES=<folder> serves one already built.
// Run: node bench/page/cv-pdf-chromium.mjs   (MORQUIL_DIST=<folder> to serve this build from a folder)
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, stat, symlink } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { abrirNavegador, esperarPrimeraEscritura, RAIZ, sembrarGuardado, servirDist, servirPaginaConstruida } from '../../tests/e2e/harness.mjs';
import { FOTO_EN_PAGINA, leerPdf, perfilCV } from '../../tests/e2e/lecturaPdf.mjs';

const REPETICIONES = 10;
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

async function medir(servidor) {
  const sesion = await abrirNavegador({ puente: true });
  const { page } = sesion;
  const exportar = async () => {
    const inicio = performance.now();
    const [descarga] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Exportar PDF' }).click()]);
    const ms = performance.now() - inicio;
    await page.getByRole('button', { name: 'Exportar PDF' }).waitFor();
    return { ms, descarga };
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
    const archivo = await primera.descarga.path();
    const { paginas } = await leerPdf(new Uint8Array(await readFile(archivo)));
    const bytes = (await stat(archivo)).size;
    const repetidas = [];
    for (let i = 0; i < REPETICIONES; i += 1) repetidas.push((await exportar()).ms);
    repetidas.sort((a, b) => a - b);
    return { primera: primera.ms, p50: repetidas[Math.floor(repetidas.length / 2)], max: repetidas.at(-1), bytes, paginas: paginas.length };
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
  for (let ronda = 0; ronda < 2; ronda += 1) {
    filas.antes.push(await medir(servidorAntes));
    filas.ahora.push(await medir(servidorAhora));
  }
  const linea = (nombre, r) =>
    `${nombre.padEnd(34)} first ${r.map((x) => x.primera.toFixed(0)).join('/')} ms  repeats p50 ${r.map((x) => x.p50.toFixed(0)).join('/')} ms ` +
    `max ${r.map((x) => x.max.toFixed(0)).join('/')} ms  file ${(r[0].bytes / 1024).toFixed(1)} KiB, ${r[0].paginas} pages`;
  console.log(`CV PDF, two rounds (press to download; repeats n=${REPETICIONES} per round):`);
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
