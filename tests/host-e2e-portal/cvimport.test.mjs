// The CV import in the real window: a generated PDF and then a DOCX are read by pdf.js and mammoth
// in their workers under WebKitGTK, reviewed and merged; the stored profile holds the new records.
// A long CV is left with "Volver" while its text is being analysed: the window answers at once,
// and the next file is read as usual. Entries at other centres or in other years are all kept; a
// DOCX of 46 MB of markup is refused at once (its time and the web process's peak printed), and a
// large one moves the bar while its parts are unpacked.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { LINEAS_DOCENCIA_REPETITIVA, bytesSinComprimir, crearDocx, crearDocxHinchado, crearPdf } from '../e2e/fixturasCV.mjs';
import { EXECUTABLE, freshHome } from '../host-e2e/driver.mjs';
import { abrirHerramienta, abrirHost, captura, elegirArchivo, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from './pagina.mjs';
import { picoProcesoWeb } from './procesoWeb.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

async function abrirPerfil(host) {
  await esperarShell(host);
  await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
  await esperarTexto(host, 'Progreso del perfil');
}

async function abrirImportacion(host) {
  await enPagina(host, "pulsar('Importar CV'); return true");
  await esperarTexto(host, 'Selecciona tu currículum');
}

async function importar(host, nombre, bytes, seleccionados) {
  await abrirImportacion(host);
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
      await abrirPerfil(host);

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
      await abrirPerfil(host);
      await abrirImportacion(host);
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

  test('entries at other centres or in other years all reach the review', async () => {
    const host = await abrirHost(freshHome());
    try {
      await abrirPerfil(host);
      await abrirImportacion(host);
      await elegirArchivo(host, 'Seleccionar DOCX o PDF', 'cv.docx', await crearDocx(LINEAS_DOCENCIA_REPETITIVA));
      await esperarTexto(host, 'Continuar con 902 seleccionados');
    } finally {
      await terminarHost(host);
    }
  });

  test('a DOCX of 46 MB of markup is refused at once; a large one moves the bar while it is read', async () => {
    const host = await abrirHost(freshHome());
    try {
      await abrirPerfil(host);
      await abrirImportacion(host);
      await enPagina(
        host,
        `window.__progreso = new Set();
         new MutationObserver(() => {
           for (const p of document.querySelectorAll('p')) if (/^\\d+%$/.test(p.textContent ?? '')) window.__progreso.add(parseInt(p.textContent, 10));
         }).observe(document.body, { subtree: true, childList: true, characterData: true });
         return true`,
      );
      const vistos = () => enPagina(host, 'const v = [...window.__progreso]; window.__progreso.clear(); return v');

      const hinchado = await crearDocxHinchado(46);
      const antes = picoProcesoWeb(host);
      const t0 = Date.now();
      await elegirArchivo(host, 'Seleccionar DOCX o PDF', 'cv.docx', hinchado);
      await esperarTexto(host, 'El documento contiene más de 200.000 caracteres de texto. Selecciona un CV más breve.');
      console.log(
        `a ${(hinchado.length / 1024).toFixed(0)} KB DOCX of 46 MB of markup refused in ${Date.now() - t0} ms; ` +
          `web process peak ${antes.toFixed(0)} MiB before, ${picoProcesoWeb(host).toFixed(0)} MiB after`,
      );
      assert.deepEqual((await vistos()).filter((p) => p > 20), []);

      const grande = await crearDocx(undefined, { partes: { 'word/media/fotos.bin': bytesSinComprimir(40_000_000) } });
      const t1 = Date.now();
      await elegirArchivo(host, 'Seleccionar DOCX o PDF', 'cv.docx', grande);
      await esperarTexto(host, 'Extracción completada');
      const entre = (await vistos()).filter((p) => p > 20 && p <= 70);
      console.log(`a ${(grande.length / 1e6).toFixed(0)} MB DOCX of photos read in ${Date.now() - t1} ms (the file handed over included); bar at ${entre.join(' ')}`);
      assert.ok(entre.length > 10, `progress seen: ${entre.join(' ')}`);
    } finally {
      await terminarHost(host);
    }
  });
});
