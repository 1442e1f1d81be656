// The contract between the page and the desktop host. Only web/host/ touches the bridge;
// every area of the page goes through the functions declared here.

/** Options of one call; the page sends none of its own. */
export type OpcionesInvocacion = Record<string, unknown> | undefined;

export interface PuenteAnfitrion {
  invoke(comando: string, argumentos?: Record<string, unknown>, opciones?: OpcionesInvocacion): Promise<unknown>;
}

/** Commands of the page's own and their argument types. */
export interface ComandosPagina {
  velm_request: { sessionId: string; ruta: string; method: 'GET' | 'POST'; body?: string | null };
}

/**
 * A script message handler of the desktop host: `page_setup` takes the sheet of the next print;
 * `download`, asked {"url": the download's address} right after a download starts, answers once it
 * has ended with the JSON text of a `RespuestaDescarga`.
 */
export interface ManejadorPagina {
  postMessage(mensaje: string): Promise<unknown>;
}

/** The file a download wrote; `carpeta` is null outside the desktop host, where the browser chooses. */
export interface ArchivoDescargado {
  nombre: string;
  carpeta: string | null;
}

/** The host's answer about one download: the name and folder written, or why nothing was. */
export type RespuestaDescarga = { ok: true; payload: { name: string; folder: string } } | { ok: false; payload: string };

declare global {
  interface Window {
    __HOST_BRIDGE__?: PuenteAnfitrion;
    webkit?: { messageHandlers?: { page_setup?: ManejadorPagina; download?: ManejadorPagina } };
  }
}
