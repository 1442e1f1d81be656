import type { ArchivoDescargado, ComandosPagina, RespuestaDescarga } from './contrato';
import { paginaDeclarada } from './paginaImpresion';

// What the areas of the page may ask of the host, and nothing more.

/** True inside the desktop host, which defines its bridge before any page script runs. */
export function hayAnfitrion(): boolean {
  return typeof window !== 'undefined' && window.__HOST_BRIDGE__ !== undefined;
}

/** Calls a command of the page's own; rejects with the host's message as a plain string. */
export async function invocarComando<C extends keyof ComandosPagina>(
  comando: C,
  argumentos: ComandosPagina[C],
): Promise<string> {
  const { invoke } = await import('./core');
  const resultado = await invoke(comando, { ...argumentos });
  return typeof resultado === 'string' ? resultado : JSON.stringify(resultado);
}

/** The native message box in the host (does not wait), the browser's alert elsewhere. */
export function avisar(mensaje: string): void {
  window.alert(mensaje);
}

/** The native yes/no question; the guarded action runs only on true. */
export function confirmar(pregunta: string): boolean {
  return window.confirm(pregunta);
}

/** The web view's own text prompt; null when cancelled. */
export function pedirTexto(pregunta: string, valorInicial = ''): string | null {
  return window.prompt(pregunta, valorInicial);
}

/** A download that the host could not write: the message is the host's reason, in Spanish. */
export class DescargaFallida extends Error {
  override name = 'DescargaFallida';
}

const SIN_RESPUESTA = 'el programa no dijo qué fue de la descarga';

/** Reads the host's answer about one download; a failure, or an answer it cannot read, throws. */
export function leerDescarga(respuesta: unknown): ArchivoDescargado {
  let leida: unknown;
  try {
    leida = typeof respuesta === 'string' ? JSON.parse(respuesta) : null;
  } catch {
    leida = null;
  }
  const r = leida as Partial<RespuestaDescarga> | null;
  if (r?.ok === true && typeof r.payload?.name === 'string' && typeof r.payload.folder === 'string' && r.payload.name) {
    return { nombre: r.payload.name, carpeta: r.payload.folder };
  }
  throw new DescargaFallida(r?.ok === false && typeof r.payload === 'string' && r.payload ? r.payload : SIN_RESPUESTA);
}

/**
 * Offers a file to the web view as a download and tells the file written. The desktop host keeps
 * another file of the same name and writes "name (1).ext", or cannot write at all: it is asked by
 * the download's address once the download has started, and answers when it has ended. Elsewhere
 * the browser chooses where the file goes, and the name given is all that is known.
 */
export async function descargarArchivo(nombre: string, tipo: string, contenido: BlobPart): Promise<ArchivoDescargado> {
  const url = URL.createObjectURL(new Blob([contenido], { type: tipo }));
  const enlace = document.createElement('a');
  enlace.href = url;
  enlace.download = nombre;
  enlace.rel = 'noopener';
  document.body.appendChild(enlace);
  enlace.click();
  enlace.remove();
  const manejador = window.webkit?.messageHandlers?.download;
  if (!manejador) {
    setTimeout(() => URL.revokeObjectURL(url), 0);
    return { nombre, carpeta: null };
  }
  try {
    // the data stays readable until the host has written it
    return leerDescarga(await manejador.postMessage(JSON.stringify({ url })).catch(() => null));
  } finally {
    URL.revokeObjectURL(url);
  }
}

/** Opens an address in a new window (the web-mail compose page). True when a window opened. */
export function abrirEnVentanaNueva(direccion: string): boolean {
  // "noopener" would make open() answer null even on success, so the opener is cut by hand.
  const ventana = window.open(direccion, '_blank');
  if (!ventana) return false;
  try {
    ventana.opener = null;
  } catch {
    // a window of another origin may refuse the assignment; it is open all the same
  }
  return true;
}

// WebKitGTK lays a printed page out at about 1.075 CSS pixels to the sheet's 1/96 inch, so every
// length would print 7.5 % larger than the document says (a 194 mm diploma spilt onto a second
// page, the report's tables grew). A print-only zoom of 0.93 gives the declared sizes: measured in
// the printed PDF at two window widths (900 and 1200 px) and two screen resolutions (96 and 100 dpi).
const ESTILO_TAMANO_REAL = '@media print { html { zoom: 0.93; } }';
const ID_TAMANO_REAL = 'morquil-tamano-real';

function tamanoRealAlImprimir(documento: Document | null): void {
  if (!documento || documento.getElementById(ID_TAMANO_REAL)) return;
  const estilo = documento.createElement('style');
  estilo.id = ID_TAMANO_REAL;
  estilo.textContent = ESTILO_TAMANO_REAL;
  documento.head.appendChild(estilo);
}

/**
 * Prints the preview frame's document alone. In the desktop host the sheet its `@page` rule
 * declares, and the file name to propose for a print to file, go to the host first, which opens
 * the print dialog on them; a host that refuses them leaves the dialog on its own sheet and name.
 */
export function imprimirMarco(marco: HTMLIFrameElement | null, nombreArchivo = ''): void {
  const ventana = marco?.contentWindow;
  if (!marco || !ventana) return;
  const manejador = window.webkit?.messageHandlers?.page_setup;
  const pagina = manejador && marco.contentDocument ? paginaDeclarada(marco.contentDocument) : null;
  if (manejador && (pagina || nombreArchivo)) {
    if (pagina) tamanoRealAlImprimir(marco.contentDocument);
    const hoja = pagina ? { width_mm: pagina.anchoMm, height_mm: pagina.altoMm, margins_mm: pagina.margenesMm } : {};
    // The print request can reach the host before a message posted just ahead of it, so the dialog
    // is opened once the host has answered; a refusal or a failed message prints on the dialog's
    // own sheet and name.
    const imprimir = () => ventana.print();
    manejador
      .postMessage(JSON.stringify({ ...hoja, ...(nombreArchivo ? { file_name: nombreArchivo } : {}) }))
      .then(imprimir, imprimir);
    return;
  }
  ventana.print();
}
