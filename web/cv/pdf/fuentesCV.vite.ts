import type { Plugin } from 'vite';
import type { AlcanceFuenteCV } from './alcanceFuenteCV';
import { carasFuenteCV } from './subconjuntoFuenteCV';

// The modules `virtual:fuentes-cv-comunes`, `-latinas` and `-todas`, made when the page is
// built (and by the dev server and the tests alike): both faces of the CV's font, already cut down
// to that reach. Each is a chunk of its own, loaded on the first export that needs it.

const PREFIJO = 'virtual:fuentes-cv-';
const ALCANCES: readonly AlcanceFuenteCV[] = ['comunes', 'latinas', 'todas'];

const alcanceDe = (id: string) => ALCANCES.find((alcance) => id === `${PREFIJO}${alcance}`);

export function fuentesCV(): Plugin {
  return {
    name: 'fuentes-cv',
    resolveId: (id) => (alcanceDe(id) ? `\0${id}` : null),
    async load(id) {
      const alcance = id.startsWith('\0') ? alcanceDe(id.slice(1)) : undefined;
      if (!alcance) return null;
      const { normal, negrita } = await carasFuenteCV(alcance);
      return `export const normal = ${JSON.stringify(normal)};\nexport const negrita = ${JSON.stringify(negrita)};\n`;
    },
  };
}
