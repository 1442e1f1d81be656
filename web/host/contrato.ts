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

/** The desktop host's script message handler that takes the sheet of the next print. */
export interface ManejadorPagina {
  postMessage(mensaje: string): Promise<unknown>;
}

declare global {
  interface Window {
    __HOST_BRIDGE__?: PuenteAnfitrion;
    webkit?: { messageHandlers?: { page_setup?: ManejadorPagina } };
  }
}
