import { type Almacen, almacenLocal, leerJSON, leerTexto } from './almacen';
import { CLAVES } from './claves';
import { normalizarDatosProfesionales } from './datosProfesionales';
import type { EstadoTrabajo } from './estado';
import { normalizarExpedientes } from './expediente';
import { historialDeSeries, normalizarFacturas } from './facturas';
import { esObjeto } from './lectores';
import { cargarPerfil, perfilVacio } from './perfil';
import type { Notas } from './tipos';

// Start-up: every stored key read once, each through its normaliser, in the order the counters
// need (invoices before counters). Unreadable text counts as absent.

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

export function cargarEstado(almacen: Almacen | null = almacenLocal()): EstadoTrabajo {
  const expedientes = normalizarExpedientes(leerJSON(CLAVES.expedientes, almacen));
  const notas = notasDesde(leerJSON(CLAVES.notas, almacen));
  const expedienteId = leerTexto(CLAVES.expedienteActivo, almacen) ?? '';
  const perfil = cargarPerfil(almacen);
  const facturas = normalizarFacturas(leerJSON(CLAVES.facturas, almacen) ?? []);
  const historialSeries = historialDeSeries(facturas, leerJSON(CLAVES.seriesFacturacion, almacen) ?? {});
  const datosProfesionales = normalizarDatosProfesionales(leerJSON(CLAVES.datosProfesionales, almacen) ?? {});
  return { ...estadoVacio(), expedientes, notas, expedienteId, perfil, facturas, historialSeries, datosProfesionales };
}
