// The CV's font, Liberation Sans: Helvetica's widths (so every measured line wraps as it would with
// Helvetica) and glyphs for the Latin, Greek, Cyrillic and Hebrew letters that Helvetica lacks. Both
// faces are cut down to those letters when the page is built and come in a chunk of their own,
// loaded on the first export only and kept for the next ones.

export interface FuentesCV {
  /** Each face as a binary string (one character a byte), the form the PDF library reads. */
  normal: string;
  negrita: string;
}

export type CargarFuentesCV = () => Promise<FuentesCV>;

let cargadas: Promise<FuentesCV> | null = null;

/** Both faces, loaded once; a failed load is tried again on the next export. */
export function cargarFuentesCV(): Promise<FuentesCV> {
  if (!cargadas) {
    cargadas = import('virtual:fuentes-cv').then(({ normal, negrita }) => ({ normal, negrita }));
    cargadas.catch(() => {
      cargadas = null;
    });
  }
  return cargadas;
}
