// The PDF library parses an embedded face again for every new document, although what it reads
// (the tables, the metrics, the map from characters to glyphs) depends only on the face's bytes.
// Here the face parsed the first time is kept untouched, and each document is given a copy of it
// with the parts a document writes into made anew: its map from glyphs back to text and its cut's
// helper (the document's own glyph lists and widths are added by the library to the copy). The
// library parses through one function of its face class; a version without it, or whose parsed
// face has no such helper, is left to parse each time.

interface CaraAbierta {
  rawData: Uint8Array;
  toUnicode: object;
  subset: object;
}

type Abrir = (bytes: Uint8Array) => CaraAbierta;

type Ayudante = new (cara: CaraAbierta) => object;

interface Guardada {
  /** As the library parsed it, never given to a document. */
  cara: CaraAbierta;
  ayudante: Ayudante;
}

// the two faces of the last two reaches an export used
const CARAS_GUARDADAS = 4;
const guardadas: Guardada[] = [];

function mismosBytes(a: Uint8Array, b: Uint8Array): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i += 1) if (a[i] !== b[i]) return false;
  return true;
}

/** The class of the face's cut helper, when the helper is a plain instance of one. */
function ayudanteDe(leida: CaraAbierta): Ayudante | null {
  const clase: unknown = leida.subset?.constructor;
  return typeof clase === 'function' && clase !== Object && clase.prototype === Object.getPrototypeOf(leida.subset) ? (clase as Ayudante) : null;
}

/**
 * A copy of the parsed face for one document, sharing what the library only reads. It only reads
 * the tables of a face added in its default encoding (Identity-H), as the CV's are: its single-byte
 * encoding rescales the widths table in place, and would need a copy of that table too.
 */
function copiaParaDocumento({ cara, ayudante: Ayudante }: Guardada): CaraAbierta {
  const copia = Object.assign(Object.create(Object.getPrototypeOf(cara) as object) as CaraAbierta, cara);
  copia.toUnicode = {};
  copia.subset = new Ayudante(copia);
  return copia;
}

const encargadas = new WeakSet<object>();

/** Keeps the library's parsed faces from one document to the next, from the next face added on. */
export function guardarCarasAbiertas(api: object): void {
  const clase = (api as { TTFFont?: { open?: unknown } }).TTFFont;
  const abrir = clase?.open;
  if (!clase || typeof abrir !== 'function' || encargadas.has(api)) return;
  encargadas.add(api);
  const abrirEnBiblioteca = abrir.bind(clase) as Abrir;
  clase.open = (bytes: Uint8Array): CaraAbierta => {
    let guardada = guardadas.find(({ cara }) => mismosBytes(cara.rawData, bytes));
    if (!guardada) {
      const cara = abrirEnBiblioteca(bytes);
      const ayudante = ayudanteDe(cara);
      if (!ayudante || !(cara.rawData instanceof Uint8Array)) return cara;
      guardada = { cara, ayudante };
      guardadas.unshift(guardada);
      guardadas.length = Math.min(guardadas.length, CARAS_GUARDADAS);
    }
    return copiaParaDocumento(guardada);
  };
}
