// Course files, students, structure and marks in the built page, in the real Chromium:
// a course file made from scratch, students imported through the tools-menu file chooser (the
// sheet worker path), a module with units, marks entered and the block summary read, kept across
// a reload; a corrupt spreadsheet; decimals typed into number fields; a large logo scaled down on
// the way in.
//
// MORQUIL_DIST=<folder> serves an already built page from that folder instead of dist/.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import * as XLSX from 'xlsx';
import { abrirNavegador, leerGuardado, servirPaginaConstruida } from './harness.mjs';

let servidor;

before(async () => {
  servidor = await servirPaginaConstruida();
});

after(async () => {
  await servidor?.close();
});

function libroAlumnos() {
  const libro = XLSX.utils.book_new();
  const hoja = XLSX.utils.aoa_to_sheet([
    ['Nombre y apellidos', 'Nº'],
    ['ñuño gil', 1],
    ['Álvaro Paz', 2],
    ['ÑUÑO GIL', 0],
    ['zoe ruiz', true],
  ]);
  XLSX.utils.book_append_sheet(libro, hoja, 'Alumnos');
  return Buffer.from(XLSX.write(libro, { type: 'buffer', bookType: 'xlsx' }));
}

/** Windows-1252 text of a CSV made of Latin-1 characters. */
function csv1252(texto) {
  return Buffer.from(texto, 'latin1');
}

async function abrirPagina() {
  const sesion = await abrirNavegador({ puente: true });
  const { page } = sesion;
  const errores = [];
  page.on('pageerror', (e) => errores.push(String(e)));
  page.on('dialog', (d) => d.accept());
  await page.goto(`${servidor.url}/app.html`);
  return { ...sesion, errores };
}

async function importar(page, archivo) {
  const grupo = page.getByRole('button', { name: /Gestión académica/i });
  if ((await grupo.getAttribute('aria-expanded')) !== 'true') await grupo.click();
  await page.locator('label', { hasText: 'Importar alumnos' }).locator('input[type=file]').setInputFiles(archivo);
}

const aviso = (page) => page.getByRole('status');

describe('course files, import and marks in Chromium', () => {
  test('from a new course file to the block summary, kept across a reload', async () => {
    const { page, cerrar, errores } = await abrirPagina();
    try {
      await page.getByRole('button', { name: 'Nuevo expediente' }).click();
      await page.getByLabel('Nombre aula').fill('Aula Norte');
      await page.getByLabel('Centro de formación').fill('CIFP Norte');
      await page.getByRole('button', { name: 'Guardar y cerrar' }).click();

      await importar(page, { name: 'alumnos.xlsx', mimeType: 'application/octet-stream', buffer: libroAlumnos() });
      await assert.doesNotReject(
        aviso(page).filter({ hasText: 'Importación completada. 7 alumno(s) añadido(s) al expediente.' }).waitFor(),
      );
      await importar(page, { name: 'mas.csv', mimeType: 'text/csv', buffer: csv1252('Alumno\r\nJosé Núñez\r\nálvaro paz\r\n') });
      await aviso(page).filter({ hasText: 'Importación completada. 1 alumno(s) añadido(s) al expediente.' }).waitFor();

      await page.getByRole('button', { name: 'Ver alumnos' }).click();
      const nombres = await page.getByRole('list', { name: 'Gestión de alumnos' }).locator('li > button').allTextContents();
      assert.deepEqual(nombres, ['1', '2', 'ÁLVARO PAZ', 'Nº', 'ÑUÑO GIL', 'TRUE', 'ZOE RUIZ', 'JOSÉ NÚÑEZ']);

      await page.getByRole('button', { name: 'Añadir módulo' }).click();
      await page.getByLabel('Código MF').fill('MF0969_1');
      await page.getByLabel('Nombre del módulo').fill('Técnicas administrativas');
      await page.getByLabel('Este módulo tiene unidades formativas').check();
      await page.getByRole('button', { name: 'Añadir UF' }).click();
      assert.match(await page.getByRole('button', { name: /Unidad formativa 2/ }).textContent(), /UF002/);
      await page.getByRole('button', { name: /Unidad formativa 1/ }).click();
      await page.getByLabel('Evaluaciones UF').fill('3');

      await page.getByLabel('Alumno', { exact: true }).selectOption('ÁLVARO PAZ');
      for (const [tipo, nota] of [
        ['E1 - Evaluación', '6'],
        ['E2 - Evaluación', '7'],
        ['E3 - Evaluación', '8'],
        ['Prueba final 1ª convocatoria', '5'],
      ]) {
        await page.getByLabel('Tipo de nota').selectOption({ label: tipo });
        await page.getByLabel('Nota', { exact: true }).fill(nota);
        await page.getByRole('button', { name: 'Guardar nota' }).click();
        await assert.doesNotReject(page.getByLabel('Nota', { exact: true }).and(page.locator('[value=""]')).waitFor());
      }
      assert.match(await page.getByTestId('tile-Media').innerText(), /^MEDIA\s+7,00$/);
      assert.equal(await page.getByTestId('resultado-oficial').innerText(), 'APTO (5,60)');

      const comprobarResumen = async () => {
        await page.getByText('Unidad formativa: Nueva unidad formativa 1').waitFor();
        const fila = page.getByRole('row', { name: /ÁLVARO PAZ/ });
        assert.deepEqual(await fila.getByRole('cell').allInnerTexts(), ['6,00', '7,00', '8,00', '7,00', '5,00', '—', '5,60', 'APTO (5,60)']);
        const otra = page.getByRole('row', { name: /ZOE RUIZ/ });
        assert.deepEqual((await otra.getByRole('cell').allInnerTexts()).slice(-2), ['—', 'Pendiente']);
      };
      await comprobarResumen();

      await page.reload();
      await page.getByRole('button', { name: /Aula Norte/ }).waitFor();
      await page.getByRole('button', { name: /Unidad formativa 1/ }).click();
      await comprobarResumen();
      const guardadas = Object.keys(JSON.parse((await leerGuardado(page, 'morquil_notas')) ?? '{}'));
      assert.equal(guardadas.length, 1);
      assert.match(guardadas[0], /^NUEVO\/\d{4}\/\d{13}__ÁLVARO PAZ__mf\d+__uf\d+$/);
      assert.deepEqual(errores, []);
    } finally {
      await cerrar();
    }
  });

  test('archive after the native question, delete for good only with the exact word', async () => {
    const sesion = await abrirNavegador({ puente: true });
    const { page } = sesion;
    try {
      const respuestas = [];
      const preguntas = [];
      page.on('dialog', async (d) => {
        preguntas.push(`${d.type()}: ${d.message()}`);
        if (d.type() === 'prompt') await d.accept(respuestas.shift() ?? '');
        else await d.accept();
      });
      await page.goto(`${servidor.url}/app.html`);
      await page.getByRole('button', { name: 'Nuevo expediente' }).click();
      await page.getByLabel('Nombre aula').fill('Primera');
      await page.getByRole('button', { name: 'Nuevo expediente' }).click();
      await page.getByLabel('Nombre aula').fill('Segunda');
      const tarjeta = page.getByRole('listitem').filter({ has: page.getByRole('button', { name: /Primera/ }) });
      await tarjeta.getByRole('button', { name: 'Archivar expediente' }).click();
      await aviso(page).filter({ hasText: 'Expediente archivado correctamente.' }).waitFor();
      assert.equal(preguntas.at(-1), 'confirm: ¿Archivar el expediente "Primera"?');

      await page.getByRole('button', { name: 'Ver archivados' }).click();
      respuestas.push('eliminar');
      await page.getByRole('button', { name: 'Eliminar definitivamente' }).click();
      await aviso(page).filter({ hasText: 'Eliminación cancelada.' }).waitFor();
      assert.match(preguntas.at(-1), /^prompt: ATENCIÓN:\n\nVas a eliminar definitivamente el expediente:\n"Primera"\n/);
      respuestas.push('ELIMINAR');
      await page.getByRole('button', { name: 'Eliminar definitivamente' }).click();
      await aviso(page).filter({ hasText: 'Expediente eliminado definitivamente.' }).waitFor();
      const guardados = JSON.parse(await leerGuardado(page, 'morquil_expedientes')).map((e) => e.nombreAula);
      assert.deepEqual(guardados, ['Segunda']);
      await page.getByText('No hay expedientes archivados.').waitFor();
    } finally {
      await sesion.cerrar();
    }
  });

  test('a corrupt spreadsheet fails with the notice and changes nothing', async () => {
    const { page, cerrar, errores } = await abrirPagina();
    try {
      await page.getByRole('button', { name: 'Nuevo expediente' }).click();
      const mensajes = [];
      page.on('console', (m) => m.type() === 'error' && mensajes.push(m.text()));
      const roto = libroAlumnos().subarray(0, 300);
      await importar(page, { name: 'roto.xlsx', mimeType: 'application/octet-stream', buffer: roto });
      await aviso(page).filter({ hasText: 'Error al importar alumnos. Revisa el formato del archivo.' }).waitFor();
      const alumnos = JSON.parse(await leerGuardado(page, 'morquil_expedientes'))[0].alumnos;
      assert.deepEqual(alumnos, []);
      assert.ok(mensajes.length > 0, 'the cause goes to the console');
      assert.deepEqual(errores, []);
    } finally {
      await cerrar();
    }
  });

  test('number fields read a decimal comma or point under an en-US browser locale; an emptied one stores 0', async () => {
    // en-US: a number input there would read "12,35" as 1235 and "1,5" as 15.
    const sesion = await abrirNavegador({ puente: true, opcionesContexto: { locale: 'en-US' } });
    const { page, cerrar } = sesion;
    const errores = [];
    page.on('pageerror', (e) => errores.push(String(e)));
    page.on('dialog', (d) => d.accept());
    try {
      await page.goto(`${servidor.url}/app.html`);
      assert.equal(await page.evaluate(() => navigator.language), 'en-US');
      await page.getByRole('button', { name: 'Nuevo expediente' }).click();
      const expediente = async () => JSON.parse(await leerGuardado(page, 'morquil_expedientes'))[0];
      for (const [etiqueta, tecleado, esperado, mostrado] of [
        ['Precio por hora', '12,35', 12.35, '12,35'],
        ['Horas totales del curso', '1,5', 1.5, '1,5'],
        ['Precio por hora', '0.05', 0.05, '0,05'],
      ]) {
        const campo = page.getByLabel(etiqueta);
        await campo.click();
        await page.keyboard.press('Control+A');
        await page.keyboard.type(tecleado);
        assert.equal(await campo.inputValue(), tecleado, 'shown as typed while typing');
        const clave = etiqueta === 'Precio por hora' ? 'precioHora' : 'horasTotales';
        assert.equal((await expediente()).datosFacturacion[clave], esperado, `${etiqueta} ${tecleado}`);
        await page.keyboard.press('Tab');
        assert.equal(await campo.inputValue(), mostrado);
      }

      const horas = page.getByLabel('Horas totales del curso');
      await horas.click();
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Backspace');
      assert.equal((await expediente()).datosFacturacion.horasTotales, 0);
      await page.keyboard.press('Tab');
      assert.equal(await horas.inputValue(), '0');

      await page.getByRole('button', { name: 'Añadir módulo' }).click();
      await page.getByLabel('Evaluaciones MF').click();
      await page.keyboard.press('Control+A');
      await page.keyboard.type('2,5');
      assert.equal((await expediente()).modulos[0].evaluacionesModulo, 2.5);

      // a mark 6,5 is stored as 6.5 and shown as 6,50; a rating 7,5 survives "Guardar"
      await page.getByRole('button', { name: 'Ver alumnos' }).click();
      await page.getByPlaceholder('Nombre y apellidos del alumno/a').fill('ana');
      await page.getByRole('button', { name: 'Añadir alumno' }).click();
      await page.getByLabel('Nota', { exact: true }).fill('6,5');
      await page.getByRole('button', { name: 'Guardar nota' }).click();
      const notas = JSON.parse(await leerGuardado(page, 'morquil_notas'));
      assert.equal(Object.values(notas)[0].evaluaciones.E1, '6.5');
      const fila = page.getByRole('row', { name: /ANA/ });
      assert.equal(await fila.getByRole('cell').first().textContent(), '6,50');

      await page.getByRole('button', { name: 'Seguimiento' }).click();
      await page.getByLabel('Asistencia: 0-10').click();
      await page.keyboard.type('7,5');
      await page.getByRole('button', { name: 'Guardar', exact: true }).click();
      await page.getByRole('button', { name: 'Seguimiento' }).click();
      assert.equal(await page.getByLabel('Asistencia: 0-10').inputValue(), '7,5');
      assert.equal((await expediente()).seguimientos.ANA.actitud.asistencia.valoracion, '7.5');
      assert.deepEqual(errores, []);
    } finally {
      await cerrar();
    }
  });

  test('a large picture is scaled down before it is stored as a logo', async () => {
    const { page, cerrar, errores } = await abrirPagina();
    try {
      await page.getByRole('button', { name: 'Nuevo expediente' }).click();
      // a 3000 × 2000 photo-like JPEG made in the page itself
      const foto = await page.evaluate(async () => {
        const lienzo = new OffscreenCanvas(3000, 2000);
        const g = lienzo.getContext('2d');
        for (let i = 0; i < 6000; i += 1) {
          g.fillStyle = `hsl(${(i * 37) % 360} 70% ${30 + (i % 50)}%)`;
          g.fillRect((i * 97) % 3000, (i * 53) % 2000, 40 + (i % 90), 30 + (i % 70));
        }
        const blob = await lienzo.convertToBlob({ type: 'image/jpeg', quality: 0.98 });
        return Array.from(new Uint8Array(await blob.arrayBuffer()));
      });
      const buffer = Buffer.from(foto);
      await page.getByLabel('Añadir logo').setInputFiles({ name: 'foto.jpg', mimeType: 'image/jpeg', buffer });
      await aviso(page).filter({ hasText: 'Logo añadido: foto.jpg' }).waitFor();
      await leerGuardado(page, 'morquil_expedientes');
      const { largo, ancho, alto } = await page.evaluate(async () => {
        const logo = JSON.parse(localStorage.getItem('morquil_expedientes'))[0].logos[0];
        const img = new Image();
        img.src = logo.dataUrl;
        await img.decode();
        return { largo: logo.dataUrl.length, ancho: img.naturalWidth, alto: img.naturalHeight };
      });
      console.log(`logo: file ${(buffer.length / 1024).toFixed(0)} KiB -> stored ${(largo / 1024).toFixed(0)} KiB, ${ancho}×${alto}`);
      assert.ok(Math.max(ancho, alto) <= 1000);
      assert.deepEqual([ancho, alto], [1000, 667]);
      assert.ok(largo < (buffer.length * 4) / 3 / 2, 'stored much smaller than the file');
      assert.deepEqual(errores, []);
    } finally {
      await cerrar();
    }
  });
});
