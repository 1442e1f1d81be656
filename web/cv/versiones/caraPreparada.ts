import { textoBinario } from './binario';
import { recortarCara } from './recorteFuente';
import { caraParaRecortar } from './recorteFuenteGuardado';

// The PDF library reads an embedded face's tables for every new document, after turning the face
// (given as a string, one character a byte) into bytes a character at a time, although what it
// reads depends only on the face. The page build reads each face of the CV's font with the
// library's own reader and keeps what the library's text and writing functions use of it
// (medidasFuenteCV.ts); here a document is given the face made from those values. The library's file
// system holds a stand-in of a few bytes for the face, and its face class's `open`, taken over once,
// answers the stand-in with the prepared face. On a first export, before the library's reading code
// is compiled, adding the two faces took the real window 4-10 ms that way, and takes 1-2 ms this
// way. A version of the library without that function is given the face itself, and reads it.

/** What the PDF library reads of a face, as the page build found it. */
export interface MedidasCara {
  /** The face's own numbers and flags once read: line metrics, scale, the descriptor's values. */
  valores: Readonly<Record<string, number | boolean>>;
  bbox: readonly number[];
  unidadesPorEm: number;
  /**
   * The map from characters to glyphs, in runs of characters whose glyphs follow one another:
   * first character, its glyph, how many; a few hundred runs for thousands of characters.
   */
  tramos: readonly number[];
  /** Each glyph's advance, in font units. */
  avances: readonly number[];
}

/** A face of the CV's font: its bytes, and what the PDF library reads of them. */
export interface CaraCV {
  bytes: Uint8Array;
  medidas: MedidasCara;
}

interface Metrica {
  advance: number;
}

/** What the documents of a face share: only read, never written, by the library. */
interface Compartido {
  codeMap: Record<number, number>;
  metricas: readonly Metrica[];
}

interface ClaseCara {
  prototype: { characterToGlyph?: unknown };
  open?: unknown;
}

type Abrir = (bytes: Uint8Array) => unknown;

const compartidos = new WeakMap<CaraCV, Compartido>();

function compartido(cara: CaraCV): Compartido {
  let hecho = compartidos.get(cara);
  if (!hecho) {
    const { tramos, avances } = cara.medidas;
    const codeMap: Record<number, number> = {};
    for (let i = 0; i + 2 < tramos.length; i += 3) {
      const [codigo, glifo, cuantos] = [tramos[i] ?? 0, tramos[i + 1] ?? 0, tramos[i + 2] ?? 0];
      for (let j = 0; j < cuantos; j += 1) codeMap[codigo + j] = glifo + j;
    }
    hecho = { codeMap, metricas: avances.map((advance) => ({ advance })) };
    compartidos.set(cara, hecho);
  }
  return hecho;
}

/** The face as the library would hold it for one document, made from the prepared values. */
function caraParaDocumento(clase: ClaseCara, cara: CaraCV): object {
  const hecho = compartido(cara);
  const { metricas } = hecho;
  const ultima = metricas.at(-1) ?? { advance: 0 };
  const { medidas, bytes } = cara;
  return Object.assign(Object.create(clase.prototype) as object, medidas.valores, {
    rawData: bytes,
    bbox: [...medidas.bbox],
    head: { unitsPerEm: medidas.unidadesPorEm },
    cmap: { unicode: { codeMap: hecho.codeMap } },
    // the library's lookup: a glyph past the last metric has the last advance; its single-byte
    // encoding rescales the widths in place, so each document has its own
    hmtx: { widths: [...medidas.avances], forGlyph: (glifo: number) => metricas[glifo] ?? ultima },
    // written by the document: the glyphs drawn, and what text each stands for
    toUnicode: {},
    // the library's cut, in long locations, made from the bytes (recorteFuente.ts cuts as the library does)
    subset: {
      encode: (glifos: number[], formatoIndice: number) => {
        const leida = caraParaRecortar(bytes);
        if (formatoIndice !== 1 || !leida) throw new Error('la cara preparada se recorta solo legible y en posiciones largas');
        return recortarCara(leida, glifos);
      },
    },
  });
}

// A stand-in starts as a TrueType face does, so that the library takes it as bytes, not base64.
const SUSTITUTO = '\0\x01\0\0cara preparada ';
const preparadas: CaraCV[] = [];

function sustitutoDe(cara: CaraCV): string {
  let indice = preparadas.indexOf(cara);
  if (indice < 0) indice = preparadas.push(cara) - 1;
  return `${SUSTITUTO}${indice}`;
}

function preparadaDe(bytes: Uint8Array): CaraCV | undefined {
  if (bytes.length > SUSTITUTO.length + 8) return undefined;
  const texto = textoBinario(bytes);
  const indice = texto.slice(SUSTITUTO.length);
  return texto.startsWith(SUSTITUTO) && /^\d+$/.test(indice) ? preparadas[Number(indice)] : undefined;
}

const encargadas = new WeakSet<object>();

/** Takes over the library's reading of faces, once; false for a version of it without that function. */
function encargarLectura(api: object): boolean {
  if (encargadas.has(api)) return true;
  const clase = (api as { TTFFont?: ClaseCara }).TTFFont;
  const abrir = clase?.open;
  if (!clase || typeof abrir !== 'function' || typeof clase.prototype?.characterToGlyph !== 'function') return false;
  const abrirEnBiblioteca = abrir.bind(clase) as Abrir;
  clase.open = (bytes: Uint8Array) => {
    const preparada = preparadaDe(bytes);
    return preparada ? caraParaDocumento(clase, preparada) : abrirEnBiblioteca(bytes);
  };
  encargadas.add(api);
  return true;
}

/** What a document's file system holds for the face: its stand-in, or the face itself. */
export function archivoDeCara(api: object, cara: CaraCV): string {
  return encargarLectura(api) ? sustitutoDe(cara) : textoBinario(cara.bytes);
}
