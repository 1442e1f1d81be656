import { type Almacen, almacenLocal, leerJSON, leerTexto } from './almacen';
import { CLAVES } from './claves';
import { normalizarDatosProfesionales } from './datosProfesionales';
import type { EstadoTrabajo } from './estado';
import { normalizarExpedientes } from './expediente';
import { historialDeSeries, normalizarFacturas } from './facturas';
import { esObjeto } from './lectores';
import { cargarPerfil, perfilVacio } from './perfil';
import type { CampoGuardado } from './persistencia';
import type { Notas } from './tipos';

// Start-up: every stored key read once, each through its normaliser, in the order the counters
// need (invoices before counters). Unreadable text counts as absent. What the course panel shows
// is read before the first display; the records that only other screens show are read right after
// its frame is painted (`cargarRegistrosDiferidos`), before any of those screens can be opened.

/** The working state before anything is loaded. */
export function estadoVacio(): EstadoTrabajo {
  return {
    expedientes: [],
    notas: {},
    expedienteId: '',
    perfil: perfilVacio(),
    facturas: [],
    historialSeries: {},
    datosProfesionales: normalizarDatosProfesionales({}),
    alumno: '',
    moduloId: '',
    unidadId: '',
    tipoNota: 'E1',
    nota: '',
    nuevoAlumno: '',
    mostrarAlumnos: false,
    alumnoEditando: '',
    nombreEditado: '',
    editandoExpediente: false,
    seguimientoAbierto: false,
    aviso: '',
  };
}

/** The marks map as stored; anything but an object reads as the empty map. */
export function notasDesde(valor: unknown): Notas {
  return esObjeto(valor) ? (valor as Notas) : {};
}

/** The stored states that no screen of the course panel shows. */
export const CAMPOS_DIFERIDOS = ['perfil', 'facturas', 'historialSeries', 'datosProfesionales'] as const satisfies readonly CampoGuardado[];

export type RegistrosDiferidos = Pick<EstadoTrabajo, (typeof CAMPOS_DIFERIDOS)[number]>;

/** The working state with what the course panel shows loaded; the other records still empty. */
export function cargarPanel(almacen: Almacen | null = almacenLocal()): EstadoTrabajo {
  const expedientes = normalizarExpedientes(leerJSON(CLAVES.expedientes, almacen));
  const notas = notasDesde(leerJSON(CLAVES.notas, almacen));
  const expedienteId = leerTexto(CLAVES.expedienteActivo, almacen) ?? '';
  return { ...estadoVacio(), expedientes, notas, expedienteId };
}

/** The teacher profile, the invoices with their counters and the issuer data, each through its normaliser. */
export function cargarRegistrosDiferidos(almacen: Almacen | null = almacenLocal()): RegistrosDiferidos {
  const perfil = cargarPerfil(almacen);
  const facturas = normalizarFacturas(leerJSON(CLAVES.facturas, almacen) ?? []);
  const historialSeries = historialDeSeries(facturas, leerJSON(CLAVES.seriesFacturacion, almacen) ?? {});
  const datosProfesionales = normalizarDatosProfesionales(leerJSON(CLAVES.datosProfesionales, almacen) ?? {});
  return { perfil, facturas, historialSeries, datosProfesionales };
}

/** Every stored state at once. */
export function cargarEstado(almacen: Almacen | null = almacenLocal()): EstadoTrabajo {
  return { ...cargarPanel(almacen), ...cargarRegistrosDiferidos(almacen) };
}
