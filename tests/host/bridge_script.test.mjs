// The injected bridge script, run in a bare JavaScript context standing in for the page's window:
// queueing until the transport exists, callbacks, answer order, dropped answers, read-only members.
// Usage: node --test tests/host/bridge_script.test.mjs   (MORQUIL_BRIDGE_SCRIPT_TOOL names the tool)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';
import vm from 'node:vm';

const KEY = 'rDk*3(TEST)key!!####';
const SCRIPT = execFileSync(process.env.MORQUIL_BRIDGE_SCRIPT_TOOL, [KEY], { encoding: 'utf8' });

/** A window whose message handler appears after `readyAfterMs` and answers through `answer`. */
function makeWindow({ readyAfterMs = 0, answer }) {
  const sent = [];
  const warnings = [];
  const window = {
    crypto: globalThis.crypto,
    console: { warn: (m) => warnings.push(m), log() {}, error() {} },
    setInterval, clearInterval, setTimeout,
  };
  window.window = window;
  const install = () => {
    window.webkit = { messageHandlers: { morquil_ipc: { postMessage: (text) => {
      const record = JSON.parse(text);
      sent.push(record);
      return answer(record);
    } } } };
  };
  if (readyAfterMs === 0) install(); else setTimeout(install, readyAfterMs);
  vm.createContext(window);
  vm.runInContext(SCRIPT, window);
  return { window, sent, warnings };
}

const reply = (ok, payload) => JSON.stringify({ ok, payload });

test('calls carry the key and resolve or reject with the payload as it is', async () => {
  const { window, sent } = makeWindow({
    answer: (r) => Promise.resolve(r.cmd === 'plugin:app|name' ? reply(true, 'Morquil') : reply(false, `Command ${r.cmd} not found`)),
  });
  const bridge = window.__HOST_BRIDGE__;
  assert.equal(await bridge.invoke('plugin:app|name'), 'Morquil');
  await assert.rejects(bridge.invoke('otra'), (e) => e === 'Command otra not found');
  assert.equal(sent[0].key, KEY);
  assert.deepEqual(sent[0].payload, {});
  assert.equal(typeof sent[0].callback, 'number');
  assert.notEqual(sent[0].callback, sent[0].error);
});

test('calls made before the transport exists are queued and sent in order', async () => {
  const { window, sent } = makeWindow({ readyAfterMs: 120, answer: (r) => Promise.resolve(reply(true, r.payload.n)) });
  const answers = [1, 2, 3].map((n) => window.__HOST_BRIDGE__.invoke('c', { n }));
  assert.equal(sent.length, 0);
  assert.deepEqual(await Promise.all(answers), [1, 2, 3]);
  assert.deepEqual(sent.map((r) => r.payload.n), [1, 2, 3]);
});

test('answers arrive in completion order; an unanswered call stays pending', async () => {
  const order = [];
  const { window } = makeWindow({
    answer: (r) => r.cmd === 'dropped'
      ? Promise.resolve(undefined)
      : new Promise((res) => setTimeout(() => res(reply(true, r.cmd)), r.payload.delay)),
  });
  const b = window.__HOST_BRIDGE__;
  let settled = false;
  b.invoke('dropped').finally(() => { settled = true; });
  await Promise.all([b.invoke('slow', { delay: 80 }).then((v) => order.push(v)),
                     b.invoke('fast', { delay: 5 }).then((v) => order.push(v))]);
  assert.deepEqual(order, ['fast', 'slow']);
  await new Promise((r) => setTimeout(r, 50));
  assert.equal(settled, false);
});

test('an answer for a callback that is gone is dropped with a warning', async () => {
  const { window, warnings } = makeWindow({ answer: () => Promise.resolve(reply(true, 1)) });
  window.__HOST_BRIDGE__.runCallback(12345, 'late');
  assert.equal(warnings.length, 1);
  const id = window.__HOST_BRIDGE__.transformCallback((v) => warnings.push('ran ' + v), true);
  window.__HOST_BRIDGE__.runCallback(id, 'x');
  window.__HOST_BRIDGE__.runCallback(id, 'y');  // once: the second run finds nothing
  assert.deepEqual(warnings.slice(1, 2), ['ran x']);
  assert.equal(warnings.length, 3);
});

test('the bridge and its members are read-only; the key is on no readable object', async () => {
  const { window } = makeWindow({ answer: () => Promise.resolve(reply(true, null)) });
  const b = window.__HOST_BRIDGE__;
  vm.runInContext("try { window.__HOST_BRIDGE__ = null } catch (e) {} try { __HOST_BRIDGE__.invoke = null } catch (e) {}", window);
  assert.equal(window.__HOST_BRIDGE__, b);
  assert.equal(typeof b.invoke, 'function');
  assert.equal(b.metadata.currentWindow.label, 'main');
  assert.equal(JSON.stringify(b).includes(KEY), false);
  assert.equal(Object.values(b).some((v) => v === KEY), false);
  assert.equal(b.convertFileSrc('/a b.png'), 'asset://localhost/%2Fa%20b.png');
});

test('alert sends the message to the dialog facility and returns at once', async () => {
  let release;
  const { window, sent } = makeWindow({ answer: () => new Promise((r) => { release = r; }) });
  const returned = window.alert('Guardado');
  assert.equal(returned, undefined);
  assert.equal(sent[0].cmd, 'plugin:dialog|message');
  assert.deepEqual(sent[0].payload, { message: 'Guardado' });
  release(reply(true, 'Ok'));
});

test('a page that replaces JSON.stringify later cannot read the key', async () => {
  const { window, sent } = makeWindow({ answer: () => Promise.resolve(reply(true, 1)) });
  const seen = [];
  vm.runInContext('JSON.stringify = (v) => { seen.push(v); return "{}"; }', Object.assign(window, { seen }));
  await window.__HOST_BRIDGE__.invoke('c');
  assert.equal(seen.length, 0);
  assert.equal(sent[0].key, KEY);
});
