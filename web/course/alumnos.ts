import type { EstadoTrabajo } from '../records/estado';
import { alumnosDe, seguimientosDe } from '../records/lectores';
import { expedienteActivo } from '../records/seleccion';
import type { Expediente } from '../records/tipos';
import { moverNotasAlumno, tieneNotas } from './claves';
import { AVISOS_ALUMNOS, avisoImportacion } from './texts';

// Student actions as pure changes of the working state. A student is her name; marks and
// follow-up entries are found by it, so they outlive a deletion and come back with the name.

/** Blanks removed at both ends, upper-cased by the default Unicode mapping. */
export function normalizarNombreAlumno(texto: string): string {
  return texto.trim().toUpperCase();
}

function conExpediente(estado: EstadoTrabajo, viejo: Expediente, nuevo: Expediente): EstadoTrabajo {
  return { ...estado, expedientes: estado.expedientes.map((e) => (e === viejo ? nuevo : e)) };
}

export function agregarAlumno(estado: EstadoTrabajo): EstadoTrabajo {
  const nombre = normalizarNombreAlumno(estado.nuevoAlumno);
  const activo = expedienteActivo(estado.expedientes, estado.expedienteId);
  if (nombre === '' || !activo) return estado;
  const alumnos = alumnosDe(activo);
  const siguiente = alumnos.includes(nombre) ? estado : conExpediente(estado, activo, { ...activo, alumnos: [...alumnos, nombre] });
  return { ...siguiente, alumno: nombre, nuevoAlumno: '' };
}

export function eliminarAlumno(estado: EstadoTrabajo, nombre: string): EstadoTrabajo {
  const activo = expedienteActivo(estado.expedientes, estado.expedienteId);
  if (!activo) return estado;
  const alumnos = alumnosDe(activo).filter((a) => a !== nombre);
  const siguiente = conExpediente(estado, activo, { ...activo, alumnos });
  return estado.alumno === nombre ? { ...siguiente, alumno: alumnos[0] ?? '' } : siguiente;
}

export function iniciarEdicionAlumno(estado: EstadoTrabajo, nombre: string): EstadoTrabajo {
  return { ...estado, alumnoEditando: nombre, nombreEditado: nombre };
}

export function cancelarEdicionAlumno(estado: EstadoTrabajo): EstadoTrabajo {
  return { ...estado, alumnoEditando: '', nombreEditado: '' };
}

/**
 * Renames the student being edited, carrying her marks of this course file and her follow-up
 * entry. A name that another student has, or under which this course file still keeps marks or
 * follow-up notes of a removed student, is refused so that nothing is overwritten or merged.
 */
export function guardarEdicionAlumno(estado: EstadoTrabajo): EstadoTrabajo {
  const viejo = estado.alumnoEditando;
  const nuevo = normalizarNombreAlumno(estado.nombreEditado);
  const activo = expedienteActivo(estado.expedientes, estado.expedienteId);
  if (viejo === '' || nuevo === '' || !activo) return estado;
  const alumnos = alumnosDe(activo);
  if (nuevo === viejo || !alumnos.includes(viejo)) return cancelarEdicionAlumno(estado);
  if (alumnos.includes(nuevo)) return { ...estado, aviso: AVISOS_ALUMNOS.nombreRepetido };
  const seguimientos = seguimientosDe(activo);
  if (tieneNotas(estado.notas, activo, nuevo) || Object.hasOwn(seguimientos, nuevo)) {
    return { ...estado, aviso: AVISOS_ALUMNOS.nombreConDatos };
  }
  let nuevosSeguimientos = seguimientos;
  if (Object.hasOwn(seguimientos, viejo)) {
    const { [viejo]: entrada, ...resto } = seguimientos;
    nuevosSeguimientos = entrada === undefined ? resto : { ...resto, [nuevo]: entrada };
  }
  const renombrado: Expediente = {
    ...activo,
    alumnos: alumnos.map((a) => (a === viejo ? nuevo : a)),
    seguimientos: nuevosSeguimientos,
  };
  return {
    ...conExpediente(estado, activo, renombrado),
    notas: moverNotasAlumno(estado.notas, activo, viejo, nuevo),
    alumno: estado.alumno === viejo ? nuevo : estado.alumno,
    alumnoEditando: '',
    nombreEditado: '',
  };
}

/**
 * Appends the imported names the course file (the one active when the file was chosen) does not
 * hold yet, in their sorted order, and reports how many were added.
 */
export function aplicarImportacion(estado: EstadoTrabajo, expedienteId: string, nombres: readonly string[]): EstadoTrabajo {
  if (nombres.length === 0) return { ...estado, aviso: AVISOS_ALUMNOS.sinAlumnosEnArchivo };
  const destino = estado.expedientes.find((e) => e.id === expedienteId);
  if (!destino) return { ...estado, aviso: avisoImportacion(0) };
  const alumnos = alumnosDe(destino);
  const presentes = new Set(alumnos);
  const nuevos = nombres.filter((n) => !presentes.has(n));
  const siguiente = nuevos.length > 0 ? conExpediente(estado, destino, { ...destino, alumnos: [...alumnos, ...nuevos] }) : estado;
  const sigueActivo = expedienteActivo(estado.expedientes, estado.expedienteId) === destino;
  const alumno = siguiente.alumno === '' && sigueActivo ? (nombres[0] ?? '') : siguiente.alumno;
  return { ...siguiente, alumno, aviso: avisoImportacion(nuevos.length) };
}
