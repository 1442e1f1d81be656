// The web view's own process for a host under test: WebKit renders the page and runs its script
// in a WebKitWebProcess started with the host's environment, found here by the host's home folder.
import { readFileSync } from 'node:fs';
import { procesosConCasa } from './pagina.mjs';

function estado(pid) {
  try {
    return readFileSync(`/proc/${pid}/status`, 'utf8');
  } catch {
    return ''; // gone meanwhile
  }
}

/** The largest resident size, in MiB, that the host's web processes have reached so far (VmHWM). */
export function picoProcesoWeb(host) {
  const picos = procesosConCasa(host.env.HOME)
    .map(estado)
    .filter((s) => /^Name:\s*WebKitWebProces/m.test(s))
    .map((s) => Number(/^VmHWM:\s*(\d+) kB/m.exec(s)?.[1] ?? 0));
  if (picos.length === 0) throw new Error('no web process runs with this home');
  return Math.max(...picos) / 1024;
}
