// Downloads in the real window: what the page says it wrote is what the Downloads folder holds.
// The CV exported twice and two backups: the second of each goes to "… (1)", and the message names
// that file and its folder; a Downloads "folder" that cannot hold files is told as a failure.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { perfilCV } from '../e2e/lecturaPdf.mjs';
import { abrirHerramienta, abrirHost, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from '../host-e2e-portal/pagina.mjs';
import { EXECUTABLE } from './driver.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const avisos = (host) => enPagina(host, "return todos('[role=status]').map(textoDe)");
const escritos = (carpeta) => readdirSync(carpeta).filter((f) => !f.endsWith('.wkdownload')).sort();

/** Runs an export and gives the status text it leads to: the one line of status that was not there before. */
async function exportar(host, pulsar) {
  const antes = JSON.stringify(await avisos(host));
  await pulsar();
  return esperar(host, `
    const nuevos = todos('[role=status]').map(textoDe).filter((t) => t && !${antes}.includes(t));
    return nuevos.length === 1 && nuevos[0];`, 'the status after the export');
}
const copiaDesdeMenu = (host) => () => abrirHerramienta(host, 'Utilidades', 'Exportar copia');
const cvDesdeLista = (host) => () => enPagina(host, "pulsar('Exportar'); return true");

describe('downloads in the real window', () => {
  test('two backups and two CV exports: each message names the file written and its folder', async () => {
    const host = await abrirHost();
    try {
      await esperarShell(host);
      const carpeta = join(host.env.HOME, 'Downloads');
      const copia = `Morquil_backup_${new Date().toISOString().slice(0, 10)}`;
      const mensajes = [await exportar(host, copiaDesdeMenu(host)), await exportar(host, copiaDesdeMenu(host))];
      assert.deepEqual(mensajes, [
        `Copia de seguridad exportada correctamente: ${copia}.json, en la carpeta ${carpeta}.`,
        `Copia de seguridad exportada correctamente: ${copia} (1).json, en la carpeta ${carpeta}.`,
      ]);
      assert.deepEqual(escritos(carpeta), [`${copia} (1).json`, `${copia}.json`]);
      for (const nombre of escritos(carpeta)) assert.equal(JSON.parse(readFileSync(join(carpeta, nombre), 'utf8')).version, '1.0');

      const perfil = { ...perfilCV(''), curriculums: [{ id: 'cv_1', nombre: 'CV Madrid' }] };
      const cargas = () => host.events.filter((e) => e.event === 'load-finished').length;
      const antes = cargas();
      await enPagina(host, `localStorage.setItem('morquil_perfil_docente', ${JSON.stringify(JSON.stringify(perfil))}); location.reload(); return true`);
      await host.until(() => cargas() > antes, 'the page loaded again');
      await esperarShell(host);
      await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
      await esperarTexto(host, 'CV Madrid');
      const cv = [await exportar(host, cvDesdeLista(host)), await exportar(host, cvDesdeLista(host))];
      assert.deepEqual(cv, [
        `PDF generado: CV_Jose_Luis_Garcia-Nunez_Docente.pdf, en la carpeta ${carpeta}`,
        `PDF generado: CV_Jose_Luis_Garcia-Nunez_Docente (1).pdf, en la carpeta ${carpeta}`,
      ]);
      const pdfs = escritos(carpeta).filter((f) => f.endsWith('.pdf'));
      assert.deepEqual(pdfs, ['CV_Jose_Luis_Garcia-Nunez_Docente (1).pdf', 'CV_Jose_Luis_Garcia-Nunez_Docente.pdf']);
      // told once written whole, not when the download began
      for (const nombre of pdfs) assert.equal(readFileSync(join(carpeta, nombre)).subarray(0, 5).toString(), '%PDF-');
      assert.equal(statSync(join(carpeta, pdfs[0])).size, statSync(join(carpeta, pdfs[1])).size);
    } finally {
      await terminarHost(host);
    }
  });

  test('a download the host cannot write is not told as done', async () => {
    const host = await abrirHost();
    try {
      await esperarShell(host);
      // a file where the Downloads folder should be: nothing can be written inside it, even as root
      const carpeta = join(host.env.HOME, 'Downloads');
      writeFileSync(carpeta, 'no soy una carpeta');
      const mensaje = await exportar(host, copiaDesdeMenu(host));
      assert.equal(mensaje, `La copia de seguridad no se guardó: no se pudo escribir en la carpeta ${carpeta}.`);
      assert.equal(readFileSync(carpeta, 'utf8'), 'no soy una carpeta');
      assert.match(host.stderr, /the download of .* failed/);
    } finally {
      await terminarHost(host);
    }
  });
});
