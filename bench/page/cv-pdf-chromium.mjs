// Time to export a two-page CV with a photo from the wizard in the built page, in Debian's Chromium:
// from the press of "Exportar PDF" to the download, the first time (the PDF library's chunk and the
// font's two faces fetched, the library compiled) and again, and the size of the file. Prints
// figures only; run it on an older build too (MORQUIL_DIST) to compare.
// Run: node bench/page/cv-pdf-chromium.mjs   (MORQUIL_DIST=<folder> to serve an already built page)
import { readFile, stat } from 'node:fs/promises';
import { abrirNavegador, servirPaginaConstruida } from '../../tests/e2e/harness.mjs';
import { FOTO_EN_PAGINA, leerPdf, perfilCV } from '../../tests/e2e/lecturaPdf.mjs';

const REPETICIONES = 10;

const servidor = await servirPaginaConstruida();
const sesion = await abrirNavegador({ puente: true });
const { page } = sesion;

async function exportar() {
  const inicio = performance.now();
  const [descarga] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Exportar PDF' }).click()]);
  const ms = performance.now() - inicio;
  await page.getByRole('button', { name: 'Exportar PDF' }).waitFor();
  return { ms, descarga };
}

try {
  await page.goto(`${servidor.url}/app.html`);
  const foto = await page.evaluate(`(async () => { ${FOTO_EN_PAGINA} })()`);
  const perfil = perfilCV(foto);
  perfil.experienciaDocente = perfil.experienciaDocente.slice(0, 5);
  await page.evaluate((p) => localStorage.setItem('morquil_perfil_docente', JSON.stringify(p)), perfil);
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
  const media = repetidas.reduce((s, t) => s + t, 0) / repetidas.length;
  console.log(`CV PDF (${paginas.length} pages, photo): first export ${primera.ms.toFixed(1)} ms (library chunk and font fetched), file ${(bytes / 1024).toFixed(1)} KiB`);
  console.log(
    `CV PDF repeats: n=${repetidas.length} media=${media.toFixed(1)} ms p50=${repetidas[Math.floor(repetidas.length / 2)].toFixed(1)} ms ` +
      `max=${repetidas.at(-1).toFixed(1)} ms (press to download, download event included)`,
  );
} finally {
  await sesion.cerrar();
  await servidor.close();
}
