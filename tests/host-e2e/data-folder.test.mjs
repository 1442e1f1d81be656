// A data folder that cannot keep the records, in the real window: read-only (with records in it)
// or on a disk without the room local storage may need, the start ends with 101, a line on
// standard error and an error box in Spanish, and no window; a disk that fills while the window
// runs makes the page show its storage warning, and the close ask, instead of telling a write as
// stored. Read-only folders and small disks are made in a mount namespace of the host's own
// (`unshare`), as root or not.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFileSync, existsSync, mkdirSync, rmSync, statfsSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { EXECUTABLE, freshHome, launch, runPlain } from './driver.mjs';
import { captura, elegirArchivo, enPagina, esperar, esperarShell, terminarHost } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const SIN_UNSHARE =
  spawnSync('unshare', ['-rm', 'sh', '-c', 'mount -t tmpfs tmpfs /mnt']).status !== 0
    ? 'no mount namespace of its own can be made here (unshare -rm)'
    : false;

/** The host, run by a shell in a mount namespace of its own after `montaje` (with the folder as "$1"). */
const enNamespace = (montaje, carpeta) => ({
  executable: 'unshare',
  args: ['-rm', 'sh', '-c', `${montaje} && exec "$0"`, EXECUTABLE, carpeta],
});
const tmpfs = (megas) => `mount -t tmpfs -o size=${megas}m tmpfs "$1"`;
const carpetaDatos = (env) => join(env.XDG_DATA_HOME, 'com.brelwyn.morquil');

/** A start that must end before any window: its status, its line and the box it showed. */
async function arranqueRechazado(env, { executable, args }) {
  const r = await runPlain({ ...process.env, ...env }, { executable, args });
  assert.equal(r.code, 101, r.stderr);
  assert.ok(!r.events.some((e) => e.event === 'ready'), 'no window');
  const caja = r.events.find((e) => e.event === 'box-before-window');
  assert.equal(caja?.title, 'Morquil');
  assert.ok(caja.message.includes(`«${carpetaDatos(env)}»`), caja.message);
  return { stderr: r.stderr, mensaje: caja.message };
}

const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');
const avisoAlmacen = "(document.querySelector('[role=alert]')?.textContent ?? '')";

describe('a data folder that cannot keep the records', { skip: SIN_UNSHARE }, () => {
  test('read-only, with stored course files: 101, the line, the box, no window; the records stay', async () => {
    const env = freshHome();
    const primero = await launch(env);
    try {
      await esperarShell(primero);
      await enPagina(primero, "pulsar('Nuevo expediente'); return true");
      await esperar(primero, "return JSON.parse(leerGuardado('morquil_expedientes')).length === 1", 'the course file stored');
      assert.deepEqual(await primero.close(), { code: 0, signal: null });
    } finally {
      await terminarHost(primero, { conservarCasa: true });
    }
    const soloLectura = enNamespace('mount --bind "$1" "$1" && mount -o remount,bind,ro "$1"', carpetaDatos(env));
    const { stderr, mensaje } = await arranqueRechazado(env, soloLectura);
    assert.match(stderr, /data folder .* cannot be written: Read-only file system/);
    assert.match(mensaje, /no se puede escribir/);

    const despues = await launch(env);
    try {
      await esperarShell(despues);
      assert.equal(await despues.eval("return JSON.parse(localStorage.getItem('morquil_expedientes')).length"), 1);
    } finally {
      await terminarHost(despues);
    }
  });

  test('on a disk without the room local storage may need: 101, the line, the box, no window', async () => {
    const env = freshHome();
    mkdirSync(env.XDG_DATA_HOME, { recursive: true });
    const { stderr, mensaje } = await arranqueRechazado(env, enNamespace(tmpfs(16), env.XDG_DATA_HOME));
    assert.match(stderr, /data folder .* lacks room: \d+ bytes free/);
    assert.match(mensaje, /está casi lleno \(quedan 16,\d MB libres y Morquil necesita 25,2 MB/);
    rmSync(env.HOME, { recursive: true, force: true });
  });

  test('a disk that fills while the window runs: the logo is not told as stored, the close asks; with room again the next change is stored', async () => {
    const env = freshHome();
    mkdirSync(env.XDG_DATA_HOME, { recursive: true });
    const { executable, args } = enNamespace(tmpfs(48), env.XDG_DATA_HOME);
    const host = await launch(env, executable, args);
    try {
      await esperarShell(host);
      await enPagina(host, "pulsar('Nuevo expediente'); return true");
      await esperar(host, "return campo('Nombre aula').value === 'Nueva aula'", 'the new course file editor');

      // Another program fills the disk to the last byte (seen through the host's own mount namespace).
      const relleno = `/proc/${host.child.pid}/root${env.XDG_DATA_HOME}/relleno`;
      const disco = statfsSync(join(relleno, '..'));
      writeFileSync(relleno, Buffer.alloc(disco.bavail * disco.bsize));
      try {
        for (;;) appendFileSync(relleno, Buffer.alloc(4096));
      } catch (error) {
        assert.equal(error.code, 'ENOSPC');
      }
      await host.event((e) => e.event === 'storage-room' && e.room === false);

      await elegirArchivo(host, 'Añadir logo', 'sepe.png', PNG);
      await esperar(host, "return hayTexto('Logo añadido: sepe.png')", 'the logo on screen');
      await esperar(host, `return ${avisoAlmacen}.includes('No se han podido guardar los últimos cambios')`, 'the storage warning');
      await captura(host, 'disco-lleno.png');
      await host.request('close');
      const [pregunta] = await host.until(async () => {
        const cajas = await host.dialogs();
        return cajas.length ? cajas : null;
      }, 'the close question');
      assert.match(pregunta.message, /No se han podido guardar los cambios recientes/);
      await host.respond(pregunta.id, 'no');
      await host.until(async () => (await host.dialogs()).length === 0, 'the question to close');

      rmSync(relleno);
      await host.event((e) => e.event === 'storage-room' && e.room === true);
      await enPagina(host, "rellenar('Centro de formación', 'Centro con sitio'); return true");
      await esperar(host, `return ${avisoAlmacen} === ''`, 'the warning gone with the next write');
      assert.equal(await enPagina(host, "return JSON.parse(leerGuardado('morquil_expedientes'))[0].logos.length"), 1);
      assert.deepEqual(await host.close(), { code: 0, signal: null });
    } finally {
      await terminarHost(host);
    }
  });
});
