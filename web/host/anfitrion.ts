import type { ComandosPagina } from './contrato';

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

/** Offers a file to the web view as a download. */
export function descargarArchivo(nombre: string, tipo: string, contenido: BlobPart): void {
  const url = URL.createObjectURL(new Blob([contenido], { type: tipo }));
  const enlace = document.createElement('a');
  enlace.href = url;
  enlace.download = nombre;
  enlace.rel = 'noopener';
  document.body.appendChild(enlace);
  enlace.click();
  enlace.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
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
