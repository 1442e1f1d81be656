// The built page in Chromium: backups, storage across reloads, the preview's printing, the
// quick guide as A4 PDF and a storage quota refusal.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { abrirNavegador, construirPagina, esperarPrimeraEscritura, leerGuardado, servirDist } from './harness.mjs';

const TEXTO_RESTAURADA = 'Copia de seguridad restaurada correctamente.';
const TEXTO_EXPORTADA = 'Copia de seguridad exportada correctamente.';
const SIN_EXPEDIENTE = 'No hay ningún expediente activo';

let servidor;
let carpeta;

before(async () => {
  await construirPagina();
  servidor = await servirDist();
  carpeta = await mkdtemp(join(tmpdir(), 'morquil-e2e-base-'));
});
after(async () => {
  await servidor?.close();
  await rm(carpeta, { recursive: true, force: true });
});

async function abrirApp() {
  const sesion = await abrirNavegador({ puente: true });
  await sesion.page.goto(`${servidor.url}/app.html`);
  await sesion.page.getByText('Sugerencias para Morquil').waitFor();
  return sesion;
}

async function abrirGrupo(page, titulo) {
  const boton = page.getByRole('button', { name: titulo, exact: true });
  if ((await boton.getAttribute('aria-expanded')) !== 'true') await boton.click();
}

async function exportar(page) {
  await abrirGrupo(page, 'Utilidades');
  const [descarga] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: 'Exportar copia' }).click(),
  ]);
  const ruta = join(carpeta, `${Date.now()}-${descarga.suggestedFilename()}`);
  await descarga.saveAs(ruta);
  return { nombre: descarga.suggestedFilename(), ruta };
}

const selectorCopia = (page) => page.locator('input[type="file"][accept=".json"]');
const aviso = (page) => page.getByRole('status');
const almacen = leerGuardado;

const copiaEjemplo = {
  version: '1.0',
  fecha: '2026-01-01T00:00:00.000Z',
  expedientes: [{ id: 'EXP/1', nombreAula: 'Aula 1', centro: 'Centro Norte', alumnos: ['ANA'], modulos: [], logos: [] }],
  notas: { 'EXP/1__ANA__m1': { evaluaciones: { E1: '7' }, examenFinal1: '', examenFinal2: '' } },
  expedienteActivo: 'EXP/1',
  facturas: [{ id: 'f1', numero: 'R/005' }],
  seriesFacturacion: { R: 3 },
};

describe('backups', () => {
  it('downloads a backup, restores it, and restores the same file a second time', async () => {
    const s = await abrirApp();
    try {
      const { page } = s;
      const origen = join(carpeta, 'origen.json');
      await writeFile(origen, JSON.stringify(copiaEjemplo));
      await abrirGrupo(page, 'Utilidades');
      await selectorCopia(page).setInputFiles(origen);
      await assert.doesNotReject(aviso(page).getByText(TEXTO_RESTAURADA).waitFor());
      assert.equal(await page.getByText(SIN_EXPEDIENTE).count(), 0);
      assert.equal(await selectorCopia(page).inputValue(), '');
      assert.equal(await almacen(page, 'morquil_series_facturacion'), '{"R":5}');

      const { nombre, ruta } = await exportar(page);
      assert.match(nombre, /^Morquil_backup_\d{4}-\d{2}-\d{2}\.json$/);
      assert.equal(nombre, `Morquil_backup_${new Date().toISOString().slice(0, 10)}.json`);
      await aviso(page).getByText(TEXTO_EXPORTADA).waitFor();
      const texto = await readFile(ruta, 'utf8');
      const copia = JSON.parse(texto);
      assert.deepEqual(Object.keys(copia), [
        'version', 'fecha', 'expedientes', 'notas', 'expedienteActivo', 'perfilDocente', 'facturas', 'seriesFacturacion', 'datosProfesionales',
      ]);
      assert.equal(copia.expedientes[0].datosFacturacion.razonSocial, 'Centro Norte');
      assert.ok(texto.startsWith('{\n  "version": "1.0",'));

      // start again from empty storage and restore the downloaded file twice in a row
      await page.evaluate(() => localStorage.clear());
      await page.reload();
      await page.getByText(SIN_EXPEDIENTE).waitFor();
      await abrirGrupo(page, 'Utilidades');
      await selectorCopia(page).setInputFiles(ruta);
      await aviso(page).getByText(TEXTO_RESTAURADA).waitFor();
      await exportar(page);
      await aviso(page).getByText(TEXTO_EXPORTADA).waitFor();
      await selectorCopia(page).setInputFiles(ruta);
      await aviso(page).getByText(TEXTO_RESTAURADA).waitFor();
      assert.deepEqual(JSON.parse(await almacen(page, 'morquil_notas')), copiaEjemplo.notas);

      // kept across a reload
      await page.reload();
      await page.getByText('Sugerencias para Morquil').waitFor();
      assert.equal(await page.getByText(SIN_EXPEDIENTE).count(), 0);
      assert.equal(await almacen(page, 'morquil_expediente_activo'), 'EXP/1');
      assert.equal(JSON.parse(await almacen(page, 'morquil_expedientes'))[0].id, 'EXP/1');
    } finally {
      await s.cerrar();
    }
  });

  it("with the desktop host's download handler, the notice names the file it wrote; one it could not write is not told as exported", async () => {
    const s = await abrirNavegador({ puente: true });
    try {
      const { page } = s;
      // a stand-in for the host: it saves the browser's real download under the name it answers,
      // as the host answers once it has written the file; the second it cannot write
      const descargas = [];
      page.on('download', (d) => descargas.push(d));
      const respuestas = [];
      await page.exposeFunction('__respuestaDescarga', async (url) => {
        const descarga = await (async () => {
          for (;;) {
            const hallada = descargas.find((d) => d.url() === url);
            if (hallada) return hallada;
            await new Promise((r) => setTimeout(r, 20));
          }
        })();
        if (respuestas.length === 1) return JSON.stringify({ ok: false, payload: `no se pudo escribir en la carpeta ${carpeta}` });
        const nombre = descarga.suggestedFilename().replace('.json', ' (1).json');
        await descarga.saveAs(join(carpeta, nombre));
        respuestas.push(nombre);
        return JSON.stringify({ ok: true, payload: { name: nombre, folder: carpeta } });
      });
      await page.context().addInitScript(() => {
        window.webkit = { messageHandlers: { download: { postMessage: (m) => window.__respuestaDescarga(JSON.parse(m).url) } } };
      });
      await page.goto(`${servidor.url}/app.html`);
      await page.getByText('Sugerencias para Morquil').waitFor();
      await abrirGrupo(page, 'Utilidades');
      await page.getByRole('button', { name: 'Exportar copia' }).click();
      const hoy = new Date().toISOString().slice(0, 10);
      await aviso(page).getByText(`Copia de seguridad exportada correctamente: Morquil_backup_${hoy} (1).json, en la carpeta ${carpeta}.`).waitFor();
      assert.equal(JSON.parse(await readFile(join(carpeta, respuestas[0]), 'utf8')).version, '1.0');
      await page.getByRole('button', { name: 'Exportar copia' }).click();
      await aviso(page).getByText(`La copia de seguridad no se guardó: no se pudo escribir en la carpeta ${carpeta}.`).waitFor();
      assert.equal(await aviso(page).getByText(TEXTO_EXPORTADA).count(), 0);
    } finally {
      await s.cerrar();
    }
  });

  it('a refused file changes nothing', async () => {
    const s = await abrirApp();
    try {
      const { page } = s;
      const malo = join(carpeta, 'malo.json');
      await writeFile(malo, '{"expedientes": {"no": "lista"}}');
      await abrirGrupo(page, 'Utilidades');
      await selectorCopia(page).setInputFiles(malo);
      await aviso(page).getByText('Error al restaurar la copia de seguridad.').waitFor();
      await page.getByText(SIN_EXPEDIENTE).waitFor();
      assert.equal(await almacen(page, 'morquil_expedientes'), '[]');
    } finally {
      await s.cerrar();
    }
  });
});

/** Page 1 of a PDF as pixels at 2 px a millimetre: (x, y) in mm → whether that point is dark. */
function portadaOscura(pdf) {
  const ppm = execFileSync('pdftoppm', ['-r', String(2 * 25.4), '-f', '1', '-l', '1', '-singlefile', pdf]);
  const cabecera = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.subarray(0, 40).toString('latin1'));
  const ancho = Number(cabecera[1]);
  const inicio = cabecera[0].length;
  return (x, y) => {
    const i = inicio + (Math.round(y * 2) * ancho + Math.round(x * 2)) * 3;
    return ppm[i] + ppm[i + 1] + ppm[i + 2] < 3 * 128;
  };
}

describe('document preview and quick guide', () => {
  it('prints the frame document alone, and the guide is A4 with the cover alone and sections 1 and 10 on new pages', async () => {
    const s = await abrirApp();
    try {
      const { page } = s;
      await abrirGrupo(page, 'Utilidades');
      await page.getByRole('button', { name: 'Guía rápida' }).click();
      await page.getByRole('heading', { name: 'Guía rápida de Morquil' }).waitFor();
      await page.waitForFunction(() => document.getElementById('vista-previa-iframe')?.contentDocument?.title);
      const sandbox = await page.locator('#vista-previa-iframe').getAttribute('sandbox');
      assert.ok(!sandbox.split(/\s+/).includes('allow-scripts'));
      // the frame cannot reach the bridge: its own scripts do not run
      const alcance = await page.evaluate(() => {
        const doc = document.getElementById('vista-previa-iframe').contentDocument;
        const guion = doc.createElement('script');
        guion.textContent = 'document.body.dataset.ejecutado = String(typeof __HOST_BRIDGE__)';
        doc.body.appendChild(guion);
        return doc.body.dataset.ejecutado ?? 'no ejecutado';
      });
      assert.equal(alcance, 'no ejecutado');

      await page.evaluate(() => {
        window.__impresiones = [];
        const marco = document.getElementById('vista-previa-iframe').contentWindow;
        marco.addEventListener('beforeprint', () => window.__impresiones.push('marco'));
        window.addEventListener('beforeprint', () => window.__impresiones.push('pagina'));
      });
      await page.getByRole('button', { name: 'Imprimir / PDF' }).click();
      await page.waitForFunction(() => window.__impresiones.length > 0);
      assert.deepEqual(await page.evaluate(() => window.__impresiones), ['marco']);

      const html = await page.locator('#vista-previa-iframe').getAttribute('srcdoc');
      const hoja = await s.context.newPage();
      await hoja.setContent(html);
      const pdf = join(carpeta, 'guia.pdf');
      await writeFile(pdf, await hoja.pdf({ preferCSSPageSize: true, printBackground: true }));
      const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
      assert.match(info, /Page size:\s+59[45](\.\d+)? x 84[12](\.\d+)? pts \(A4\)/);
      const paginas = Number(/Pages:\s+(\d+)/.exec(info)[1]);
      const texto = (n) => execFileSync('pdftotext', ['-f', String(n), '-l', String(n), '-layout', pdf, '-'], { encoding: 'utf8' });
      const primera = texto(1);
      assert.match(primera, /Morquil 2\.0/);
      assert.match(primera, /Versión 2\.0\s*$/im);
      assert.doesNotMatch(primera, /¿Por qué usar Morquil\?/);
      const arranca = (n, titulo) => texto(n).split('\n').filter((l) => l.trim()).slice(0, 3).some((l) => l.includes(titulo));
      const conTitulo = (titulo) => [...Array(paginas).keys()].map((i) => i + 1).find((n) => texto(n).includes(titulo));
      assert.equal(conTitulo('1. ¿Por qué usar Morquil?'), 2);
      assert.ok(arranca(2, '1. ¿Por qué usar Morquil?'));
      const diez = conTitulo('10. Buenas prácticas');
      assert.ok(diez > 2 && arranca(diez, '10. Buenas prácticas'), `sección 10 en la página ${diez}`);
      // the cover runs to the paper's top and side edges and is 267 mm high; the pages are not shrunk
      const oscuro = portadaOscura(pdf);
      for (const [x, y] of [[1, 1], [209, 1], [1, 264], [209, 264]]) assert.ok(oscuro(x, y), `portada en ${x},${y} mm`);
      for (const [x, y] of [[105, 270], [105, 290]]) assert.ok(!oscuro(x, y), `sin portada en ${x},${y} mm`);
      await hoja.close();

      await page.keyboard.press('Escape');
      assert.equal(await page.getByRole('dialog').count(), 1);
      await page.getByRole('button', { name: 'Cerrar', exact: true }).click();
      assert.equal(await page.getByRole('dialog').count(), 0);
    } finally {
      await s.cerrar();
    }
  });
});

describe('storage quota', () => {
  it('a refused write shows the warning, loses nothing in memory and succeeds once space is back', async () => {
    const s = await abrirApp();
    try {
      const { page } = s;
      // fill the origin's storage with a key of the test's own until it refuses more
      await page.evaluate(() => {
        let trozo = 'x'.repeat(1 << 20);
        let i = 0;
        while (trozo.length > 0) {
          try {
            localStorage.setItem(`relleno_${i++}`, trozo);
          } catch {
            trozo = trozo.slice(0, Math.floor(trozo.length / 2));
          }
        }
      });
      const logo = `data:image/png;base64,${'A'.repeat(200_000)}`;
      const conLogo = {
        ...copiaEjemplo,
        expedientes: [{ ...copiaEjemplo.expedientes[0], logos: [{ id: 'logo_1', nombre: 'logo.png', dataUrl: logo }] }],
      };
      const ruta = join(carpeta, 'con-logo.json');
      await writeFile(ruta, JSON.stringify(conLogo));
      await abrirGrupo(page, 'Utilidades');
      await selectorCopia(page).setInputFiles(ruta);
      await aviso(page).getByText(TEXTO_RESTAURADA).waitFor();
      await page.getByRole('alert').getByText(/almacenamiento local de la aplicación está lleno/).waitFor();
      assert.equal(await page.getByText(SIN_EXPEDIENTE).count(), 0);
      assert.equal(await almacen(page, 'morquil_expedientes'), '[]');

      // the in-memory state is whole: the backup taken now holds the logo
      const { ruta: exportada } = await exportar(page);
      const copia = JSON.parse(await readFile(exportada, 'utf8'));
      assert.equal(copia.expedientes[0].logos[0].dataUrl, logo);

      // free space; the next change writes again and the warning goes
      await page.evaluate(() => {
        for (const clave of Object.keys(localStorage)) if (clave.startsWith('relleno_')) localStorage.removeItem(clave);
      });
      await exportar(page);
      await page.getByRole('alert').waitFor({ state: 'detached' });
      assert.equal(JSON.parse(await almacen(page, 'morquil_expedientes'))[0].logos[0].dataUrl, logo);
    } finally {
      await s.cerrar();
    }
  });
});

describe('stored values of the wrong shape', () => {
  it('load and show without a page error, and documents still open', async () => {
    const s = await abrirApp();
    try {
      const { page } = s;
      const errores = [];
      page.on('pageerror', (e) => errores.push(String(e)));
      await esperarPrimeraEscritura(page);
      await page.evaluate(() => {
        localStorage.setItem(
          'morquil_expedientes',
          JSON.stringify([
            null,
            { id: 'R1', alumnos: 'ANA', modulos: { a: 1 }, logos: null, seguimientos: 3 },
            { id: 'R2', alumnos: ['ANA', 5], modulos: [{ id: 'm1', tieneUF: true, unidadesFormativas: null, evaluacionesModulo: 'x' }] },
          ]),
        );
        localStorage.setItem('morquil_notas', JSON.stringify({ R2__ANA__m1: 'roto' }));
        localStorage.setItem('morquil_expediente_activo', 'R1');
        localStorage.setItem('morquil_facturas', '{roto');
      });
      for (const activo of ['R1', 'R2']) {
        await page.evaluate((id) => localStorage.setItem('morquil_expediente_activo', id), activo);
        await page.reload();
        await page.getByText('Sugerencias para Morquil').waitFor();
        await abrirGrupo(page, 'Documentación');
        await page.getByRole('button', { name: 'Visualizar informe' }).click();
        await page.getByRole('dialog').waitFor();
        await page.getByRole('button', { name: 'Cerrar', exact: true }).click();
      }
      assert.deepEqual(errores, []);
      // the unreadable invoices text was replaced by the value the page started with
      assert.equal(await almacen(page, 'morquil_facturas'), '[]');
    } finally {
      await s.cerrar();
    }
  });
});
