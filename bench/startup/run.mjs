// Start-up benchmark: time from exec to the page's load and to the first paint of its content, and
// peak memory of the host and of the web view's processes, median of several runs, beside a bare
// WebKitGTK window loading an empty page and the same bare window loading a static copy of our own
// first screen (its DOM and style sheet as they are after the first render, no script: the floor of
// painting that screen). Ours starts on a fresh home, on a home started once before with nothing
// of the teacher's in it, and on a home holding a teacher's full year (see anioCompleto.mjs). Then
// a short account of where the web process's memory goes (anonymous memory, file-backed pages,
// what the page holds).
// Usage: node bench/startup/run.mjs <build-dir> [runs] [baseline morquil-selftest]   (needs a display:
// run it under Xvfb; pin it, e.g. taskset -c 0,1, on a shared machine)
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { CLAVES_GUARDADAS } from '../../tests/e2e/clavesGuardadas.mjs';
import { anioCompleto, caracteres } from './anioCompleto.mjs';

const build = process.argv[2] ?? 'build';
const runs = Number(process.argv[3] ?? 7);
const baseline = process.argv[4];
const ahora = () => performance.now();

function children(pid) {
  const out = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) out.push(Number(entry), ...children(Number(entry)));
    } catch { /* gone */ }
  }
  return out;
}

function peakKiB(pid) {
  try {
    const status = readFileSync(`/proc/${pid}/status`, 'utf8');
    const name = /^Name:\s+(.+)$/m.exec(status)?.[1] ?? '?';
    const kib = (campo) => Number(new RegExp(`^${campo}:\\s+(\\d+)`, 'm').exec(status)?.[1] ?? 0);
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const pss = (campo) => Number(new RegExp(`^${campo}:\\s+(\\d+)`, 'm').exec(rollup)?.[1] ?? 0);
    return { name, kib: kib('VmHWM'), anon: kib('RssAnon'), file: kib('RssFile'), shmem: kib('RssShmem'), pssAnon: pss('Pss_Anon') };
  } catch { return { name: '?', kib: 0, anon: 0, file: 0, shmem: 0, pssAnon: 0 }; }
}

// What the page holds once it is shown (our page only: the bare window has nothing to tell).
const CUENTA_PAGINA = `
  let reglas = 0;
  for (const hoja of document.styleSheets) { try { reglas += hoja.cssRules.length; } catch {} }
  return {
    nodos: document.getElementsByTagName('*').length,
    reglas,
    imagenes: document.images.length,
  };`;

/** Starts a window on a home folder; its standard output read as JSON lines, its requests answered. */
function arrancar(exe, args, home, cache) {
  const child = spawn(exe, args, {
    env: { ...process.env, HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: cache ?? join(home, 'cache') },
    stdio: ['pipe', 'pipe', 'ignore'],
  });
  const lines = createInterface({ input: child.stdout });
  const esperar = (pred, what) => new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${what} within 60 s`)), 60_000);
    lines.on('line', (line) => {
      let m;
      try { m = JSON.parse(line); } catch { return; }
      if (pred(m)) { clearTimeout(timer); resolve(m); }
    });
  });
  let siguiente = 1;
  const pedir = (js) => {
    const id = siguiente++;
    child.stdin.write(JSON.stringify({ id, op: 'eval', js }) + '\n');
    return esperar((m) => m.id === id, `answer ${id}`).then((m) => {
      if (!m.ok) throw new Error(m.error);
      return m.value;
    });
  };
  return { child, esperar, pedir };
}

const ESPERAR_PINTADO = `
  while (!performance.getEntriesByName('morquil:shell-pintado').length) await new Promise((r) => setTimeout(r, 5));`;

/** Waits until no process runs with this home: WebKit's own outlive the host while they write its folders. */
async function esperarProcesos(home) {
  const marca = `\0HOME=${home}\0`;
  const quedan = () => readdirSync('/proc').some((pid) => {
    try { return /^\d+$/.test(pid) && `\0${readFileSync(`/proc/${pid}/environ`, 'latin1')}`.includes(marca); } catch { return false; }
  });
  for (const fin = ahora() + 10_000; quedan() && ahora() < fin; ) await new Promise((r) => setTimeout(r, 50));
}

/** Closes our window as its close box does and waits until WebKit's processes have written the storage folder. */
async function cerrar({ child }, home) {
  child.stdin.write(JSON.stringify({ id: 0, op: 'close' }) + '\n');
  await new Promise((r) => child.on('exit', r));
  await esperarProcesos(home);
}

/**
 * A home folder whose local storage holds the given texts: ours is started on it once, the texts are
 * stored by the page's own storage, and the window is closed as a user closes it.
 */
async function sembrarCasa(exe, textos) {
  const home = mkdtempSync(join(tmpdir(), 'morquil-bench-casa-'));
  const ventana = arrancar(exe, [], home);
  await ventana.esperar((m) => m.event === 'load-finished', 'load');
  // The page writes each of its keys once its first frame is painted: the texts go in after that.
  await ventana.pedir(`${ESPERAR_PINTADO}
    while (!${JSON.stringify(CLAVES_GUARDADAS)}.every((k) => localStorage.getItem(k) !== null)) await new Promise((r) => setTimeout(r, 5));
    const textos = ${JSON.stringify(textos)};
    for (const [clave, texto] of Object.entries(textos)) localStorage.setItem(clave, texto);
    return true;`);
  await cerrar(ventana, home);
  // Only the stored data is kept: a cold start must not find the compositor's shaders of this one.
  rmSync(join(home, 'cache'), { recursive: true, force: true });
  return home;
}

/** Our first screen on an empty home as a static document: its DOM after the first render and its style sheet, no script. */
async function primeraPantallaEstatica(exe) {
  const home = mkdtempSync(join(tmpdir(), 'morquil-bench-'));
  const ventana = arrancar(exe, [], home);
  await ventana.esperar((m) => m.event === 'load-finished', 'load');
  const html = await ventana.pedir(`${ESPERAR_PINTADO}
    const hojas = await Promise.all([...document.querySelectorAll('link[rel=stylesheet]')].map((l) => fetch(l.href).then((r) => r.text())));
    const copia = document.documentElement.cloneNode(true);
    for (const n of copia.querySelectorAll('script, link')) n.remove();
    const estilo = document.createElement('style');
    estilo.textContent = hojas.join('\\n');
    copia.querySelector('head').append(estilo);
    return '<!doctype html>' + copia.outerHTML;`);
  await cerrar(ventana, home);
  rmSync(home, { recursive: true, force: true });
  const archivo = join(mkdtempSync(join(tmpdir(), 'morquil-bench-estatica-')), 'primera-pantalla.html');
  writeFileSync(archivo, html);
  return archivo;
}

async function once({ exe, args = [], ours, casa }, cache) {
  const home = mkdtempSync(join(tmpdir(), 'morquil-bench-'));
  if (casa) cpSync(casa, home, { recursive: true });
  const started = ahora();
  const { child, esperar, pedir } = arrancar(exe, args, home, cache);
  const cargada = esperar((m) => m.event === 'load-finished', 'load').then(() => ahora());
  const pintado = ours
    ? cargada.then(() => pedir(`${ESPERAR_PINTADO}
        return performance.getEntriesByName('morquil:shell-pintado')[0].startTime - performance.getEntriesByType('navigation')[0].loadEventEnd;`))
    : esperar((m) => m.event === 'first-paint', 'first paint').then((m) => m.after_load_ms);
  // Both pages tell how long after their load event they were first drawn; "load finished" is
  // the host's view of that same event, so no clock of the page is compared with ours.
  const [loaded, despuesDeCarga] = await Promise.all([cargada, pintado]);
  const painted = loaded + despuesDeCarga;
  await new Promise((r) => setTimeout(r, 1500));  // let the page settle
  const cuenta = ours ? await pedir(CUENTA_PAGINA) : null;
  const host = peakKiB(child.pid).kib;
  const web = children(child.pid).map(peakKiB);
  child.stdin.end();
  child.kill('SIGTERM');
  await new Promise((r) => child.on('exit', r));
  await esperarProcesos(home);
  rmSync(home, { recursive: true, force: true });
  return { ms: loaded - started, paint: painted - started, host, web, cuenta };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mib = (kib) => (kib / 1024).toFixed(1);

// Cold: every run with an empty cache folder, as at the very first start (Mesa compiles the
// compositor's shaders and keeps them there). Warm: one cache per window kept across runs, filled
// by a run that is not counted, as at every later start. The windows take turns, run by run, so
// that a machine that slows down or speeds up weighs on all of them alike, and the order turns
// too: a window started right after another one of ours is started faster.
async function measure(candidatos) {
  const frios = candidatos.map(() => []);
  const calientes = candidatos.map(() => []);
  const turno = (i) => candidatos.map((_, k) => (k + i) % candidatos.length);
  for (let i = 0; i < runs; i++) {
    for (const k of turno(i)) frios[k].push(await once(candidatos[k]));
  }
  const caches = candidatos.map(() => mkdtempSync(join(tmpdir(), 'morquil-bench-cache-')));
  for (const [k, c] of candidatos.entries()) await once(c, caches[k]);
  for (let i = 0; i < runs; i++) {
    for (const k of turno(i)) calientes[k].push(await once(candidatos[k], caches[k]));
  }
  return candidatos.map((c, k) => resumen(c.label, frios[k], calientes[k]));
}

function resumen(label, samples, calientes) {
  const byName = {};
  for (const s of samples) for (const w of s.web) (byName[w.name] ??= []).push(w);
  const med = (lista, campo) => median(lista.map((w) => w[campo]));
  return {
    label,
    ms: median(samples.map((s) => s.ms)),
    paint: median(samples.map((s) => s.paint)),
    warmMs: median(calientes.map((s) => s.ms)),
    warmPaint: median(calientes.map((s) => s.paint)),
    warmTotal: median(calientes.map((s) => s.host + s.web.reduce((a, w) => a + w.kib, 0))),
    host: median(samples.map((s) => s.host)),
    web: Object.fromEntries(Object.entries(byName).map(([n, v]) => [n, { kib: med(v, 'kib'), anon: med(v, 'anon'), file: med(v, 'file'), shmem: med(v, 'shmem') }])),
    total: median(samples.map((s) => s.host + s.web.reduce((a, w) => a + w.kib, 0))),
    cuenta: samples.at(-1).cuenta,
  };
}

const ejecutable = join(build, 'morquil-selftest');
const minimo = join(build, 'bench', 'startup', 'minimal_webview');
const anio = anioCompleto();
const casaLlena = await sembrarCasa(ejecutable, anio);
// A fresh home makes WebKit create its folders and databases first; the full year is compared
// with a home that has been started once and holds nothing of the teacher's.
const casaUsada = await sembrarCasa(ejecutable, {});
const estatica = await primeraPantallaEstatica(ejecutable);

// An earlier test build of ours may be measured alongside, as the baseline of a change.
const results = await measure([
  { label: 'morquil (test build: exec -> app.html)', exe: ejecutable, ours: true },
  { label: 'bare WebKitGTK window (empty page)', exe: join(build, 'bench', 'startup', 'minimal_webview'), ours: false },
  // Ours paints without the GL compositor; the same bare window painting that way shows what that
  // choice alone is worth.
  {
    label: 'bare WebKitGTK window without the GL compositor, as ours',
    exe: minimo, args: ['--no-gl-compositing'], ours: false,
  },
  {
    label: 'static first screen: a copy of our first screen, no script, in the bare window painting as ours',
    exe: minimo, args: ['--no-gl-compositing', '--page', estatica], ours: false,
  },
  {
    label: `morquil with a full year's data (${(caracteres(anio) / 1e6).toFixed(2)} million characters in local storage)`,
    exe: ejecutable, ours: true, casa: casaLlena,
  },
  { label: 'morquil on a home started once before, nothing stored in it', exe: ejecutable, ours: true, casa: casaUsada },
  ...(baseline ? [{ label: `baseline morquil (${baseline})`, exe: baseline, ours: true }] : []),
]);
rmSync(casaLlena, { recursive: true, force: true });
rmSync(casaUsada, { recursive: true, force: true });
rmSync(join(estatica, '..'), { recursive: true, force: true });
console.log(`start-up benchmark, median of ${runs} runs (peak RSS = VmHWM; anon/file/shmem = RSS at the end)`);
for (const r of results) {
  console.log(`\n${r.label}`);
  console.log(`  exec -> page loaded : ${r.ms.toFixed(0)} ms cold, ${r.warmMs.toFixed(0)} ms warm`);
  console.log(`  exec -> first paint : ${r.paint.toFixed(0)} ms cold, ${r.warmPaint.toFixed(0)} ms warm`);
  console.log(`  host process peak   : ${mib(r.host)} MiB`);
  for (const [name, w] of Object.entries(r.web)) {
    console.log(`  ${name.padEnd(20)}: ${mib(w.kib)} MiB peak (anon ${mib(w.anon)}, file ${mib(w.file)}, shmem ${mib(w.shmem)} MiB)`);
  }
  console.log(`  all processes       : ${mib(r.total)} MiB cold, ${mib(r.warmTotal)} MiB warm`);
}
const [nuestro, desnudo, parejo, estatico, lleno, usado, base] = results;
const razon = (a, b) => `${(a / b).toFixed(2)}x`;
console.log(`\nratios (morquil / bare), cold: first paint ${razon(nuestro.paint, desnudo.paint)}, ` +
  `load ${razon(nuestro.ms, desnudo.ms)}, all processes' peak ${razon(nuestro.total, desnudo.total)}`);
console.log(`ratios (morquil / bare), warm: first paint ${razon(nuestro.warmPaint, desnudo.warmPaint)}, ` +
  `load ${razon(nuestro.warmMs, desnudo.warmMs)}, all processes' peak ${razon(nuestro.warmTotal, desnudo.warmTotal)}`);
console.log(`ratios (morquil / bare without the GL compositor): first paint ${razon(nuestro.paint, parejo.paint)} cold, ` +
  `${razon(nuestro.warmPaint, parejo.warmPaint)} warm; all processes' peak ${razon(nuestro.total, parejo.total)} cold, ` +
  `${razon(nuestro.warmTotal, parejo.warmTotal)} warm`);
console.log(`ratios (morquil / static first screen): first paint ${razon(nuestro.paint, estatico.paint)} cold, ` +
  `${razon(nuestro.warmPaint, estatico.warmPaint)} warm; load ${razon(nuestro.ms, estatico.ms)} cold, ${razon(nuestro.warmMs, estatico.warmMs)} warm`);
console.log(`ratios (full year / empty home started once before): first paint ${razon(lleno.paint, usado.paint)} cold, ` +
  `${razon(lleno.warmPaint, usado.warmPaint)} warm; all processes' peak ${razon(lleno.total, usado.total)} cold, ` +
  `${razon(lleno.warmTotal, usado.warmTotal)} warm (${mib(lleno.total)} against ${mib(usado.total)} MiB cold)`);
console.log(`ratios (home started once before / fresh home): first paint ${razon(usado.paint, nuestro.paint)} cold, ` +
  `${razon(usado.warmPaint, nuestro.warmPaint)} warm`);
if (base) {
  console.log(`ratios (baseline / bare), cold: first paint ${razon(base.paint, desnudo.paint)}, all processes' peak ` +
    `${razon(base.total, desnudo.total)}; warm: first paint ${razon(base.warmPaint, desnudo.warmPaint)}, all processes' peak ` +
    `${razon(base.warmTotal, desnudo.warmTotal)}`);
}
const web = (r) => r.web.WebKitWebProces ?? { kib: 0, anon: 0, file: 0, shmem: 0 };  // names are cut at 15 characters
const [a, b] = [web(nuestro), web(desnudo)];
console.log(`web process, morquil minus bare: peak ${mib(a.kib - b.kib)} MiB; anonymous ${mib(a.anon - b.anon)} MiB, ` +
  `file-backed ${mib(a.file - b.file)} MiB, shared ${mib(a.shmem - b.shmem)} MiB`);
const c = nuestro.cuenta;
if (c) {
  const dist = join(import.meta.dirname, '..', '..', 'dist');
  const html = readFileSync(join(dist, 'app.html'), 'utf8');
  const inicio = [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.(?:js|css))"/g)].map((m) => m[1]);
  const tamano = (f) => `${f.replace('assets/', '')} ${(statSync(join(dist, f)).size / 1024).toFixed(0)} KiB`;
  const tarde = readdirSync(join(dist, 'assets')).filter((f) => /\.(js|mjs)$/.test(f) && !inicio.includes(`assets/${f}`));
  console.log(`what the page holds: ${c.nodos} elements, ${c.reglas} CSS rules, ${c.imagenes} images`);
  const l = lleno.cuenta;
  console.log(`  with the full year: ${l.nodos} elements, ${l.reglas} CSS rules, ${l.imagenes} images`);
  console.log(`  read at start-up: ${inicio.map(tamano).join(', ')}`);
  console.log(`  loaded only on first use (workers, sheet reader, PDF and DOCX libraries): ${tarde.map((f) => tamano(`assets/${f}`)).join(', ')}`);
}
