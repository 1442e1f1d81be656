import type { Font } from 'jspdf';

// The PDF library writes an embedded face cut down to the glyphs the document drew, and makes that
// cut again at every export, although it depends only on the face and on those glyphs. The last cut
// made of each face is kept here and handed back while an export draws the same glyphs, as
// exporting the same CV again does. The library keeps the cut behind a method of the parsed face;
// when a version of it keeps it elsewhere, nothing is kept and every export makes its own cut.

interface Recortador {
  encode: (glifos: number[], formatoIndice: number) => Uint8Array;
}

interface Recorte {
  glifos: string;
  datos: Uint8Array;
}

// by the face's bytes: a face of each reach, and each has its own glyph numbers
const ultimos = new Map<string, Recorte>();

function recortadorDe(fuente: Font): Recortador | null {
  const subset: unknown = fuente.metadata?.subset;
  const encode: unknown = (subset as Partial<Recortador> | null)?.encode;
  return typeof encode === 'function' ? (subset as Recortador) : null;
}

/** Keeps the last cut of the face added to a document (its bytes as given to the library). */
export function guardarRecortes(fuente: Font, cara: string): void {
  const recortador = recortadorDe(fuente);
  if (!recortador) return;
  const recortar = recortador.encode.bind(recortador);
  recortador.encode = (glifos, formatoIndice) => {
    // the library lists a glyph once for every time it is drawn; the cut takes each once, in order
    const distintos = [...new Set(glifos)].sort((a, b) => a - b);
    const clave = `${formatoIndice}:${distintos.join(',')}`;
    const ultimo = ultimos.get(cara);
    if (ultimo?.glifos === clave) return ultimo.datos;
    const datos = recortar(distintos, formatoIndice);
    ultimos.set(cara, { glifos: clave, datos });
    return datos;
  };
}
