// An older commit's page, built for a benchmark to measure beside this build: the commit's tree
// extracted from git into a temporary folder, given this checkout's node_modules, and its page built
// there (its dist/). `limpiar()` removes the folder.
import { execFileSync } from 'node:child_process';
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
