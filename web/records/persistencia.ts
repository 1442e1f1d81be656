import { type Almacen, almacenLocal, escribirCambio } from './almacen';
import { CLAVES } from './claves';
import type { EstadoTrabajo } from './estado';
import { textoPerfil } from './perfil';
import { textoJSON } from './textoJSON';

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

/** The stored states in the order they are written. */
const CAMPOS: readonly CampoGuardado[] = CAMPOS_GUARDADOS.map(([c]) => c);

/** The stored states of one change, with the values to write. */
export type CambioGuardado = readonly (readonly [CampoGuardado, unknown])[];

export type ResultadoCambioGuardado = { ok: true } | { ok: false; motivo: string };

export interface Escritor {
  /** Writes the stored states of one change: all of them are stored, or none is. */
  (cambio: CambioGuardado): ResultadoCambioGuardado;
}

export interface Memoria {
  /** The last value written successfully per field; a field missing here is written next time. */
  escritos: Partial<Record<CampoGuardado, unknown>>;
  /**
   * Fields that changed together in one display and are not stored yet: each group is written as
   * one change. A field that changed alone is written alone.
   */
  enlazados?: readonly (readonly CampoGuardado[])[];
}

export interface ResultadoGuardado {
  memoria: Memoria;
  fallos: { campo: CampoGuardado; motivo: string }[];
}

/** The groups with the fields of `cambiados` joined into one, together with every group they touch. */
export function enlazar(
  enlazados: readonly (readonly CampoGuardado[])[],
  cambiados: readonly CampoGuardado[],
): readonly (readonly CampoGuardado[])[] {
  if (cambiados.length === 0) return enlazados;
  const tocados = enlazados.filter((g) => g.some((c) => cambiados.includes(c)));
  if (cambiados.length === 1 && tocados.length <= 1) return enlazados;
  const unidos = new Set([...cambiados, ...tocados.flat()]);
  return [...enlazados.filter((g) => !tocados.includes(g)), CAMPOS.filter((c) => unidos.has(c))];
}

/**
 * Writes the fields whose value is not the one last written. Values are compared by identity:
 * the working state is replaced, never changed in place, so a new value means a change. Fields
 * not loaded yet (`pendientes`) are left as they are stored.
 *
 * Fields that changed together (a student renamed moves her marks; a saved invoice raises its
 * series) are written as one change, so that what is stored always agrees with itself. Other
 * fields are written each on its own: a key that storage keeps refusing (a course-file list grown
 * too big with its logos) then holds back only what belongs with it, not the marks, the profile or
 * the invoices typed meanwhile. A refused change stays unwritten, its fields still together, and
 * is tried again whole with the next flush.
 */
export function guardarCambios(
  estado: EstadoTrabajo,
  memoria: Memoria,
  escribir: Escritor,
  pendientes: readonly CampoGuardado[] = [],
): ResultadoGuardado {
  const escritos = { ...memoria.escritos };
  const sucios = CAMPOS.filter(
    (c) => !pendientes.includes(c) && !(Object.hasOwn(escritos, c) && escritos[c] === estado[c]),
  );
  const grupos = memoria.enlazados ?? [];
  const cambios = [
    ...grupos.map((g) => g.filter((c) => sucios.includes(c))).filter((g) => g.length > 0),
    ...sucios.filter((c) => !grupos.some((g) => g.includes(c))).map((c) => [c]),
  ];
  const fallos: ResultadoGuardado['fallos'] = [];
  const sinGuardar: (readonly CampoGuardado[])[] = [];
  for (const campos of cambios) {
    const resultado = escribir(campos.map((c) => [c, estado[c]] as const));
    if (resultado.ok) {
      for (const c of campos) escritos[c] = estado[c];
      continue;
    }
    // The keys hold their texts from before (or, where putting one back was refused as well, that
    // one holds this change while the others do not): all stay unwritten and together, so the next
    // flush writes the whole change again and storage agrees with itself once it goes through.
    for (const c of campos) {
      delete escritos[c];
      fallos.push({ campo: c, motivo: resultado.motivo });
    }
    if (campos.length > 1) sinGuardar.push(campos);
  }
  return { memoria: { escritos, enlazados: sinGuardar }, fallos };
}

const CLAVE_DE_CAMPO = Object.fromEntries(CAMPOS_GUARDADOS) as Record<CampoGuardado, ClaveGuardada>;

/** A stored state's text: JSON for records (the profile normalised), plain text for the active id. */
function textoGuardado(campo: CampoGuardado, valor: unknown): string {
  if (campo === 'perfil') return textoPerfil(valor);
  return campo === 'expedienteId' ? String(valor) : textoJSON(valor);
}

/** Writer over the page's local storage. */
export function escritorLocal(almacen: Almacen | null = almacenLocal()): Escritor {
  return (cambio) => {
    const resultado = escribirCambio(
      cambio.map(([campo, valor]) => ({ clave: CLAVE_DE_CAMPO[campo], valor: textoGuardado(campo, valor) })),
      almacen,
    );
    return resultado.ok ? resultado : { ok: false, motivo: resultado.motivo };
  };
}

/**
 * How long the changes must pause before they are written. A keystroke then costs no write: the
 * whole value of a key (megabytes with logos) is serialised and stored once per burst of typing.
 */
export const ESPERA_ESCRITURA_MS = 250;

/**
 * The longest a change waits for that pause: steady typing is written this long after its first
 * unstored change, so that a crash loses at most about this much of it.
 */
export const ESPERA_MAXIMA_MS = 1000;

export interface EscrituraDiferida {
  /**
   * Notes the latest working state; it is written once the changes pause for the idle delay, or
   * once the first change not yet written has waited the longest delay. The fields in `pendientes`
   * are not loaded yet and are not written.
   */
  anotar(estado: EstadoTrabajo, pendientes?: readonly CampoGuardado[]): void;
  /** Writes what is pending at once (page hidden, window closing); true when nothing is left unstored. */
  vaciar(): boolean;
  /** Drops the pending timer without writing. */
  detener(): void;
}

/**
 * Coalesces writes: every change restarts the idle timer, up to the longest delay after the first
 * change since the last write; then the fields whose value changed since their last successful
 * write are written, one write per key, the fields changed in one display together (see
 * `guardarCambios`). The write runs in a timer task of its own, never in the change that notes it.
 * A refused field stays unwritten and is tried again with the next change or flush; `informar`
 * hears every result.
 */
export function crearEscrituraDiferida(
  escribir: Escritor,
  informar: (fallos: ResultadoGuardado['fallos']) => void,
  esperaMs: number = ESPERA_ESCRITURA_MS,
  esperaMaximaMs: number = ESPERA_MAXIMA_MS,
): EscrituraDiferida {
  let memoria: Memoria = { escritos: {} };
  let ultimo: EstadoTrabajo | null = null;
  let sinCargar: readonly CampoGuardado[] = [];
  let temporizador: ReturnType<typeof setTimeout> | null = null;
  /** When the first change not yet written was noted. */
  let desde: number | null = null;

  const detener = () => {
    if (temporizador !== null) clearTimeout(temporizador);
    temporizador = null;
  };
  const vaciar = () => {
    detener();
    desde = null;
    if (ultimo === null) return true;
    const resultado = guardarCambios(ultimo, memoria, escribir, sinCargar);
    memoria = resultado.memoria;
    informar(resultado.fallos);
    return resultado.fallos.length === 0;
  };
  return {
    anotar(estado, pendientes = []) {
      if (ultimo !== null) {
        // A field still to be loaded, or loaded just now, did not change: it was read.
        const cambiados = CAMPOS.filter(
          (c) => ultimo![c] !== estado[c] && !pendientes.includes(c) && !sinCargar.includes(c),
        );
        memoria = { ...memoria, enlazados: enlazar(memoria.enlazados ?? [], cambiados) };
      }
      ultimo = estado;
      sinCargar = pendientes;
      detener();
      const ahora = Date.now();
      desde ??= ahora;
      temporizador = setTimeout(vaciar, Math.max(0, Math.min(esperaMs, desde + esperaMaximaMs - ahora)));
    },
    vaciar,
    detener,
  };
}
