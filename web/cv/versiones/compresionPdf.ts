// The CV's streams compressed by the PDF library's own compressor, with less work at each export.
// The library compresses every stream through one function of its API, with fflate at its default
// level, after turning the stream's text (one character a byte) into bytes, and the result back into
// text a character at a time through a callback and a string growing by one: on a first export,
// before that code is warm, a fifth to a quarter of what the compressing took. Here the function is
// wrapped once: a stream to be deflated is compressed by the same compressor at its fastest level,
// its result turned back into text in blocks; and the streams of the embedded faces, which depend
// only on the face and the glyphs drawn, are kept compressed from one export to the next. The
// fastest level runs through far less of the compressor's code for each byte, which is what a
// first export pays for, its code not yet compiled: in the real window it took a first export
// 4-8 % less time than the default level, for a file 0.3 KiB larger (a CV of two pages: 20.4 KiB
// against 20.1). A JPEG photo is written as it is. A version of the library without that function
// is left alone.

import { bytesDeTexto, textoBinario } from './binario';

interface Filtrado {
  data: string;
  reverseChain: string;
}

type Filtrar = (datos: string, filtros?: unknown) => Filtrado;

/** fflate's zlibSync, the library's compressor. */
export type Zlib = (datos: Uint8Array, opciones: { level: 1 }) => Uint8Array;

const MAS_RAPIDO = { level: 1 } as const;

// the filters of a document made with `compress: true`
const soloDeflate = (filtros: unknown) => Array.isArray(filtros) && filtros.length === 1 && filtros[0] === 'FlateEncode';

// A JPEG photo is already compressed by its own filter, which the library names beside this one:
// deflating it again costs time and makes it no smaller.
const esJPEG = (datos: string) => datos.startsWith('\xff\xd8\xff');

// A face's streams: its program (a TrueType file, which starts with version 1.0) and its map from
// glyphs back to text. Those of the last exports are kept, by their text and filters: the same text
// compresses to the same bytes, so a kept form is right whatever stream it came from.
const esDeUnaCara = (datos: string) => datos.startsWith('\0\x01\0\0') || datos.startsWith('/CIDInit ');
// both faces' program and map, of this export and the one before
const STREAMS_GUARDADOS = 8;
const guardados = new Map<string, { filtros: string; resultado: Filtrado }>();

function guardar(datos: string, filtros: string, resultado: Filtrado): void {
  guardados.delete(datos);
  guardados.set(datos, { filtros, resultado });
  for (const masViejo of guardados.keys()) {
    if (guardados.size <= STREAMS_GUARDADOS) break;
    guardados.delete(masViejo);
  }
}

const encargadas = new WeakSet<object>();

/** Takes over the library's compression of streams, from the first call on. */
export function encargarCompresion(api: object, zlib: Zlib): void {
  const biblioteca = api as { processDataByFilters?: unknown };
  const filtrar = biblioteca.processDataByFilters;
  if (typeof filtrar !== 'function' || encargadas.has(api)) return;
  encargadas.add(api);
  const filtrarEnBiblioteca = filtrar.bind(api) as Filtrar;
  const comprimir = (datos: string, filtros: unknown): Filtrado =>
    soloDeflate(filtros) ? { data: textoBinario(zlib(bytesDeTexto(datos), MAS_RAPIDO)), reverseChain: '/FlateDecode' } : filtrarEnBiblioteca(datos, filtros);
  biblioteca.processDataByFilters = (datos: string, filtros?: unknown): Filtrado => {
    if (typeof datos !== 'string') return filtrarEnBiblioteca(datos, filtros);
    if (esJPEG(datos) && soloDeflate(filtros)) return { data: datos, reverseChain: '' };
    if (!esDeUnaCara(datos)) return comprimir(datos, filtros);
    const clave = JSON.stringify(filtros ?? null);
    const guardado = guardados.get(datos);
    const resultado = guardado?.filtros === clave ? guardado.resultado : comprimir(datos, filtros);
    guardar(datos, clave, resultado);
    return { ...resultado };
  };
}
