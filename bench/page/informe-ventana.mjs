// The marks report in the real window (WebKitGTK), this build's test host beside an older one in one
// run: 10, 25 and 60 students of 10 modules × 3 units with every mark. For each, the document's
// weight; the time to show it, in the page, from the menu entry's click to the end of the first
// frame after the preview's document is laid out, and the longest time without a frame meanwhile;
// and the time to print it to a PDF through the print dialog, from the dialog's print button to the
// file written whole. Prints figures only.
// Run under X with a session bus: node bench/page/informe-ventana.mjs <morquil-selftest> <older morquil-selftest>
// MORQUIL_RONDAS=<n> launches of each build for each size (3); MORQUIL_PDF=<folder> keeps the PDFs.
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { freshHome, launch } from '../../tests/host-e2e/driver.mjs';
import { abrirHerramienta, enPagina, esperar, esperarShell, terminarHost } from '../../tests/host-e2e-portal/pagina.mjs';
import { cursoInforme } from './cursoInforme.mjs';
import { media, mediana } from './resumenRondas.mjs';

const [ahora, antes] = process.argv.slice(2);
if (!ahora || !antes) throw new Error('usage: node bench/page/informe-ventana.mjs <morquil-selftest> <older morquil-selftest>');
const RONDAS = Number(process.env.MORQUIL_RONDAS) || 3;
const ALUMNOS = [10, 25, 60];
const VISTAS = 3;

// Started before the click: the frames of the page meanwhile, and the end of the first frame after
// the preview's document is there and laid out.
const MEDIR_VISTA = `
  const inicio = performance.now();
  let ultimo = inicio, hueco = 0, seguir = true;
  const latido = (t) => { hueco = Math.max(hueco, t - ultimo); ultimo = t; if (seguir) requestAnimationFrame(latido); };
  requestAnimationFrame(latido);
  window.__vista = new Promise((listo) => {
    const mirar = () => {
      const marco = document.getElementById('vista-previa-iframe');
      const doc = marco?.contentDocument;
      if (!doc || doc.readyState !== 'complete' || !doc.querySelector('.pagina')) return void setTimeout(mirar, 1);
      void doc.body.offsetHeight;
      requestAnimationFrame(() => setTimeout(() => {
        seguir = false;
        listo({ ms: performance.now() - inicio, hueco: Math.max(hueco, performance.now() - ultimo), bytes: new TextEncoder().encode(marco.srcdoc).length });
      }, 0));
    };
    mirar();
  });
  return true`;

async function mostrar(host) {
  await host.eval(MEDIR_VISTA);
  await abrirHerramienta(host, 'Documentación', 'Visualizar informe');
  return host.eval('return await window.__vista');
}

async function cerrar(host) {
  await enPagina(host, "pulsar('Cerrar'); return true");
  await esperar(host, "return !document.getElementById('vista-previa-iframe')", 'the preview to close');
}

/** Prints the preview to a file with the dialog's first printer; the time from its print button to the PDF whole. */
async function imprimir(host, guardarComo) {
  // print() holds the page until the dialog is done with: the click is not waited for
  const impreso = host.evalLater(`[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Imprimir / PDF').click();
    return true`);
  await host.until(async () => (await host.window()).windows.length > 1, 'the print dialog');
  const dialogo = await host.until(async () => {
    const respuesta = await host.request('print_dialog', { choose_first: true });
    return respuesta.ok && respuesta.value.output_uri ? respuesta.value : null;
  }, 'the print dialog');
  const archivo = new URL(dialogo.output_uri).pathname;
  rmSync(archivo, { force: true });
  const inicio = performance.now();
  await host.request('print_dialog', { press: true });
  await impreso;
  await host.until(() => existsSync(archivo) && statSync(archivo).size > 0 && spawnSync('pdfinfo', [archivo]).status === 0, 'the PDF');
  const ms = performance.now() - inicio;
  if (guardarComo) copyFileSync(archivo, guardarComo);
  rmSync(archivo, { force: true });
  return ms;
}

async function medir(exe, alumnos, guardarComo) {
  const { expediente, notas } = cursoInforme(alumnos);
  const host = await launch(freshHome(), exe);
  try {
    await esperarShell(host);
    await enPagina(host, `localStorage.setItem('morquil_expedientes', ${JSON.stringify(JSON.stringify([expediente]))});
      localStorage.setItem('morquil_notas', ${JSON.stringify(JSON.stringify(notas))});
      localStorage.setItem('morquil_expediente_activo', ${JSON.stringify(expediente.id)});
      setTimeout(() => location.reload(), 0); return true`);
    await esperar(host, `return hayTexto(${JSON.stringify(expediente.nombreAula)})`, 'the seeded course file');
    const vistas = [];
    for (let i = 0; i < VISTAS; i += 1) {
      vistas.push(await mostrar(host));
      if (i < VISTAS - 1) await cerrar(host);
    }
    const impresion = await imprimir(host, guardarComo);
    const repetidas = vistas.slice(1);
    return {
      bytes: vistas[0].bytes,
      primera: vistas[0].ms,
      vista: mediana(repetidas.map((v) => v.ms)),
      hueco: Math.max(...vistas.map((v) => v.hueco)),
      impresion,
    };
  } finally {
    await terminarHost(host);
  }
}

const cifra = (valores) => valores.map((v) => v.toFixed(0)).join('/');
console.log(`marks report in the real window, ${RONDAS} launches of each build a size, alternated`);
for (const alumnos of ALUMNOS) {
  const filas = { antes: [], ahora: [] };
  for (let ronda = 0; ronda < RONDAS; ronda += 1) {
    const pdf = (cual) => (process.env.MORQUIL_PDF && ronda === 0 ? join(process.env.MORQUIL_PDF, `informe-${alumnos}-${cual}.pdf`) : undefined);
    filas.antes.push(await medir(antes, alumnos, pdf('antes')));
    filas.ahora.push(await medir(ahora, alumnos, pdf('ahora')));
  }
  console.log(`\n${alumnos} students × 10 modules × 3 units`);
  for (const [nombre, r] of [['older build', filas.antes], ['this build', filas.ahora]]) {
    console.log(
      `  ${nombre.padEnd(12)} ${(r[0].bytes / 1024).toFixed(0)} KiB  show first ${cifra(r.map((x) => x.primera))} ms, ` +
        `again ${cifra(r.map((x) => x.vista))} ms, longest without a frame ${cifra(r.map((x) => x.hueco))} ms  ` +
        `print ${cifra(r.map((x) => x.impresion))} ms`,
    );
  }
  const razon = (campo, resumen = mediana) =>
    (resumen(filas.ahora.map((x) => x[campo])) / resumen(filas.antes.map((x) => x[campo]))).toFixed(2);
  console.log(
    `  this/older: weight ${razon('bytes')}x, show first ${razon('primera')}x, again ${razon('vista')}x, ` +
      `without a frame ${razon('hueco')}x, print ${razon('impresion')}x (of the medians; of the means: show ${razon('vista', media)}x, print ${razon('impresion', media)}x)`,
  );
}
