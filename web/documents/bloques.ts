import { numeroEvaluaciones } from '../course/calculoNotas';
import { modulosDe, unidadesDe } from '../records/lectores';
import { claveNotas } from '../records/seleccion';
import type { Expediente, Modulo, UnidadFormativa } from '../records/tipos';

// The blocks of a course file as the documents walk them: each unit of a module that works by
// units, otherwise the module itself.

export interface Bloque {
  modulo: Modulo;
  /** The unit, when the block is one. */
  unidad?: UnidadFormativa;
  /** Number of process marks, read by the same rule as the marks screen. */
  cantidad: number;
}

export interface ModuloConBloques {
  modulo: Modulo;
  /** True when the module is split into units and has at least one. */
  porUnidades: boolean;
  bloques: Bloque[];
}

/** The modules of the course file in order, each with its blocks. */
export function modulosConBloques(expediente: Expediente): ModuloConBloques[] {
  return modulosDe(expediente).map((modulo) => {
    const unidades = unidadesDe(modulo);
    if (modulo.tieneUF === true && unidades.length > 0) {
      return {
        modulo,
        porUnidades: true,
        bloques: unidades.map((unidad) => ({ modulo, unidad, cantidad: numeroEvaluaciones(unidad.evaluaciones) })),
      };
    }
    return { modulo, porUnidades: false, bloques: [{ modulo, cantidad: numeroEvaluaciones(modulo.evaluacionesModulo) }] };
  });
}

/** The marks key of a student in a block. */
export function claveBloque(expediente: Expediente, alumno: string, bloque: Bloque): string {
  return claveNotas(expediente.id, alumno, bloque.modulo.id, bloque.unidad?.id);
}
