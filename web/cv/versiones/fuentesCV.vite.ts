import type { Plugin } from 'vite';
import type { AlcanceFuenteCV } from './alcanceFuenteCV';
import { carasFuenteCV } from './subconjuntoFuenteCV';

// The modules `virtual:fuentes-cv-comunes`, `-latinas` and `-todas`, made when the page is
// built (and by the dev server and the tests alike): both faces of the CV's font, already cut down
// to that reach, as the binary strings the PDF library reads. Each is a chunk of its own, loaded on
// the first export that needs it.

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
      const caras = await carasFuenteCV(alcance);
      const base64 = (binario: string) => JSON.stringify(Buffer.from(binario, 'latin1').toString('base64'));
      // base64 keeps the chunk plain text; atob gives one character a byte, the library's form
      return `export const normal = atob(${base64(caras.normal)});\nexport const negrita = atob(${base64(caras.negrita)});\n`;
    },
  };
}
