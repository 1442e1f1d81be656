import {
  ACCION,
  paginaFormulario,
  paginaResultado,
  paginasFamilias,
  resultadoDeFamilia,
  RUTAS,
} from '../../../tests/portal/paginas-directorio.mjs';
import type { PuenteAnfitrion } from '../../host/contrato';

// Test helper: a host bridge whose `velm_request` answers like the portal, from fixed pages, keeping
// the selected family per session id as the portal keeps it in its session cookie.

export interface LlamadaVelm {
  comando: string;
  sessionId: string;
  ruta: string;
  method: string;
  body: string | null;
}

const [FAMILIAS_1, FAMILIAS_2] = paginasFamilias();

/**
 * Installs the bridge on `window`. Result pages come from `resultados` by family id, else from the
 * fake portal's own table. `estado.fallo` makes every request reject with that message;
 * `estado.retener` holds every answer until it is called.
 */
export function instalarPuentePortal(resultados: Record<number, string> = {}) {
  const llamadas: LlamadaVelm[] = [];
  const estado: { fallo: string | null; retener: Promise<void> | null } = { fallo: null, retener: null };
  const seleccionPorSesion = new Map<string, number>();

  const responder = (llamada: LlamadaVelm): string => {
    const { sessionId, ruta, method, body } = llamada;
    const clave = `${method} ${ruta}${body === null ? '' : ` ${body}`}`;
    if (clave === `GET ${RUTAS.directorio}`) return paginaFormulario();
    if (clave === `POST ${ACCION} metodo=Familia`) return FAMILIAS_1;
    if (clave === `GET ${RUTAS.familiasPagina}?d-49653-p=2&metodo=Familia`) return FAMILIAS_2;
    const seleccion = /familia\.nident=(\d+)/.exec(ruta);
    if (method === 'GET' && seleccion) {
      seleccionPorSesion.set(sessionId, Number(seleccion[1]));
      return '<html></html>';
    }
    if (clave === `POST ${ACCION} metodo=Buscar+Centros`) {
      const id = seleccionPorSesion.get(sessionId) ?? -1;
      const propia = resultados[id];
      if (propia !== undefined) return propia;
      const delPortal = resultadoDeFamilia(id);
      return delPortal
        ? paginaResultado(delPortal.centros, { total: delPortal.total, familia: delPortal.familia })
        : paginaResultado([], { total: null });
    }
    throw 'La fuente oficial respondió con HTTP 404 Not Found.';
  };

  const puente: PuenteAnfitrion = {
    async invoke(comando, argumentos = {}) {
      const llamada = { comando, ...argumentos } as unknown as LlamadaVelm;
      llamadas.push(llamada);
      if (estado.retener) await estado.retener;
      if (estado.fallo !== null) throw estado.fallo;
      return responder(llamada);
    },
  };
  window.__HOST_BRIDGE__ = puente;
  return { llamadas, estado };
}
