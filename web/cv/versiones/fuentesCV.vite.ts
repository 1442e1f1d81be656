import type { Plugin } from 'vite';
import { carasFuenteCV } from './subconjuntoFuenteCV';

// The modules `virtual:fuentes-cv-latinas` and `virtual:fuentes-cv-todas`, made when the page is
// built (and by the dev server and the tests alike): both faces of the CV's font, already cut down
// to that reach, as the binary strings the PDF library reads. Each is a chunk of its own, loaded on
// the first export that needs it.

const PREFIJO = 'virtual:fuentes-cv-';
const ALCANCES = new Set(['latinas', 'todas']);

export function fuentesCV(): Plugin {
  return {
    name: 'fuentes-cv',
    resolveId: (id) => (id.startsWith(PREFIJO) && ALCANCES.has(id.slice(PREFIJO.length)) ? `\0${id}` : null),
    async load(id) {
      if (!id.startsWith(`\0${PREFIJO}`)) return null;
      const caras = await carasFuenteCV(id.slice(PREFIJO.length + 1) === 'latinas' ? 'latinas' : 'todas');
      const base64 = (binario: string) => JSON.stringify(Buffer.from(binario, 'latin1').toString('base64'));
      // base64 keeps the chunk plain text; atob gives one character a byte, the library's form
      return `export const normal = atob(${base64(caras.normal)});\nexport const negrita = atob(${base64(caras.negrita)});\n`;
    },
  };
}
