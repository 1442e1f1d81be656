// How the CV's PDF lays out its lines, in the built page in the real Chromium, read back from the
// downloaded file: lines mixing Hebrew with Latin words, digits, brackets and points drawn as the
// preview shows them, an entry split over two pages whose headings
// never end the first one (for several lengths of the text before it), and a description holding a
// long run of empty lines that takes one line's space and leaves no page without content.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { abrirNavegador, esperarPrimeraEscritura, sembrarGuardado, servirPaginaConstruida } from './harness.mjs';
import { LINEAS_DE_LA_VISTA_PREVIA, LINEAS_MIXTAS, compararConVistaPrevia, leerPdf, lineasDibujadas, perfilLineasMixtas } from './lecturaPdf.mjs';

let servidor;
let sesion;

before(async () => {
  servidor = await servirPaginaConstruida();
  sesion = await abrirNavegador({ puente: true });
  await sesion.page.goto(`${servidor.url}/app.html`);
  await esperarPrimeraEscritura(sesion.page);
});

after(async () => {
  await sesion?.cerrar();
  await servidor?.close();
});

/** The downloaded CV of `perfil`, exported from the wizard's last step. */
async function descargar(perfil) {
  const { page } = sesion;
  await sembrarGuardado(page, { morquil_perfil_docente: JSON.stringify(perfil) });
  await page.reload();
  const grupo = page.getByRole('button', { name: /Centros y docencia/i });
  if ((await grupo.getAttribute('aria-expanded')) !== 'true') await grupo.click();
  await page.getByRole('button', { name: /^Perfil Docente/ }).click();
  await page.getByRole('button', { name: 'Generar CV' }).click();
  await page.getByRole('button', { name: 'Vista previa', exact: true }).click();
  const [descarga] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Exportar PDF' }).click()]);
  return descarga.path();
}

/** The pages' texts of the CV of `perfil`, exported from the wizard's last step. */
async function exportar(perfil) {
  const { paginas } = await leerPdf(await descargar(perfil));
  return paginas.map((p) => p.textos.filter((t) => !/^Página \d+ de \d+$/.test(t)));
}

const relleno = (n) => Array.from({ length: n }, (_, i) => `palabra${i}`).join(' ');

describe('CV PDF lines in Chromium', () => {
  test('lines mixing Hebrew with Latin words, digits, brackets and points show as in the preview', async () => {
    const [lineas] = lineasDibujadas(await descargar(perfilLineasMixtas()));
    const vistaPrevia = await sesion.page.evaluate(new Function(LINEAS_DE_LA_VISTA_PREVIA));
    // the preview itself reads them otherwise than typed, and its lines are found as laid out
    assert.ok(vistaPrevia.includes('יול יסוי') && !vistaPrevia.includes(LINEAS_MIXTAS[0]), vistaPrevia.join(' | '));
    compararConVistaPrevia(['יוסי לוי', ...LINEAS_MIXTAS], vistaPrevia, lineas);
    // the browser draws a bracket inside Hebrew mirrored; the PDF, which has no such step, draws its mirror
    assert.ok(lineas.includes('2019 (גבא) ןהכ'), lineas.join(' | '));
  });

  test('an entry split over two pages takes its headings along with its first line', async () => {
    for (const palabras of [700, 745, 790, 835, 880, 925]) {
      const paginas = await exportar({
        informacionPersonal: { nombre: 'Ana', apellidos: 'López', correo: 'ana@x.es' },
        perfilProfesional: { resumenProfesional: relleno(palabras) },
        idiomas: [{ id: 'i1', idioma: 'Inglés', comprensionAuditiva: 'B2' }],
        curriculums: [],
      });
      assert.ok(paginas.length > 1, `${palabras} words: the summary runs over a page`);
      for (const [i, pagina] of paginas.entries()) {
        const ultima = pagina.at(-1);
        assert.ok(!['IDIOMAS', 'PERFIL PROFESIONAL', 'Inglés'].includes(ultima), `${palabras} words: page ${i + 1} ends with «${ultima}»`);
      }
    }
  });

  test('a run of 300 empty lines takes one line and leaves no page with only its footer', async () => {
    const paginas = await exportar({
      informacionPersonal: { nombre: 'Ana', apellidos: 'López', correo: 'ana@x.es' },
      experienciaDocente: [{ id: 'd1', entidad: 'Centro', puesto: 'Formadora', descripcion: `Antes${'\n'.repeat(300)}Después` }],
    });
    assert.equal(paginas.length, 1, JSON.stringify(paginas));
    assert.ok(paginas.every((p) => p.length > 0));
    assert.ok(paginas[0].includes('Después'));
  });
});
