import type { Font } from 'jspdf';
import { type CaraLeida, leerCara, recortarCara } from './recorteFuente';

// The PDF library writes an embedded face cut down to the glyphs the document drew, and makes that
// cut, and compresses it and the face's map from glyphs back to text, again at every export,
// although all three depend only on the face and on those glyphs. Here the cut is made by
// recorteFuente.ts, the same bytes in a fraction of the time, from the face read once; the last cut
// of each face is kept and handed back while an export draws the same glyphs, as exporting the same
// CV again does, and so are the compressed forms of the face's streams. The library keeps the cut
// behind a method of the parsed face and compresses every stream through one function of its API;
// when a version of it keeps either elsewhere, that one is left alone and made each time.

interface Recortador {
  encode: (glifos: number[], formatoIndice: number) => Uint8Array;
}

interface Recorte {
  glifos: string;
  datos: Uint8Array;
}

interface Filtrado {
  data: string;
  reverseChain: string;
}

type Filtrar = (datos: string, filtros?: unknown) => Filtrado;

// by the face's bytes: a face of each reach, and each has its own glyph numbers
const leidas = new Map<string, CaraLeida | null>();
const ultimos = new Map<string, Recorte>();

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

/**
 * The face read for cutting, once, from the bytes the library made of the string it was given;
 * null when it holds them otherwise, or for a face that cannot be read: the library cuts those itself.
 */
function caraLeida(cara: string, enBiblioteca: unknown): CaraLeida | null {
  if (!leidas.has(cara)) {
    let leida: CaraLeida | null = null;
    try {
      if (enBiblioteca instanceof Uint8Array && enBiblioteca.length === cara.length) leida = leerCara(enBiblioteca);
    } catch {
      // left to the library's own cut
    }
    leidas.set(cara, leida);
  }
  return leidas.get(cara) ?? null;
}

// A face's streams: its program (a TrueType file, which starts with version 1.0) and its map from
// glyphs back to text. Those of the last exports are kept, by their text and filters: the same text
// compresses to the same bytes, so a kept form is right whatever stream it came from.
const esDeUnaCara = (datos: string) => datos.startsWith('\0\x01\0\0') || datos.startsWith('/CIDInit ');
// both faces' program and map, of this export and the one before
const STREAMS_GUARDADOS = 8;
const comprimidos = new Map<string, { filtros: string; resultado: Filtrado }>();

function guardarComprimido(datos: string, filtros: string, resultado: Filtrado): void {
  comprimidos.delete(datos);
  comprimidos.set(datos, { filtros, resultado });
  for (const masViejo of comprimidos.keys()) {
    if (comprimidos.size <= STREAMS_GUARDADOS) break;
    comprimidos.delete(masViejo);
  }
}

const conCompresionGuardada = new WeakSet<object>();

/**
 * Hands back the compressed form of a face's stream kept from an export before, instead of
 * compressing the same text again. Every other stream (the pages, the images) is compressed as the
 * library does.
 */
export function guardarCompresiones(api: object): void {
  const biblioteca = api as { processDataByFilters?: unknown };
  const filtrar = biblioteca.processDataByFilters;
  if (typeof filtrar !== 'function' || conCompresionGuardada.has(api)) return;
  conCompresionGuardada.add(api);
  const filtrarEnBiblioteca = filtrar.bind(api) as Filtrar;
  biblioteca.processDataByFilters = (datos: string, filtros?: unknown): Filtrado => {
    if (typeof datos !== 'string' || !esDeUnaCara(datos)) return filtrarEnBiblioteca(datos, filtros);
    const clave = JSON.stringify(filtros ?? null);
    const guardado = comprimidos.get(datos);
    const resultado = guardado?.filtros === clave ? guardado.resultado : filtrarEnBiblioteca(datos, filtros);
    guardarComprimido(datos, clave, resultado);
    return { ...resultado };
  };
}

/** Cuts the face added to a document (its bytes as given to the library) here, keeping the last cut. */
export function encargarRecorte(fuente: Font, cara: string): void {
  const recortador = recortadorDe(fuente);
  if (!recortador) return;
  const recortarEnBiblioteca = recortador.encode.bind(recortador);
  recortador.encode = (glifos, formatoIndice) => {
    const leida = formatoIndice === 1 ? caraLeida(cara, (fuente.metadata as { rawData?: unknown }).rawData) : null;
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
