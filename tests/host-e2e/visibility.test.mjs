// Every result in sight in the real window at its 1200 × 800, clicked with the X pointer: the
// follow-up buttons stay clickable under the sticky notice line, a refused invoice number shows next
// to its button, a full screen opened from the unfolded tools menu comes into view; and a print to
// file proposes the document's own name and writes the file under it. Screenshots in MORQUIL_E2E_OUT.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { EXECUTABLE, freshHome, launch } from './driver.mjs';
import { EXPEDIENTE, FACTURA } from '../e2e/datosVisibilidad.mjs';
import { abrirHerramienta, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');
const SHOTS = process.env.MORQUIL_E2E_OUT ?? join(process.cwd(), 'test-results', 'host-e2e');
mkdirSync(SHOTS, { recursive: true });

// The page's own lengths are X pixels here (scale 1), and the web view fills the window.
function ventanaPrincipal() {
  return execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Morquil$'], { encoding: 'utf8' }).trim().split('\n')[0];
}

/**
 * Clicks with the X pointer at the centre of what the body's expression `el` names; scrolled to
 * the middle of the view first, as a user would, when it lies outside.
 */
async function clicReal(host, el) {
  const { x, y } = await enPagina(host, `const el = ${el};
    if (!el) throw new Error('nothing to click: ' + ${JSON.stringify(el)});
    let c = el.getBoundingClientRect();
    if (c.top < 0 || c.bottom > innerHeight) {
      el.scrollIntoView({ block: 'center' });
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      c = el.getBoundingClientRect();
    }
    return { x: Math.round(c.left + c.width / 2), y: Math.round(c.top + c.height / 2) };`);
  execFileSync('xdotool', ['mousemove', '--window', ventanaPrincipal(), String(x), String(y), 'click', '1']);
}

/** Waits until the page has stopped scrolling. */
function quieta(host) {
  return esperar(host, `const inicio = scrollY;
    await new Promise((r) => setTimeout(r, 250));
    return scrollY === inicio;`, 'the page to stop scrolling');
}

/** What a click at the centre of each named button reaches: "el botón", or what covers it. */
function alcanzados(host, nombres) {
  return enPagina(host, `return ${JSON.stringify(nombres)}.map((nombre) => {
    const el = boton(nombre);
    const c = el.getBoundingClientRect();
    const y = c.top + c.height / 2;
    if (y < 0 || y > innerHeight) return nombre + ': fuera de la vista';
    const encima = document.elementFromPoint(c.left + c.width / 2, y);
    return el.contains(encima) ? 'el botón' : nombre + ': ' + textoDe(encima).slice(0, 60);
  });`);
}

const dentroDeLaVista = (el) => `(() => { const c = (${el}).getBoundingClientRect(); return c.top >= 0 && c.bottom <= innerHeight; })()`;

function captura(nombre) {
  execFileSync('import', ['-window', 'root', join(SHOTS, nombre)]);
}

const BOTONES_SEGUIMIENTO = ['Guardar', 'Añadir seguimiento', 'Vista previa seguimiento'];
const boton = (nombre) => `boton(${JSON.stringify(nombre)})`;

describe('results in view in the real window', () => {
  let host;
  before(async () => {
    // A documents folder of the test's own home, where a print to file goes first.
    const env = freshHome();
    mkdirSync(join(env.HOME, 'Documentos'), { recursive: true });
    mkdirSync(env.XDG_CONFIG_HOME, { recursive: true });
    writeFileSync(join(env.XDG_CONFIG_HOME, 'user-dirs.dirs'), 'XDG_DOCUMENTS_DIR="$HOME/Documentos"\n');
    host = await launch(env);
    await esperarShell(host);
    await host.eval(`localStorage.setItem('morquil_expedientes', ${JSON.stringify(JSON.stringify([EXPEDIENTE]))});
      localStorage.setItem('morquil_expediente_activo', ${JSON.stringify(EXPEDIENTE.id)});
      localStorage.setItem('morquil_facturas', ${JSON.stringify(JSON.stringify([FACTURA]))});
      setTimeout(() => location.reload(), 0);
      return true;`);
    await esperarTexto(host, EXPEDIENTE.nombreAula);
  });
  after(() => terminarHost(host));

  test('the follow-up buttons take a click at their centre, before and after a notice is shown', async () => {
    await clicReal(host, boton('Ver alumnos'));
    await esperar(host, "return todos('button').filter((b) => textoDe(b) === 'Seguimiento').length === 2", 'the student list');
    await clicReal(host, "todos('button').filter((b) => textoDe(b) === 'Seguimiento')[0]");
    await esperarTexto(host, 'Seguimiento individual del alumno');
    await quieta(host);
    assert.deepEqual(await alcanzados(host, BOTONES_SEGUIMIENTO), BOTONES_SEGUIMIENTO.map(() => 'el botón'), 'opened without a notice');

    const antes = await enPagina(host, `return ${boton('Añadir seguimiento')}.getBoundingClientRect().top`);
    await clicReal(host, boton('Añadir seguimiento'));
    await esperarTexto(host, 'Seguimiento añadido al historial del alumno.');
    await quieta(host);
    const despues = await enPagina(host, `return ${boton('Añadir seguimiento')}.getBoundingClientRect().top`);
    assert.ok(Math.abs(despues - antes) <= 1, `the button stays under the pointer (${antes} → ${despues})`);
    assert.deepEqual(await alcanzados(host, BOTONES_SEGUIMIENTO), BOTONES_SEGUIMIENTO.map(() => 'el botón'), 'after the first notice');
    captura('seguimiento-aviso.png');

    await clicReal(host, boton('Guardar'));
    await esperar(host, "return !hayTexto('Seguimiento individual del alumno')", 'the panel to close');
    await quieta(host);
    assert.deepEqual(await alcanzados(host, ['Ocultar alumnos']), ['el botón'], 'the student list');
    await clicReal(host, "todos('button').filter((b) => textoDe(b) === 'Seguimiento')[1]");
    await esperarTexto(host, 'Alumno/a: LUIS GIL');
    await quieta(host);
    assert.deepEqual(await alcanzados(host, BOTONES_SEGUIMIENTO), BOTONES_SEGUIMIENTO.map(() => 'el botón'), 'opened again under the notice');
    captura('seguimiento-reabierto.png');
  });

  test('the duplicate number refusal shows in view right after the click on "Guardar documento"', async () => {
    await enPagina(host, 'scrollTo(0, 0); return true');
    await abrirHerramienta(host, 'Área profesional', 'Facturación');
    await esperarTexto(host, 'Historial de documentos');
    await enPagina(host, "pulsar('Nuevo documento'); return true");
    await esperarTexto(host, 'Expediente de origen');
    await enPagina(host, `rellenar('Expediente de origen', ${JSON.stringify(EXPEDIENTE.id)}); return true`);
    await enPagina(host, "rellenar('Número completo', 'R/001'); return true");
    await enPagina(host, `${boton('Guardar documento')}.scrollIntoView({ block: 'end' }); return true`);
    await quieta(host);
    await clicReal(host, boton('Guardar documento'));
    await esperarTexto(host, 'Ya existe otro documento con ese número completo.');
    await quieta(host);
    assert.equal(await enPagina(host, `return ${dentroDeLaVista("document.querySelector('[role=alert]')")}`), true, 'the refusal');
    assert.equal(await enPagina(host, `return ${dentroDeLaVista(boton('Guardar documento'))}`), true, 'its button');
    captura('factura-duplicada.png');
    await enPagina(host, "pulsar('Cancelar'); return true");
    await esperarTexto(host, 'Historial de documentos');
    await enPagina(host, "pulsar('Volver'); return true");
    await esperarTexto(host, EXPEDIENTE.nombreAula);
  });

  test('with every menu group unfolded, a full screen opens in view', async () => {
    await enPagina(host, `scrollTo(0, 0);
      for (const g of todos('nav button[aria-expanded="false"]')) g.click();
      return true;`);
    await esperar(host, "return todos('nav button[aria-expanded=\"false\"]').length === 0", 'every group unfolded');
    await clicReal(host, "todos('nav button').find((b) => textoDe(b).startsWith('Datos personales'))");
    await esperarTexto(host, 'Emisor y datos bancarios');
    await esperar(host, "return todos('h2').some((h) => textoDe(h) === 'Datos personales')", 'the issuer screen');
    await quieta(host);
    assert.equal(
      await enPagina(host, `return ${dentroDeLaVista("todos('h2').find((h) => textoDe(h) === 'Datos personales')")}`),
      true,
    );
    captura('pantalla-desde-menu.png');
    await enPagina(host, "pulsar('Volver'); return true");
    await esperarTexto(host, EXPEDIENTE.nombreAula);
  });

  test('a print to file proposes the document and its course file as the name, and writes it', async () => {
    await enPagina(host, `scrollTo(0, 0);
      todos('nav button').find((b) => textoDe(b).startsWith('Visualizar informe')).click();
      return true;`);
    await esperarTexto(host, 'Vista previa del informe individualizado');
    await esperar(host, "return document.getElementById('vista-previa-iframe').contentDocument?.body?.childElementCount > 0", 'the report');
    // print() returns once the dialog is done with
    const impreso = enPagina(host, "pulsar('Imprimir / PDF'); return true");
    await host.until(async () => (await host.window()).windows.length > 1, 'the print dialog');
    const dialogo = await host.until(async () => {
      // "Print to File", the one printer of this machine, as the user picks it
      const respuesta = await host.request('print_dialog', { choose_first: true });
      return respuesta.ok && respuesta.value.output_uri ? respuesta.value : null;
    }, 'the print dialog');
    captura('imprimir-a-archivo.png');
    assert.equal(fileURLToPath(dialogo.output_uri), join(host.env.HOME, 'Documentos', 'Informe_EXP-2026-001.pdf'));
    assert.equal(dialogo.printer, 'Print to File');
    await host.request('print_dialog', { press: true });
    const archivo = fileURLToPath(dialogo.output_uri);
    await host.until(() => existsSync(archivo) && readFileSync(archivo).subarray(0, 5).toString() === '%PDF-', 'the printed file');
    await impreso;
    await host.until(async () => (await host.window()).windows.length === 1, 'the first print dialog to go');
    await enPagina(host, "pulsar('Cerrar'); return true");

    // The next document proposes its own name, in the folder of the last file printed to.
    await enPagina(host, "todos('nav button').find((b) => textoDe(b).startsWith('Guía rápida')).click(); return true");
    await esperarTexto(host, 'Guía rápida de Morquil');
    await esperar(host, "return document.getElementById('vista-previa-iframe').contentDocument?.body?.childElementCount > 0", 'the guide');
    const guia = enPagina(host, "pulsar('Imprimir / PDF'); return true");
    const segundo = await host.until(async () => {
      const respuesta = await host.request('print_dialog');
      return respuesta.ok && respuesta.value.output_uri ? respuesta.value : null;
    }, 'the second print dialog');
    assert.equal(fileURLToPath(segundo.output_uri), join(host.env.HOME, 'Documentos', 'Guia_rapida.pdf'));
    await host.until(async () => (await host.request('dismiss')).value > 0, 'the print dialog to be cancelled');
    await guia;
    await enPagina(host, "pulsar('Cerrar'); return true");
  });
});
