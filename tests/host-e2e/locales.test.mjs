// What a teacher types with real keys into the real window, under the desktop locales a Spanish
// teacher may have. Dates are fields in parts día/mes/año (mes/año for a record's months) in
// Spanish, whatever the process locale: each part is typed, typed over or cleared on its own, and
// no calendar opens. Only a whole, real day is stored, as its ISO text; a date that is not whole
// is kept on screen with its message, and an invoice is not saved while its date is one. The CV
// review's hours take a decimal comma in any locale, and an e-mail address keeps its accented domain.
// A course file's billing hours and price read a thousands dot as the receipt made from them does.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { crearDocx } from '../e2e/fixturasCV.mjs';
import { EXECUTABLE, freshHome } from './driver.mjs';
import {
  SIN_XDOTOOL,
  abrirHerramienta,
  abrirHost,
  documentoDeExpedienteNuevo,
  elegirArchivo,
  enPagina,
  esperar,
  esperarShell,
  esperarTexto,
  puntoEnPantalla,
  ventanaDelHost,
  terminarHost,
  xdotool,
} from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const instaladas = execFileSync('locale', ['-a'], { encoding: 'utf8' }).toLowerCase().split('\n');
const LOCALES = ['C.UTF-8', 'en_US.UTF-8', 'es_ES.UTF-8'].map((locale) => {
  const nombre = locale.toLowerCase().replace('utf-8', 'utf8');
  return [locale, SIN_XDOTOOL || (instaladas.includes(nombre) ? false : `the ${locale} locale is not installed`)];
});

const pausa = (ms) => new Promise((r) => setTimeout(r, ms));
// The window has painted what the last key did (the web view takes keys between frames).
const asentado = async (host) => {
  await host.eval('await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); return true');
  await pausa(250);
};

/**
 * Where a field is on the screen once it is in view and stands still: a screen whose code was just
 * read may still be laid out again after the field was scrolled to, and leave it out of view.
 */
async function puntoQuieto(host, control) {
  let anterior = [];
  for (const fin = Date.now() + 10_000; ; ) {
    const enVista = await enPagina(host, `const r = (${control}).getBoundingClientRect();
      if (r.top >= 0 && r.bottom <= innerHeight) return true;
      (${control}).scrollIntoView({ block: 'center' });
      return false`);
    await asentado(host);
    const punto = await puntoEnPantalla(host, control);
    if ((enVista && punto.join() === anterior.join()) || Date.now() > fin) return punto;
    anterior = punto;
  }
}

/** Clicks the left of a field and types there with real keys. */
async function pulsarCampo(host, control) {
  xdotool('mousemove', ...(await puntoQuieto(host, control)), 'click', '1');
  await esperar(host, `return document.activeElement === (${control})`, 'the field to take the focus');
}

async function teclearTexto(host, control, texto) {
  await pulsarCampo(host, control);
  xdotool('type', '--delay', '20', texto);
  await esperar(host, `return (${control}).value === ${JSON.stringify(texto)}`, `«${texto}» in the field`);
}

/** Where the middle of an element is on the screen. */
async function centro(host, control) {
  await puntoQuieto(host, control);
  const [, x, y] = /Position: (\d+),(\d+)/.exec(xdotool('getwindowgeometry', ventanaDelHost(host))).map(Number);
  const [dx, dy] = await enPagina(host, `const r = (${control}).getBoundingClientRect();
    return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)];`);
  return [String(x + dx), String(y + dy)];
}

/** A part of a date field: día, mes or año. */
const parteDe = (control, nombre) =>
  `[...(${control}).querySelectorAll('[role="spinbutton"]')].find((s) => s.getAttribute('aria-label').startsWith('${nombre}'))`;

/** Clicks a part of a date field, which takes the part as a whole, and types over it with real keys. */
async function teclearEnParte(host, control, nombre, teclas) {
  const parte = parteDe(control, nombre);
  xdotool('mousemove', ...(await centro(host, parte)), 'click', '1');
  await esperar(host, `return document.activeElement === (${parte})`, `the ${nombre} part to take the focus`);
  if (teclas) xdotool('type', '--delay', '40', teclas);
  await asentado(host);
}

const textoCampo = (host, control) => enPagina(host, `return (${control}).textContent`);

/** Copies the text with real keys from a scratch box of the page, as the teacher copies it elsewhere. */
async function copiar(host, texto) {
  await enPagina(host, `const caja = document.createElement('textarea');
    caja.id = 'caja-copia';
    caja.value = ${JSON.stringify(texto)};
    caja.style.cssText = 'position: fixed; top: 8px; left: 8px; width: 200px; height: 40px; z-index: 9999';
    document.body.append(caja);
    return true`);
  await pulsarCampo(host, "document.getElementById('caja-copia')");
  xdotool('key', 'ctrl+a', 'ctrl+c');
  await asentado(host);
  await enPagina(host, "document.getElementById('caja-copia').remove(); return true");
}

const CORREO = 'ana@peñalara.es';

const guardado = (host, clave) => enPagina(host, `return leerGuardado(${JSON.stringify(clave)})`).then(JSON.parse);

describe('dates in the real window', () => {
  for (const [locale, skip] of LOCALES) {
    test(`under ${locale}: the invoice date is typed and typed over in Spanish parts, and a date that is no day is not saved`, { skip }, async () => {
      const host = await abrirHost({ ...freshHome(), LANG: locale, LC_ALL: locale });
      try {
        await documentoDeExpedienteNuevo(host);
        const fecha = "campo('Fecha')";
        // "05/03/2026" is the 5th of March: typed over today's date from the day, the separators passed over
        await teclearEnParte(host, fecha, 'día', '05/03/2026');
        await esperar(host, `return (${fecha}).textContent === '05/03/2026'`, 'the typed date');
        await enPagina(host, "pulsar('Guardar documento'); return true");
        await esperarTexto(host, 'Vista previa de R/001');
        assert.equal((await guardado(host, 'morquil_facturas'))[0].fecha, '2026-03-05');

        // 31/02/2026 is no day: the document is not saved, nor saved with the day it had before
        const expediente = (await guardado(host, 'morquil_expedientes'))[0].id;
        await enPagina(host, "pulsar('Nuevo documento'); return true");
        await esperar(host, `return rellenar('Expediente de origen', ${JSON.stringify(expediente)})`, 'the second document');
        await teclearEnParte(host, fecha, 'día', '31022026');
        await pulsarCampo(host, "campo('Concepto')");
        await esperarTexto(host, 'Ese día no existe');
        assert.equal(await textoCampo(host, fecha), '31/02/2026');
        await enPagina(host, "pulsar('Guardar documento'); return true");
        await asentado(host);
        assert.equal((await guardado(host, 'morquil_facturas')).length, 1);
        assert.equal(await textoCampo(host, fecha), '31/02/2026');
        assert.ok(await enPagina(host, "return hayTexto('Ese día no existe')"));
        // the day typed over: the 28th is the date saved
        await teclearEnParte(host, fecha, 'día', '28');
        await enPagina(host, "pulsar('Guardar documento'); return true");
        await esperarTexto(host, 'Vista previa de R/002');
        assert.equal((await guardado(host, 'morquil_facturas'))[0].fecha, '2026-02-28');
        assert.equal(await host.eval('return navigator.language'), 'es-ES');
      } finally {
        await terminarHost(host);
      }
    });

    test(`under ${locale}: the birth date is typed, typed over, left unwhole, pasted and emptied; a record's months warn when the end comes first`, { skip }, async () => {
      const host = await abrirHost({ ...freshHome(), LANG: locale, LC_ALL: locale });
      const nacimiento = "campo('Fecha de nacimiento')";
      const guardada = (host) => guardado(host, 'morquil_perfil_docente').then((p) => p.informacionPersonal.fechaNacimiento);
      try {
        await esperarShell(host);
        await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
        await esperarTexto(host, 'Progreso del perfil');
        assert.equal(await textoCampo(host, nacimiento), 'dd/mm/aaaa');
        await teclearEnParte(host, nacimiento, 'día', '15031978');
        await esperar(host, `return (${nacimiento}).textContent === '15/03/1978'`, 'the typed birth date');
        assert.equal(await guardada(host), '1978-03-15');

        // the day of the whole date taken with the mouse and typed over
        await teclearEnParte(host, nacimiento, 'día', '16');
        await esperar(host, `return (${nacimiento}).textContent === '16/03/1978'`, 'the day typed over');
        assert.equal(await guardada(host), '1978-03-16');
        // one Backspace takes the last digit off the day; the digit typed then is the day's second
        await teclearEnParte(host, nacimiento, 'día');
        xdotool('key', 'BackSpace');
        xdotool('type', '--delay', '40', '5');
        await esperar(host, `return (${nacimiento}).textContent === '15/03/1978'`, 'the day mended');
        assert.equal(await guardada(host), '1978-03-15');

        // a year of two digits, left: no date is stored, the text stays with its message, also once the screen is left
        await teclearEnParte(host, nacimiento, 'año', '19');
        await pulsarCampo(host, "campo('Nombre')");
        await esperarTexto(host, 'Falta parte de la fecha');
        assert.equal(await textoCampo(host, nacimiento), '15/03/19');
        assert.equal(await guardada(host), '');
        await enPagina(host, "pulsar('Volver'); return true");
        await esperarShell(host);
        await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
        await esperar(host, `return (${nacimiento}).textContent === '15/03/19'`, 'the unwhole date again');
        assert.ok(await enPagina(host, "return hayTexto('Falta parte de la fecha')"));

        // pasted with blanks around the separators
        await copiar(host, ' 15 / 03 / 1978 ');
        await teclearEnParte(host, nacimiento, 'día');
        xdotool('key', 'ctrl+v');
        await esperar(host, `return (${nacimiento}).textContent === '15/03/1978'`, 'the pasted date');
        assert.equal(await guardada(host), '1978-03-15');
        assert.ok(!(await enPagina(host, "return hayTexto('Falta parte de la fecha')")));
        // Backspace from the year's end empties each part in turn: no date is stored, and nothing is explained
        await teclearEnParte(host, nacimiento, 'año');
        xdotool('key', '--delay', '40', ...Array(14).fill('BackSpace'));
        await esperar(host, `return (${nacimiento}).textContent === 'dd/mm/aaaa'`, 'the emptied date');
        await pulsarCampo(host, "campo('Nombre')");
        assert.equal(await guardada(host), '');
        assert.ok(!(await enPagina(host, "return hayTexto('Falta parte de la fecha')")));

        // a record's months: 06/2016 to 01/2014 is pointed out and saved as typed
        await esperar(host, "todos('h2 button').find((b) => textoDe(b).startsWith('Experiencia docente')).click(); return true", 'the teaching section');
        await enPagina(host, "pulsar('Añadir experiencia docente'); return true");
        await esperar(host, "return !!campo('Fecha de inicio')", 'the record editor');
        assert.equal(await textoCampo(host, "campo('Fecha de inicio')"), 'mm/aaaa');
        await teclearEnParte(host, "campo('Fecha de inicio')", 'mes', '6/2016');
        await teclearEnParte(host, "campo('Fecha de fin')", 'mes', '012014');
        await esperarTexto(host, 'La fecha de fin es anterior a la fecha de inicio');
        await enPagina(host, "pulsar('Guardar registro'); return true");
        await esperar(host, "return JSON.parse(leerGuardado('morquil_perfil_docente')).experienciaDocente.length === 1", 'the record');
        const [registro] = (await guardado(host, 'morquil_perfil_docente')).experienciaDocente;
        assert.deepEqual([registro.fechaInicio, registro.fechaFin], ['2016-06', '2014-01']);
      } finally {
        await terminarHost(host);
      }
    });

    test(`under ${locale}: "1.200" hours and "22,5" € typed into a course file's billing data bill 1200 h at 22,50 €`, { skip }, async () => {
      const host = await abrirHost({ ...freshHome(), LANG: locale, LC_ALL: locale });
      try {
        await esperarShell(host);
        await enPagina(host, "pulsar('Nuevo expediente'); return true");
        await esperar(host, "return campo('Nombre aula').value === 'Nueva aula'", 'the new course file editor');
        await teclearTexto(host, "campo('Horas totales del curso')", '1.200');
        await teclearTexto(host, "campo('Precio por hora')", '22,5');
        await esperar(host, `const [e] = JSON.parse(leerGuardado('morquil_expedientes'));
          return e.datosFacturacion.horasTotales === 1200 && e.datosFacturacion.precioHora === 22.5`, 'the stored hours and price');
        const expediente = await enPagina(host, "return JSON.parse(leerGuardado('morquil_expedientes'))[0].id");
        await abrirHerramienta(host, 'Área profesional', 'Facturación');
        await esperar(host, "return pulsar('Nuevo documento')", 'the invoicing screen');
        await esperar(host, "return !!campo('Expediente de origen')", 'the document editor');
        await enPagina(host, `rellenar('Expediente de origen', ${JSON.stringify(expediente)}); return true`);
        await esperar(host, "return campo('Horas facturadas').value === '1200' && campo('Precio por hora').value === '22,5'", 'the copied hours and price');
        // 1200 × 22,50 = 27.000,00 €
        await esperarTexto(host, '27.000,00\u00a0€');
      } finally {
        await terminarHost(host);
      }
    });

    test(`under ${locale}: "380,5" in the CV review's hours and an accented e-mail domain are stored as typed`, { skip }, async () => {
      const host = await abrirHost({ ...freshHome(), LANG: locale, LC_ALL: locale });
      try {
        await esperarShell(host);
        await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
        await esperarTexto(host, 'Progreso del perfil');
        // set as typed text is handed over (real keys for a letter outside the keymap are unreliable)
        await enPagina(host, `rellenar('Correo', ${JSON.stringify(CORREO)}); return true`);
        await esperar(host, `return JSON.parse(leerGuardado('morquil_perfil_docente')).informacionPersonal.correo === ${JSON.stringify(CORREO)}`, 'the stored address');

        await enPagina(host, "pulsar('Importar CV'); return true");
        await esperarTexto(host, 'Selecciona tu currículum');
        await elegirArchivo(host, 'Seleccionar DOCX o PDF', 'cv.docx', await crearDocx(['Formación complementaria', 'Curso de Moodle para docentes']));
        await esperarTexto(host, 'Extracción completada');
        await enPagina(host, "todos('button').find((b) => textoDe(b).startsWith('Curso de Moodle')).click(); return true");
        await esperar(host, "return !!campo('Horas')", 'the course card open');
        await teclearTexto(host, "campo('Horas')", '380,5');
        await enPagina(host, "todos('button').find((b) => textoDe(b).startsWith('Continuar con')).click(); return true");
        await enPagina(host, "pulsar('Importar seleccionados'); return true");
        await esperarTexto(host, 'Importación completada');
        const perfil = await guardado(host, 'morquil_perfil_docente');
        assert.deepEqual(perfil.formacionComplementaria.map((r) => [r.nombre, r.horas]), [['Curso de Moodle para docentes', '380,5']]);
        assert.equal(perfil.informacionPersonal.correo, CORREO);

        await enPagina(host, "pulsar('Volver al Perfil Docente'); return true");
        await esperar(host, "return pulsar('Volver')", 'the profile screen again');
        await abrirHerramienta(host, 'Área profesional', 'Datos personales');
        await esperar(host, "return !!campo('Correo electrónico')", 'the issuer screen');
        await enPagina(host, `rellenar('Correo electrónico', ${JSON.stringify(CORREO)}); return true`);
        await enPagina(host, "pulsar('Guardar datos'); return true");
        await esperar(host, `return JSON.parse(leerGuardado('morquil_datos_profesionales')).correo === ${JSON.stringify(CORREO)}`, 'the issuer address');
      } finally {
        await terminarHost(host);
      }
    });
  }
});
