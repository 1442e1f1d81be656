// The CV import in the real window: a generated PDF and then a DOCX are read by pdf.js and mammoth
// in their workers under WebKitGTK, reviewed and merged; the stored profile holds the new records.
// A long CV is left with "Volver" while its text is being analysed: the window answers at once,
// and the next file is read as usual.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { crearDocx, crearPdf } from '../e2e/fixturasCV.mjs';
import { EXECUTABLE, freshHome } from '../host-e2e/driver.mjs';
import { abrirHerramienta, abrirHost, captura, elegirArchivo, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

async function importar(host, nombre, bytes, seleccionados) {
  await enPagina(host, "pulsar('Importar CV'); return true");
  await esperarTexto(host, 'Selecciona tu currículum');
  await elegirArchivo(host, 'Seleccionar DOCX o PDF', nombre, bytes);
  await esperar(
    host,
    "const e = document.querySelector('[role=alert]'); if (e) throw new Error(textoDe(e)); return hayTexto('Extracción completada')",
    `the reading of ${nombre}`,
  );
  await captura(host, `cvimport-revision-${nombre}.png`);
  await enPagina(host, `pulsar('Continuar con ${seleccionados} seleccionados'); return true`);
  await enPagina(host, "pulsar('Importar seleccionados'); return true");
  await esperarTexto(host, 'Importación completada');
  await enPagina(host, "pulsar('Volver al Perfil Docente'); return true");
  return JSON.parse(await enPagina(host, "return leerGuardado('morquil_perfil_docente')"));
}

describe('CV import', () => {
  test('a generated PDF and a DOCX reach the stored profile', async () => {
    const host = await abrirHost(freshHome());
    try {
      await esperarShell(host);
      await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
      await esperarTexto(host, 'Progreso del perfil');

      const trasPdf = await importar(host, 'cv.pdf', crearPdf(), 5);
      assert.equal(trasPdf.informacionPersonal.nombre, 'Lucía');
      assert.deepEqual(
        trasPdf.experienciaDocente.map((r) => [r.entidad, r.puesto, r.fechaInicio]),
        [['Academia Norte', 'Formadora', '2018-01']],
      );
      assert.deepEqual(trasPdf.habilidades.map((r) => r.nombre), ['Trabajo en equipo', 'Moodle']);
      assert.equal(await host.eval("return 'pdfjsWorker' in globalThis"), false, 'no PDF worker code on the page thread');

      const lineas = ['Formación académica', 'Grado en Informática', 'Universidad de Sevilla', 'Idiomas', 'Francés B1'];
      const trasDocx = await importar(host, 'cv.docx', await crearDocx(lineas), 2);
      assert.deepEqual(trasDocx.educacion.map((r) => r.titulacion), ['Grado en Informática']);
      assert.deepEqual(trasDocx.idiomas.map((r) => r.idioma), ['Inglés', 'Francés']);
    } finally {
      await terminarHost(host);
    }
  });

  test('"Volver" during the analysis of a long CV leaves at once; the next file is read', async () => {
    // one entry of 4,000 distinct duty lines, near the text bound: its analysis takes a while
    const largo = ['Experiencia laboral', 'Técnico | Empresa Sur', '2018 - 2020'];
    for (let i = 0; i < 4000; i += 1) largo.push(`• Tarea ${i} del centro ${(i * 7919) % 100000}`);
    const host = await abrirHost(freshHome());
    try {
      await esperarShell(host);
      await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
      await esperarTexto(host, 'Progreso del perfil');
      await enPagina(host, "pulsar('Importar CV'); return true");
      await esperarTexto(host, 'Selecciona tu currículum');
      await elegirArchivo(host, 'Seleccionar DOCX o PDF', 'cv.docx', await crearDocx(largo));
      await esperarTexto(host, 'Clasificando la información detectada…');
      // A page held by the analysis would hold this press, and the wait below, as long as it runs.
      const t0 = Date.now();
      const durante = await enPagina(host, "const d = hayTexto('Clasificando la información detectada…'); pulsar('Volver'); return d");
      await esperarTexto(host, 'Progreso del perfil');
      const respuesta = Date.now() - t0;
      console.log(`profile screen back ${respuesta} ms after "Volver" during the analysis`);
      assert.equal(durante, true, 'the analysis was still running when "Volver" was pressed');
      assert.ok(respuesta < 5000, `${respuesta} ms`);
      const trasDocx = await importar(host, 'cv.docx', await crearDocx(['Idiomas', 'Francés B1']), 1);
      assert.deepEqual(trasDocx.idiomas.map((r) => r.idioma), ['Francés']);
      assert.deepEqual(trasDocx.experienciaLaboral, []);
    } finally {
      await terminarHost(host);
    }
  });
});
