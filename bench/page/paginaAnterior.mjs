// An older commit's page, built for a benchmark to measure beside this build: the commit's tree
// extracted from git into a temporary folder, given this checkout's node_modules, and its page built
// there (its dist/), with its test host when one is asked for. `limpiar()` removes the folder.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, rm, symlink } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { RAIZ } from '../../tests/e2e/harness.mjs';

export async function construirPaginaAnterior(revision) {
  const carpeta = await mkdtemp(join(tmpdir(), 'morquil-bench-anterior-'));
  execFileSync('bash', ['-c', `git -C "${RAIZ}" archive "${revision}" | tar -x -C "${carpeta}"`]);
  await symlink(join(RAIZ, 'node_modules'), join(carpeta, 'node_modules'));
  execFileSync('npx', ['vite', 'build', '--logLevel', 'error'], { cwd: carpeta, stdio: ['ignore', 'ignore', 'inherit'] });
  return { carpeta, limpiar: () => rm(carpeta, { recursive: true, force: true }) };
}

/**
 * The older commit's test host, built beside its page, or the executable MORQUIL_SELFTEST_ANTES
 * names; `limpiar()` removes what was built.
 */
export async function construirHostAnterior(revision) {
  if (process.env.MORQUIL_SELFTEST_ANTES) return { exe: process.env.MORQUIL_SELFTEST_ANTES, limpiar: async () => {} };
  const { carpeta, limpiar } = await construirPaginaAnterior(revision);
  const enCarpeta = { cwd: carpeta, stdio: ['ignore', 'ignore', 'inherit'] };
  execFileSync('cmake', ['--preset', 'default'], enCarpeta);
  execFileSync('cmake', ['--build', 'build', '--target', 'morquil-selftest', '-j4'], enCarpeta);
  return { exe: join(carpeta, 'build', 'morquil-selftest'), limpiar };
}

/** This build's test host, to measure beside the older one; the run ends when it is not built. */
export function hostActual() {
  const exe = process.env.MORQUIL_SELFTEST_EXE ?? join(RAIZ, 'build', 'morquil-selftest');
  if (!existsSync(exe)) {
    console.error(`${exe} not found: build it first (cmake --build --preset default)`);
    process.exit(2);
  }
  return exe;
}
