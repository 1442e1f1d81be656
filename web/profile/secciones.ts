import {
  Award,
  BriefcaseBusiness,
  FolderKanban,
  GraduationCap,
  Languages,
  Lightbulb,
  type LucideIcon,
  Sparkles,
  UserRound,
  Wrench,
} from 'lucide-react';
import type { DescriptorCampo } from '../records/catalogoPerfil';
import type { IdSeccion, ListaPerfil } from '../records/perfil';

// The profile screen's own sections and personal-data fields.

export interface SeccionPantalla {
  readonly id: IdSeccion;
  readonly titulo: string;
  readonly icono: LucideIcon;
  readonly lista?: ListaPerfil;
}

export const seccionesPantalla: readonly SeccionPantalla[] = [
  { id: 'informacion', titulo: 'Información personal', icono: UserRound },
  { id: 'perfil', titulo: 'Perfil profesional', icono: Sparkles },
  { id: 'docencia', titulo: 'Experiencia docente', icono: GraduationCap, lista: 'experienciaDocente' },
  { id: 'laboral', titulo: 'Experiencia laboral', icono: BriefcaseBusiness, lista: 'experienciaLaboral' },
  { id: 'educacion', titulo: 'Educación', icono: Award, lista: 'educacion' },
  { id: 'especializacion', titulo: 'Especialización y formación complementaria', icono: Lightbulb, lista: 'formacionComplementaria' },
  { id: 'idiomas', titulo: 'Idiomas', icono: Languages, lista: 'idiomas' },
  { id: 'habilidades', titulo: 'Habilidades', icono: Wrench, lista: 'habilidades' },
  { id: 'proyectos', titulo: 'Proyectos y logros', icono: FolderKanban, lista: 'proyectosLogros' },
  { id: 'otros', titulo: 'Otros datos', icono: UserRound },
];

/** A field of the screen's forms: a catalogue descriptor and the input's autocomplete hint. */
export interface CampoPantalla extends DescriptorCampo {
  readonly autocompletar?: string;
}

export const camposInformacionPersonal: readonly CampoPantalla[] = [
  { nombre: 'nombre', etiqueta: 'Nombre', autocompletar: 'given-name' },
  { nombre: 'apellidos', etiqueta: 'Apellidos', autocompletar: 'family-name' },
  { nombre: 'titularProfesional', etiqueta: 'Titular profesional', autocompletar: 'organization-title', ancho: true },
  { nombre: 'telefono', etiqueta: 'Teléfono', tipo: 'tel', autocompletar: 'tel' },
  { nombre: 'correo', etiqueta: 'Correo', tipo: 'email', autocompletar: 'email' },
  { nombre: 'localidad', etiqueta: 'Localidad', autocompletar: 'address-level2' },
  { nombre: 'provincia', etiqueta: 'Provincia', autocompletar: 'address-level1' },
  { nombre: 'pais', etiqueta: 'País', autocompletar: 'country-name' },
  { nombre: 'linkedin', etiqueta: 'LinkedIn', tipo: 'url', autocompletar: 'url' },
  { nombre: 'webPortfolio', etiqueta: 'Web o portfolio', tipo: 'url', autocompletar: 'url', ancho: true },
];

export interface CampoOpcional {
  readonly campo: CampoPantalla;
  /** The flag that decides whether CVs show the field. */
  readonly flag: 'mostrarFechaNacimiento' | 'mostrarNacionalidad' | 'mostrarDireccionCompleta';
  readonly textoFlag: string;
}

export const camposOpcionales: readonly CampoOpcional[] = [
  {
    campo: { nombre: 'fechaNacimiento', etiqueta: 'Fecha de nacimiento', tipo: 'date' },
    flag: 'mostrarFechaNacimiento',
    textoFlag: 'Mostrar la fecha de nacimiento en los CV',
  },
  {
    campo: { nombre: 'nacionalidad', etiqueta: 'Nacionalidad' },
    flag: 'mostrarNacionalidad',
    textoFlag: 'Mostrar la nacionalidad en los CV',
  },
  {
    campo: { nombre: 'direccionCompleta', etiqueta: 'Dirección completa' },
    flag: 'mostrarDireccionCompleta',
    textoFlag: 'Mostrar la dirección completa en los CV',
  },
];
