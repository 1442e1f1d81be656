// The CV import in the real window: a generated PDF and then a DOCX are read by pdf.js and mammoth
// in their workers under WebKitGTK, reviewed and merged; the stored profile holds the new records.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { crearDocx, crearPdf } from '../e2e/fixturasCV.mjs';
import { EXECUTABLE, freshHome } from '../host-e2e/driver.mjs';
import { abrirHerramienta, abrirHost, captura, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

// Hands the bytes to the file input as a picked file, as the file chooser does.
function elegirArchivo(host, nombre, bytes) {
  return enPagina(
    host,
    `const bytes = Uint8Array.from(atob(${JSON.stringify(Buffer.from(bytes).toString('base64'))}), (c) => c.charCodeAt(0));
     const entrada = campo('Seleccionar DOCX o PDF');
     const lista = new DataTransfer();
     lista.items.add(new File([bytes], ${JSON.stringify(nombre)}));
     entrada.files = lista.files;
     entrada.dispatchEvent(new Event('change', { bubbles: true }));
     return true;`,
  );
}

async function importar(host, nombre, bytes, seleccionados) {
  await enPagina(host, "pulsar('Importar CV'); return true");
  await esperarTexto(host, 'Selecciona tu currículum');
  await elegirArchivo(host, nombre, bytes);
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
  return JSON.parse(await host.eval("return localStorage.getItem('morquil_perfil_docente')"));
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
});
