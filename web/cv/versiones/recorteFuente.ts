// A TrueType face cut down to the glyphs a document drew, written exactly as the PDF library
// writes its own cut: the glyphs keep their numbers (the pages name them so), the outlines of the
// glyphs drawn and of the parts they are built from are kept and the rest emptied, the location
// table is written long, and every other table is copied as it stands. The library makes the same
// bytes one value at a time through plain arrays; on a page's first export, before that code is
// warm, that was the largest part of what the embedded font added to the export's time. Here each
// table is copied whole into one buffer.

interface Tabla {
  desde: number;
  largo: number;
}

/** A face read once: where its tables are and where each glyph's outline starts. */
export interface CaraLeida {
  bytes: Uint8Array;
  vista: DataView;
  tipo: number;
  tablas: ReadonlyMap<string, Tabla>;
  /** Each glyph's start in the outlines table, and one past the last glyph's end. */
  inicios: readonly number[];
}

// the tables the cut holds, in the library's order
const COPIADAS = ['cmap', 'glyf', 'loca', 'hmtx', 'hhea', 'maxp', 'post', 'name', 'head', 'OS/2'] as const;

// flags of a composite glyph's part (what follows the part's glyph number)
const MAS_PARTES = 0x0020;
const ARGUMENTOS_EN_PALABRAS = 0x0001;
const ESCALA = 0x0008;
const ESCALA_XY = 0x0040;
const MATRIZ = 0x0080;

const etiqueta = (vista: DataView, en: number) => String.fromCharCode(vista.getUint8(en), vista.getUint8(en + 1), vista.getUint8(en + 2), vista.getUint8(en + 3));

function tabla(cara: Pick<CaraLeida, 'tablas'>, nombre: string): Tabla {
  const encontrada = cara.tablas.get(nombre);
  if (!encontrada) throw new Error(`la fuente no tiene tabla ${nombre}`);
  return encontrada;
}

/** Reads the face's table directory and glyph locations; throws on a face it cannot cut. */
export function leerCara(bytes: Uint8Array): CaraLeida {
  const vista = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tablas = new Map<string, Tabla>();
  for (let i = 0, cuantas = vista.getUint16(4); i < cuantas; i += 1) {
    const en = 12 + 16 * i;
    const desde = vista.getUint32(en + 8);
    const largo = vista.getUint32(en + 12);
    if (desde + largo > bytes.length) throw new Error('tabla fuera de la fuente');
    tablas.set(etiqueta(vista, en), { desde, largo });
  }
  const cara = { tablas };
  const glifos = vista.getUint16(tabla(cara, 'maxp').desde + 4);
  // the face's own locations may be short: halved, in 16 bits
  const cortas = vista.getInt16(tabla(cara, 'head').desde + 50) === 0;
  const loca = tabla(cara, 'loca').desde;
  const inicios: number[] = [];
  for (let g = 0; g <= glifos; g += 1) inicios.push(cortas ? vista.getUint16(loca + 2 * g) * 2 : vista.getUint32(loca + 4 * g));
  for (const nombre of COPIADAS) if (nombre !== 'OS/2') tabla(cara, nombre);
  return { bytes, vista, tipo: vista.getUint32(0), tablas, inicios };
}

/** The glyphs a composite glyph is built from (none for a simple glyph). */
function partesDe(cara: CaraLeida, glifo: number): number[] {
  const desde = tabla(cara, 'glyf').desde + (cara.inicios[glifo] ?? 0);
  const largo = (cara.inicios[glifo + 1] ?? 0) - (cara.inicios[glifo] ?? 0);
  if (largo <= 0 || cara.vista.getInt16(desde) !== -1) return [];
  const partes: number[] = [];
  for (let en = desde + 10; ; ) {
    const banderas = cara.vista.getUint16(en);
    partes.push(cara.vista.getUint16(en + 2));
    if (!(banderas & MAS_PARTES)) return partes;
    en += 4 + (banderas & ARGUMENTOS_EN_PALABRAS ? 4 : 2);
    en += banderas & MATRIZ ? 8 : banderas & ESCALA_XY ? 4 : banderas & ESCALA ? 2 : 0;
  }
}

/** The glyphs drawn and every glyph they are built from, glyph 0 always among them. */
function glifosConPartes(cara: CaraLeida, glifos: readonly number[]): Set<number> {
  const total = cara.inicios.length - 1;
  const conPartes = new Set<number>();
  const pendientes = [0, ...glifos];
  for (let g = pendientes.pop(); g !== undefined; g = pendientes.pop()) {
    if (g < 0 || g >= total || conPartes.has(g)) continue;
    conPartes.add(g);
    pendientes.push(...partesDe(cara, g));
  }
  return conPartes;
}

const relleno = (largo: number) => (4 - (largo % 4)) % 4;

/** Sum of the bytes as big-endian 32-bit words, the last one padded with zeros. */
function sumaDe(bytes: Uint8Array, desde: number, largo: number): number {
  const vista = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let suma = 0;
  const enteras = desde + largo - (largo % 4);
  for (let en = desde; en < enteras; en += 4) suma = (suma + vista.getUint32(en)) >>> 0;
  let ultima = 0;
  for (let en = enteras; en < desde + largo; en += 1) ultima |= (bytes[en] ?? 0) << (24 - 8 * (en - enteras));
  return (suma + (ultima >>> 0)) >>> 0;
}

/** The face cut down to the glyphs, as the PDF library embeds it. */
export function recortarCara(cara: CaraLeida, glifos: readonly number[]): Uint8Array {
  const { bytes, inicios } = cara;
  const total = inicios.length - 1;
  const conservados = glifosConPartes(cara, glifos);
  const glyf = tabla(cara, 'glyf');

  // the outlines kept, one after another, and where each glyph's starts among them
  const contornos: [number, number][] = [];
  const loca = new Uint8Array(4 * (total + 1));
  const vistaLoca = new DataView(loca.buffer);
  let largoGlyf = 0;
  for (let g = 0; g <= total; g += 1) {
    vistaLoca.setUint32(4 * g, largoGlyf);
    const largo = g < total && conservados.has(g) ? (inicios[g + 1] ?? 0) - (inicios[g] ?? 0) : 0;
    if (largo > 0) {
      contornos.push([glyf.desde + (inicios[g] ?? 0), largo]);
      largoGlyf += largo;
    }
  }

  const nombres = COPIADAS.filter((n) => cara.tablas.has(n));
  const largos = nombres.map((n) => (n === 'glyf' ? largoGlyf : n === 'loca' ? loca.length : tabla(cara, n).largo));
  const cabecera = 12 + 16 * nombres.length;
  const salida = new Uint8Array(cabecera + largos.reduce((s, l) => s + l + relleno(l), 0));
  const vista = new DataView(salida.buffer);

  // the directory's search fields as the library computes them, so the cut stays its cut byte for byte
  const rango = Math.floor(Math.log(nombres.length) / Math.log(2)) * 16;
  vista.setUint32(0, cara.tipo);
  vista.setUint16(4, nombres.length);
  vista.setUint16(6, rango);
  vista.setUint16(8, Math.floor(rango / Math.log(2)));
  vista.setUint16(10, nombres.length * 16 - rango);

  let en = cabecera;
  let cabezaEn = 0;
  let sumaTablas = 0;
  nombres.forEach((nombre, i) => {
    const desde = en;
    if (nombre === 'glyf') {
      for (const [origen, largo] of contornos) {
        salida.set(bytes.subarray(origen, origen + largo), en);
        en += largo;
      }
    } else if (nombre === 'loca') {
      salida.set(loca, en);
      en += loca.length;
    } else {
      const { desde: origen, largo } = tabla(cara, nombre);
      salida.set(bytes.subarray(origen, origen + largo), en);
      en += largo;
    }
    if (nombre === 'head') {
      cabezaEn = desde;
      vista.setInt16(desde + 50, 1); // the locations are written long
    }
    const largo = largos[i] ?? 0;
    const registro = 12 + 16 * i;
    for (let c = 0; c < 4; c += 1) vista.setUint8(registro + c, nombre.charCodeAt(c));
    const suma = sumaDe(salida, desde, largo);
    sumaTablas = (sumaTablas + suma) >>> 0;
    vista.setUint32(registro + 4, suma);
    vista.setUint32(registro + 8, desde);
    vista.setUint32(registro + 12, largo);
    en += relleno(largo);
  });
  // the whole file's sum, from the directory's and the tables' (each starts on a word, padded with zeros)
  const sumaArchivo = (sumaDe(salida, 0, cabecera) + sumaTablas) >>> 0;
  vista.setUint32(cabezaEn + 8, (0xb1b0afba - sumaArchivo) >>> 0);
  return salida;
}
