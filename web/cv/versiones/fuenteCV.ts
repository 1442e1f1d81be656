import urlNegrita from '@fuentes-cv/LiberationSans-Bold.ttf?url';
import urlNormal from '@fuentes-cv/LiberationSans-Regular.ttf?url';

// The CV's font, Liberation Sans: Helvetica's widths (so every measured line wraps as it would with
// Helvetica) and glyphs for the Latin, Greek and Cyrillic letters that Helvetica lacks. Both faces
// are page files of their own, fetched on the first export only and kept for the next ones.

export interface FuentesCV {
  /** Each face as a binary string (one character a byte), the form the PDF library reads. */
  normal: string;
  negrita: string;
}

export type CargarFuentesCV = () => Promise<FuentesCV>;

async function binarioDe(url: string): Promise<string> {
  const respuesta = await fetch(url);
  if (!respuesta.ok) throw new Error(`Fuente del CV no disponible (${respuesta.status})`);
  const bytes = new Uint8Array(await respuesta.arrayBuffer());
  let binario = '';
  // in slices: one call with every byte as an argument overflows the stack
  for (let desde = 0; desde < bytes.length; desde += 0x8000) {
    binario += String.fromCharCode(...bytes.subarray(desde, desde + 0x8000));
  }
  return binario;
}

let cargadas: Promise<FuentesCV> | null = null;

/** Both faces, fetched once; a failed fetch is tried again on the next export. */
export function cargarFuentesCV(): Promise<FuentesCV> {
  if (!cargadas) {
    cargadas = Promise.all([binarioDe(urlNormal), binarioDe(urlNegrita)]).then(([normal, negrita]) => ({ normal, negrita }));
    cargadas.catch(() => {
      cargadas = null;
    });
  }
  return cargadas;
}
