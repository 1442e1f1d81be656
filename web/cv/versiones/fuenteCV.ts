import type { AlcanceFuenteCV } from './alcanceFuenteCV';
import { bytesDeBase64 } from './binario';
import type { CaraCV, MedidasCara } from './caraPreparada';

// The CV's font, Liberation Sans: Helvetica's widths (so every measured line wraps as it would with
// Helvetica) and glyphs for the Latin, Greek, Cyrillic and Hebrew letters that Helvetica lacks. Both
// faces are cut down when the page is built, in three reaches (see alcanceFuenteCV.ts), each a chunk
// of its own, loaded on the first export that needs it and kept for the next ones.

export interface FuentesCV {
  normal: CaraCV;
  negrita: CaraCV;
}

interface CaraEnviada {
  base64: string;
  medidas: unknown;
}

export type CargarFuentesCV = (alcance: AlcanceFuenteCV) => Promise<FuentesCV>;

const MODULOS: Readonly<Record<AlcanceFuenteCV, () => Promise<Record<keyof FuentesCV, CaraEnviada>>>> = {
  comunes: () => import('virtual:fuentes-cv-comunes'),
  latinas: () => import('virtual:fuentes-cv-latinas'),
  todas: () => import('virtual:fuentes-cv-todas'),
};

const cargadas = new Map<AlcanceFuenteCV, Promise<FuentesCV>>();

// the measures were made by the page build from the face itself (medidasFuenteCV.ts)
const caraDe = ({ base64, medidas }: CaraEnviada): CaraCV => ({ bytes: bytesDeBase64(base64), medidas: medidas as MedidasCara });

/** Both faces of the reach, loaded once; a failed load is tried again on the next export. */
export function cargarFuentesCV(alcance: AlcanceFuenteCV): Promise<FuentesCV> {
  let caras = cargadas.get(alcance);
  if (!caras) {
    caras = MODULOS[alcance]().then(({ normal, negrita }) => ({ normal: caraDe(normal), negrita: caraDe(negrita) }));
    cargadas.set(alcance, caras);
    caras.catch(() => cargadas.delete(alcance));
  }
  return caras;
}
