import { type Almacen, type ResultadoEscritura, almacenLocal, escribirTexto } from './almacen';
import { CLAVES } from './claves';
import type { EstadoTrabajo } from './estado';
import { guardarPerfil } from './perfil';

// What the seven stored states look like in storage. The writer compares these texts with the
// last ones written and rewrites only the keys that changed (or whose last write failed).

export type ClaveGuardada = Exclude<(typeof CLAVES)[keyof typeof CLAVES], typeof CLAVES.sugerenciaBorrador>;

export const CAMPOS_GUARDADOS = [
  ['expedientes', CLAVES.expedientes],
  ['notas', CLAVES.notas],
  ['expedienteId', CLAVES.expedienteActivo],
  ['perfil', CLAVES.perfilDocente],
  ['facturas', CLAVES.facturas],
  ['historialSeries', CLAVES.seriesFacturacion],
  ['datosProfesionales', CLAVES.datosProfesionales],
] as const satisfies readonly (readonly [keyof EstadoTrabajo, ClaveGuardada])[];

export type CampoGuardado = (typeof CAMPOS_GUARDADOS)[number][0];

export interface Escritor {
  /** Writes one stored state; the profile goes through its own writer. */
  (campo: CampoGuardado, valor: unknown): ResultadoEscritura;
}

export interface Memoria {
  /** The last value written successfully per field; a field missing here is written next time. */
  escritos: Partial<Record<CampoGuardado, unknown>>;
}

export interface ResultadoGuardado {
  memoria: Memoria;
  fallos: { campo: CampoGuardado; motivo: string }[];
}

/**
 * Writes the fields whose value is not the one last written. Values are compared by identity:
 * the working state is replaced, never changed in place, so a new value means a change. Fields
 * not loaded yet (`pendientes`) are left as they are stored.
 */
export function guardarCambios(
  estado: EstadoTrabajo,
  memoria: Memoria,
  escribir: Escritor,
  pendientes: readonly CampoGuardado[] = [],
): ResultadoGuardado {
  const escritos = { ...memoria.escritos };
  const fallos: ResultadoGuardado['fallos'] = [];
  for (const [campo] of CAMPOS_GUARDADOS) {
    if (pendientes.includes(campo)) continue;
    const valor = estado[campo];
    if (Object.hasOwn(escritos, campo) && escritos[campo] === valor) continue;
    const resultado = escribir(campo, valor);
    if (resultado.ok) escritos[campo] = valor;
    else {
      delete escritos[campo];
      fallos.push({ campo, motivo: resultado.motivo });
    }
  }
  return { memoria: { escritos }, fallos };
}

const CLAVE_DE_CAMPO = Object.fromEntries(CAMPOS_GUARDADOS) as Record<CampoGuardado, ClaveGuardada>;

/** Writer over the page's local storage: JSON for records, plain text for the active id. */
export function escritorLocal(almacen: Almacen | null = almacenLocal()): Escritor {
  return (campo, valor) => {
    if (campo === 'perfil') return guardarPerfil(valor, almacen);
    const texto = campo === 'expedienteId' ? String(valor) : JSON.stringify(valor);
    return escribirTexto(CLAVE_DE_CAMPO[campo], texto, almacen);
  };
}

/**
 * How long the changes must pause before they are written. A keystroke then costs no write: the
 * whole value of a key (megabytes with logos) is serialised and stored once per burst of typing.
 */
export const ESPERA_ESCRITURA_MS = 250;

export interface EscrituraDiferida {
  /**
   * Notes the latest working state; it is written once the changes pause for the idle delay. The
   * fields in `pendientes` are not loaded yet and are not written.
   */
  anotar(estado: EstadoTrabajo, pendientes?: readonly CampoGuardado[]): void;
  /** Writes what is pending at once (page hidden, window closing); true when nothing is left unstored. */
  vaciar(): boolean;
  /** Drops the pending timer without writing. */
  detener(): void;
}

/**
 * Coalesces writes: every change restarts the idle timer, and when it runs out the fields whose
 * value changed since their last successful write are written, one write per key. A refused field
 * stays unwritten and is tried again with the next change or flush; `informar` hears every result.
 */
export function crearEscrituraDiferida(
  escribir: Escritor,
  informar: (fallos: ResultadoGuardado['fallos']) => void,
  esperaMs: number = ESPERA_ESCRITURA_MS,
): EscrituraDiferida {
  let memoria: Memoria = { escritos: {} };
  let ultimo: EstadoTrabajo | null = null;
  let sinCargar: readonly CampoGuardado[] = [];
  let temporizador: ReturnType<typeof setTimeout> | null = null;

  const detener = () => {
    if (temporizador !== null) clearTimeout(temporizador);
    temporizador = null;
  };
  const vaciar = () => {
    detener();
    if (ultimo === null) return true;
    const resultado = guardarCambios(ultimo, memoria, escribir, sinCargar);
    memoria = resultado.memoria;
    informar(resultado.fallos);
    return resultado.fallos.length === 0;
  };
  return {
    anotar(estado, pendientes = []) {
      ultimo = estado;
      sinCargar = pendientes;
      detener();
      temporizador = setTimeout(vaciar, esperaMs);
    },
    vaciar,
    detener,
  };
}
