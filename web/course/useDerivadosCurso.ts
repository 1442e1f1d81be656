import { useMemo } from 'react';
import { expedienteActivo } from '../records/seleccion';
import { type DerivadosCurso, derivarCurso, type EstadoDerivable } from './derivados';

/**
 * `derivarCurso` for the displays of the shell, worked out again only when what the figures are
 * made of changes: the active course file's id, students and modules, the selection and the marks.
 * Typing in the course-file editor changes none of them, so the marks screens get the same values
 * and are not drawn again.
 */
export function useDerivadosCurso(estado: EstadoDerivable): DerivadosCurso {
  const expediente = expedienteActivo(estado.expedientes, estado.expedienteId);
  const { alumno, moduloId, unidadId, notas } = estado;
  const id = expediente?.id;
  const alumnos = expediente?.alumnos;
  const modulos = expediente?.modulos;
  const figuras = useMemo(
    // The course file read here may be an earlier version of the active one, the same in the
    // three members the figures are made of; the current one is handed on below.
    () => derivarCurso({ expedientes: expediente ? [expediente] : [], expedienteId: id ?? '', alumno, moduloId, unidadId, notas }),
    [id, alumnos, modulos, alumno, moduloId, unidadId, notas],
  );
  return figuras.expediente === expediente ? figuras : { ...figuras, expediente };
}
