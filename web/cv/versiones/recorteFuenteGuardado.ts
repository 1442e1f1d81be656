import type { Font } from 'jspdf';
import { type CaraLeida, leerCara, recortarCara } from './recorteFuente';

// The PDF library writes an embedded face cut down to the glyphs the document drew, and makes that
// cut again at every export, although it depends only on the face and on those glyphs. Here the cut
// is made by recorteFuente.ts, the same bytes in a fraction of the time, from the face read once;
// the last cut of each face is kept and handed back while an export draws the same glyphs, as
// exporting the same CV again does (compresionPdf.ts keeps its compressed form). The library keeps
// the cut behind a method of the parsed face; when a version of it keeps it elsewhere, it is left
// alone and made there each time.

interface Recortador {
  encode: (glifos: number[], formatoIndice: number) => Uint8Array;
}

interface Recorte {
  glifos: string;
  datos: Uint8Array;
}

// by the face's bytes: a face of each reach, and each has its own glyph numbers
const leidas = new WeakMap<Uint8Array, CaraLeida | null>();
const ultimos = new WeakMap<Uint8Array, Recorte>();

function recortadorDe(fuente: Font): Recortador | null {
  const subset: unknown = fuente.metadata?.subset;
  const encode: unknown = (subset as Partial<Recortador> | null)?.encode;
  return typeof encode === 'function' ? (subset as Recortador) : null;
}

/**
 * Each glyph once, in order. The library lists a glyph once for every time it is drawn, thousands
 * of entries for a CV, all below the face's count of glyphs: one mark per glyph sorts them in a pass.
 */
function glifosDistintos(glifos: readonly number[], cuantos: number): number[] {
  const marcados = new Uint8Array(cuantos);
  for (const g of glifos) if (g >= 0 && g < cuantos) marcados[g] = 1;
  const distintos: number[] = [];
  for (let g = 0; g < cuantos; g += 1) if (marcados[g]) distintos.push(g);
  return distintos;
}

/** The face read for cutting, once; null for a face that cannot be read. */
export function caraParaRecortar(cara: Uint8Array): CaraLeida | null {
  if (!leidas.has(cara)) {
    let leida: CaraLeida | null = null;
    try {
      leida = leerCara(cara);
    } catch {
      // left to the library's own cut
    }
    leidas.set(cara, leida);
  }
  return leidas.get(cara) ?? null;
}

/** Whether the library holds the face as bytes of its length, as it does the faces it reads and is given. */
function comoBytes(cara: Uint8Array, enBiblioteca: unknown): boolean {
  return enBiblioteca instanceof Uint8Array && enBiblioteca.length === cara.length;
}

/** Cuts the face added to a document (its bytes) here, keeping the last cut. */
export function encargarRecorte(fuente: Font, cara: Uint8Array): void {
  const recortador = recortadorDe(fuente);
  if (!recortador) return;
  const recortarEnBiblioteca = recortador.encode.bind(recortador);
  recortador.encode = (glifos, formatoIndice) => {
    // a face held otherwise, or cut otherwise, the library cuts itself
    const leida = formatoIndice === 1 && comoBytes(cara, (fuente.metadata as { rawData?: unknown }).rawData) ? caraParaRecortar(cara) : null;
    // glyph numbers are 16-bit
    const distintos = glifosDistintos(glifos, leida ? leida.inicios.length - 1 : 0x10000);
    const clave = `${formatoIndice}:${distintos.join(',')}`;
    const ultimo = ultimos.get(cara);
    if (ultimo?.glifos === clave) return ultimo.datos;
    const datos = leida ? recortarCara(leida, distintos) : recortarEnBiblioteca(distintos, formatoIndice);
    ultimos.set(cara, { glifos: clave, datos });
    return datos;
  };
}
