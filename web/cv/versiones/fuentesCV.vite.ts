import type { Plugin } from 'vite';
import type { AlcanceFuenteCV } from './alcanceFuenteCV';
import type { CaraCV } from './caraPreparada';
import { carasFuenteCV } from './subconjuntoFuenteCV';

// The modules `virtual:fuentes-cv-comunes`, `-latinas` and `-todas`, made when the page is
// built (and by the dev server and the tests alike): both faces of the CV's font, already cut down
// to that reach, each with what the PDF library reads of it (caraPreparada.ts). Each is a chunk of
// its own, loaded on the first export that needs it.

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
      // base64 keeps the chunk plain text, and is decoded straight into bytes
      const cara = ({ bytes, medidas }: CaraCV) => `{ base64: ${JSON.stringify(Buffer.from(bytes).toString('base64'))}, medidas: ${JSON.stringify(medidas)} }`;
      return `export const normal = ${cara(caras.normal)};\nexport const negrita = ${cara(caras.negrita)};\n`;
    },
  };
}
