// Time to export a two-page CV with a photo from the wizard in the built page, in Debian's Chromium,
// for this build and for an older one side by side in one run: from the press of "Exportar PDF" to
// the file, the first time (the PDF library's chunk and the font fetched, the library compiled) and
// again, and the size of the file. Prints figures only.
// Two times for each export: in the page, from the press's click event to the page handing the file
// over (the download link's click), which is the page's own work; and from the press as the browser
// is told of it to the browser's download event, which adds the browser's handling of the file, the
// same for both builds. Headless Chromium drops about one download in eleven in a row: a download
// not seen within a few seconds is counted as dropped and its second time left out.
// The older build is the commit before the CV's embedded font (MORQUIL_ANTES=<revision> for another),
// extracted from git and built in a temporary folder; MORQUIL_DIST_ANTES=<folder> serves one already built.
// Run: node bench/page/cv-pdf-chromium.mjs   (MORQUIL_DIST=<folder> to serve this build from a folder)
import { join } from 'node:path';
import { abrirNavegador, esperarPrimeraEscritura, sembrarGuardado, servirDist, servirPaginaConstruida } from '../../tests/e2e/harness.mjs';
import { FOTO_EN_PAGINA, leerPdf, perfilCV } from '../../tests/e2e/lecturaPdf.mjs';
import { media, mediana } from './resumenRondas.mjs';
import { construirPaginaAnterior } from './paginaAnterior.mjs';

const REPETICIONES = 10;
// MORQUIL_RONDAS=<n> for more, where one busy moment of the machine would move a short run's ratio
const RONDAS = Number(process.env.MORQUIL_RONDAS) || 6;
const ANTES = process.env.MORQUIL_ANTES ?? '0dc8902^';

/** The older build's folder, and what to remove afterwards. */
async function construirAnterior() {
  if (process.env.MORQUIL_DIST_ANTES) return { raiz: process.env.MORQUIL_DIST_ANTES, limpiar: async () => {} };
  const { carpeta, limpiar } = await construirPaginaAnterior(ANTES);
  return { raiz: join(carpeta, 'dist'), limpiar };
}

const ESPERA_DESCARGA_MS = 3000;

// Records each download the page hands over: its time from the last press, and its file.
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
    if (this.download) window.__descargas.push({ ms: performance.now() - pulsado, archivo: ultimo });
    return seguir.call(this);
  };
}

async function medir(servidor) {
  const sesion = await abrirNavegador({ puente: true });
  const { page } = sesion;
  await page.addInitScript(registrarDescargas);
  /** The export's time in the page, and to the browser's download event (null when dropped). */
  const exportar = async () => {
    const antes = await page.evaluate(() => window.__descargas.length);
    const descarga = page.waitForEvent('download', { timeout: ESPERA_DESCARGA_MS }).then(
      () => performance.now(),
      () => null,
    );
    const inicio = performance.now();
    await page.getByRole('button', { name: 'Exportar PDF' }).click();
    await page.waitForFunction((n) => window.__descargas.length > n, antes);
    const vista = await descarga;
    await page.getByRole('button', { name: 'Exportar PDF' }).waitFor();
    return { pagina: await page.evaluate(() => window.__descargas.at(-1).ms), descarga: vista === null ? null : vista - inicio };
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
    const figuras = (campo) => {
      const tiempos = repetidas.map((r) => r[campo]).filter((t) => t !== null).sort((a, b) => a - b);
      return { primera: primera[campo], p50: tiempos[Math.floor(tiempos.length / 2)], max: tiempos.at(-1), perdidas: REPETICIONES - tiempos.length };
    };
    return { pagina: figuras('pagina'), descarga: figuras('descarga'), bytes, paginas: paginas.length };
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
  const ms = (t) => (t === null ? 'dropped' : t.toFixed(0));
  const linea = (nombre, r, campo) =>
    `${nombre.padEnd(34)} first ${r.map((x) => ms(x[campo].primera)).join('/')} ms  repeats p50 ${r.map((x) => ms(x[campo].p50)).join('/')} ms ` +
    `max ${r.map((x) => ms(x[campo].max)).join('/')} ms`;
  const tiempos = (r, campo, figura) => r.map((x) => x[campo][figura]).filter((t) => t !== null);
  const razon = (cifra, campo, figura) => (cifra(tiempos(filas.ahora, campo, figura)) / cifra(tiempos(filas.antes, campo, figura))).toFixed(2);
  for (const [campo, titulo] of [
    ['pagina', 'in the page, press to file handed over'],
    ['descarga', "press to the browser's download event"],
  ]) {
    const perdidas = [...filas.antes, ...filas.ahora].reduce((suma, x) => suma + x[campo].perdidas, 0);
    console.log(`CV PDF, ${RONDAS} rounds, ${titulo} (repeats n=${REPETICIONES} per round${perdidas ? `, ${perdidas} dropped` : ''}):`);
    console.log(linea(`before the font (${ANTES})`, filas.antes, campo));
    console.log(linea('this build', filas.ahora, campo));
    console.log(
      `ratio this/before: first ${razon(media, campo, 'primera')}x, repeats ${razon(media, campo, 'p50')}x ` +
        `(of the medians: first ${razon(mediana, campo, 'primera')}x, repeats ${razon(mediana, campo, 'p50')}x)`,
    );
  }
  const archivo = (r) => `${(r[0].bytes / 1024).toFixed(1)} KiB, ${r[0].paginas} pages`;
  console.log(`file: before ${archivo(filas.antes)}, this build ${archivo(filas.ahora)}, ratio ${(filas.ahora[0].bytes / filas.antes[0].bytes).toFixed(2)}x`);
} finally {
  await servidorAntes.close();
  await servidorAhora.close();
  await anterior.limpiar();
}
