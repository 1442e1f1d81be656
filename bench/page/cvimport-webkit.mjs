// DOCX files at the CV import's bounds in the real window (WebKitGTK), for this build's test host
// and for one built from an older commit, side by side in one run: a 150 KB package of 46 MB of
// markup, one of random words whose text passes the text bound, and one of 40 MB of photos that is
// read to the review. For each, in a host started for it, once the bytes are in the page: the time
// in the page from the file input's change to the bound's message or the review, the web process's
// resident size then and its peak meanwhile (sampled every 20 ms), and the bar's highest
// percentage before the end. Prints figures only.
// The older host is built from the commit before the import's declared-size check
// (MORQUIL_ANTES=<revision> for another), extracted from git into a temporary folder;
// MORQUIL_SELFTEST_ANTES=<executable> takes one already built. This build's test host is
// build/morquil-selftest (MORQUIL_SELFTEST_EXE for another), built from the current page.
// Run: xvfb-run -a node bench/page/cvimport-webkit.mjs
import { bytesSinComprimir, crearDocx, crearDocxHinchado } from '../../tests/e2e/fixturasCV.mjs';
import { freshHome, launch } from '../../tests/host-e2e/driver.mjs';
import { abrirHerramienta, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from '../../tests/host-e2e-portal/pagina.mjs';
import { residenteProcesoWeb } from '../../tests/host-e2e-portal/procesoWeb.mjs';
import { construirHostAnterior, hostActual } from './paginaAnterior.mjs';

const ANTES = process.env.MORQUIL_ANTES ?? 'bd19165^';
// one host per file and round: MORQUIL_RONDAS=<n> for more rounds, MORQUIL_CASO=<words> for the cases named so
const RONDAS = Number(process.env.MORQUIL_RONDAS) || 1;
const CASO = process.env.MORQUIL_CASO ?? '';

if (!process.env.DISPLAY) {
  console.error('needs an X display: run it under xvfb-run -a');
  process.exit(2);
}

/** Random lower-case words, one paragraph of about 70 letters each, up to `megas` MB of markup. */
function crearDocxDePalabras(megas) {
  const letras = bytesSinComprimir(megas * 1e6 * 0.55);
  const lineas = [];
  for (let i = 0; i + 70 <= letras.length; i += 70) {
    lineas.push(Array.from(letras.subarray(i, i + 70), (b, j) => (j % 7 === 6 ? ' ' : String.fromCharCode(97 + (b % 26)))).join(''));
  }
  return crearDocx(lineas);
}

const CASOS = [
  ['46 MB of markup', () => crearDocxHinchado(46), 'El documento contiene más de 200.000 caracteres'],
  ['32 MB of random words', () => crearDocxDePalabras(32), 'El documento contiene más de 200.000 caracteres'],
  ['40 MB of photos', () => crearDocx(undefined, { partes: { 'word/media/fotos.bin': bytesSinComprimir(40_000_000) } }), 'Extracción completada'],
];

// Watches the bar and the end of the reading from the file input's change on, in the page's own
// time: the bytes are handed over first, apart, so that their hand-over is not counted.
const VIGILAR = (llegada) => `window.__barra = 0;
  window.__fin = 0;
  const entrada = campo('Seleccionar DOCX o PDF');
  entrada.addEventListener('change', () => (window.__inicio = performance.now()), { capture: true, once: true });
  new MutationObserver(() => {
    for (const p of document.querySelectorAll('p')) {
      const m = /^(\\d+)%$/.exec(p.textContent ?? '');
      if (m && Number(m[1]) < 100) window.__barra = Math.max(window.__barra, Number(m[1]));
    }
    if (!window.__fin && hayTexto(${JSON.stringify(llegada)})) window.__fin = performance.now();
  }).observe(document.body, { subtree: true, childList: true, characterData: true });
  return true`;

const ENTREGAR = (bytes) => `window.__archivo = new File([Uint8Array.from(atob(${JSON.stringify(Buffer.from(bytes).toString('base64'))}), (c) => c.charCodeAt(0))], 'cv.docx');
  return true`;

const ELEGIR = `const lista = new DataTransfer();
  lista.items.add(window.__archivo);
  const entrada = campo('Seleccionar DOCX o PDF');
  entrada.files = lista.files;
  entrada.dispatchEvent(new Event('change', { bubbles: true }));
  return true`;

async function medir(exe, bytes, llegada) {
  const host = await launch(freshHome(), exe);
  try {
    await esperarShell(host);
    await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
    await esperarTexto(host, 'Progreso del perfil');
    await enPagina(host, "pulsar('Importar CV'); return true");
    await esperarTexto(host, 'Selecciona tu currículum');
    await enPagina(host, ENTREGAR(bytes));
    await enPagina(host, VIGILAR(llegada));
    const antes = residenteProcesoWeb(host);
    let pico = antes;
    const muestreo = setInterval(() => (pico = Math.max(pico, residenteProcesoWeb(host))), 20);
    try {
      await enPagina(host, ELEGIR);
      await esperar(host, 'return window.__fin > 0', llegada, 120_000);
    } finally {
      clearInterval(muestreo);
    }
    const [ms, barra] = await host.eval('return [window.__fin - window.__inicio, window.__barra]');
    return { ms, antes, pico: Math.max(pico, residenteProcesoWeb(host)), barra };
  } finally {
    await terminarHost(host);
  }
}

const ahora = hostActual();
const anterior = await construirHostAnterior(ANTES);
try {
  console.log('DOCX at the CV import bounds in the real window (one host per file):');
  for (const [nombre, crear, llegada] of CASOS.filter(([n]) => n.includes(CASO))) {
    const bytes = await crear();
    for (let ronda = 0; ronda < RONDAS; ronda += 1) {
      for (const [build, exe] of [[`before (${ANTES})`, anterior.exe], ['this build', ahora]]) {
        const r = await medir(exe, bytes, llegada);
        console.log(
          `  ${nombre} (${(bytes.length / 1024).toFixed(0)} KB), ${build}: ${r.ms.toFixed(0)} ms to «${llegada}…», ` +
            `web process ${r.antes.toFixed(0)} MiB resident at the pick, ${r.pico.toFixed(0)} MiB at its peak meanwhile, bar up to ${r.barra} %`,
        );
      }
    }
  }
} finally {
  await anterior.limpiar();
}
