import { esObjeto } from '../../records/lectores';
import { type PerfilDocente, claveSeccion, crearIdRegistro, fotoMostrable, normalizarPerfil } from '../../records/perfil';
import { idDe, listaDe, objetoDe } from './lecturaPerfil';
import { ETIQUETAS_SECCIONES_CV, TEXTOS_DOCUMENTO_CV as T } from './texts';

// CV versions: each stores only choices (header, sections, records and their order, texts, style,
// length); the content comes from the live profile whenever a CV is shown or printed.

export type IdSeccionCV = keyof typeof ETIQUETAS_SECCIONES_CV;
export type IdSeccionListaCV = Exclude<IdSeccionCV, 'perfil' | 'otros'>;

export interface SeccionCV {
  id: IdSeccionCV;
  etiqueta: string;
  origen: string;
}

/** The CV sections in the fixed order of every CV. */
export const seccionesCV: readonly SeccionCV[] = (Object.keys(ETIQUETAS_SECCIONES_CV) as IdSeccionCV[]).map(
  (id) => ({ id, etiqueta: ETIQUETAS_SECCIONES_CV[id], origen: claveSeccion[id] }),
);

export const seccionesListaCV: readonly IdSeccionListaCV[] = seccionesCV.map((s) => s.id).filter(esSeccionLista);

export function esSeccionLista(id: IdSeccionCV): id is IdSeccionListaCV {
  return id !== 'perfil' && id !== 'otros';
}

export interface BasicoCV {
  titularProfesional: string;
  objetivo: string;
  destinatario: string;
  incluirFoto: boolean;
  mostrarFechaNacimiento: boolean;
  mostrarNacionalidad: boolean;
  mostrarDireccion: boolean;
  [otro: string]: unknown;
}

export interface ConfiguracionCV {
  id: string;
  nombre: string;
  creadoEn: string;
  modificadoEn: string;
  basico: BasicoCV;
  estilo: string;
  extension: string;
  secciones: Record<IdSeccionCV, boolean>;
  registros: Record<IdSeccionListaCV, string[]>;
  ordenSecciones: string[];
  textosPersonalizados: Record<string, string>;
  [otro: string]: unknown;
}

function ahoraISO(): string {
  return new Date().toISOString();
}

function texto(valor: unknown): string {
  return typeof valor === 'string' ? valor : '';
}

/** The profile list behind a list section. */
export function registrosSeccion(perfil: unknown, seccion: IdSeccionListaCV): Record<string, unknown>[] {
  return listaDe(perfil, claveSeccion[seccion]);
}

/** The stored versions, elements as they are (non-objects dropped). */
export function versionesGuardadas(perfil: unknown): unknown[] {
  const lista = esObjeto(perfil) ? perfil.curriculums : undefined;
  return Array.isArray(lista) ? lista.filter((v) => typeof v === 'object' && v !== null) : [];
}

/** A new, not yet stored version made from the profile. */
export function crearConfiguracionCV(perfil: unknown, nombre: string = T.nombreNuevaVersion): ConfiguracionCV {
  const p = normalizarPerfil(perfil);
  const momento = ahoraISO();
  const personal = objetoDe(p, 'informacionPersonal');
  const profesional = objetoDe(p, 'perfilProfesional');
  const secciones = {} as Record<IdSeccionCV, boolean>;
  for (const s of seccionesCV) secciones[s.id] = true;
  const registros = {} as Record<IdSeccionListaCV, string[]>;
  for (const id of seccionesListaCV) registros[id] = registrosSeccion(p, id).map(idDe);
  return {
    id: crearIdRegistro('cv'),
    nombre,
    creadoEn: momento,
    modificadoEn: momento,
    basico: {
      titularProfesional: texto(profesional.titularProfesional) || texto(personal.titularProfesional),
      objetivo: '',
      destinatario: '',
      incluirFoto: fotoMostrable(personal.foto) !== '',
      mostrarFechaNacimiento: personal.mostrarFechaNacimiento === true,
      mostrarNacionalidad: personal.mostrarNacionalidad === true,
      mostrarDireccion: personal.mostrarDireccionCompleta === true,
    },
    estilo: 'clasico',
    extension: 'completo',
    secciones,
    registros,
    ordenSecciones: seccionesCV.map((s) => s.id),
    textosPersonalizados: {},
  };
}

function esFecha(valor: unknown): valor is string {
  return typeof valor === 'string' && valor !== '' && !Number.isNaN(Date.parse(valor));
}

/** Members of `encima` laid over `base`; a member of another kind than the default's is ignored. */
function mezclarDelMismoTipo<B extends Record<string, unknown>>(base: B, encima: unknown, valido: (v: unknown, d: unknown) => boolean): B {
  if (!esObjeto(encima)) return { ...base };
  const resultado: Record<string, unknown> = { ...base };
  for (const [clave, valor] of Object.entries(encima)) {
    if (valido(valor, base[clave])) resultado[clave] = valor;
  }
  return resultado as B;
}

const mismoTipo = (valor: unknown, defecto: unknown) => defecto === undefined || typeof valor === typeof defecto;

/**
 * A stored or edited version with every field present: its own values laid over a new version of the
 * profile, the header choices, sections, record lists and texts member by member. Values of the wrong
 * kind (an old or edited backup) fall back to the new version's, so no screen meets them.
 */
export function normalizarConfiguracionCV(version: unknown, perfil: unknown): ConfiguracionCV {
  const v = esObjeto(version) ? version : {};
  const nueva = crearConfiguracionCV(perfil, typeof v.nombre === 'string' ? v.nombre : T.nombreNuevaVersion);
  const registros = { ...nueva.registros };
  for (const [clave, lista] of Object.entries(esObjeto(v.registros) ? v.registros : {})) {
    if (Array.isArray(lista)) (registros as Record<string, string[]>)[clave] = lista.filter((id) => typeof id === 'string');
  }
  return {
    ...nueva,
    ...v,
    id: typeof v.id === 'string' && v.id !== '' ? v.id : nueva.id,
    nombre: nueva.nombre,
    creadoEn: esFecha(v.creadoEn) ? v.creadoEn : nueva.creadoEn,
    modificadoEn: esFecha(v.modificadoEn) ? v.modificadoEn : nueva.modificadoEn,
    estilo: typeof v.estilo === 'string' ? v.estilo : nueva.estilo,
    extension: typeof v.extension === 'string' ? v.extension : nueva.extension,
    ordenSecciones: Array.isArray(v.ordenSecciones)
      ? v.ordenSecciones.filter((id): id is string => typeof id === 'string')
      : nueva.ordenSecciones,
    basico: mezclarDelMismoTipo(nueva.basico, v.basico, mismoTipo),
    secciones: mezclarDelMismoTipo(nueva.secciones, v.secciones, (valor) => typeof valor === 'boolean'),
    registros,
    textosPersonalizados: mezclarDelMismoTipo(nueva.textosPersonalizados, v.textosPersonalizados, (valor) => typeof valor === 'string'),
  };
}

function conVersiones(perfil: PerfilDocente, curriculums: unknown[]): PerfilDocente {
  return normalizarPerfil({ ...perfil, curriculums });
}

/** The profile with the version saved: replaced in its place by id, else appended. */
export function guardarVersionCV(perfil: unknown, version: unknown): PerfilDocente {
  const p = normalizarPerfil(perfil);
  const guardada = { ...normalizarConfiguracionCV(version, p), modificadoEn: ahoraISO() };
  const versiones = versionesGuardadas(p);
  const posicion = versiones.findIndex((v) => esObjeto(v) && v.id === guardada.id);
  return conVersiones(
    p,
    posicion < 0 ? [...versiones, guardada] : versiones.map((v, i) => (i === posicion ? guardada : v)),
  );
}

/** The profile with a deep copy of the version appended under a new id, name and times. */
export function duplicarVersionCV(perfil: unknown, id: string): PerfilDocente {
  const p = normalizarPerfil(perfil);
  const versiones = versionesGuardadas(p);
  const original = versiones.find((v) => esObjeto(v) && v.id === id);
  if (!esObjeto(original)) return p;
  const momento = ahoraISO();
  const copia = {
    ...(structuredClone(original) as Record<string, unknown>),
    id: crearIdRegistro('cv'),
    nombre: `${texto(original.nombre) || T.nombreNuevaVersion}${T.sufijoCopia}`,
    creadoEn: momento,
    modificadoEn: momento,
  };
  return conVersiones(p, [...versiones, copia]);
}

/** The profile with the version renamed; a blank name changes nothing. */
export function renombrarVersionCV(perfil: unknown, id: string, nombre: string): PerfilDocente {
  const p = normalizarPerfil(perfil);
  const limpio = nombre.trim();
  const versiones = versionesGuardadas(p);
  if (!limpio || !versiones.some((v) => esObjeto(v) && v.id === id)) return p;
  const momento = ahoraISO();
  return conVersiones(
    p,
    versiones.map((v) => (esObjeto(v) && v.id === id ? { ...v, nombre: limpio, modificadoEn: momento } : v)),
  );
}

/** The profile without every version of that id. */
export function eliminarVersionCV(perfil: unknown, id: string): PerfilDocente {
  const p = normalizarPerfil(perfil);
  return conVersiones(
    p,
    versionesGuardadas(p).filter((v) => !(esObjeto(v) && v.id === id)),
  );
}
