import type { EstadoTrabajo } from './estado';
import { cuentaEvaluaciones } from './evaluaciones';
import { alumnosDe, entradaNotas, modulosDe, unidadesDe } from './lectores';
import type { EntradaNotas, Expediente, Modulo, Notas, UnidadFormativa } from './tipos';

// What the screens derive from the working state on every display, and the upkeep that keeps
// the selection pointing at something that exists. All pure.

/** The course file named by the id; else the first one, archived or not; else none. */
export function expedienteActivo(expedientes: readonly Expediente[], expedienteId: string): Expediente | undefined {
  return expedientes.find((e) => e.id === expedienteId) ?? expedientes[0];
}

/** The module named by the id; else the first; else none. */
export function moduloSeleccionado(expediente: Expediente | undefined, moduloId: string): Modulo | undefined {
  const modulos = modulosDe(expediente);
  return modulos.find((m) => m.id === moduloId) ?? modulos[0];
}

/** The unit named by the id within the module; else its first unit; else none. */
export function unidadSeleccionada(modulo: Modulo | undefined, unidadId: string): UnidadFormativa | undefined {
  const unidades = unidadesDe(modulo);
  return unidades.find((u) => u.id === unidadId) ?? unidades[0];
}

/** True when the marks go to a unit: the module is split into units and one is selected. */
export function trabajaPorUF(modulo: Modulo | undefined, unidad: UnidadFormativa | undefined): boolean {
  return modulo?.tieneUF === true && unidad !== undefined;
}

/** Number of process marks of the block (unit or module), by the shared counting rule. */
export function numeroEvaluaciones(modulo: Modulo | undefined, unidad: UnidadFormativa | undefined): number {
  return cuentaEvaluaciones(trabajaPorUF(modulo, unidad) ? unidad?.evaluaciones : modulo?.evaluacionesModulo);
}

/** Mark names "E1" … "En" of the block; none when it has no process marks. */
export function evaluacionesDisponibles(modulo: Modulo | undefined, unidad: UnidadFormativa | undefined): string[] {
  return Array.from({ length: numeroEvaluaciones(modulo, unidad) }, (_, i) => `E${i + 1}`);
}

/** The marks key: course file, student, module and, for a unit block, the unit, joined by "__". */
export function claveNotas(expedienteId: string, alumno: string, moduloId: string, unidadId?: string): string {
  const partes = [expedienteId, alumno, moduloId];
  if (unidadId !== undefined) partes.push(unidadId);
  return partes.join('__');
}

export interface Seleccion {
  expediente: Expediente | undefined;
  modulo: Modulo | undefined;
  unidad: UnidadFormativa | undefined;
  trabajaPorUF: boolean;
  evaluacionesDisponibles: string[];
  tieneEvaluacionesProceso: boolean;
  claveActual: string;
  registroActual: EntradaNotas;
}

type EstadoSeleccion = Pick<EstadoTrabajo, 'expedientes' | 'expedienteId' | 'alumno' | 'moduloId' | 'unidadId'> & {
  notas: Notas;
};

/** Everything the screens derive from the selection, in one pass. */
export function derivarSeleccion(estado: EstadoSeleccion): Seleccion {
  const expediente = expedienteActivo(estado.expedientes, estado.expedienteId);
  const modulo = moduloSeleccionado(expediente, estado.moduloId);
  const unidad = unidadSeleccionada(modulo, estado.unidadId);
  const porUF = trabajaPorUF(modulo, unidad);
  const evaluaciones = evaluacionesDisponibles(modulo, unidad);
  const claveActual =
    expediente && modulo ? claveNotas(expediente.id, estado.alumno, modulo.id, porUF ? unidad?.id : undefined) : '';
  return {
    expediente,
    modulo,
    unidad,
    trabajaPorUF: porUF,
    evaluacionesDisponibles: evaluaciones,
    tieneEvaluacionesProceso: evaluaciones.length > 0,
    claveActual,
    registroActual: entradaNotas(estado.notas, claveActual),
  };
}

/**
 * Keeps the selection on existing things: the active id, the first student and the first module
 * are filled in when empty, and an exam call replaces a process mark the block does not have.
 * Answers the same object when nothing needs to change.
 */
export function mantenerSeleccion(estado: EstadoTrabajo): EstadoTrabajo {
  let siguiente = estado;
  const expediente = expedienteActivo(estado.expedientes, estado.expedienteId);
  if (expediente) {
    if (!estado.expedienteId || !estado.expedientes.some((e) => e.id === estado.expedienteId)) {
      siguiente = { ...siguiente, expedienteId: expediente.id };
    }
    const alumnos = alumnosDe(expediente);
    if (!siguiente.alumno && alumnos[0] !== undefined) siguiente = { ...siguiente, alumno: alumnos[0] };
    const modulos = modulosDe(expediente);
    if (!siguiente.moduloId && modulos[0] !== undefined) siguiente = { ...siguiente, moduloId: modulos[0].id };
  }
  const modulo = moduloSeleccionado(expediente, siguiente.moduloId);
  const unidad = unidadSeleccionada(modulo, siguiente.unidadId);
  if (numeroEvaluaciones(modulo, unidad) === 0 && siguiente.tipoNota.startsWith('E')) {
    siguiente = { ...siguiente, tipoNota: 'examenFinal1' };
  }
  return siguiente;
}
