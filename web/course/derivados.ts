import type { EstadoTrabajo } from '../records/estado';
import { alumnosDe, entradaNotas } from '../records/lectores';
import { claveNotas, derivarSeleccion, type Seleccion } from '../records/seleccion';
import type { EntradaNotas } from '../records/tipos';
import { type NotaCalculada, notaFinalBloque, numeroEvaluaciones } from './calculoNotas';

// Values the marks screens show, worked out from the working state on every display.

export type EstadoDerivable = Pick<EstadoTrabajo, 'expedientes' | 'expedienteId' | 'alumno' | 'moduloId' | 'unidadId' | 'notas'>;

export interface FilaResumen {
  alumno: string;
  evals: string[];
  media: NotaCalculada;
  examen1: string;
  examen2: string;
  final: NotaCalculada;
}

export interface DerivadosCurso extends Seleccion {
  /** Count of process marks of the block, by the rule of calculoNotas. */
  numeroEvaluaciones: number;
  mediaProceso: NotaCalculada;
  notaFinal: NotaCalculada;
  resumenModulo: FilaResumen[];
}

function cantidadDelBloque(seleccion: Seleccion): number {
  const { modulo, unidad, trabajaPorUF } = seleccion;
  return numeroEvaluaciones(trabajaPorUF ? unidad?.evaluaciones : modulo?.evaluacionesModulo);
}

function filas(estado: EstadoDerivable, seleccion: Seleccion, n: number): FilaResumen[] {
  const { expediente, modulo, unidad, trabajaPorUF } = seleccion;
  if (!expediente || !modulo) return [];
  return alumnosDe(expediente).map((alumno) => {
    const entrada: EntradaNotas = entradaNotas(
      estado.notas,
      claveNotas(expediente.id, alumno, modulo.id, trabajaPorUF ? unidad?.id : undefined),
    );
    const { evals, media, final } = notaFinalBloque(entrada, n);
    return { alumno, evals, media, examen1: entrada.examenFinal1, examen2: entrada.examenFinal2, final };
  });
}

/** The selection of the shared records plus the block's figures; one pass per display. */
export function derivarCurso(estado: EstadoDerivable): DerivadosCurso {
  const seleccion = derivarSeleccion(estado);
  const n = cantidadDelBloque(seleccion);
  const { media, final } = notaFinalBloque(seleccion.registroActual, n);
  return {
    ...seleccion,
    numeroEvaluaciones: n,
    mediaProceso: media,
    notaFinal: final,
    resumenModulo: filas(estado, seleccion, n),
  };
}
