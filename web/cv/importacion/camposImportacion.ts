import { catalogoCamposPerfil, type DescriptorCampo } from '../../records/catalogoPerfil';
import { claveSeccion, esListaPerfil, type ListaPerfil } from '../../records/perfil';
import type { CategoriaImportacion } from './tiposImportacion';

// Which fields a review card shows for each category, and the key fields that tell whether an
// imported item is already in a profile list.

export const camposInformacionImportacion: readonly DescriptorCampo[] = Object.freeze([
  { nombre: 'nombre', etiqueta: 'Nombre' },
  { nombre: 'apellidos', etiqueta: 'Apellidos' },
  { nombre: 'titularProfesional', etiqueta: 'Titular profesional' },
  { nombre: 'telefono', etiqueta: 'Teléfono' },
  { nombre: 'correo', etiqueta: 'Correo', tipo: 'email' },
  { nombre: 'localidad', etiqueta: 'Localidad' },
  { nombre: 'provincia', etiqueta: 'Provincia' },
  { nombre: 'pais', etiqueta: 'País' },
  { nombre: 'linkedin', etiqueta: 'LinkedIn', tipo: 'url' },
  { nombre: 'webPortfolio', etiqueta: 'Web o portfolio', tipo: 'url' },
]);

export const clavesDuplicado: Readonly<Record<ListaPerfil, readonly string[]>> = Object.freeze({
  experienciaDocente: ['entidad', 'puesto', 'cursoEspecialidad'],
  experienciaLaboral: ['empresa', 'puesto'],
  educacion: ['titulacion', 'centro'],
  formacionComplementaria: ['nombre', 'entidad'],
  idiomas: ['idioma'],
  habilidades: ['categoria', 'nombre'],
  proyectosLogros: ['titulo', 'fecha'],
});

/** The list a category writes, or null for the three object sections. */
export function listaDeCategoria(categoria: CategoriaImportacion): ListaPerfil | null {
  const miembro = claveSeccion[categoria];
  return esListaPerfil(miembro) ? miembro : null;
}

export function camposRevision(categoria: CategoriaImportacion): readonly DescriptorCampo[] {
  const lista = listaDeCategoria(categoria);
  if (lista) return catalogoCamposPerfil.camposListas[lista].campos;
  if (categoria === 'informacion') return camposInformacionImportacion;
  return categoria === 'perfil' ? catalogoCamposPerfil.camposPerfilProfesional : catalogoCamposPerfil.camposOtrosDatos;
}

export function etiquetaCategoria(categoria: string): string {
  return catalogoCamposPerfil.seccionesPerfil.find((s) => s.id === categoria)?.etiqueta ?? categoria;
}
