import type { ManejadorPagina, RespuestaDescarga } from '../contrato';

// Test helper: the desktop host's `download` handler, answering each question (the download's
// address) as `responder` says, in the host's JSON.

/** Installs the handler on `window`; gives the addresses asked about. Remove it with `quitarDescargasPrueba`. */
export function instalarDescargasPrueba(responder: (url: string) => RespuestaDescarga | Promise<RespuestaDescarga>) {
  const preguntas: string[] = [];
  const manejador: ManejadorPagina = {
    async postMessage(mensaje) {
      const { url } = JSON.parse(mensaje) as { url: string };
      preguntas.push(url);
      return JSON.stringify(await responder(url));
    },
  };
  window.webkit = { messageHandlers: { download: manejador } };
  return preguntas;
}

export function quitarDescargasPrueba(): void {
  delete window.webkit;
}

/** The host's answer for a file written. */
export const escrito = (name: string, folder: string): RespuestaDescarga => ({ ok: true, payload: { name, folder } });
/** The host's answer for a download it could not write. */
export const fallido = (motivo: string): RespuestaDescarga => ({ ok: false, payload: motivo });
