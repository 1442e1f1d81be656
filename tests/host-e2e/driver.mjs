// Drives the test build of the host (morquil-selftest) from outside: one JSON request per line on
// its standard input, answers and events on its standard output.
import { spawn } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { after } from 'node:test';

export const EXECUTABLE = process.env.MORQUIL_SELFTEST_EXE;
const LIMIT_MS = 30_000;

export function freshHome() {
  const home = mkdtempSync(join(tmpdir(), 'morquil-e2e-'));
  return { HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CONFIG_HOME: join(home, 'config') };
}

// Every host a test file starts is ended with it, so a failed test never leaves a window (and with it
// the test runner) running.
const running = new Set();
after(() => {
  for (const child of running) if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
});

/**
 * Starts the host (the test build named by the environment, or another, or a command that ends by
 * running it, with its arguments); resolves once the page has loaded.
 */
export async function launch(env = freshHome(), executable = EXECUTABLE, args = []) {
  const child = spawn(executable, args, {
    env: { ...process.env, ...env },
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  running.add(child);
  child.on('exit', () => running.delete(child));
  const host = new Host(child, env);
  await host.event((e) => e.event === 'load-finished' && e.uri.endsWith('/app.html'));
  return host;
}

class Host {
  constructor(child, env) {
    this.child = child;
    this.env = env;
    this.stderr = '';
    this.nextId = 1;
    this.pending = new Map();
    this.events = [];
    this.waiters = [];
    this.exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
    child.stderr.on('data', (d) => { this.stderr += d; });
    createInterface({ input: child.stdout }).on('line', (line) => {
      let message;
      try { message = JSON.parse(line); } catch { return; }
      if (message.id !== undefined && this.pending.has(message.id)) {
        const { resolve } = this.pending.get(message.id);
        this.pending.delete(message.id);
        resolve(message);
      } else if (message.event) {
        this.events.push(message);
        this.waiters = this.waiters.filter((w) => !(w.pred(message) && (w.resolve(message), true)));
      }
    });
  }

  request(op, fields = {}) {
    const id = this.nextId++;
    const answer = new Promise((resolve, reject) => {
      this.pending.set(id, { resolve });
      setTimeout(() => reject(new Error(`no answer to ${op} within ${LIMIT_MS} ms`)), LIMIT_MS).unref();
    });
    this.child.stdin.write(JSON.stringify({ id, op, ...fields }) + '\n');
    return answer;
  }

  /** Runs an async function body in the page and returns its value (or throws the page's error). */
  async eval(body) {
    const answer = await this.request('eval', { js: body });
    if (!answer.ok) throw new Error(answer.error);
    return answer.value;
  }

  /** Starts an evaluation without waiting for it (for code that blocks on a native question). */
  evalLater(body) {
    return this.request('eval', { js: body }).then((a) => {
      if (!a.ok) throw new Error(a.error);
      return a.value;
    });
  }

  async window() { return (await this.request('window')).value; }
  async dialogs() { return (await this.request('dialogs')).value; }
  async respond(dialog, response) { return this.request('respond', { dialog, response }); }

  event(pred) {
    const seen = this.events.find(pred);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      this.waiters.push({ pred, resolve });
      setTimeout(() => reject(new Error('event did not come: ' + this.stderr)), LIMIT_MS).unref();
    });
  }

  /** Polls fn until it returns a truthy value. */
  async until(fn, what) {
    const end = Date.now() + LIMIT_MS;
    for (;;) {
      const value = await fn();
      if (value) return value;
      if (Date.now() > end) throw new Error('timed out waiting for ' + what);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  /** Closes the window as its close box does; resolves with the exit status. */
  async close() {
    await this.request('close');
    return this.exited;
  }

  kill() {
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
  }
}

/**
 * Runs the host without the driver (nothing on its standard input, which closes a box it shows
 * before any window) and returns its exit status, standard error and the events it told.
 */
export function runPlain(env, { timeoutMs = LIMIT_MS, executable = EXECUTABLE, args = [] } = {}) {
  return new Promise((resolve) => {
    const child = spawn(executable, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let stderr = '';
    let stdout = '';
    child.stderr.on('data', (d) => { stderr += d; });
    child.stdout.on('data', (d) => { stdout += d; });
    const timer = setTimeout(() => child.kill('SIGKILL'), timeoutMs);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      const events = stdout.split('\n').flatMap((line) => {
        try { return [JSON.parse(line)]; } catch { return []; }
      });
      resolve({ code, signal, stderr, events });
    });
  });
}
