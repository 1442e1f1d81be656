import { jsPDF } from 'jspdf';
import type { MedidasCara } from './caraPreparada';

// What the PDF library reads of a face of the CV's font, read when the page is built by the
// library's own reader, so that every value is the one it would find itself (caraPreparada.ts hands
// them to each document). Runs under Node only (the page build and the tests).

interface LeidaEnBiblioteca {
  head: { unitsPerEm: number };
  cmap: { unicode: { codeMap: Record<string, number> } | null };
  hmtx: { metrics: { advance: number }[] };
  bbox: number[];
}

type Abrir = (bytes: Uint8Array) => LeidaEnBiblioteca;

/** The character map in runs: first character, its glyph, how many follow with the glyphs after it. */
function tramosDe(mapa: Record<string, number>): number[] {
  const tramos: [number, number, number][] = [];
  // integer keys come in ascending order
  for (const [clave, glifo] of Object.entries(mapa)) {
    const codigo = Number(clave);
    const tramo = tramos.at(-1);
    if (tramo && tramo[0] + tramo[2] === codigo && tramo[1] + tramo[2] === glifo) tramo[2] += 1;
    else tramos.push([codigo, glifo, 1]);
  }
  return tramos.flat();
}

export function medidasDeCara(bytes: Uint8Array): MedidasCara {
  const clase = (jsPDF.API as unknown as { TTFFont: { open: Abrir } }).TTFFont;
  const leida = clase.open(bytes);
  // the face's own numbers and flags; its tables, bytes and helpers are made anew for each document
  const valores = Object.fromEntries(Object.entries(leida).filter(([, valor]) => typeof valor === 'number' || typeof valor === 'boolean'));
  const tramos = tramosDe(leida.cmap.unicode?.codeMap ?? {});
  return { valores, bbox: [...leida.bbox], unidadesPorEm: leida.head.unitsPerEm, tramos, avances: leida.hmtx.metrics.map((m) => m.advance) };
}
