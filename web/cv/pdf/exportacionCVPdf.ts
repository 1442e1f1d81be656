import type { jsPDF } from 'jspdf';
import { descargarArchivo } from '../../host/anfitrion';
import { type BloqueCurriculum, type DocumentoCurriculum, construirDocumentoCV } from '../versiones/documentoCV';
import { nombreArchivoCV } from '../versiones/nombreArchivoCV';
import { TEXTOS_DOCUMENTO_CV as T, TEXTOS_GENERAR_CV } from '../versiones/texts';
import { unirTextos } from '../versiones/textoCV';
import { alcanceParaTextos } from './alcanceFuenteCV';
import { CAJA_FOTO_CV as FOTO, type PrepararFoto, fotoComoJPEG } from './fotoCV';
import { type CargarFuentesCV, type FuentesCV, cargarFuentesCV } from './fuenteCV';
import { ordenVisual } from './ordenVisual';
import { sinFormasArabes } from './sinFormasArabes';
import { textoDibujable } from './textoPdf';

// The CV drawn on A4 pages in millimetres, baselines from the top left, in Liberation Sans (Helvetica's
// widths), embedded in the file with only the glyphs the CV uses.

export interface ResultadoPdfCV {
  pdf: jsPDF;
  /** The file's name: as written when downloaded, which can differ from the one proposed. */
  archivo: string;
  /** The folder the host wrote it in; null when not downloaded or when the browser chose. */
  carpeta: string | null;
  paginas: number;
  avisos: string[];
}

export interface OpcionesPdfCV {
  descargar?: boolean;
  /** How the stored photo becomes an image the PDF can hold; the page's image decoder by default. */
  prepararFoto?: PrepararFoto;
  /** Where the font's two faces come from; the page's own font files by default. */
  cargarFuentes?: CargarFuentesCV;
}

type Color = readonly [number, number, number];

const X = 18;
const X_DERECHA = 192;
const Y_INICIO = 18;
const Y_LIMITE = 282;
const Y_PIE = 290;
const ANCHO = 174;
const ANCHO_JUNTO_FOTO = 139;
// with a photo the sections start below it
const Y_BAJO_FOTO = 50;

const ACENTO_MODERNO: Color = [79, 70, 229];
const ACENTO_CLASICO: Color = [30, 41, 59];
const GRIS_CONTACTO: Color = [71, 85, 105];
const TITULO_BLOQUE: Color = [15, 23, 42];
const TEXTO: Color = [51, 65, 85];
const GRIS_META: Color = [100, 116, 139];

type Estilo = 'normal' | 'bold';

// The library names an embedded face after the family it is added under: each face is a family
// of its own, so that the bold one is named as bold in the file.
const FAMILIAS: Readonly<Record<Estilo, string>> = { normal: 'LiberationSans', bold: 'LiberationSans-Bold' };

interface CaraEnBiblioteca {
  characterToGlyph?: (codigo: number) => number;
}

/**
 * Whether the document draws with the face just set: the library read it as TrueType, and it holds
 * a glyph for every letter given. A face the library cannot read is only logged by it, and the file
 * would come out with text in no embedded font.
 */
function dibujaConLaCara(pdf: jsPDF, familia: string, letras: ReadonlySet<number>): boolean {
  const fuente = pdf.getFont();
  const cara = fuente.metadata as CaraEnBiblioteca | undefined;
  if (fuente.fontName !== familia || fuente.encoding !== 'Identity-H' || typeof cara?.characterToGlyph !== 'function') return false;
  for (const letra of letras) if (cara.characterToGlyph(letra) <= 0) return false;
  return true;
}

/** Embeds both faces in the document; fails when it would not draw its text with them. */
function incrustarFuentes(pdf: jsPDF, fuentes: FuentesCV, textos: readonly string[]): void {
  const letras = new Set<number>();
  for (const texto of textos) for (const letra of texto) if (letra !== '\n') letras.add(letra.codePointAt(0) ?? 0);
  const caras: [string, string, Estilo][] = [
    ['LiberationSans-Regular.ttf', fuentes.normal, 'normal'],
    ['LiberationSans-Bold.ttf', fuentes.negrita, 'bold'],
  ];
  for (const [archivo, cara, estilo] of caras) {
    pdf.addFileToVFS(archivo, cara);
    pdf.addFont(archivo, FAMILIAS[estilo], 'normal');
    pdf.setFont(FAMILIAS[estilo], 'normal');
    if (!dibujaConLaCara(pdf, FAMILIAS[estilo], letras)) throw new Error(TEXTOS_GENERAR_CV.pdfError);
  }
}

/** Every text the CV draws, as the font draws it: what decides the font's reach. */
function textosDibujados(documento: DocumentoCurriculum): string[] {
  const { nombre, titular, contacto, detalles, objetivo, destinatario } = documento.cabecera;
  // the separator joins the header's lines when they are drawn
  const textos = [nombre || T.nombrePorDefecto, titular || T.titularPorDefecto, contacto, detalles, objetivo, destinatario, T.separador, T.pagina(1, 1)];
  for (const seccion of documento.secciones) {
    textos.push(seccion.titulo.toLocaleUpperCase('es-ES'));
    for (const b of seccion.bloques) textos.push(b.titulo, b.subtitulo, b.meta, b.texto);
  }
  return textos.map(textoDibujable);
}

const EN_ORDEN_VISUAL = { isInputVisual: true, isOutputVisual: true } as const;

class Lienzo {
  y = Y_INICIO;

  constructor(readonly pdf: jsPDF) {}

  fuente(estilo: Estilo, tamano: number, color: Color): void {
    this.pdf.setFont(FAMILIAS[estilo], 'normal');
    this.pdf.setFontSize(tamano);
    this.pdf.setTextColor(...color);
  }

  /**
   * Lines of the text at the current font, split at line feeds and words, each in the order it is
   * drawn in; at least one line. A run of empty lines keeps the space of one.
   */
  envolver(texto: string, ancho: number, unaLinea = false): string[] {
    const dibujable = textoDibujable(texto);
    const limpio = unaLinea ? dibujable.replace(/\s*\n\s*/g, ' ') : dibujable.replace(/\n[^\S\n]*(?:\n[^\S\n]*)+/g, '\n\n');
    const lineas = this.pdf.splitTextToSize(limpio, ancho) as string[];
    return lineas.length > 0 ? ordenVisual(limpio, lineas) : [''];
  }

  nuevaPagina(): void {
    this.pdf.addPage();
    this.y = Y_INICIO;
  }

  /**
   * Draws a line, already in visual order, at the cursor's height; the library is told so, or its
   * own reordering would turn the right-to-left runs back.
   */
  texto(linea: string, x: number = X): void {
    this.pdf.text(linea, x, this.y, EN_ORDEN_VISUAL);
  }

  /**
   * Draws each line and steps down; a line that would pass the bottom margin goes to a new page,
   * except an empty one, which is left out there: a page never starts with nothing on it.
   */
  lineas(lineas: readonly string[], paso: number, partir: boolean): void {
    for (const linea of lineas) {
      if (partir && this.y + paso > Y_LIMITE) {
        if (!linea) continue;
        this.nuevaPagina();
      }
      if (linea) this.texto(linea);
      this.y += paso;
    }
  }
}

function dibujarCabecera(lienzo: Lienzo, documento: DocumentoCurriculum, foto: string | null, acento: Color): void {
  const { cabecera } = documento;
  const ancho = foto ? ANCHO_JUNTO_FOTO : ANCHO;
  lienzo.fuente('bold', 22, acento);
  lienzo.lineas(lienzo.envolver(cabecera.nombre || T.nombrePorDefecto, ancho, true), 8, false);
  lienzo.fuente('bold', 13, acento);
  lienzo.lineas(lienzo.envolver(cabecera.titular || T.titularPorDefecto, ancho, true), 6, false);
  lienzo.fuente('normal', 9, GRIS_CONTACTO);
  lienzo.lineas(lienzo.envolver(unirTextos([cabecera.contacto, cabecera.detalles]), ancho), 4, false);
  if (cabecera.objetivo || cabecera.destinatario) {
    lienzo.y += 2;
    lienzo.lineas(lienzo.envolver(unirTextos([cabecera.objetivo, cabecera.destinatario]), ancho, true), 5, false);
  }
  lienzo.y += 4;
  if (!foto) return;
  try {
    lienzo.pdf.addImage(foto, 'JPEG', FOTO.x, FOTO.y, FOTO.ancho, FOTO.alto);
    lienzo.y = Math.max(lienzo.y, Y_BAJO_FOTO);
  } catch {
    // a photo the library refuses is left out; the CV is made without it
  }
}

interface Parte {
  estilo: Estilo;
  tamano: number;
  color: Color;
  paso: number;
  lineas: string[];
}

interface BloqueMedido {
  partes: Parte[];
  alto: number;
}

// from a section title's baseline to its first block's first baseline
const ALTO_TITULO_SECCION = 8;

function medirBloque(lienzo: Lienzo, bloque: BloqueCurriculum): BloqueMedido {
  const parte = (estilo: Estilo, tamano: number, color: Color, paso: number, texto: string): Parte => {
    lienzo.fuente(estilo, tamano, color);
    return { estilo, tamano, color, paso, lineas: lienzo.envolver(texto, ANCHO) };
  };
  const partes = [
    parte('bold', 10, TITULO_BLOQUE, 4.5, bloque.titulo),
    parte('normal', 9, TEXTO, 4, bloque.subtitulo),
    parte('normal', 8, GRIS_META, 3.5, bloque.meta),
    parte('normal', 9, TEXTO, 4, bloque.texto),
  ];
  return { partes, alto: partes.reduce((suma, p) => suma + p.paso * p.lineas.length, 0) + 6 };
}

/**
 * Whether the block is taller than a page, and so split line by line; the first block of a section
 * shares its page with the section's title.
 */
function seParte(bloque: BloqueMedido, primeroDeSeccion: boolean): boolean {
  return Y_INICIO + (primeroDeSeccion ? ALTO_TITULO_SECCION : 0) + bloque.alto > Y_LIMITE;
}

/**
 * The height of the block's headings (title, subtitle, meta) and the first line of its text that
 * shows something: what a split block keeps together, so that no heading ends a page.
 */
function altoCabeza(bloque: BloqueMedido): number {
  const cabeza = bloque.partes.slice(0, -1);
  let alto = cabeza.reduce((suma, p) => suma + p.paso * p.lineas.length, 0);
  const texto = bloque.partes.at(-1);
  for (const linea of texto?.lineas ?? []) {
    alto += texto?.paso ?? 0;
    if (linea) break;
  }
  return alto;
}

function dibujarBloque(lienzo: Lienzo, bloque: BloqueMedido, partir: boolean): void {
  // a split block starts where it is, unless its headings and first line do not fit there
  const necesita = partir ? altoCabeza(bloque) : bloque.alto;
  if (lienzo.y + necesita > Y_LIMITE && lienzo.y > Y_INICIO) lienzo.nuevaPagina();
  for (const { estilo, tamano, color, paso, lineas } of bloque.partes) {
    lienzo.fuente(estilo, tamano, color);
    lienzo.lineas(lineas, paso, partir);
  }
  lienzo.y += 5;
}

function dibujarSecciones(lienzo: Lienzo, documento: DocumentoCurriculum, acento: Color): void {
  const { pdf } = lienzo;
  for (const seccion of documento.secciones) {
    const bloques = seccion.bloques.map((b) => medirBloque(lienzo, b));
    const primero = bloques[0];
    // a title never stands alone at a page's foot: it goes with its first block, or with that
    // block's first line when the block is split anyway
    const primeroSeParte = primero !== undefined && seParte(primero, true);
    const bajoTitulo = !primero ? 0 : primeroSeParte ? altoCabeza(primero) : primero.alto;
    if (lienzo.y + ALTO_TITULO_SECCION + bajoTitulo > Y_LIMITE) lienzo.nuevaPagina();
    lienzo.fuente('bold', 12, acento);
    const titulo = textoDibujable(seccion.titulo.toLocaleUpperCase('es-ES'));
    lienzo.texto(ordenVisual(titulo, [titulo])[0] ?? titulo);
    lienzo.y += 2;
    pdf.setDrawColor(...acento);
    pdf.setLineWidth(0.2);
    pdf.line(X, lienzo.y, X_DERECHA, lienzo.y);
    lienzo.y += ALTO_TITULO_SECCION - 2;
    bloques.forEach((bloque, i) => dibujarBloque(lienzo, bloque, i === 0 ? primeroSeParte : seParte(bloque, false)));
  }
}

function numerarPaginas(pdf: jsPDF): number {
  const total = pdf.getNumberOfPages();
  if (total < 2) return total;
  for (let pagina = 1; pagina <= total; pagina += 1) {
    pdf.setPage(pagina);
    pdf.setFont(FAMILIAS.normal, 'normal');
    pdf.setFontSize(8);
    pdf.setTextColor(...GRIS_META);
    pdf.text(T.pagina(pagina, total), X_DERECHA, Y_PIE, { align: 'right' });
  }
  return total;
}

/** Writes the CV of a profile and a version as an A4 PDF and, unless told not to, downloads it. */
export async function exportarCVPdf(perfil: unknown, version: unknown, opciones: OpcionesPdfCV = {}): Promise<ResultadoPdfCV> {
  const { descargar = true, prepararFoto = fotoComoJPEG, cargarFuentes = cargarFuentesCV } = opciones;
  // the library and the font are chunks of their own, fetched on the first export that needs them:
  // the library from the start, the font once the CV's texts tell its reach; the photo is decoded meanwhile
  const biblioteca = import('jspdf');
  // a failed load is reported below, unless the CV's document fails first
  biblioteca.catch(() => undefined);
  const documento = construirDocumentoCV(perfil, version);
  const textos = textosDibujados(documento);
  const [{ jsPDF }, fuentes, foto] = await Promise.all([
    biblioteca,
    cargarFuentes(alcanceParaTextos(textos)),
    documento.cabecera.foto ? prepararFoto(documento.cabecera.foto).catch(() => null) : null,
  ]);
  // not compressed: the library deflates every stream at its default level, the JPEG photo again
  // too, which in the real window took a repeated export about a third longer; so the file is
  // about twice the size (40 KiB for two pages, against 20) and the photo is written as it is
  // only the two faces drawn are listed in the pages' resources, not the standard fonts besides
  // positions to a thousandth of a point, not sixteen digits no reader can see
  const pdf = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4', compress: false, putOnlyUsedFonts: true, precision: 3 });
  sinFormasArabes(pdf, jsPDF.API);
  incrustarFuentes(pdf, fuentes, textos);
  const lienzo = new Lienzo(pdf);
  const acento = documento.configuracion.estilo === 'moderno' ? ACENTO_MODERNO : ACENTO_CLASICO;
  dibujarCabecera(lienzo, documento, foto, acento);
  dibujarSecciones(lienzo, documento, acento);
  const paginas = numerarPaginas(pdf);
  const propuesto = nombreArchivoCV(perfil);
  // the name and folder the host really wrote (another CV of that name makes it "… (1).pdf")
  const { nombre: archivo, carpeta } = descargar
    ? await descargarArchivo(propuesto, 'application/pdf', pdf.output('arraybuffer'))
    : { nombre: propuesto, carpeta: null };
  return { pdf, archivo, carpeta, paginas, avisos: documento.avisos };
}
