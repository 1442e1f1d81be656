// The keystroke figures of bench/page/curso-chromium.mjs in the real window: the test build of the
// host (WebKitGTK) driven through its self-test channel, a course file with 2 MiB of logos stored,
// then none, then the logos with a whole course below the editor (students, modules, marks),
// keystrokes in "Centro de formación" timed inside the page from the input event to the end of the
// next frame (with the logos alone, also steady typing at ten keys a second, which never pauses
// long enough to write); then the same loop on a plain input alone in that window, the floor.
// With xdotool, also real key presses at a person's pace, from the page taking each key to the end
// of the frame that shows its letter, with the web process's CPU time for them by thread; and, with
// the build's tecla_a_pixel, from the key sent to the X server to the field's pixels changing on
// the screen, the whole way round. Prints figures only.
// Run under X: node bench/page/curso-ventana.mjs <morquil-selftest> [baseline morquil-selftest]
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { freshHome, launch } from '../../tests/host-e2e/driver.mjs';
import {
  SIN_XDOTOOL, enPagina, esperar, esperarShell, procesosConCasa, puntoEnPantalla, terminarHost, ventanaDelHost,
  xdotool,
} from '../../tests/host-e2e-portal/pagina.mjs';
import { cifras, cuerpoLeerTeclasReales, cuerpoMedirTeclasReales, cuerpoSembrar, cuerpoTecleo, informe } from './tecleo.mjs';

const [exe, base] = process.argv.slice(2);
if (!exe) throw new Error('usage: node bench/page/curso-ventana.mjs <morquil-selftest> [baseline]');
const TECLAS = 60;
const TECLAS_REALES = 100;
const CON_XDOTOOL = !SIN_XDOTOOL;
const SONDA = join(dirname(exe), 'bench', 'page', 'tecla_a_pixel');
const CON_SONDA = CON_XDOTOOL && existsSync(SONDA);

/** A home whose GTK settings stop the caret blinking: a blink would change the field's pixels with no key. */
function casaSinParpadeo() {
  const env = freshHome();
  mkdirSync(join(env.XDG_CONFIG_HOME, 'gtk-3.0'), { recursive: true });
  writeFileSync(join(env.XDG_CONFIG_HOME, 'gtk-3.0', 'settings.ini'), '[Settings]\ngtk-cursor-blink=false\n');
  return env;
}

/**
 * Key sent to the X server to the labelled field's pixels changing, key by key: the field is found
 * again before each key, as typing in it may move it (the report box above it grows a line).
 */
async function teclaAPixel(host, etiqueta, campo) {
  const ventana = ventanaDelHost(host);
  await enPagina(host, `const c = ${campo}; c.scrollIntoView({ block: 'center' }); c.focus(); return true`);
  const tiempos = [];
  for (let i = 0; i < TECLAS_REALES; i += 1) {
    const caja = await enPagina(host, `const r = (${campo}).getBoundingClientRect(); return [r.x, r.y, r.width, r.height].map(Math.round);`);
    const salida = spawnSync(SONDA, [ventana, ...caja.map(String), '1', '120', String(i)], { encoding: 'utf8' });
    tiempos.push(Number(salida.stdout.trim()));
  }
  const vistos = tiempos.filter(Number.isFinite);
  cifras(`  ${etiqueta}: key sent to the X server to the field's pixels changing (${vistos.length} of ${TECLAS_REALES} seen)`, vistos);
}

/** CPU time (ms) of the web process started for this home, by kind of thread; read from /proc. */
function cpuDelProcesoWeb(casa) {
  const porHilo = {};
  const tiempo = (stat) => {
    const campos = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return ((Number(campos[11]) + Number(campos[12])) * 1000) / 100;
  };
  for (const pid of procesosConCasa(casa)) {
    try {
      if (!readFileSync(`/proc/${pid}/comm`, 'latin1').startsWith('WebKitWebProces')) continue;
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        const nombre = readFileSync(`/proc/${pid}/task/${tid}/comm`, 'latin1').trim();
        const hilo = tid === pid ? 'main thread' : /^JIT/.test(nombre) ? 'JIT compiler' : 'other threads';
        porHilo[hilo] = (porHilo[hilo] ?? 0) + tiempo(readFileSync(`/proc/${pid}/task/${tid}/stat`, 'latin1'));
      }
    } catch {
      // gone meanwhile
    }
  }
  return porHilo;
}

/** Real key presses, 120 ms apart, into the labelled field (clicked first, so that the window has the keyboard). */
async function teclasReales(host, etiqueta, campo) {
  await enPagina(host, `(${campo}).scrollIntoView({ block: 'center' }); return true`);
  xdotool('mousemove', ...(await puntoEnPantalla(host, campo)), 'click', '1');
  await host.eval(cuerpoMedirTeclasReales());
  const antes = cpuDelProcesoWeb(host.env.HOME);
  xdotool('type', '--delay', '120', 'abcdefghijklmnopqrstuvwxyz'.repeat(5).slice(0, TECLAS_REALES));
  const despues = cpuDelProcesoWeb(host.env.HOME);
  cifras(`  ${etiqueta}: real key presses 120 ms apart, key taken to the end of its frame`,
    await host.eval(cuerpoLeerTeclasReales(TECLAS_REALES)));
  // Clock ticks of 10 ms: over 100 keys, a tenth of a millisecond a key.
  const porTecla = Object.entries(despues).map(([hilo, ms]) => `${hilo} ${((ms - (antes[hilo] ?? 0)) / TECLAS_REALES).toFixed(1)}`);
  console.log(`  ${etiqueta}: web process CPU per real key press, ms: ${porTecla.join(', ')}`);
}

// The last keys' write is still waiting for the typing to pause: let it land before the next case
// replaces the stored list, or the page's flush on reload would bring this one back.
const esperarGuardado = (host, campo) => esperar(host, `const guardado = localStorage.getItem('morquil_expedientes');
  return JSON.parse(guardado)[0]?.centro === ${campo}.value`, 'the typed value stored');
const CAMPO_CENTRO = "campo('Centro de formación')";

async function editorConLogos(host, logos, curso = false) {
  await enPagina(host, cuerpoSembrar(logos, { recargar: true, curso }));
  await esperar(host, "return !!boton('Editar expediente')", 'the seeded course file');
  await enPagina(host, "pulsar('Editar expediente'); return true");
  await esperar(host, "return !!campo('Centro de formación')", 'the course-file editor');
}

async function medir(etiqueta, ejecutable) {
  console.log(`\n${etiqueta} (${ejecutable})`);
  const host = await launch(casaSinParpadeo(), ejecutable);
  try {
    await esperarShell(host);
    const casos = [
      ['2 MiB of logos', 4, false],
      ['no logos', 0, false],
      ['2 MiB of logos, 25 students and 4 modules', 4, true],
    ];
    for (const [caso, logos, curso] of casos) {
      await editorConLogos(host, logos, curso);
      informe(caso, await host.eval(cuerpoTecleo({ teclas: TECLAS })));
      if (logos > 0 && !curso) {
        // Steady typing with no pause long enough to write: what a crash would lose.
        await esperarGuardado(host, CAMPO_CENTRO);
        informe(`${caso}, ten keys a second for 6 s`, await host.eval(cuerpoTecleo({ teclas: 40, pausaMs: 100 })));
      }
      if (CON_XDOTOOL) await teclasReales(host, caso, CAMPO_CENTRO);
      if (CON_SONDA) await teclaAPixel(host, caso, CAMPO_CENTRO);
      if (CON_XDOTOOL) await esperarGuardado(host, CAMPO_CENTRO);
    }
    // The floor: the same loop on a plain input, alone in the same window (no React, no styles):
    // a keystroke shows one frame later at best.
    await host.eval("document.documentElement.innerHTML = '<body><label>Centro de formación <input></label></body>'; return true");
    informe('a plain input alone (the floor)', await host.eval(cuerpoTecleo({ teclas: TECLAS, sinEscritura: true })));
    if (CON_XDOTOOL) await teclasReales(host, 'a plain input alone (the floor)', "document.querySelector('input')");
    if (CON_SONDA) await teclaAPixel(host, 'a plain input alone (the floor)', "document.querySelector('input')");
  } finally {
    await terminarHost(host);
  }
}

console.log('real window (WebKitGTK): keystrokes in the course-file editor');
if (base) await medir('baseline', base);
await medir('this build', exe);
