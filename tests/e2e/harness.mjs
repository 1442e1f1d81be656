// Shared harness of the page's end-to-end tests (node:test + playwright-core + Debian's chromium).
//
//   import { construirPagina, servirDist, abrirNavegador } from './harness.mjs';
//
//   await construirPagina();                 // runs `npx vite build` once if dist/ has no page yet
//   const servidor = await servirDist();     // { url: 'http://127.0.0.1:<port>', close() }
//   const s = await abrirNavegador({ puente: true });
//   s.manejar('velm_request', async (args) => '<html>…</html>');   // answer a bridge command
//   await s.page.goto(`${servidor.url}/app.html`);
//   …  s.llamadas (every bridge call, in order), s.mensajes (texts given to alert)
//   await s.cerrar(); await servidor.close();
//
// construirPagina() builds only when dist/ has no page: after changing the page's sources run
// `npx vite build` first (test files run in parallel, so none of them rebuilds a dist/ in use).
//
// abrirNavegador({ puente, perfil }) launches /usr/bin/chromium (never a downloaded browser) with
// a fresh user-data folder, or the folder `perfil` when given, so that a second launch can look at
// what a first one stored (cerrar({ conservarPerfil: true }) keeps the folder). The browser runs as
// a persistent context, so `browser` is null: close everything with `cerrar()`. Downloads are on
// (page.waitForEvent('download')).
// With `puente: true` an init script defines a fake `__HOST_BRIDGE__` before the page's scripts, as
// the desktop host does: `invoke(comando, args)` goes to the handler installed with `manejar` (or to
// the defaults below), resolves with its value and rejects with the thrown value as a plain string.
// Unknown app commands reject with "Command X not found", unknown plug-in keys with
// "Command plugin:x|y not allowed by ACL". `alert` is replaced as the host replaces it: it returns at
// once and its text goes to `plugin:dialog|message` (recorded in `s.mensajes`). `confirm` and
// `prompt` stay the browser's: answer them with page.on('dialog').

import { spawnSync } from 'node:child_process';
import { createReadStream } from 'node:fs';
import { mkdir, mkdtemp, rm, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { setTimeout as esperar } from 'node:timers/promises';
import { chromium } from 'playwright-core';
import { CLAVES_GUARDADAS } from './clavesGuardadas.mjs';

export const RAIZ = resolve(import.meta.dirname, '..', '..');
export const DIST = join(RAIZ, 'dist');

export const BANDERAS_CHROMIUM = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

async function existe(ruta) {
  try {
    await stat(ruta);
    return true;
  } catch {
    return false;
  }
}

/**
 * Builds the page into dist/ when dist/app.html is missing (or always with { forzar: true }).
 * Test files run as separate processes; a lock folder makes the others wait for one build.
 */
export async function construirPagina({ forzar = false } = {}) {
  if (!forzar && (await existe(join(DIST, 'app.html')))) return;
  const cerrojo = join(tmpdir(), `morquil-construir-${Buffer.from(RAIZ).toString('hex').slice(-24)}`);
  for (;;) {
    try {
      await mkdir(cerrojo);
      break;
    } catch {
      await esperar(200);
      if (!forzar && (await existe(join(DIST, 'app.html')))) return;
    }
  }
  try {
    if (forzar || !(await existe(join(DIST, 'app.html')))) {
      const r = spawnSync('npx', ['vite', 'build', '--logLevel', 'warn'], { cwd: RAIZ, stdio: 'inherit' });
      if (r.status !== 0) throw new Error(`vite build falló (código ${r.status})`);
    }
  } finally {
    await rm(cerrojo, { recursive: true, force: true });
  }
}

export const TIPOS = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.gif': 'image/gif',
  '.webp': 'image/webp',
  '.ico': 'image/x-icon',
  '.ttf': 'font/ttf',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.map': 'application/json',
};

/**
 * The page under test: MORQUIL_DIST names an already built page to serve as it is; without it the
 * page is built into dist/ first.
 */
export async function servirPaginaConstruida() {
  if (process.env.MORQUIL_DIST) return servirDist({ raiz: process.env.MORQUIL_DIST });
  await construirPagina();
  return servirDist();
}

/** Static server over dist/ (or `raiz`) on 127.0.0.1, port chosen by the system. */
export async function servirDist({ raiz = DIST } = {}) {
  const base = resolve(raiz);
  const servidor = createServer(async (peticion, respuesta) => {
    try {
      const ruta = decodeURIComponent(new URL(peticion.url ?? '/', 'http://x').pathname);
      const relativa = ruta === '/' ? 'index.html' : ruta.replace(/^\/+/, '');
      const archivo = normalize(join(base, relativa));
      if ((archivo !== base && !archivo.startsWith(base + sep)) || !(await stat(archivo)).isFile()) {
        throw new Error('fuera');
      }
      respuesta.writeHead(200, {
        'Content-Type': TIPOS[extname(archivo).toLowerCase()] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      createReadStream(archivo).pipe(respuesta);
    } catch {
      respuesta.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      respuesta.end('No encontrado');
    }
  });
  await new Promise((ok, mal) => {
    servidor.once('error', mal);
    servidor.listen(0, '127.0.0.1', ok);
  });
  const { port } = servidor.address();
  return {
    url: `http://127.0.0.1:${port}`,
    close: () =>
      new Promise((ok) => {
        servidor.closeAllConnections?.();
        servidor.close(() => ok());
      }),
  };
}

// Runs in the page before its own scripts. Members are read-only, as in the host.
function scriptPuente() {
  const llamar = window.__morquilPuente;
  const invoke = (comando, argumentos = {}, opciones) =>
    llamar(String(comando), argumentos ?? {}, opciones ?? null).then((r) =>
      r && r.ok ? r.valor : Promise.reject(r ? r.error : 'sin respuesta'),
    );
  const puente = {};
  Object.defineProperty(puente, 'invoke', { value: invoke, enumerable: true });
  Object.defineProperty(puente, 'metadata', {
    value: Object.freeze({ currentWindow: { label: 'main' }, currentWebview: { label: 'main' } }),
    enumerable: true,
  });
  Object.defineProperty(window, '__HOST_BRIDGE__', { value: Object.freeze(puente), enumerable: false });
  window.alert = (mensaje) => {
    void invoke('plugin:dialog|message', { message: String(mensaje) }).catch(() => {});
  };
}

/** Handlers every fake bridge starts with; `manejar` replaces or adds. */
function manejadoresIniciales(mensajes) {
  return new Map([
    ['plugin:app|name', () => 'Morquil'],
    ['plugin:app|version', () => '2.0.0'],
    ['plugin:app|identifier', () => 'com.brelwyn.morquil'],
    [
      'plugin:dialog|message',
      (args) => {
        mensajes.push(String(args?.message ?? ''));
        return null;
      },
    ],
  ]);
}

/**
 * A key of the page's local storage as it stands once the page has written what it holds: the page
 * writes after a short pause in the changes, so a test first asks it to flush, as closing does.
 */
export function leerGuardado(page, clave) {
  return page.evaluate((k) => {
    window.__MORQUIL_ANTES_DE_CERRAR__?.();
    return localStorage.getItem(k);
  }, clave);
}

/**
 * Seeds stored keys (`{ clave: texto }`) behind the page's back, for the page to read at its next load:
 * the page first writes what it still holds, as closing does, so that no write of its own left for
 * later (the pause after a change, the flush as the page is left) lands on the seed.
 */
export function sembrarGuardado(page, claves) {
  return page.evaluate((c) => {
    window.__MORQUIL_ANTES_DE_CERRAR__?.();
    for (const [clave, texto] of Object.entries(c)) localStorage.setItem(clave, texto);
  }, claves);
}

/**
 * Waits until the page has written each of its seven stored keys once, as it does once its first
 * frame is painted and once the records read after that frame are in. A test that seeds storage behind
 * the page's back does so after this, or the page's first write of a key may land on the seed.
 */
export function esperarPrimeraEscritura(page) {
  return page.waitForFunction((claves) => claves.every((k) => localStorage.getItem(k) !== null), CLAVES_GUARDADAS);
}

/** Launches Chromium; see the top of this file. */
export async function abrirNavegador({ puente = false, perfil, opcionesContexto = {} } = {}) {
  const carpeta = perfil ?? (await mkdtemp(join(tmpdir(), 'morquil-chromium-')));
  const context = await chromium.launchPersistentContext(carpeta, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: BANDERAS_CHROMIUM,
    acceptDownloads: true,
    viewport: { width: 1280, height: 900 },
    ...opcionesContexto,
  });
  const llamadas = [];
  const mensajes = [];
  const manejadores = manejadoresIniciales(mensajes);
  if (puente) {
    await context.exposeFunction('__morquilPuente', async (comando, argumentos, opciones) => {
      llamadas.push({ comando, argumentos, opciones });
      const manejador = manejadores.get(comando);
      if (!manejador) {
        const error = comando.startsWith('plugin:')
          ? `Command ${comando} not allowed by ACL`
          : `Command ${comando} not found`;
        return { ok: false, error };
      }
      try {
        return { ok: true, valor: (await manejador(argumentos, opciones)) ?? null };
      } catch (e) {
        return { ok: false, error: typeof e === 'string' ? e : String(e?.message ?? e) };
      }
    });
    await context.addInitScript(scriptPuente);
  }
  const page = context.pages()[0] ?? (await context.newPage());
  page.setDefaultTimeout(15_000);
  return {
    browser: context.browser(),
    context,
    page,
    perfil: carpeta,
    llamadas,
    mensajes,
    /** Installs the answer of one bridge command: (args, opciones) => value; a throw rejects. */
    manejar(comando, manejador) {
      manejadores.set(comando, manejador);
    },
    async cerrar({ conservarPerfil = false } = {}) {
      await context.close();
      if (!conservarPerfil && !perfil) await rm(carpeta, { recursive: true, force: true });
    },
  };
}
