import type { IdSeccion, ListaPerfil, RegistroPerfil } from './perfil';

// Every editable field of the teacher profile: name, label, kind and options. The profile screen
// builds its forms from it and the CV import its review cards; the labels are the system's texts.

export type TipoCampo = 'text' | 'textarea' | 'select' | 'number' | 'month' | 'checkbox' | 'url' | 'tel' | 'email' | 'date';

export interface DescriptorCampo {
  /** The field's name in the record or object. */
  readonly nombre: string;
  readonly etiqueta: string;
  /** `text` when absent. */
  readonly tipo?: TipoCampo;
  /** The option texts of a select; each value is its text. */
  readonly opciones?: readonly string[];
  /** Spans both columns of the form. */
  readonly ancho?: boolean;
  /** Help line under the field. */
  readonly ayuda?: string;
  /** A check box of the same record that, while ticked, disables this field and shows it empty. */
  readonly deshabilitarSi?: string;
  /** Smallest value a number input offers. */
  readonly min?: string;
}

export interface EntradaLista {
  /** Text of the list's add button. */
  readonly boton: string;
  /** Fields whose non-empty values, in this order, sum a record up and name it. */
  readonly resumen: readonly string[];
  readonly campos: readonly DescriptorCampo[];
}

const nivelesIdioma = ['A1', 'A2', 'B1', 'B2', 'C1', 'C2', 'Nativo'] as const;
const nivelesHabilidad = ['Básico', 'Intermedio', 'Avanzado', 'Experto'] as const;
const categoriasHabilidad = ['Docentes', 'Técnicas', 'Digitales', 'Gestión', 'Personales', 'Herramientas y software'] as const;
const modalidadesFormacion = ['Presencial', 'Teleformación', 'Aula virtual', 'Mixta'] as const;
const movilidadGeografica = ['Sin especificar', 'Local', 'Provincial', 'Nacional', 'Internacional'] as const;
const disponibilidadViajar = ['Sí', 'No', 'A convenir'] as const;

const AYUDA_LISTA = 'Una por línea o separadas por comas.';

const camposPerfilProfesional: readonly DescriptorCampo[] = [
  { nombre: 'titularProfesional', etiqueta: 'Titular profesional', ancho: true },
  { nombre: 'resumenProfesional', etiqueta: 'Resumen profesional', tipo: 'textarea', ancho: true },
  { nombre: 'objetivoProfesional', etiqueta: 'Objetivo profesional', tipo: 'textarea', ancho: true },
  { nombre: 'disponibilidad', etiqueta: 'Disponibilidad' },
  { nombre: 'movilidadGeografica', etiqueta: 'Movilidad geográfica', tipo: 'select', opciones: movilidadGeografica },
  { nombre: 'familiasProfesionales', etiqueta: 'Familias profesionales', tipo: 'textarea', ayuda: AYUDA_LISTA },
  { nombre: 'especialidadesDocentes', etiqueta: 'Especialidades docentes', tipo: 'textarea', ayuda: AYUDA_LISTA },
  { nombre: 'anosExperienciaDocente', etiqueta: 'Años de experiencia docente', tipo: 'number', min: '0' },
];

const camposOtrosDatos: readonly DescriptorCampo[] = [
  { nombre: 'permisosConduccion', etiqueta: 'Permisos de conducción' },
  { nombre: 'carnesProfesionales', etiqueta: 'Carnés profesionales' },
  { nombre: 'disponibilidadViajar', etiqueta: 'Disponibilidad para viajar', tipo: 'select', opciones: disponibilidadViajar },
  { nombre: 'disponibilidadIncorporacion', etiqueta: 'Disponibilidad para incorporación' },
  { nombre: 'aficionesIntereses', etiqueta: 'Aficiones e intereses', tipo: 'textarea' },
  { nombre: 'referencias', etiqueta: 'Referencias', tipo: 'textarea' },
  { nombre: 'informacionAdicional', etiqueta: 'Información adicional', tipo: 'textarea' },
];

const inicio: DescriptorCampo = { nombre: 'fechaInicio', etiqueta: 'Fecha de inicio', tipo: 'month' };
const finHasta = (casilla: string): DescriptorCampo => ({ nombre: 'fechaFin', etiqueta: 'Fecha de fin', tipo: 'month', deshabilitarSi: casilla });
const nivel = (nombre: string, etiqueta: string): DescriptorCampo => ({ nombre, etiqueta, tipo: 'select', opciones: nivelesIdioma });

const camposListas: Readonly<Record<ListaPerfil, EntradaLista>> = {
  experienciaDocente: {
    boton: 'Añadir experiencia docente',
    resumen: ['entidad', 'puesto', 'cursoEspecialidad'],
    campos: [
      { nombre: 'entidad', etiqueta: 'Entidad o centro' },
      { nombre: 'puesto', etiqueta: 'Puesto' },
      { nombre: 'cursoEspecialidad', etiqueta: 'Curso o especialidad impartida' },
      { nombre: 'codigoFormativo', etiqueta: 'Código formativo' },
      { nombre: 'familiaProfesional', etiqueta: 'Familia profesional' },
      inicio,
      finHasta('actualmente'),
      { nombre: 'actualmente', etiqueta: 'Actualmente', tipo: 'checkbox' },
      { nombre: 'localidad', etiqueta: 'Localidad' },
      { nombre: 'provincia', etiqueta: 'Provincia' },
      { nombre: 'modalidad', etiqueta: 'Modalidad', tipo: 'select', opciones: modalidadesFormacion },
      { nombre: 'horasImpartidas', etiqueta: 'Horas impartidas', tipo: 'number', min: '0' },
      { nombre: 'colectivoDestinatario', etiqueta: 'Colectivo destinatario' },
      { nombre: 'descripcion', etiqueta: 'Descripción', tipo: 'textarea' },
      { nombre: 'funciones', etiqueta: 'Funciones', tipo: 'textarea' },
      { nombre: 'logrosResultados', etiqueta: 'Logros o resultados', tipo: 'textarea' },
    ],
  },
  experienciaLaboral: {
    boton: 'Añadir experiencia laboral',
    resumen: ['empresa', 'puesto', 'sector'],
    campos: [
      { nombre: 'empresa', etiqueta: 'Empresa' },
      { nombre: 'puesto', etiqueta: 'Puesto' },
      { nombre: 'sector', etiqueta: 'Sector' },
      inicio,
      finHasta('actualmente'),
      { nombre: 'actualmente', etiqueta: 'Actualmente', tipo: 'checkbox' },
      { nombre: 'localidad', etiqueta: 'Localidad' },
      { nombre: 'pais', etiqueta: 'País' },
      { nombre: 'descripcion', etiqueta: 'Descripción', tipo: 'textarea' },
      { nombre: 'funciones', etiqueta: 'Funciones', tipo: 'textarea' },
      { nombre: 'logros', etiqueta: 'Logros', tipo: 'textarea' },
      { nombre: 'relacionDocencia', etiqueta: 'Relación con la docencia', tipo: 'textarea' },
    ],
  },
  educacion: {
    boton: 'Añadir educación',
    resumen: ['titulacion', 'centro', 'nivel'],
    campos: [
      { nombre: 'titulacion', etiqueta: 'Titulación' },
      { nombre: 'centro', etiqueta: 'Centro' },
      inicio,
      finHasta('enCurso'),
      { nombre: 'enCurso', etiqueta: 'En curso', tipo: 'checkbox' },
      { nombre: 'localidad', etiqueta: 'Localidad' },
      { nombre: 'pais', etiqueta: 'País' },
      { nombre: 'nivel', etiqueta: 'Nivel' },
      { nombre: 'especialidad', etiqueta: 'Especialidad' },
      { nombre: 'homologacionEquivalencia', etiqueta: 'Homologación o equivalencia' },
      { nombre: 'observaciones', etiqueta: 'Observaciones', tipo: 'textarea' },
    ],
  },
  formacionComplementaria: {
    boton: 'Añadir formación',
    resumen: ['nombre', 'entidad', 'categoria'],
    campos: [
      { nombre: 'nombre', etiqueta: 'Nombre del curso o acreditación' },
      { nombre: 'entidad', etiqueta: 'Entidad' },
      inicio,
      { nombre: 'fechaFin', etiqueta: 'Fecha de fin', tipo: 'month' },
      { nombre: 'horas', etiqueta: 'Horas', tipo: 'number', min: '0' },
      { nombre: 'modalidad', etiqueta: 'Modalidad', tipo: 'select', opciones: modalidadesFormacion },
      { nombre: 'localidad', etiqueta: 'Localidad' },
      { nombre: 'categoria', etiqueta: 'Categoría' },
      { nombre: 'certificadoObtenido', etiqueta: 'Certificado obtenido' },
      { nombre: 'observaciones', etiqueta: 'Observaciones', tipo: 'textarea' },
    ],
  },
  idiomas: {
    boton: 'Añadir idioma',
    resumen: ['idioma', 'certificacion'],
    campos: [
      { nombre: 'idioma', etiqueta: 'Idioma' },
      { nombre: 'lenguaMaterna', etiqueta: 'Lengua materna', tipo: 'checkbox' },
      nivel('comprensionAuditiva', 'Comprensión auditiva'),
      nivel('comprensionLectora', 'Comprensión lectora'),
      nivel('produccionOral', 'Producción oral'),
      nivel('interaccionOral', 'Interacción oral'),
      nivel('expresionEscrita', 'Expresión escrita'),
      { nombre: 'certificacion', etiqueta: 'Certificación' },
      { nombre: 'idiomaImparticion', etiqueta: 'Idioma de impartición', tipo: 'checkbox' },
    ],
  },
  habilidades: {
    boton: 'Añadir habilidad',
    resumen: ['nombre', 'categoria', 'nivel'],
    campos: [
      { nombre: 'categoria', etiqueta: 'Categoría', tipo: 'select', opciones: categoriasHabilidad },
      { nombre: 'nombre', etiqueta: 'Nombre' },
      { nombre: 'nivel', etiqueta: 'Nivel opcional', tipo: 'select', opciones: nivelesHabilidad },
      { nombre: 'descripcion', etiqueta: 'Descripción opcional', tipo: 'textarea' },
    ],
  },
  proyectosLogros: {
    boton: 'Añadir proyecto o logro',
    resumen: ['titulo', 'tipo', 'fecha'],
    campos: [
      { nombre: 'titulo', etiqueta: 'Título' },
      { nombre: 'tipo', etiqueta: 'Tipo' },
      { nombre: 'fecha', etiqueta: 'Fecha', tipo: 'month' },
      { nombre: 'descripcion', etiqueta: 'Descripción', tipo: 'textarea' },
      { nombre: 'resultado', etiqueta: 'Resultado', tipo: 'textarea' },
      { nombre: 'enlace', etiqueta: 'Enlace opcional', tipo: 'url' },
    ],
  },
};

/** Section labels, in section order; the CV import names its categories with them. */
const seccionesPerfil: readonly { readonly id: IdSeccion; readonly etiqueta: string }[] = [
  { id: 'informacion', etiqueta: 'Información personal' },
  { id: 'perfil', etiqueta: 'Perfil profesional' },
  { id: 'docencia', etiqueta: 'Experiencia docente' },
  { id: 'laboral', etiqueta: 'Experiencia laboral' },
  { id: 'educacion', etiqueta: 'Educación' },
  { id: 'especializacion', etiqueta: 'Formación complementaria' },
  { id: 'idiomas', etiqueta: 'Idiomas' },
  { id: 'habilidades', etiqueta: 'Habilidades' },
  { id: 'proyectos', etiqueta: 'Proyectos y logros' },
  { id: 'otros', etiqueta: 'Otros datos' },
];

function congelar<T>(valor: T): T {
  if (typeof valor === 'object' && valor !== null) {
    for (const interior of Object.values(valor)) congelar(interior);
    Object.freeze(valor);
  }
  return valor;
}

export const catalogoCamposPerfil = congelar({
  nivelesIdioma,
  nivelesHabilidad,
  categoriasHabilidad,
  modalidadesFormacion,
  movilidadGeografica,
  disponibilidadViajar,
  camposPerfilProfesional,
  camposOtrosDatos,
  camposListas,
  seccionesPerfil,
});

/** A new record of a list: every catalogue field empty (check boxes false) and no `id`. */
export function registroVacio(lista: ListaPerfil): RegistroPerfil {
  return Object.fromEntries(camposListas[lista].campos.map((c) => [c.nombre, c.tipo === 'checkbox' ? false : '']));
}
