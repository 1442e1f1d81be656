import type { ClaveActitud } from '../records/tipos';

// Texts of the follow-up panel and of the follow-up report.

export type TipoSeguimiento = 'aula' | 'practica';

export const ITEMS_ACTITUD: readonly { clave: ClaveActitud; panel: string; informe: string }[] = [
  { clave: 'asistencia', panel: 'Asistencia', informe: 'Asistencia' },
  { clave: 'puntualidad', panel: 'Puntualidad', informe: 'Puntualidad' },
  { clave: 'conducta', panel: 'Conducta', informe: 'Conducta' },
  { clave: 'esfuerzo', panel: 'Esfuerzo', informe: 'Esfuerzo' },
  { clave: 'trabajoEquipo', panel: 'Trabajo en equipo', informe: 'Trabajo en equipo' },
  { clave: 'interes', panel: 'Interés', informe: 'Interés' },
  { clave: 'conflictividad', panel: 'Conflictividad', informe: 'Conflictividad' },
  {
    clave: 'aplicacionConocimientos',
    panel: 'Aplicación de conocimientos',
    informe: 'Aplicación de los conocimientos aprendidos',
  },
];

export const FILAS_GRUPO = [
  { campo: 'destacado', notas: 'destacadoObs', etiqueta: 'Ha destacado' },
  { campo: 'dificultades', notas: 'dificultadesObs', etiqueta: 'Ha tenido dificultades' },
] as const;

export const TEXTOS_SEGUIMIENTO = {
  sinAlumno: 'Selecciona o añade un alumno para registrar su seguimiento.',
  titulo: 'Seguimiento individual del alumno',
  alumno: 'Alumno/a: ',
  guardar: 'Guardar',
  tipoEtiqueta: 'Tipo de seguimiento',
  aula: 'Aula',
  practica: 'Práctica',
  anadir: 'Añadir seguimiento',
  vistaPrevia: 'Vista previa seguimiento',
  seccionActitud: 'Evaluación de la actitud del alumno',
  seccionEquipo: 'Actividades realizadas en equipo',
  seccionIndividual: 'Actividades realizadas individuales',
  seccionComentarios: 'Valoración personal del docente',
  placeholderValoracion: '0-10',
  placeholderObservaciones: 'Observaciones',
  placeholderComentarios:
    'Observaciones generales sobre la evolución, actitud, progreso, capacidades, dificultades detectadas y recomendaciones...',
  opcionVacia: '—',
  opcionSi: 'Sí',
  opcionNo: 'No',
  avisoHistorial: 'Seguimiento añadido al historial del alumno.',
} as const;

export const TEXTOS_INFORME_SEGUIMIENTO = {
  datosCurso: 'Datos del curso',
  curso: 'Curso:',
  numeroCurso: 'N.º de curso/proyecto:',
  centro: 'Centro:',
  fechas: 'Fechas:',
  datosAlumno: 'Datos del alumno',
  nombre: 'Nombre y apellidos:',
  encabezado: 'Informes individualizados alumnos / seguimiento -',
  valoracion: 'Valoración',
  observaciones: 'Observaciones',
  sinObservaciones: 'Sin observaciones.',
  historial: 'Historial de seguimientos realizados',
  fecha: 'Fecha',
  tipo: 'Tipo',
  resumen: 'Resumen',
  sinComentarios: 'Seguimiento registrado sin comentarios adicionales.',
  vacio: '—',
} as const;

/** The word of a follow-up type as printed and shown. */
export function nombreTipo(tipo: unknown): string {
  return tipo === 'practica' ? TEXTOS_SEGUIMIENTO.practica : TEXTOS_SEGUIMIENTO.aula;
}

/** The preview title of the follow-up report for the chosen type. */
export function tituloVistaPreviaSeguimiento(tipo: TipoSeguimiento): string {
  return `${TEXTOS_SEGUIMIENTO.vistaPrevia} - ${nombreTipo(tipo)}`;
}

/** Accessible names of the panel's fields, one per row and column. */
export const ETIQUETAS_CAMPOS = {
  valoracion: (item: string) => `${item}: ${TEXTOS_SEGUIMIENTO.placeholderValoracion}`,
  observaciones: (item: string) => `${item}: ${TEXTOS_SEGUIMIENTO.placeholderObservaciones}`,
  juicio: (seccion: string, fila: string) => `${seccion}: ${fila}`,
  notasJuicio: (seccion: string, fila: string) => `${seccion}: ${fila} (${TEXTOS_SEGUIMIENTO.placeholderObservaciones})`,
} as const;
