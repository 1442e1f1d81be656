// Shared pieces of the tests through the real window: DOM helpers run inside the page with
// host.eval, waits on conditions, screenshots, and the fake portal on the build's fixed origin.
//
//   const host = await launch(env);
//   await enPagina(host, "pulsar('Nuevo expediente'); return true");
//   await esperarTexto(host, 'Expedientes activos del docente');
//
// Everything acts as a user does: buttons are found by their visible text (or accessible name),
// fields by their label, and values are typed through the native setter plus an input event, so the
// page's own handlers see them.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { freshHome, launch } from '../host-e2e/driver.mjs';
import { iniciarPortal } from '../portal/portal-directorio.mjs';
import { CLAVES_GUARDADAS } from '../e2e/clavesGuardadas.mjs';

export const PUERTO = Number(process.env.MORQUIL_E2E_PORTAL_PORT ?? 47443);
export const CERTIFICADOS = process.env.MORQUIL_E2E_PORTAL_CERTS ?? '';
export const TIEMPO_MAXIMO_MS = Number(process.env.MORQUIL_E2E_TIMEOUT_MS ?? 30_000);
export const LIMITE_MS = 30_000;
export const CAPTURAS = process.env.MORQUIL_E2E_OUT ?? join(process.cwd(), 'test-results', 'host-e2e-portal');

/** The fake portal on the origin compiled into the test build, with the CA the build trusts. */
export function portalDePrueba(variante = 'normal') {
  if (!CERTIFICADOS) throw new Error('MORQUIL_E2E_PORTAL_CERTS must name the folder made by run.sh');
  return iniciarPortal({
    variante,
    puerto: PUERTO,
    certificados: {
      ca: join(CERTIFICADOS, 'ca.pem'),
      cert: join(CERTIFICADOS, 'servidor.pem'),
      key: join(CERTIFICADOS, 'servidor.key'),
    },
  });
}

/** Starts the host in a home folder of its own (or the one given, to start again on its data). */
export function abrirHost(env = freshHome()) {
  return launch(env);
}

/** The processes that run with this home (the host and WebKit's own), read from /proc. */
export function procesosConCasa(casa) {
  const marca = `\0HOME=${casa}\0`;
  return readdirSync('/proc').filter((pid) => {
    if (!/^\d+$/.test(pid)) return false;
    try {
      return `\0${readFileSync(`/proc/${pid}/environ`, 'latin1')}`.includes(marca);
    } catch {
      return false; // gone meanwhile, or not ours to read
    }
  });
}

/**
 * Ends the host if it still runs, waits for it and for WebKit's own processes (the network
 * process writes the storage folder as it shuts down, after the host is gone), and removes its
 * home folder unless kept.
 */
export async function terminarHost(host, { conservarCasa = false } = {}) {
  if (!host) return;
  host.kill();
  await host.exited;
  for (const fin = performance.now() + 10_000; procesosConCasa(host.env.HOME).length > 0 && performance.now() < fin; ) {
    await new Promise((r) => setTimeout(r, 50));
  }
  if (!conservarCasa) rmSync(host.env.HOME, { recursive: true, force: true, maxRetries: 3 });
}

// Runs before every body given to enPagina: small helpers in the page's own world.
const PRELUDIO = String.raw`
const visible = (el) => el.isConnected && !el.closest('[hidden]') && el.getClientRects().length > 0;
const textoDe = (el) => (el.innerText ?? el.textContent ?? '').replace(/\s+/g, ' ').trim();
const todos = (selector, raiz = document) => [...raiz.querySelectorAll(selector)].filter(visible);
const nombreDe = (el) => el.getAttribute('aria-label') ?? textoDe(el);
const boton = (texto, raiz = document) => {
  const hallados = todos('button, a, [role="button"]', raiz).filter((b) => nombreDe(b) === texto || textoDe(b) === texto);
  if (hallados.length === 0) throw new Error('no hay ningún botón visible «' + texto + '»');
  return hallados[0];
};
const pulsar = (texto, raiz = document) => {
  const b = boton(texto, raiz);
  if (b.disabled) throw new Error('el botón «' + texto + '» está desactivado');
  b.click();
  return true;
};
const campo = (etiqueta, raiz = document) => {
  const limpia = (t) => t.replace(/\s*\*\s*$/, '');
  for (const l of todos('label', raiz)) {
    // a field in parts (a date) is no input: its label names it by id all the same
    const control = l.control ?? (l.htmlFor ? document.getElementById(l.htmlFor) : null);
    if (limpia(textoDe(l)) === etiqueta && control) return control;
  }
  const otro = todos('input, select, textarea', raiz).find(
    (e) => e.getAttribute('aria-label') === etiqueta || e.getAttribute('placeholder') === etiqueta,
  );
  if (!otro) throw new Error('no hay ningún campo visible «' + etiqueta + '»');
  return otro;
};
const escribir = (el, valor) => {
  const proto = el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype
    : el instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
  el.focus();
  Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, valor);
  el.dispatchEvent(new Event(el instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }));
  return true;
};
const rellenar = (etiqueta, valor, raiz = document) => escribir(campo(etiqueta, raiz), valor);
const pulsarIntro = (el) => {
  for (const tipo of ['keydown', 'keypress', 'keyup']) {
    el.dispatchEvent(new KeyboardEvent(tipo, { key: 'Enter', code: 'Enter', keyCode: 13, which: 13, bubbles: true }));
  }
  return true;
};
const hayTexto = (t) => document.body.innerText.includes(t);
// A stored key once the page has written what it holds (it writes after a short pause; closing
// flushes, and so does this).
const leerGuardado = (clave) => {
  window.__MORQUIL_ANTES_DE_CERRAR__?.();
  return localStorage.getItem(clave);
};
`;

/** Runs an async function body in the page with the helpers above in scope. */
export function enPagina(host, cuerpo) {
  return host.eval(PRELUDIO + cuerpo);
}

/** Hands the bytes to the file input labelled so, as a picked file, as the file chooser does. */
export function elegirArchivo(host, etiqueta, nombre, bytes) {
  return enPagina(
    host,
    `const bytes = Uint8Array.from(atob(${JSON.stringify(Buffer.from(bytes).toString('base64'))}), (c) => c.charCodeAt(0));
     const entrada = campo(${JSON.stringify(etiqueta)});
     const lista = new DataTransfer();
     lista.items.add(new File([bytes], ${JSON.stringify(nombre)}));
     entrada.files = lista.files;
     entrada.dispatchEvent(new Event('change', { bubbles: true }));
     return true;`,
  );
}

/** Waits until the page shows the text (innerText: what is rendered, not hidden parts). */
export function esperarTexto(host, texto) {
  return host.until(() => host.eval(`return document.body.innerText.includes(${JSON.stringify(texto)})`), `«${texto}»`);
}

/**
 * Waits until the page body, run with the helpers, returns a truthy value; gives that value. A body
 * that throws (a field not there yet) counts as not yet; the last error is told when time runs out.
 */
export async function esperar(host, cuerpo, que, limiteMs = LIMITE_MS) {
  const fin = Date.now() + limiteMs;
  let ultimo = null;
  for (;;) {
    try {
      const valor = await enPagina(host, cuerpo);
      if (valor) return valor;
    } catch (fallo) {
      ultimo = fallo;
    }
    if (Date.now() > fin) throw new Error(`timed out waiting for ${que}${ultimo ? `: ${ultimo.message}` : ''}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** Opens a group of the tools menu unless it is open already, then clicks one of its entries. */
export function abrirHerramienta(host, grupo, entrada) {
  return enPagina(
    host,
    `const g = todos('nav button[aria-expanded]').find((b) => textoDe(b).toLowerCase() === ${JSON.stringify(grupo.toLowerCase())});
     if (!g) throw new Error('no hay grupo ' + ${JSON.stringify(grupo)});
     if (g.getAttribute('aria-expanded') !== 'true') g.click();
     await new Promise((r) => requestAnimationFrame(() => r()));
     const entradas = document.getElementById(g.getAttribute('aria-controls'));
     const e = todos('button', entradas).find((b) => textoDe(b).startsWith(${JSON.stringify(entrada)}));
     if (!e) throw new Error('no hay entrada ' + ${JSON.stringify(entrada)});
     e.click();
     return true;`,
  );
}

/** A new course file saved and closed, then a new receipt or invoice of it in the invoicing editor; gives its id. */
export async function documentoDeExpedienteNuevo(host) {
  await esperarShell(host);
  await enPagina(host, "pulsar('Nuevo expediente'); return true");
  await esperar(host, "return campo('Nombre aula').value === 'Nueva aula'", 'the new course file editor');
  await enPagina(host, "pulsar('Guardar y cerrar'); return true");
  const expediente = await enPagina(host, "return JSON.parse(leerGuardado('morquil_expedientes'))[0].id");
  await abrirHerramienta(host, 'Área profesional', 'Facturación');
  // the screen's code is read when it is first opened
  await esperar(host, "return pulsar('Nuevo documento')", 'the invoicing screen');
  await esperar(host, "return !!campo('Expediente de origen')", 'the document editor');
  await enPagina(host, `rellenar('Expediente de origen', ${JSON.stringify(expediente)}); return true`);
  return expediente;
}

/** Waits for one open native box and answers it; gives what it showed. */
export async function responderCaja(host, respuesta) {
  const [caja] = await host.until(async () => {
    const cajas = await host.dialogs();
    return cajas.length ? cajas : null;
  }, 'a native box');
  await host.respond(caja.id, respuesta);
  await host.until(async () => (await host.dialogs()).length === 0, 'the box to close');
  return caja;
}

/** The JSON of a file the web view downloads, once it is written whole. */
export function leerDescarga(host, ruta) {
  return host.until(() => {
    try {
      return JSON.parse(readFileSync(ruta, 'utf8'));
    } catch {
      return null;
    }
  }, 'the downloaded file');
}

/** The page has mounted and painted its shell. */
export async function esperarShell(host) {
  await host.until(() => host.eval("return document.getElementById('root')?.childElementCount > 0"), 'the page to mount');
  await esperarTexto(host, 'Gestor de expedientes, módulos y unidades formativas');
  // Each stored key is written once the first frame is painted, some once the records read after
  // that frame are in: a test that seeds storage behind the page's back waits for those writes.
  await host.until(
    () => host.eval(`return ${JSON.stringify(CLAVES_GUARDADAS)}.every((k) => localStorage.getItem(k) !== null)`),
    "the page's first writes",
  );
}

/**
 * A PNG of the X screen, taken once the page has painted its last change: after two animation
 * frames, and again until two captures in a row are the same picture.
 */
export async function captura(host, nombre) {
  mkdirSync(CAPTURAS, { recursive: true });
  const ruta = join(CAPTURAS, nombre);
  await host.eval('await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); return true');
  let anterior = null;
  await host.until(() => {
    execFileSync('import', ['-window', 'root', ruta]);
    const imagen = readFileSync(ruta);
    const estable = imagen.length > 10_000 && anterior !== null && imagen.equals(anterior);
    anterior = imagen;
    return estable;
  }, 'a settled screenshot');
  return ruta;
}

/** False, or why real key presses and clicks cannot be sent here (for a test's `skip`). */
export const SIN_XDOTOOL = spawnSync('xdotool', ['version']).status !== 0 ? 'xdotool is not installed' : false;

/** Runs xdotool and gives its output; a failure is an error. */
export function xdotool(...args) {
  const salida = spawnSync('xdotool', args, { encoding: 'utf8' });
  if (salida.status !== 0) throw new Error(`xdotool ${args.join(' ')}: ${salida.stderr}`);
  return salida.stdout;
}

/** The X window of the host's own window. */
export const ventanaDelHost = (host) => xdotool('search', '--onlyvisible', '--pid', String(host.child.pid)).trim().split('\n')[0];

/** Screen point of the left part of a control (a page expression, with the helpers above), in the host's window. */
export async function puntoEnPantalla(host, control) {
  const [, x, y] = /Position: (\d+),(\d+)/.exec(xdotool('getwindowgeometry', ventanaDelHost(host))).map(Number);
  const [dx, dy] = await enPagina(host, `const r = (${control}).getBoundingClientRect();
    return [Math.round(r.x + 12), Math.round(r.y + r.height / 2)];`);
  return [String(x + dx), String(y + dy)];
}
