// What a teacher types with real keys into the real window, under the desktop locales a Spanish
// teacher may have. WebKit's month fields take their order and month names from the web view's
// language, which followed the process locale; its calendar pop-up follows the process locale
// still (English, weeks from Sunday), so a click in a date or month field opens none. Days are
// typed into a field of the page's own as día/mes/año, digit after digit: WebKit's date field kept
// every digit in the day (15031978 left it at 31). Stored as the ISO texts in any locale. The CV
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
// A part of a date field takes the keys typed within a second as one entry (the start of a month
// name, the digits of a year), Escape included: a pause longer than that starts a new entry.
const PAUSA_ENTRE_TECLAS = 1100;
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

/** Types into a month field from its first part, the month, part by part. */
async function teclearMes(host, control, ...pasos) {
  await pulsarCampo(host, control);
  for (const paso of pasos) {
    await asentado(host);
    if (paso.tecla) {
      xdotool('key', paso.tecla);
    } else {
      xdotool('type', '--delay', '40', paso);
      await pausa(PAUSA_ENTRE_TECLAS);
    }
  }
}

const CORREO = 'ana@peñalara.es';

const guardado = (host, clave) => enPagina(host, `return leerGuardado(${JSON.stringify(clave)})`).then(JSON.parse);

describe('dates in the real window', () => {
  for (const [locale, skip] of LOCALES) {
    test(`under ${locale}: the invoice date and a profile month read and take the Spanish order`, { skip }, async () => {
      const host = await abrirHost({ ...freshHome(), LANG: locale, LC_ALL: locale });
      try {
        await documentoDeExpedienteNuevo(host);
        // "05/03/2026" is the 5th of March: typed from the day, part by part.
        await teclearTexto(host, "campo('Fecha')", '05/03/2026');
        await enPagina(host, "pulsar('Guardar documento'); return true");
        await esperarTexto(host, 'Vista previa de R/001');
        const [factura] = await guardado(host, 'morquil_facturas');
        assert.equal(factura.fecha, '2026-03-05');

        // A month field offers the Spanish month names: "ago" is August.
        await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
        await esperarTexto(host, 'Progreso del perfil');
        await esperar(host, "todos('h2 button').find((b) => textoDe(b).startsWith('Experiencia docente')).click(); return true", 'the profile screen');
        await enPagina(host, "pulsar('Añadir experiencia docente'); return true");
        await esperar(host, "return !!campo('Fecha de inicio')", 'the record editor');
        await teclearMes(host, "campo('Fecha de inicio')", 'ago', { tecla: 'Right' }, '2026');
        await esperar(host, "return campo('Fecha de inicio').value === '2026-08'", 'the typed month');
        await enPagina(host, "pulsar('Guardar registro'); return true");
        await esperar(host, "return JSON.parse(leerGuardado('morquil_perfil_docente')).experienciaDocente.length === 1", 'the record');
        assert.equal((await guardado(host, 'morquil_perfil_docente')).experienciaDocente[0].fechaInicio, '2026-08');
        assert.equal(await host.eval('return navigator.language'), 'es-ES');
      } finally {
        await terminarHost(host);
      }
    });

    test(`under ${locale}: a date typed right after a click in the field is kept whole`, { skip }, async () => {
      const host = await abrirHost({ ...freshHome(), LANG: locale, LC_ALL: locale });
      try {
        await esperarShell(host);
        await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
        await esperarTexto(host, 'Progreso del perfil');
        // the separators come in as the digits reach them
        await pulsarCampo(host, "campo('Fecha de nacimiento')");
        xdotool('type', '--delay', '40', '15031978');
        await esperar(host, "return campo('Fecha de nacimiento').value === '15/03/1978'", 'the typed birth date');
        await esperar(host, "return JSON.parse(leerGuardado('morquil_perfil_docente')).informacionPersonal.fechaNacimiento === '1978-03-15'", 'the stored date');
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
