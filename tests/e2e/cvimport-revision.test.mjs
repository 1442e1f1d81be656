// The CV import's review at its item bound, in the built page in the real Chromium: a CV of 900
// teaching entries against a stored profile of 300 teaching records reaches a fully drawn review
// while the page keeps drawing frames, and two requests that overlap on the shared analysis worker
// each get the answer to their own text.
import assert from 'node:assert/strict';
import { readdir } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { crearDocx } from './fixturasCV.mjs';
import { vigilarFotogramas } from './fotogramas.mjs';
import { abrirNavegador, construirPagina, DIST, esperarPrimeraEscritura, sembrarGuardado, servirDist } from './harness.mjs';

let servidor;

before(async () => {
  await construirPagina();
  servidor = await servirDist();
});

after(async () => {
  await servidor?.close();
});

// distinct words made of letters only: 0 -> "ba", 1 -> "bb", …
const palabra = (n) => `b${n.toString(26).replace(/./g, (c) => String.fromCharCode(97 + parseInt(c, 26)))}`;

// Entries and records share the words "formador" and "centro" and their years, and differ in two
// words each of position and company: every pair is compared, none is a duplicate, and the
// near-duplicate pass keeps every entry.
const entrada = (i) => [`Formador ${palabra(3 * i)} ${palabra(3 * i + 1)} | Centro ${palabra(3 * i + 2)} ${palabra(3 * i + 5000)}`, `${2000 + (i % 20)} - ${2001 + (i % 20)}`];
const registro = (i) => ({
  id: `d${i}`,
  entidad: `Centro ${palabra(10_000 + i)} ${palabra(20_000 + i)}`,
  puesto: `Formador ${palabra(30_000 + i)} ${palabra(40_000 + i)}`,
  cursoEspecialidad: `Curso ${palabra(50_000 + i)}`,
});

describe('CV import review in Chromium', () => {
  test('900 entries against a 300-record profile reach the drawn review without a long frame', async (t) => {
    const s = await abrirNavegador({ puente: true });
    try {
      const { page } = s;
      await page.goto(`${servidor.url}/app.html`);
      await esperarPrimeraEscritura(page);
      const perfil = { informacionPersonal: { nombre: 'Ana', correo: 'ana@x.es' }, experienciaDocente: Array.from({ length: 300 }, (_, i) => registro(i)) };
      await sembrarGuardado(page, { morquil_perfil_docente: JSON.stringify(perfil) });
      await page.reload();
      const grupo = page.getByRole('button', { name: /Centros y docencia/i });
      if ((await grupo.getAttribute('aria-expanded')) !== 'true') await grupo.click();
      await page.getByRole('button', { name: /^Perfil Docente/ }).click();
      await page.getByRole('button', { name: 'Importar CV' }).click();
      await page.getByText('Selecciona tu currículum').waitFor();

      const buffer = await crearDocx(['Experiencia docente', ...Array.from({ length: 900 }, (_, i) => entrada(i)).flat()]);
      const parar = await vigilarFotogramas(page);
      await page.getByLabel('Seleccionar DOCX o PDF').setInputFiles({ name: 'cv.docx', mimeType: 'application/octet-stream', buffer });
      await page.getByText('Extracción completada').waitFor({ timeout: 60_000 });
      await page.waitForFunction(() => document.querySelectorAll('input[type="checkbox"][aria-label^="Incluir "]').length === 900, null, { timeout: 60_000 });
      const hueco = await parar();
      // looked for once the frames are counted: a query by role reads the whole review's tree
      await page.getByRole('button', { name: 'Continuar con 900 seleccionados' }).waitFor();
      t.diagnostic(`longest gap between frames from the file to the drawn review: ${hueco.toFixed(0)} ms`);
      assert.ok(hueco < 250, `${hueco} ms without a frame`);
    } finally {
      await s.cerrar();
    }
  });

  test('two overlapping requests to the shared analysis worker each get their own answer', async () => {
    const modulo = (await readdir(`${DIST}/assets`)).find((f) => /^analizarEnSegundoPlano-[\w-]+\.js$/.test(f));
    assert.ok(modulo, 'the analysis module is a file of the built page');
    const s = await abrirNavegador({ puente: true });
    try {
      await s.page.goto(`${servidor.url}/app.html`);
      const respuestas = await s.page.evaluate(async (ruta) => {
        const { analizarEnSegundoPlano } = await import(ruta);
        const texto = (nombre, n) => ['Habilidades', Array.from({ length: n }, (_, i) => `${nombre}${i}`).join(', ')].join('\n');
        // the first is the longer one, so that the second is posted while the first is worked on
        const [primera, segunda] = await Promise.all([
          analizarEnSegundoPlano(texto('larga', 999), { nombre: 'primero.docx' }, { habilidades: [] }),
          analizarEnSegundoPlano(texto('corta', 2), { nombre: 'segundo.docx' }, { habilidades: [] }),
        ]);
        const resumen = (r) => ({ archivo: r.archivo.nombre, bloques: r.bloques.length, primera: r.bloques[0]?.datos.nombre });
        return [resumen(primera), resumen(segunda)];
      }, `/assets/${modulo}`);
      assert.deepEqual(respuestas, [
        { archivo: 'primero.docx', bloques: 999, primera: 'larga0' },
        { archivo: 'segundo.docx', bloques: 2, primera: 'corta0' },
      ]);
    } finally {
      await s.cerrar();
    }
  });
});
