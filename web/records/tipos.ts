// The stored records of the page. Normalisers and defaults live beside them in records/.
// Fields not listed here may be present in stored data and are kept as they are.

export interface Logo {
  id: string;
  nombre: string;
  dataUrl: string;
}

export interface UnidadFormativa {
  id: string;
  codigo: string;
  nombre: string;
  evaluaciones: number;
}

export interface Modulo {
  id: string;
  codigo: string;
  nombre: string;
  tieneUF: boolean;
  evaluacionesModulo: number;
  unidadesFormativas: UnidadFormativa[];
}

export interface DatosFacturacion {
  razonSocial: string;
  nif: string;
  direccion: string;
  codigoPostal: string;
  localidad: string;
  provincia: string;
  telefono: string;
  correoResponsable: string;
  nombreResponsable: string;
  horasTotales: string | number;
  precioHora: string | number;
  conceptoHabitual: string;
  [extra: string]: unknown;
}

export interface ItemActitud {
  valoracion: string;
  observaciones: string;
}

export type ClaveActitud =
  | 'asistencia'
  | 'puntualidad'
  | 'conducta'
  | 'esfuerzo'
  | 'trabajoEquipo'
  | 'interes'
  | 'conflictividad'
  | 'aplicacionConocimientos';

export type Actitud = Record<ClaveActitud, ItemActitud>;

export interface GrupoActividad {
  destacado: string;
  destacadoObs: string;
  dificultades: string;
  dificultadesObs: string;
}

export interface EntradaHistorialSeguimiento {
  id: string;
  fecha: string;
  tipo: 'aula' | 'practica';
  actitud: Actitud;
  equipo: GrupoActividad;
  individual: GrupoActividad;
  comentarios: string;
}

export interface Seguimiento {
  actitud: Actitud;
  equipo: GrupoActividad;
  individual: GrupoActividad;
  comentarios: string;
  historial: EntradaHistorialSeguimiento[];
}

export interface Expediente {
  id: string;
  nombreAula: string;
  certificado: string;
  duracion: string;
  fechas: string;
  centro: string;
  direccion: string;
  localidad: string;
  provincia: string;
  docente: string;
  tecnicoExpediente: string;
  archivado: boolean;
  fechaArchivado: string | null;
  alumnos: string[];
  seguimientos: Record<string, Seguimiento>;
  logos: Logo[];
  modulos: Modulo[];
  datosFacturacion: DatosFacturacion;
  [extra: string]: unknown;
}

/** Marks of one student in one block: process marks by name ("E1"…) and the two exam calls. */
export interface EntradaNotas {
  evaluaciones: Record<string, string>;
  examenFinal1: string;
  examenFinal2: string;
}

/** All marks, keyed by course file id, student, module id and optional unit id joined with "__". */
export type Notas = Record<string, EntradaNotas>;

/** A mark type: a process mark name ("E1"…) or one of the two exam calls. */
export type TipoNota = string;
