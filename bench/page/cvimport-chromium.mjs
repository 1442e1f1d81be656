// CV import figures in the built page, in Debian's Chromium: reading and analysing a five-page PDF
// CV from the file choice to the review, the first time (pdf.js and its worker loaded then) and on
// repeats (the reader's worker stays); the same for a DOCX; crafted documents at the text bound
// (a 150,000-letter run of month words, a run without spaces before an at sign, a thousand skills,
// one long line of dashes in an experience, of separators in a language line, of colons in a
// heading candidate, an entry of thousands of distinct lines), to the review or to the bound's
// message; and a 300-page PDF of one CV page and scanned certificates, about 100 MiB. Each figure
// comes with the page's longest gap between two animation frames meanwhile. Prints figures only.
// Run: node bench/page/cvimport-chromium.mjs   (MORQUIL_DIST=<folder> to serve a built page instead of dist/)
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crearDocx, crearPdfCincoPaginas, crearPdfConEscaneos } from '../../tests/e2e/fixturasCV.mjs';
import { vigilarFotogramas } from '../../tests/e2e/fotogramas.mjs';
import { abrirNavegador, servirPaginaConstruida } from '../../tests/e2e/harness.mjs';

const servidor = await servirPaginaConstruida();
const sesion = await abrirNavegador({ puente: true });
const { page } = sesion;
page.setDefaultTimeout(120_000);

async function abrirImportacion() {
  await page.getByRole('button', { name: 'Importar CV' }).click();
  await page.getByText('Selecciona tu currículum').waitFor();
}

/**
 * ms from the file handed to the input to the review (or to the error box), and the page's
 * longest frame gap meanwhile. `archivo` is the bytes, or the path of a file too large for them.
 */
async function leer(nombre, archivo) {
  await abrirImportacion();
  const parar = await vigilarFotogramas(page);
  const t0 = performance.now();
  await page
    .getByLabel('Seleccionar DOCX o PDF')
    .setInputFiles(typeof archivo === 'string' ? archivo : { name: nombre, mimeType: 'application/octet-stream', buffer: archivo });
  await page.getByText('Extracción completada').or(page.getByRole('alert')).first().waitFor();
  const ms = performance.now() - t0;
  const hueco = await parar();
  const error = (await page.getByRole('alert').count()) > 0 ? await page.getByRole('alert').innerText() : '';
  await page.getByRole('button', { name: 'Volver', exact: true }).click();
  return { ms, hueco, error };
}

const cifras = (r) => `${r.ms.toFixed(0)} ms, longest frame gap ${r.hueco.toFixed(0)} ms${r.error ? ` -> «${r.error.trim()}»` : ' -> review'}`;

try {
  await page.goto(`${servidor.url}/app.html`);
  const grupo = page.getByRole('button', { name: /Centros y docencia/i });
  if ((await grupo.getAttribute('aria-expanded')) !== 'true') await grupo.click();
  await page.getByRole('button', { name: /^Perfil Docente/ }).click();

  const pdf = crearPdfCincoPaginas();
  const primero = await leer('cv.pdf', pdf);
  const repeticiones = [];
  for (let i = 0; i < 8; i += 1) repeticiones.push((await leer('cv.pdf', pdf)).ms);
  const orden = [...repeticiones].sort((a, b) => a - b);
  console.log(`5-page PDF (${pdf.length} bytes): first import ${cifras(primero)}; repeats n=8 p50=${orden[4].toFixed(0)} ms max=${orden[7].toFixed(0)} ms`);

  const docx = await crearDocx();
  const d1 = await leer('cv.docx', docx);
  const d2 = await leer('cv.docx', docx);
  console.log(`DOCX (${docx.length} bytes): first import ${cifras(d1)}; repeat ${cifras(d2)}`);

  const crafted = {
    'month-word run': ['Experiencia laboral', 'mar'.repeat(50_000)],
    'run before an at sign': ['a.'.repeat(75_000) + '@'],
    '1,000 skills': ['Habilidades', Array.from({ length: 1000 }, (_, i) => `habilidad ${i} avanzada`).join(', ')],
    '1,001 skills': ['Habilidades', Array.from({ length: 1001 }, (_, i) => `h${i}`).join(', ')],
    '199,000 dashes in an experience': ['Experiencia laboral', 'Técnico | Empresa Sur', '2018 - 2020', `Tareas${'-'.repeat(198_930)}x`],
    'language line of 99,490 ", "': ['Idiomas', `Inglés${', '.repeat(99_490)}x`],
    'heading candidate of 199,000 colons': [`${':'.repeat(199_000)}x`],
    'entry of 4,000 distinct lines': [
      'Experiencia laboral',
      'Técnico | Empresa Sur',
      '2018 - 2020',
      ...Array.from({ length: 4000 }, (_, i) => `• Tarea ${i} del centro ${(i * 7919) % 100000}`),
    ],
  };
  for (const [nombre, lineas] of Object.entries(crafted)) {
    console.log(`crafted DOCX, ${nombre}: ${cifras(await leer('cv.docx', await crearDocx(lineas)))}`);
  }

  const carpeta = await mkdtemp(join(tmpdir(), 'morquil-bench-escaneos-'));
  try {
    const ruta = join(carpeta, 'cv-con-certificados.pdf');
    const escaneos = crearPdfConEscaneos(299, 350_000);
    await writeFile(ruta, escaneos);
    const mib = (escaneos.length / 2 ** 20).toFixed(0);
    console.log(`300-page PDF, ${mib} MiB, 299 scanned pages: ${cifras(await leer('cv-con-certificados.pdf', ruta))}`);
  } finally {
    await rm(carpeta, { recursive: true, force: true });
  }
} finally {
  await sesion.cerrar();
  await servidor.close();
}
