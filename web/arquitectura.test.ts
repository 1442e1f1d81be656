import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';

// Imports flow one way: the shell over the areas, the areas over the shared records, primitives and
// host contract. Shared helpers that an area owns (the marks calculation, the document escaping and
// logo band) are named here one by one. Only web/host/ touches the host's bridge.

const raiz = join(import.meta.dirname);

const permitido: Record<string, readonly string[]> = {
  records: [],
  ui: [],
  host: [],
  course: ['records', 'ui', 'host'],
  documents: ['records', 'course/calculoNotas'],
  followup: ['records', 'ui', 'documents'],
  directory: ['records', 'ui', 'host'],
  suggestions: ['records', 'ui', 'host'],
  issuer: ['records', 'ui', 'host'],
  invoicing: ['records', 'ui', 'host'],
  // the profile screen mounts the CV screens; they never reach back into it
  profile: ['records', 'ui', 'host', 'cv'],
  cv: ['records', 'ui', 'host'],
};

function archivos(carpeta: string): string[] {
  return readdirSync(carpeta, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? archivos(join(carpeta, e.name)) : /\.tsx?$/.test(e.name) ? [join(carpeta, e.name)] : [],
  );
}

const produccion = archivos(raiz)
  .map((ruta) => relative(raiz, ruta))
  .filter((ruta) => !/\.test\.tsx?$|Prueba|fixturas/.test(ruta));

// Imports that leave the file's own area, as paths from web/ (files in an area's sub-folders
// reach the others through more than one "../").
function importaciones(ruta: string): string[] {
  const texto = readFileSync(join(raiz, ruta), 'utf8');
  const area = ruta.split('/')[0] ?? '';
  return [...texto.matchAll(/from '(\.\.?\/[^']+)'/g)]
    .map((m) => relative(raiz, join(raiz, dirname(ruta), m[1] ?? '')))
    .filter((destino) => !destino.startsWith(`${area}/`));
}

describe('arquitectura de la página', () => {
  it.each(Object.entries(permitido))('%s importa solo lo permitido', (area, destinos) => {
    const ajenas = produccion
      .filter((ruta) => ruta.startsWith(`${area}/`))
      .flatMap((ruta) => importaciones(ruta).map((destino) => `${ruta} -> ${destino}`))
      .filter((par) => {
        const destino = par.split(' -> ')[1] ?? '';
        return !destinos.some((d) => destino === d || destino.startsWith(`${d}/`));
      });
    expect(ajenas).toEqual([]);
  });

  it('solo web/host/ toca el puente del anfitrión', () => {
    const fuera = produccion.filter(
      (ruta) => !ruta.startsWith('host/') && readFileSync(join(raiz, ruta), 'utf8').includes('__HOST_BRIDGE__'),
    );
    expect(fuera).toEqual([]);
  });
});
