import type { EstadoTrabajo } from '../records/estado';
import { expedienteActivo } from '../records/seleccion';
import type { Seguimiento } from '../records/tipos';
import { conEntradaHistorial, conSeguimiento, entradaHistorial, leerSeguimiento } from './seguimiento';
import { TEXTOS_SEGUIMIENTO, type TipoSeguimiento } from './texts';

// Changes of the working state made by the follow-up handlers. Pure.

/** Selects the student and opens the follow-up panel. */
export function abrirSeguimiento(estado: EstadoTrabajo, alumno: string): EstadoTrabajo {
  return { ...estado, alumno, seguimientoAbierto: true };
}

/** Closes the follow-up panel; every change is already stored. */
export function cerrarSeguimiento(estado: EstadoTrabajo): EstadoTrabajo {
  return estado.seguimientoAbierto ? { ...estado, seguimientoAbierto: false } : estado;
}

/** The student's record in the active course file, or a new default one. */
export function seguimientoDe(estado: Pick<EstadoTrabajo, 'expedientes' | 'expedienteId'>, alumno: string): Seguimiento {
  return leerSeguimiento(expedienteActivo(estado.expedientes, estado.expedienteId), alumno);
}

/** Stores the record as the student's entry in the active course file; no course file, no change. */
export function actualizarSeguimiento(estado: EstadoTrabajo, alumno: string, registro: Seguimiento): EstadoTrabajo {
  const activo = expedienteActivo(estado.expedientes, estado.expedienteId);
  if (!activo) return estado;
  const expedientes = estado.expedientes.map((e) => (e === activo ? conSeguimiento(e, alumno, registro) : e));
  return { ...estado, expedientes };
}

/** Appends a dated snapshot of the student's current record and says so on the notice line. */
export function anadirAlHistorial(
  estado: EstadoTrabajo,
  alumno: string,
  tipo: TipoSeguimiento,
  ahora: Date,
): EstadoTrabajo {
  if (!expedienteActivo(estado.expedientes, estado.expedienteId)) return estado;
  const registro = seguimientoDe(estado, alumno);
  const siguiente = actualizarSeguimiento(estado, alumno, conEntradaHistorial(registro, entradaHistorial(registro, tipo, ahora)));
  return { ...siguiente, aviso: TEXTOS_SEGUIMIENTO.avisoHistorial };
}
