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

function medidaWeb(host, campo) {
  const valores = procesosConCasa(host.env.HOME)
    .map(estado)
    .filter((s) => /^Name:\s*WebKitWebProces/m.test(s))
    .map((s) => Number(new RegExp(`^${campo}:\\s*(\\d+) kB`, 'm').exec(s)?.[1] ?? 0));
  if (valores.length === 0) throw new Error('no web process runs with this home');
  return Math.max(...valores) / 1024;
}

/** The largest resident size, in MiB, that the host's web processes have reached so far (VmHWM). */
export const picoProcesoWeb = (host) => medidaWeb(host, 'VmHWM');

/** The resident size, in MiB, of the host's largest web process now (VmRSS). */
export const residenteProcesoWeb = (host) => medidaWeb(host, 'VmRSS');
