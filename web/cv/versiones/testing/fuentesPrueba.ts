import { readFile } from 'node:fs/promises';
import type { FuentesCV } from '../fuenteCV';

// The CV's font read from the installed package, for the tests that run under plain Node (the page
// fetches the same files from its build).

export const CARPETA_FUENTES = '/usr/share/fonts/truetype/liberation2';

export async function fuentesDeDisco(): Promise<FuentesCV> {
  const [normal, negrita] = await Promise.all(
    ['LiberationSans-Regular.ttf', 'LiberationSans-Bold.ttf'].map((archivo) => readFile(`${CARPETA_FUENTES}/${archivo}`, 'latin1')),
  );
  return { normal: normal ?? '', negrita: negrita ?? '' };
}
