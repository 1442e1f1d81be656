import type { Plugin } from 'vite';
import { CARAS_FUENTE_CV, subconjuntoFuenteCV } from './subconjuntoFuenteCV';

// The module `virtual:fuentes-cv`, made when the page is built (and by the dev server and the
// tests alike): both faces of the CV's font, already cut down, as the binary strings the PDF
// library reads. The module is a chunk of its own, loaded with the PDF library on the first export.

const ID = 'virtual:fuentes-cv';
const RESUELTO = `\0${ID}`;

export function fuentesCV(): Plugin {
  return {
    name: 'fuentes-cv',
    resolveId: (id) => (id === ID ? RESUELTO : null),
    async load(id) {
      if (id !== RESUELTO) return null;
      const [normal, negrita] = await Promise.all([subconjuntoFuenteCV(CARAS_FUENTE_CV.normal), subconjuntoFuenteCV(CARAS_FUENTE_CV.negrita)]);
      // base64 keeps the chunk plain text; atob gives one character a byte, the library's form
      return `export const normal = atob(${JSON.stringify(normal.toString('base64'))});\nexport const negrita = atob(${JSON.stringify(negrita.toString('base64'))});\n`;
    },
  };
}
