// The keystroke figures of bench/page/curso-chromium.mjs in the real window: the test build of the
// host (WebKitGTK) driven through its self-test channel, a course file with 2 MiB of logos stored
// and then none, keystrokes in "Centro de formación" timed inside the page from the input event to
// the end of the next frame; then the same loop on a plain input alone in that window, the floor.
// Prints figures only.
// Run under X: node bench/page/curso-ventana.mjs <morquil-selftest> [baseline morquil-selftest]
import { launch } from '../../tests/host-e2e/driver.mjs';
import { enPagina, esperar, esperarShell, terminarHost } from '../../tests/host-e2e-portal/pagina.mjs';
import { cuerpoSembrar, cuerpoTecleo, informe } from './tecleo.mjs';

const [exe, base] = process.argv.slice(2);
if (!exe) throw new Error('usage: node bench/page/curso-ventana.mjs <morquil-selftest> [baseline]');
const TECLAS = 60;

async function editorConLogos(host, logos) {
  await enPagina(host, cuerpoSembrar(logos, { recargar: true }));
  await esperar(host, "return !!boton('Editar expediente')", 'the seeded course file');
  await enPagina(host, "pulsar('Editar expediente'); return true");
  await esperar(host, "return !!campo('Centro de formación')", 'the course-file editor');
}

async function medir(etiqueta, ejecutable) {
  console.log(`\n${etiqueta} (${ejecutable})`);
  const host = await launch(undefined, ejecutable);
  try {
    await esperarShell(host);
    for (const logos of [4, 0]) {
      await editorConLogos(host, logos);
      informe(logos ? '2 MiB of logos' : 'no logos', await host.eval(cuerpoTecleo({ teclas: TECLAS })));
    }
    // The floor: the same loop on a plain input, alone in the same window (no React, no styles):
    // a keystroke shows one frame later at best.
    await host.eval("document.documentElement.innerHTML = '<body><label>Centro de formación <input></label></body>'; return true");
    informe('a plain input alone (the floor)', await host.eval(cuerpoTecleo({ teclas: TECLAS, sinEscritura: true })));
  } finally {
    await terminarHost(host);
  }
}

console.log('real window (WebKitGTK): keystrokes in the course-file editor');
if (base) await medir('baseline', base);
await medir('this build', exe);
