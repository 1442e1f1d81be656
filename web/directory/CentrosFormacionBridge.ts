import { hayAnfitrion, invocarComando } from '../host/anfitrion';
import type { ComandosPagina } from '../host/contrato';
import {
  type ClientePortal,
  consultarCentrosFamilia,
  type Familia,
  obtenerFamilias,
  type OpcionesExtractor,
  type ResultadoBusqueda,
} from './extractorDirectorio';
import { mensajesPuente, textosError } from './texts';

// Connects the directory to the desktop host: one portal client (one session id, so one cookie jar in
// the host) per operation, every request through `velm_request`, failures sorted into kinds, and each
// family's result kept in memory for ten minutes.

export type TipoError = keyof typeof textosError;
export type TipoClasificado = Exclude<TipoError, 'entorno_no_compatible'>;

export class CentrosFormacionBridgeError extends Error {
  override name = 'CentrosFormacionBridgeError';
  readonly tipo: TipoError;
  readonly causa: unknown;

  constructor(tipo: TipoError, mensaje: string, causa: unknown = null) {
    super(mensaje);
    this.tipo = tipo;
    this.causa = causa;
  }
}

/** The host's command call, as `invocarComando` offers it. */
export type InvocarVelm = (comando: 'velm_request', argumentos: ComandosPagina['velm_request']) => Promise<string>;

function nuevoIdSesion(): string {
  const cripto = globalThis.crypto as Crypto | undefined;
  if (typeof cripto?.randomUUID === 'function') return cripto.randomUUID();
  return `morquil-${Date.now()}-${Math.random()}`;
}

/** A portal client whose requests all share one session id. */
export class CentrosFormacionBridge implements ClientePortal {
  readonly sessionId = nuevoIdSesion();
  private readonly invocar: InvocarVelm;

  constructor(invocar: InvocarVelm) {
    this.invocar = invocar;
  }

  get(ruta: string): Promise<string> {
    return this.invocar('velm_request', { sessionId: this.sessionId, ruta, method: 'GET', body: null });
  }

  post(ruta: string, campos: Readonly<Record<string, string>>): Promise<string> {
    // The URL Standard's form serializer: blanks as "+", everything but * - . _ and alphanumerics as UTF-8 %XX.
    const body = new URLSearchParams(Object.entries(campos)).toString();
    return this.invocar('velm_request', { sessionId: this.sessionId, ruta, method: 'POST', body });
  }
}

export async function crearClienteDirectorio(): Promise<CentrosFormacionBridge> {
  if (!hayAnfitrion()) {
    throw new CentrosFormacionBridgeError('entorno_no_compatible', mensajesPuente.entornoNoCompatible);
  }
  return new CentrosFormacionBridge(invocarComando);
}

function mensajeDe(fallo: unknown): string {
  if (typeof fallo === 'string') return fallo;
  if (typeof fallo === 'object' && fallo !== null && 'message' in fallo && typeof fallo.message === 'string') {
    return fallo.message;
  }
  return String(fallo);
}

/** Sorts a failure by the words of its message; the words are part of the transport's contract. */
export function clasificarError(fallo: unknown): TipoClasificado {
  const texto = mensajeDe(fallo).toLowerCase();
  if (texto.includes('timeout') || texto.includes('tiempo')) return 'timeout';
  if (texto.includes('familia') && texto.includes('no existe')) return 'familia_no_encontrada';
  if (texto.includes('formulario') || texto.includes('esperaban 28') || texto.includes('estructura')) {
    return 'estructura_fuente';
  }
  if (texto.includes('vacía') || texto.includes('vacia')) return 'respuesta_vacia';
  return 'conexion';
}

function esTipoError(valor: unknown): valor is TipoError {
  return typeof valor === 'string' && Object.hasOwn(textosError, valor);
}

/** The text the screen shows for a failure. */
export function mensajeError(error: unknown): string {
  if (typeof error === 'object' && error !== null) {
    const tipo = 'tipo' in error ? error.tipo : undefined;
    if (esTipoError(tipo)) return textosError[tipo];
    if ('message' in error && typeof error.message === 'string' && error.message !== '') return error.message;
  }
  return textosError.conexion;
}

export async function ejecutarConCliente<T>(operacion: (opciones: OpcionesExtractor) => Promise<T>): Promise<T> {
  try {
    const client = await crearClienteDirectorio();
    return await operacion({ client });
  } catch (fallo) {
    if (fallo instanceof CentrosFormacionBridgeError) throw fallo;
    throw new CentrosFormacionBridgeError(clasificarError(fallo), mensajeDe(fallo), fallo);
  }
}

export function listarFamilias(): Promise<Familia[]> {
  return ejecutarConCliente(obtenerFamilias);
}

export const duracionCache = 600_000;

export interface RespuestaBusqueda extends ResultadoBusqueda {
  consultadoEn: number;
  desdeCache: boolean;
}

interface EntradaCache {
  resultado: ResultadoBusqueda;
  consultadoEn: number;
}

// Lives as long as the page; never stored and never cleared.
const cacheCentros = new Map<string, EntradaCache>();

export async function buscarCentros(
  familiaId: number | string,
  { actualizar = false }: { actualizar?: boolean } = {},
): Promise<RespuestaBusqueda> {
  const clave = `VELM:${Number(familiaId)}`;
  if (!actualizar) {
    const entrada = cacheCentros.get(clave);
    if (entrada && Date.now() - entrada.consultadoEn < duracionCache) {
      return { ...structuredClone(entrada.resultado), consultadoEn: entrada.consultadoEn, desdeCache: true };
    }
  }
  const resultado = await ejecutarConCliente((opciones) => consultarCentrosFamilia(familiaId, opciones));
  if (resultado.centros.length === 0 && resultado.totalDeclarado !== 0) {
    throw new CentrosFormacionBridgeError('respuesta_vacia', mensajesPuente.sinCentros);
  }
  const consultadoEn = Date.now();
  // The cache keeps a copy of its own, so a caller changing its answer cannot change what is served later.
  cacheCentros.set(clave, { resultado: structuredClone(resultado), consultadoEn });
  return { ...resultado, consultadoEn, desdeCache: false };
}
