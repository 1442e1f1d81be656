import { catalogoCamposPerfil } from '../../records/catalogoPerfil';
import { textoGuardado } from '../../records/lectores';
import { objetoDe, type RegistroPerfil } from './lecturaPerfil';
import { TEXTOS_GENERAR_CV as T } from './texts';
import type { IdSeccionListaCV } from './versionesCV';

// How the wizard names a profile record and which text it offers as the record's default.

const CAMPOS: Record<IdSeccionListaCV, { titulo: readonly string[]; texto: readonly string[] }> = {
  docencia: { titulo: ['cursoEspecialidad', 'puesto', 'entidad'], texto: ['descripcion', 'funciones', 'logrosResultados'] },
  laboral: { titulo: ['puesto', 'empresa'], texto: ['descripcion', 'funciones', 'logros'] },
  educacion: { titulo: ['titulacion', 'centro'], texto: ['observaciones'] },
  especializacion: { titulo: ['nombre', 'entidad'], texto: ['observaciones'] },
  idiomas: { titulo: ['idioma', 'certificacion'], texto: [] },
  habilidades: { titulo: ['nombre', 'categoria'], texto: ['descripcion'] },
  proyectos: { titulo: ['titulo', 'tipo'], texto: ['descripcion', 'resultado'] },
};

/** The values that are not blank, as they are, joined. */
function unirValores(valores: readonly unknown[], separador: string): string {
  return valores
    .map(textoGuardado)
    .filter((v) => v.trim() !== '')
    .join(separador);
}

/** The record's default text in the wizard: its text fields joined by line breaks. */
export function textoBaseRegistroCV(seccion: IdSeccionListaCV, registro: RegistroPerfil): string {
  return unirValores(CAMPOS[seccion].texto.map((c) => registro[c]), '\n');
}

/** The record's title in the wizard, or "Registro sin título". */
export function tituloRegistroCV(seccion: IdSeccionListaCV, registro: RegistroPerfil): string {
  return unirValores(CAMPOS[seccion].titulo.map((c) => registro[c]), ' · ') || T.registroSinTitulo;
}

/** The default text of a free-text section: the summary and objective, or every other datum. */
export function textoBaseLibreCV(perfil: unknown, seccion: 'perfil' | 'otros'): string {
  if (seccion === 'perfil') {
    const profesional = objetoDe(perfil, 'perfilProfesional');
    return unirValores([profesional.resumenProfesional, profesional.objetivoProfesional], '\n');
  }
  const otros = objetoDe(perfil, 'otrosDatos');
  return unirValores(catalogoCamposPerfil.camposOtrosDatos.map((c) => otros[c.nombre]), '\n');
}
