// One program per data folder, in the real window: a second start on the same folder brings the
// running window to the front through the session bus and ends with 0; without a bus the lock on
// the folder ends it, with a line on standard error; other folders on the same bus each get their
// own window.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { after, before, describe, test } from 'node:test';
import { EXECUTABLE, freshHome, launch, runPlain } from './driver.mjs';
import { SIN_XDOTOOL, esperarShell, terminarHost, xdotool } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

/** A session bus of the test's own, so the tests do not depend on the one the run has or lacks. */
function busPropio() {
  const daemon = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const direccion = new Promise((resolve, reject) => {
    createInterface({ input: daemon.stdout }).once('line', resolve);
    daemon.once('error', reject);
  });
  return { daemon, direccion };
}
const SIN_DBUS = spawnSync('dbus-daemon', ['--version']).status !== 0 ? 'dbus-daemon is not installed' : false;

/** The visible top-level X windows titled "Morquil", of any process. */
const ventanasMorquil = () => {
  const salida = spawnSync('xdotool', ['search', '--onlyvisible', '--name', '^Morquil$'], { encoding: 'utf8' });
  return salida.stdout.split('\n').filter(Boolean);
};

/** The children of the root window, top first, as xwininfo lists them. */
const apilamiento = () =>
  spawnSync('xwininfo', ['-root', '-children'], { encoding: 'utf8' }).stdout.split('\n')
    .map((l) => /^\s+(0x[0-9a-f]+)/.exec(l)?.[1]).filter(Boolean).map((id) => Number.parseInt(id, 16));

describe('a second start on the same data folder', { skip: SIN_DBUS || SIN_XDOTOOL }, () => {
  let bus;
  let direccion;
  before(async () => {
    bus = busPropio();
    direccion = await bus.direccion;
  });
  after(() => bus?.daemon.kill());

  test('with a session bus: the second ends with 0 and no window, the first stays and comes to the front', async () => {
    const env = { ...freshHome(), DBUS_SESSION_BUS_ADDRESS: direccion };
    const primero = await launch(env);
    try {
      await esperarShell(primero);
      // A window of its own over the main one (the page's new window), which the raise must pass.
      await primero.eval("window.open('about:blank', '_blank'); return true");
      await primero.until(async () => (await primero.window()).windows.length === 2, 'the new window');
      const principal = Number(xdotool('search', '--all', '--onlyvisible', '--pid', String(primero.child.pid), '--name', '^Morquil$').trim());
      const otra = await primero.until(() => ventanasDe(primero).find((id) => id !== principal), 'the new window on the display');
      const encima = (a, b) => { const orden = apilamiento(); return orden.indexOf(a) < orden.indexOf(b); };
      await primero.until(() => encima(otra, principal), 'the new window over the main one');

      const segundo = await runPlain({ ...process.env, ...env });
      assert.deepEqual([segundo.code, segundo.signal], [0, null], segundo.stderr);
      assert.doesNotMatch(segundo.stderr, /D-Bus|already running/, 'the bus reached the first: nothing to tell');
      assert.ok(!segundo.events.some((e) => e.event === 'ready'), 'the second start made no window');
      await primero.event((e) => e.event === 'raised');
      await primero.until(() => encima(principal, otra), 'the main window over the other');
      assert.deepEqual(ventanasMorquil().map(Number), [principal], 'one window on the display');
      assert.equal(await primero.eval('return document.title'), 'Morquil', 'the first still runs its page');
      assert.deepEqual(await primero.close(), { code: 0, signal: null });
      assert.doesNotMatch(primero.stderr, /D-Bus/);
    } finally {
      await terminarHost(primero);
    }
  });

  test('other data folders on the same bus each open their own window', async () => {
    const [uno, dos] = await Promise.all([
      launch({ ...freshHome(), DBUS_SESSION_BUS_ADDRESS: direccion }),
      launch({ ...freshHome(), DBUS_SESSION_BUS_ADDRESS: direccion }),
    ]);
    try {
      assert.equal(ventanasMorquil().length, 2);
      assert.deepEqual(await Promise.all([uno.close(), dos.close()]), [{ code: 0, signal: null }, { code: 0, signal: null }]);
    } finally {
      await Promise.all([terminarHost(uno), terminarHost(dos)]);
    }
  });

  test('without a session bus the lock on the folder ends it: 0, a line on standard error, no window', async () => {
    const env = { ...freshHome(), DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent/bus' };
    const primero = await launch(env);
    try {
      const segundo = await runPlain({ ...process.env, ...env });
      assert.deepEqual([segundo.code, segundo.signal], [0, null]);
      assert.match(segundo.stderr, /already running on the data folder .*com\.brelwyn\.morquil/);
      assert.ok(!segundo.events.some((e) => e.event === 'ready'), 'the second start made no window');
      assert.equal(ventanasMorquil().length, 1);
      assert.equal(await primero.eval('return document.title'), 'Morquil');
      // The lock goes with the process: a start after the close opens its window.
      assert.deepEqual(await primero.close(), { code: 0, signal: null });
      const tercero = await launch(env);
      await terminarHost(tercero, { conservarCasa: true });
    } finally {
      await terminarHost(primero);
    }
  });
});

/** The X windows of the host's process that a user sees (main window, its new windows), not GDK's 1×1 helpers. */
function ventanasDe(host) {
  return spawnSync('xdotool', ['search', '--onlyvisible', '--pid', String(host.child.pid)], { encoding: 'utf8' })
    .stdout.split('\n').filter(Boolean).map(Number).filter((id) => {
      const geometria = spawnSync('xdotool', ['getwindowgeometry', String(id)], { encoding: 'utf8' }).stdout;
      return Number(/Geometry: (\d+)x/.exec(geometria)?.[1] ?? 0) > 100;
    });
}
