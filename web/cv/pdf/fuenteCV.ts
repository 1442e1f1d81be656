import type { AlcanceFuenteCV } from './alcanceFuenteCV';

// The CV's font, Liberation Sans: Helvetica's widths (so every measured line wraps as it would with
// Helvetica) and glyphs for the Latin, Greek, Cyrillic and Hebrew letters that Helvetica lacks. Both
// faces are cut down when the page is built, in three reaches (see alcanceFuenteCV.ts), each a chunk
// of its own, loaded on the first export that needs it and kept for the next ones.

/** Both faces of a reach, each a TrueType file in base64, as the PDF library's file system takes it. */
export interface FuentesCV {
  normal: string;
  negrita: string;
}

export type CargarFuentesCV = (alcance: AlcanceFuenteCV) => Promise<FuentesCV>;

const MODULOS: Readonly<Record<AlcanceFuenteCV, () => Promise<FuentesCV>>> = {
  comunes: () => import('virtual:fuentes-cv-comunes'),
  latinas: () => import('virtual:fuentes-cv-latinas'),
  todas: () => import('virtual:fuentes-cv-todas'),
};

const cargadas = new Map<AlcanceFuenteCV, Promise<FuentesCV>>();

/** Both faces of the reach, loaded once; a failed load is tried again on the next export. */
export function cargarFuentesCV(alcance: AlcanceFuenteCV): Promise<FuentesCV> {
  let caras = cargadas.get(alcance);
  if (!caras) {
    caras = MODULOS[alcance]().then(({ normal, negrita }) => ({ normal, negrita }));
    cargadas.set(alcance, caras);
    caras.catch(() => cargadas.delete(alcance));
  }
  return caras;
}
