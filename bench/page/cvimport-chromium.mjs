// CV import figures in the built page, in Debian's Chromium: reading and analysing a five-page PDF
// CV from the file choice to the review, the first time (pdf.js and its worker loaded then) and on
// repeats (the reader's worker stays); the same for a DOCX; and crafted documents at the text bound
// (a 150,000-letter run of month words, a run without spaces before an at sign, a thousand skills),
// to the review or to the bound's message. Prints figures only.
// Run: node bench/page/cvimport-chromium.mjs   (MORQUIL_DIST=<folder> to serve a built page instead of dist/)
import { crearDocx, crearPdfCincoPaginas } from '../../tests/e2e/fixturasCV.mjs';
import { abrirNavegador, servirPaginaConstruida } from '../../tests/e2e/harness.mjs';

const servidor = await servirPaginaConstruida();
const sesion = await abrirNavegador({ puente: true });
const { page } = sesion;
page.setDefaultTimeout(120_000);

async function abrirImportacion() {
  await page.getByRole('button', { name: 'Importar CV' }).click();
  await page.getByText('Selecciona tu currículum').waitFor();
}

/** ms from the file handed to the input to the review (or to the error box). */
async function leer(nombre, buffer) {
  await abrirImportacion();
  const t0 = performance.now();
  await page.getByLabel('Seleccionar DOCX o PDF').setInputFiles({ name: nombre, mimeType: 'application/octet-stream', buffer });
  await page.getByText('Extracción completada').or(page.getByRole('alert')).first().waitFor();
  const ms = performance.now() - t0;
  const error = (await page.getByRole('alert').count()) > 0 ? await page.getByRole('alert').innerText() : '';
  await page.getByRole('button', { name: 'Volver', exact: true }).click();
  return { ms, error };
}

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
  console.log(`5-page PDF (${pdf.length} bytes): first import ${primero.ms.toFixed(0)} ms; repeats n=8 p50=${orden[4].toFixed(0)} ms max=${orden[7].toFixed(0)} ms`);

  const docx = await crearDocx();
  const d1 = await leer('cv.docx', docx);
  const d2 = await leer('cv.docx', docx);
  console.log(`DOCX (${docx.length} bytes): first import ${d1.ms.toFixed(0)} ms; repeat ${d2.ms.toFixed(0)} ms`);

  const crafted = {
    'month-word run': ['Experiencia laboral', 'mar'.repeat(50_000)],
    'run before an at sign': ['a.'.repeat(75_000) + '@'],
    '1,000 skills': ['Habilidades', Array.from({ length: 1000 }, (_, i) => `habilidad ${i} avanzada`).join(', ')],
    '1,001 skills': ['Habilidades', Array.from({ length: 1001 }, (_, i) => `h${i}`).join(', ')],
  };
  for (const [nombre, lineas] of Object.entries(crafted)) {
    const r = await leer('cv.docx', await crearDocx(lineas));
    console.log(`crafted DOCX, ${nombre}: ${r.ms.toFixed(0)} ms${r.error ? ` -> «${r.error.trim()}»` : ' -> review'}`);
  }
} finally {
  await sesion.cerrar();
  await servidor.close();
}
