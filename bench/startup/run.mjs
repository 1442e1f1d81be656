// Start-up benchmark: time from exec to the page's load and peak memory of the host and of the web
// view's processes, median of several runs, beside a bare WebKitGTK window loading an empty page.
// Usage: node bench/startup/run.mjs <build-dir> [runs]   (needs a display: run it under Xvfb)
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const build = process.argv[2] ?? 'build';
const runs = Number(process.argv[3] ?? 7);

function children(pid) {
  const out = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) out.push(Number(entry), ...children(Number(entry)));
    } catch { /* gone */ }
  }
  return out;
}

function peakKiB(pid) {
  try {
    const status = readFileSync(`/proc/${pid}/status`, 'utf8');
    const name = /^Name:\s+(.+)$/m.exec(status)?.[1] ?? '?';
    return { name, kib: Number(/^VmHWM:\s+(\d+)/m.exec(status)?.[1] ?? 0) };
  } catch { return { name: '?', kib: 0 }; }
}

async function once(exe, waitForPaint) {
  const home = mkdtempSync(join(tmpdir(), 'morquil-bench-'));
  const started = process.hrtime.bigint();
  const child = spawn(exe, [], {
    env: { ...process.env, HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache') },
    stdio: ['pipe', 'pipe', 'ignore'],
  });
  const lines = createInterface({ input: child.stdout });
  const loaded = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no load within 60 s')), 60_000);
    lines.on('line', (line) => {
      if (line.includes('"load-finished"')) { clearTimeout(timer); resolve(process.hrtime.bigint()); }
    });
  });
  if (waitForPaint) await new Promise((r) => setTimeout(r, 1500));  // let the page mount and settle
  const host = peakKiB(child.pid).kib;
  const web = children(child.pid).map(peakKiB);
  child.stdin.end();
  child.kill('SIGTERM');
  await new Promise((r) => child.on('exit', r));
  return { ms: Number(loaded - started) / 1e6, host, web };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mib = (kib) => (kib / 1024).toFixed(1);

async function measure(label, exe) {
  const samples = [];
  for (let i = 0; i < runs; i++) samples.push(await once(exe, true));
  const byName = {};
  for (const s of samples) for (const w of s.web) (byName[w.name] ??= []).push(w.kib);
  return {
    label,
    ms: median(samples.map((s) => s.ms)),
    host: median(samples.map((s) => s.host)),
    web: Object.fromEntries(Object.entries(byName).map(([n, v]) => [n, median(v)])),
    total: median(samples.map((s) => s.host + s.web.reduce((a, w) => a + w.kib, 0))),
  };
}

const results = [
  await measure('morquil (test build: exec -> app.html loaded)', join(build, 'morquil-selftest')),
  await measure('bare WebKitGTK window (empty page)', join(build, 'bench', 'startup', 'minimal_webview')),
];
console.log(`start-up benchmark, median of ${runs} runs (peak RSS = VmHWM)`);
for (const r of results) {
  console.log(`\n${r.label}`);
  console.log(`  exec -> page loaded : ${r.ms.toFixed(0)} ms`);
  console.log(`  host process peak   : ${mib(r.host)} MiB`);
  for (const [name, kib] of Object.entries(r.web)) console.log(`  ${name.padEnd(20)}: ${mib(kib)} MiB`);
  console.log(`  all processes       : ${mib(r.total)} MiB`);
}
