// The workbench in the real window: the shell, what the user typed surviving a restart, and one
// course from an empty file to a mark in the summary.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { describe, test } from 'node:test';
import { EXECUTABLE, freshHome } from '../host-e2e/driver.mjs';
import { abrirHerramienta, abrirHost, enPagina, esperar, esperarShell, esperarTexto, leerDescarga, responderCaja, terminarHost } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const SUGERENCIA = 'Que el resumen del bloque se pueda ordenar por apellidos — ¿posible?';

describe('shell', () => {
  test('the shell shows; a course name and a saved suggestion draft survive closing and starting again', async () => {
    const env = freshHome();
    const primero = await abrirHost(env);
    let nombreExpediente;
    try {
      await esperarShell(primero);
      assert.equal((await primero.window()).title, 'Morquil');
      await esperarTexto(primero, 'No hay ningún expediente activo');

      // A course file whose name is typed into its editor.
      await enPagina(primero, "pulsar('Nuevo expediente'); return true");
      await esperar(primero, "return campo('Nombre aula').value === 'Nueva aula'", 'the new course file editor');
      await enPagina(primero, "rellenar('Nombre aula', 'Aula Cocina — mañanas'); return true");
      await esperar(primero, "return campo('Nombre aula').value === 'Aula Cocina — mañanas'", 'the typed name');
      await enPagina(primero, "pulsar('Guardar y cerrar'); return true");
      await esperarTexto(primero, 'Editar expediente');
      nombreExpediente = await enPagina(primero, "return JSON.parse(leerGuardado('morquil_expedientes'))[0].id");
      assert.match(nombreExpediente, /^NUEVO\/\d{4}\/\d+$/);

      // The suggestion draft is written only when the user saves it; saving says so in a native box.
      await enPagina(primero, "pulsar('Enviar sugerencia'); return true");
      await esperar(primero, "return !!campo('Escribe aquí tu sugerencia, mejora o problema detectado...')", 'the suggestion box');
      await enPagina(primero, `rellenar('Escribe aquí tu sugerencia, mejora o problema detectado...', ${JSON.stringify(SUGERENCIA)}); return true`);
      assert.equal(await primero.eval("return localStorage.getItem('morquil_sugerencia_borrador')"), null);
      await enPagina(primero, "pulsar('Guardar borrador'); return true");
      const caja = await responderCaja(primero, 'ok');
      assert.equal(caja.title, 'Morquil');
      assert.equal(caja.message, 'Sugerencia guardada como borrador.');
    } catch (fallo) {
      await terminarHost(primero);
      throw fallo;
    }
    assert.deepEqual(await primero.close(), { code: 0, signal: null });

    const segundo = await abrirHost(env);
    try {
      await esperarShell(segundo);
      await esperarTexto(segundo, 'Aula Cocina — mañanas');
      await esperarTexto(segundo, nombreExpediente);
      await enPagina(segundo, "pulsar('Enviar sugerencia'); return true");
      const texto = await esperar(
        segundo,
        "const c = campo('Escribe aquí tu sugerencia, mejora o problema detectado...'); return c.value || false",
        'the stored draft in the suggestion box',
      );
      assert.equal(texto, SUGERENCIA);
    } finally {
      await terminarHost(segundo);
    }
  });
});

describe('course', () => {
  test('a course file, two students typed in, a module with units, marks entered, the summary', async () => {
    const host = await abrirHost();
    try {
      await esperarShell(host);
      await enPagina(host, "pulsar('Nuevo expediente'); return true");
      await esperar(host, "return campo('Nombre aula').value === 'Nueva aula'", 'the new course file editor');
      await enPagina(host, "rellenar('Nombre aula', 'Aula Informática'); return true");
      await enPagina(host, "pulsar('Guardar y cerrar'); return true");

      // Two students, typed as a teacher types them: the page writes them in capitals.
      await enPagina(host, "pulsar('Ver alumnos'); return true");
      for (const nombre of ['ana pérez', 'Luis Gómez Núñez']) {
        await esperar(host, "return !!campo('Nombre y apellidos del alumno/a')", 'the student field');
        await enPagina(host, `rellenar('Nombre y apellidos del alumno/a', ${JSON.stringify(nombre)}); return true`);
        await esperar(host, `return campo('Nombre y apellidos del alumno/a').value === ${JSON.stringify(nombre)}`, 'the typed name');
        await enPagina(host, "pulsar('Añadir alumno'); return true");
        await esperar(host, "return campo('Nombre y apellidos del alumno/a').value === ''", 'the field to clear');
      }
      await esperarTexto(host, '2 alumnos en este expediente.');
      await esperarTexto(host, 'ANA PÉREZ');
      await esperarTexto(host, 'LUIS GÓMEZ NÚÑEZ');

      // One module with one unit of two process marks.
      await enPagina(host, "pulsar('Añadir módulo'); return true");
      await esperar(host, "return !!campo('Código MF')", 'the module configurator');
      await enPagina(host, `
        rellenar('Código MF', 'MF0223_3');
        rellenar('Nombre del módulo', 'Sistemas operativos y aplicaciones');
        const uf = campo('Este módulo tiene unidades formativas');
        if (!uf.checked) uf.click();
        return true;`);
      await esperarTexto(host, 'Unidades formativas del módulo');
      // Marking the module may create its first unit; add one only when it did not.
      const sinUnidad = await esperar(host, `
        if (hayTexto('todavía no tiene ninguna unidad formativa creada')) return 'vacío';
        try { return campo('Código UF') && 'con unidad'; } catch { return false; }`, 'the unit list');
      if (sinUnidad === 'vacío') await enPagina(host, "pulsar('Añadir UF'); return true");
      await esperar(host, "return !!campo('Código UF')", 'the unit fields');
      await enPagina(host, `
        rellenar('Código UF', 'UF1465');
        rellenar('Nombre UF', 'Computadores para bases de datos');
        rellenar('Evaluaciones UF', '2');
        return true;`);
      await esperar(host, "return [...campo('Tipo de nota').options].map((o) => o.value).join() === 'E1,E2,examenFinal1,examenFinal2'",
        'two process marks on the unit');
      await esperarTexto(host, 'UF1465 · Computadores para bases de datos');

      // Marks for Ana: 8 and 6 in process, 9 in the first exam.
      await enPagina(host, "rellenar('Alumno', 'ANA PÉREZ'); return true");
      for (const [tipo, nota] of [['E1', '8'], ['E2', '6'], ['examenFinal1', '9']]) {
        await enPagina(host, `rellenar('Tipo de nota', '${tipo}'); return true`);
        await esperar(host, `return campo('Tipo de nota').value === '${tipo}'`, `the mark type ${tipo}`);
        await enPagina(host, `rellenar('Nota', '${nota}'); return true`);
        await esperar(host, `return campo('Nota').value === '${nota}'`, 'the typed mark');
        await enPagina(host, "pulsar('Guardar nota'); return true");
        await esperar(host, "return campo('Nota').value === ''", 'the mark to be saved');
      }

      // The summary: 30 % of the process mean (7) plus 70 % of the exam (9) is 8,40.
      const fila = await esperar(host, `
        const fila = todos('tr').find((f) => textoDe(f).startsWith('ANA PÉREZ'));
        const celdas = fila ? [...fila.querySelectorAll('td')].map(textoDe) : [];
        return celdas.includes('8,40') ? celdas : false;`, 'the summary row of Ana');
      assert.deepEqual(fila.slice(0, 6), ['8,00', '6,00', '7,00', '9,00', '—', '8,40']);
      assert.match(fila[6], /^APTO \(8,40\)/);
      const luis = await enPagina(host, `
        const fila = todos('tr').find((f) => textoDe(f).startsWith('LUIS GÓMEZ NÚÑEZ'));
        return [...fila.querySelectorAll('td')].map(textoDe);`);
      assert.equal(luis.at(-1), 'Pendiente');
      await esperarTexto(host, 'Unidad formativa:');

      const guardado = await enPagina(host, `
        const e = JSON.parse(leerGuardado('morquil_expedientes'))[0];
        return [e.alumnos, e.modulos.map((m) => [m.codigo, m.unidadesFormativas.map((u) => u.codigo)]),
                Object.values(JSON.parse(leerGuardado('morquil_notas')))];`);
      assert.deepEqual(guardado[0], ['ANA PÉREZ', 'LUIS GÓMEZ NÚÑEZ']);
      assert.deepEqual(guardado[1], [['MF0223_3', ['UF1465']]]);
      assert.equal(guardado[2].length, 1);
      assert.deepEqual(guardado[2][0].evaluaciones, { E1: '8', E2: '6' });
      assert.equal(guardado[2][0].examenFinal1, '9');

      // The backup goes to the Downloads folder as a download of the web view, with all of it.
      await abrirHerramienta(host, 'Utilidades', 'Exportar copia');
      const { path: ruta } = await host.event((e) => e.event === 'download');
      assert.equal(ruta, join(host.env.HOME, 'Downloads', `Morquil_backup_${new Date().toISOString().slice(0, 10)}.json`));
      const copia = await leerDescarga(host, ruta);
      assert.deepEqual(copia.expedientes[0].alumnos, ['ANA PÉREZ', 'LUIS GÓMEZ NÚÑEZ']);
      assert.deepEqual(Object.values(copia.notas)[0].evaluaciones, { E1: '8', E2: '6' });
      await esperarTexto(host, `Copia de seguridad exportada correctamente: ${basename(ruta)}, en la carpeta ${dirname(ruta)}.`);
    } finally {
      await terminarHost(host);
    }
  });
});

describe('native questions', () => {
  test('archiving a course file asks a native yes/no question: no keeps it, yes archives it', async () => {
    const host = await abrirHost();
    try {
      await esperarShell(host);
      await enPagina(host, "pulsar('Nuevo expediente'); return true");
      await esperarTexto(host, 'Guardar y cerrar');
      const pregunta = '¿Archivar el expediente "Nueva aula"?';
      for (const [respuesta, archivado] of [['no', false], ['close', false], ['yes', true]]) {
        // confirm() holds the page's script until the question is answered: click without waiting.
        const clic = host.evalLater(`
          [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Archivar expediente').click();
          return true;`);
        const caja = await responderCaja(host, respuesta);
        assert.equal(caja.message, pregunta);
        assert.equal(caja.buttons, 'YesNo');
        assert.equal(caja.title, 'Morquil');
        await clic;
        const guardado = await enPagina(host, "return JSON.parse(leerGuardado('morquil_expedientes'))[0].archivado");
        assert.equal(guardado, archivado, respuesta);
      }
      await esperarTexto(host, 'Expediente archivado correctamente.');
      await esperarTexto(host, 'No hay expedientes activos.');
    } finally {
      await terminarHost(host);
    }
  });
});
