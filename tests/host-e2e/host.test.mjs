// The real executable (test build) under X: window, page, bridge, dialogs, storage, exit codes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { freshHome, launch, runPlain, EXECUTABLE } from './driver.mjs';
import { esperarShell } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');
const SHOTS = process.env.MORQUIL_E2E_OUT ?? join(process.cwd(), 'test-results', 'host-e2e');
mkdirSync(SHOTS, { recursive: true });

describe('one running host', () => {
  let host;
  before(async () => { host = await launch(); });
  after(() => host?.kill());

  test('window "main": title, inner size, icon, only window, page of its own origin', async () => {
    const w = await host.window();
    assert.equal(w.title, 'Morquil');
    assert.equal(w.width, 1200);
    assert.equal(w.height, 800);
    assert.equal(w.resizable, true);
    assert.equal(w.has_icon, true);
    assert.deepEqual(w.windows, ['Morquil']);
    assert.equal(w.uri, 'morquil://localhost/app.html');
    const page = await host.eval('return [document.title, innerWidth, innerHeight, location.origin, window.isSecureContext]');
    assert.deepEqual(page, ['Morquil', 1200, 800, 'morquil://localhost', true]);
  });

  test('the page is shown (screenshot)', async () => {
    await host.until(() => host.eval("return document.getElementById('root').childElementCount > 0"), 'the page to mount');
    // The first paint follows the mount: wait for a screenshot that is more than an empty window.
    const shot = join(SHOTS, 'window.png');
    await host.until(() => {
      execFileSync('import', ['-window', 'root', shot]);
      return readFileSync(shot).length > 10_000;
    }, 'the page to be painted');
  });

  test('served without a content-security policy, with the types of the rules', async () => {
    const r = await host.eval(`
      const a = await fetch('/app.html?x#y');
      const m = await fetch('/assets/missing.js');
      const s = await fetch('/favicon.svg');
      return [a.status, a.headers.get('content-type'), a.headers.get('content-security-policy'),
              a.headers.get('access-control-allow-origin'), (await a.text()).includes('id="root"'),
              m.headers.get('content-type'), (await m.text()).length > 0, s.headers.get('content-type')];`);
    assert.deepEqual(r, [200, 'text/html', null, 'morquil://localhost', true, 'text/html', true, 'image/svg+xml']);
  });

  test('__HOST_BRIDGE__ is defined before the page and cannot be replaced', async () => {
    const r = await host.eval(`
      const b = window.__HOST_BRIDGE__;
      const before = b.invoke;
      try { window.__HOST_BRIDGE__ = {}; } catch (_) {}
      try { b.invoke = null; } catch (_) {}
      const id = b.transformCallback(() => {}, true);
      return [window.__HOST_BRIDGE__ === b, b.invoke === before, Object.isFrozen(b),
              b.metadata.currentWindow.label, b.metadata.currentWebview.label,
              Number.isInteger(id) && id >= 0 && id <= 0xFFFFFFFF, JSON.stringify(b).includes('key')];`);
    assert.deepEqual(r, [true, true, true, 'main', 'main', true, false]);
  });

  test('refusals reach the page as plain strings', async () => {
    const r = await host.eval(`
      const out = [];
      for (const [cmd, args] of [['Velm_request', {}], ['velm_request ', {}], ['otra_orden', {}],
                                 ['plugin:window|close', {}], ['plugin:fs|write_text_file', { path: '/tmp/x' }]]) {
        try { await window.__HOST_BRIDGE__.invoke(cmd, args); out.push('resolved'); }
        catch (e) { out.push([typeof e, e]); }
      }
      return out;`);
    assert.deepEqual(r, [
      ['string', 'Command Velm_request not found'],
      ['string', 'Command velm_request  not found'],
      ['string', 'Command otra_orden not found'],
      ['string', 'Command plugin:window|close not allowed by ACL'],
      ['string', 'Command plugin:fs|write_text_file not allowed by ACL'],
    ]);
  });

  test('app name and version; file reads fall outside the empty scope', async () => {
    const r = await host.eval(`
      const b = window.__HOST_BRIDGE__;
      let fsError;
      try { await b.invoke('plugin:fs|read_text_file', { path: '/etc/hostname' }); } catch (e) { fsError = e; }
      return [await b.invoke('plugin:app|name'), await b.invoke('plugin:app|version'), typeof fsError];`);
    assert.deepEqual(r, ['Morquil', '2.0.0', 'string']);
  });

  test('velm_request is dispatched and answers a string', async () => {
    const r = await host.eval(`
      try { return ['resolved', typeof await window.__HOST_BRIDGE__.invoke('velm_request', {})]; }
      catch (e) { return ['rejected', typeof e]; }`);
    assert.equal(r[1], 'string');
  });

  test('calls run concurrently and each gets its own answer', async () => {
    const r = await host.eval(`
      const b = window.__HOST_BRIDGE__;
      const calls = Array.from({ length: 20 }, (_, i) =>
        (i % 2 ? b.invoke('plugin:app|name') : b.invoke('cmd_' + i)).then((v) => v, (e) => e));
      return Promise.all(calls);`);
    r.forEach((v, i) => assert.equal(v, i % 2 ? 'Morquil' : `Command cmd_${i} not found`));
  });

  test('a message without the run key is never answered', async () => {
    const r = await host.eval(`
      const h = window.webkit.messageHandlers.morquil_ipc;
      const wrong = await h.postMessage(JSON.stringify({ key: 'x', cmd: 'plugin:app|name', payload: {} }));
      const none = await h.postMessage(JSON.stringify({ cmd: 'plugin:app|name', payload: {} }));
      return [wrong === undefined, none === undefined];`);
    assert.deepEqual(r, [true, true]);
  });

  test('alert returns before its native box closes; the box is titled "Morquil" with one OK button', async () => {
    const r = await host.eval("const t = performance.now(); alert('Guardado correctamente'); return 'returned'");
    assert.equal(r, 'returned');
    const [box] = await host.until(async () => {
      const list = await host.dialogs();
      return list.length ? list : null;
    }, 'the alert box');
    assert.equal(box.title, 'Morquil');
    assert.equal(box.message, 'Guardado correctamente');
    assert.equal(box.buttons, 'Ok');
    assert.equal(box.modal, true);
    // the page keeps running while the box is open
    assert.equal(await host.eval('return 1 + 1'), 2);
    execFileSync('import', ['-window', 'root', join(SHOTS, 'alert.png')]);
    await host.respond(box.id, 'ok');
    await host.until(async () => (await host.dialogs()).length === 0, 'the box to close');
  });

  test('confirm waits for the native question: false when closed, true on yes', async () => {
    for (const [response, expected] of [['close', false], ['no', false], ['yes', true]]) {
      const answer = host.evalLater("return confirm('¿Archivar el expediente?')");
      const [question] = await host.until(async () => {
        const list = await host.dialogs();
        return list.length ? list : null;
      }, 'the question');
      assert.equal(question.message, '¿Archivar el expediente?');
      assert.equal(question.buttons, 'YesNo');
      assert.equal(question.title, 'Morquil');
      await host.respond(question.id, response);
      assert.equal(await answer, expected, response);
    }
  });

  test('downloads land in the Downloads folder under their own name, never overwritten', async () => {
    const folder = join(host.env.HOME, 'Downloads');
    const save = `
      const url = URL.createObjectURL(new Blob(['{"a":1}'], { type: 'application/json' }));
      const a = document.createElement('a');
      a.href = url; a.download = 'copia_morquil.json';
      document.body.appendChild(a); a.click(); a.remove();
      return true;`;
    await host.eval(save);
    await host.until(() => existsSync(join(folder, 'copia_morquil.json')) &&
      readFileSync(join(folder, 'copia_morquil.json'), 'utf8') === '{"a":1}', 'the first download');
    await host.eval(save);
    await host.until(() => existsSync(join(folder, 'copia_morquil (1).json')), 'the second download');
    assert.deepEqual(readdirSync(folder).filter((f) => !f.endsWith('.wkdownload')).sort(),
      ['copia_morquil (1).json', 'copia_morquil.json']);
  });

  test('print() of a frame opens the print dialog', async () => {
    const printed = host.evalLater(`
      const frame = document.createElement('iframe');
      frame.srcdoc = '<!doctype html><p>Informe de notas</p>';
      document.body.appendChild(frame);
      await new Promise((r) => frame.addEventListener('load', r, { once: true }));
      frame.contentWindow.print();
      return 'printed';`);
    const windows = await host.until(async () => {
      const w = await host.window();
      return w.windows.length > 1 ? w.windows : null;
    }, 'the print dialog');
    assert.equal(windows[0], 'Morquil');
    execFileSync('import', ['-window', 'root', join(SHOTS, 'print.png')]);
    await host.until(async () => (await host.request('dismiss')).value > 0, 'the print dialog to be cancelled');
    assert.equal(await printed, 'printed');
  });

  test('mail and phone links go to the desktop; a dropped file never replaces the page', async () => {
    for (const href of ['mailto:centro@example.org', 'tel:+34911234567', 'file:///etc/hostname']) {
      await host.eval(`const a = document.createElement('a'); a.href = ${JSON.stringify(href)};
        document.body.appendChild(a); a.click(); a.remove(); return true;`);
    }
    await host.event((e) => e.event === 'external' && e.uri === 'tel:+34911234567');
    assert.ok(host.events.some((e) => e.event === 'external' && e.uri === 'mailto:centro@example.org'));
    assert.ok(!host.events.some((e) => e.event === 'external' && e.uri.startsWith('file:')));
    assert.equal(await host.eval('return location.href'), 'morquil://localhost/app.html');
    assert.equal((await host.window()).uri, 'morquil://localhost/app.html');
  });

  test('window.open gives the page a window object; a page there has no bridge', async () => {
    const opened = await host.eval(`
      const w = window.open('about:blank', '_blank');
      if (!w) return null;
      await new Promise((r) => setTimeout(r, 200));
      const result = [typeof w.document, typeof w.__HOST_BRIDGE__];
      w.close();
      return result;`);
    assert.deepEqual(opened, ['object', 'undefined']);
    await host.until(async () => (await host.window()).windows.length === 1, 'the new window to close');
  });
});

describe('storage and exit', () => {
  test('localStorage survives closing and starting again, also a change made just before the close; closing exits with code 0', async () => {
    const env = freshHome();
    const first = await launch(env);
    await esperarShell(first);  // the page's own first writes are made: the test's key is not written over
    await first.eval("localStorage.setItem('morquil_expedientes', JSON.stringify([{ id: 'NUEVO/2026/1' }])); return true");
    // A change handed to the page right before the close box (the close does not wait for it here):
    // the page must still make it, and it must reach the disk, a large value too.
    const late = first.request('eval', {
      js: "localStorage.setItem('e2e_cierre_grande', 'v'.repeat(400 * 1024)); localStorage.setItem('e2e_cierre_ultimo', 'ultima'); return true",
    });
    assert.deepEqual(await first.close(), { code: 0, signal: null });
    assert.equal((await late).ok, true, 'the page made the last change before the window went');
    assert.ok(existsSync(join(env.XDG_DATA_HOME, 'com.brelwyn.morquil')), 'the data folder under XDG_DATA_HOME');
    const second = await launch(env);
    // The page may already have brought its own record up to date on load (fields added): the id counts.
    const stored = await second.eval(
      "return [JSON.parse(localStorage.getItem('morquil_expedientes') ?? '[]').map((e) => e.id), localStorage.getItem('e2e_cierre_ultimo'), (localStorage.getItem('e2e_cierre_grande') ?? '').length]",
    );
    assert.deepEqual(stored, [['NUEVO/2026/1'], 'ultima', 400 * 1024]);
    assert.deepEqual(await second.close(), { code: 0, signal: null });
  });

  test('a data folder that cannot be created ends with 101, a line on stderr and an error box, no window', async () => {
    const env = freshHome();
    mkdirSync(env.HOME, { recursive: true });
    writeFileSync(join(env.HOME, 'blocked'), 'a file where the folder should go');
    const r = await runPlain({ ...process.env, ...env, XDG_DATA_HOME: join(env.HOME, 'blocked') });
    assert.equal(r.code, 101);
    assert.match(r.stderr, /data folder/);
    const caja = r.events.find((e) => e.event === 'box-before-window');
    assert.equal(caja?.title, 'Morquil');
    assert.match(caja.message, /no se ha podido crear la carpeta de datos «.*blocked\/com\.brelwyn\.morquil»/);
    assert.ok(!r.events.some((e) => e.event === 'ready'), 'no window');
  });

  test('no display ends with 101 and a line on stderr', async () => {
    const env = { ...process.env, ...freshHome() };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const r = await runPlain(env);
    assert.equal(r.code, 101);
    assert.match(r.stderr, /display/);
  });
});
