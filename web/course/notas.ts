import type { EstadoTrabajo } from '../records/estado';
import { entradaNotas, esObjeto } from '../records/lectores';
import {
  claveNotas,
  evaluacionesDisponibles,
  expedienteActivo,
  moduloSeleccionado,
  trabajaPorUF,
  unidadSeleccionada,
} from '../records/seleccion';
import type { EntradaNotas } from '../records/tipos';
import { compararConNota, normalizarNota } from './calculoNotas';
import { TEXTOS_NOTAS } from './texts';

// Storing the typed mark of the selected student, block and mark type.

/**
 * Stores the mark field's text under the selected type and empties the field. Without a student
 * there is a notice; an empty mark, or one outside 0 to 10, is ignored and the field kept.
 */
export function guardarNota(estado: EstadoTrabajo): EstadoTrabajo {
  const t = normalizarNota(estado.nota);
  if (estado.alumno === '') return { ...estado, aviso: TEXTOS_NOTAS.sinAlumno };
  const desde0 = compararConNota(t, 0);
  const hasta10 = compararConNota(t, 10);
  if (t === '' || desde0 === null || hasta10 === null || desde0 < 0 || hasta10 > 0) return estado;
  const expediente = expedienteActivo(estado.expedientes, estado.expedienteId);
  const modulo = moduloSeleccionado(expediente, estado.moduloId);
  if (!expediente || !modulo) return estado;
  const unidad = unidadSeleccionada(modulo, estado.unidadId);
  const porUF = trabajaPorUF(modulo, unidad);
  const tipo = estado.tipoNota;
  const esProceso = tipo.startsWith('E');
  if (esProceso) {
    // only a type the selector offers for this block
    if (!evaluacionesDisponibles(modulo, unidad).includes(tipo)) return estado;
  } else if (tipo !== 'examenFinal1' && tipo !== 'examenFinal2') {
    return estado;
  }
  const clave = claveNotas(expediente.id, estado.alumno, modulo.id, porUF ? unidad?.id : undefined);
  // fields of older entries that this screen does not know are kept
  const guardada: unknown = Object.hasOwn(estado.notas, clave) ? estado.notas[clave] : undefined;
  const actual: EntradaNotas = { ...(esObjeto(guardada) ? guardada : {}), ...entradaNotas(estado.notas, clave) };
  const entrada: EntradaNotas = esProceso
    ? { ...actual, evaluaciones: { ...actual.evaluaciones, [tipo]: t } }
    : { ...actual, [tipo]: t };
  return { ...estado, notas: { ...estado.notas, [clave]: entrada }, nota: '' };
}
