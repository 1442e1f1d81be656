import { type Almacen, almacenLocal, leerJSON } from './almacen';
import { textoJSON } from './textoJSON';
import { CLAVES } from './claves';
import { esObjeto, imagenEnLinea, miembroDeCopia, textoGuardado } from './lectores';
import { TEXTOS_PERFIL } from './texts';

// The teacher profile: one record for the whole professional side, its normaliser, its storage,
// its record lists and how complete each of its ten sections is. Every operation returns a new
// profile and leaves its argument as it was.

/**
 * A stored field: text as typed (booleans for check boxes), but older data or a backup may hold
 * any kind. Screens and documents read it through `textoGuardado`, which never throws.
 */
export type ValorCampo = unknown;

export interface InformacionPersonal {
  nombre: ValorCampo;
  apellidos: ValorCampo;
  titularProfesional: ValorCampo;
  telefono: ValorCampo;
  correo: ValorCampo;
  localidad: ValorCampo;
  provincia: ValorCampo;
  pais: ValorCampo;
  linkedin: ValorCampo;
  webPortfolio: ValorCampo;
  /** A data URL; only `fotoMostrable` of it may be shown or used. */
  foto: ValorCampo;
  fechaNacimiento: ValorCampo;
  nacionalidad: ValorCampo;
  direccionCompleta: ValorCampo;
  mostrarFechaNacimiento: boolean;
  mostrarNacionalidad: boolean;
  mostrarDireccionCompleta: boolean;
  [otro: string]: unknown;
}

export interface PerfilProfesional {
  titularProfesional: ValorCampo;
  resumenProfesional: ValorCampo;
  objetivoProfesional: ValorCampo;
  disponibilidad: ValorCampo;
  movilidadGeografica: ValorCampo;
  /** Delivery modes in the order they were ticked. */
  modalidadesImparticion: unknown[];
  familiasProfesionales: ValorCampo;
  especialidadesDocentes: ValorCampo;
  anosExperienciaDocente: ValorCampo;
  [otro: string]: unknown;
}

export interface OtrosDatos {
  permisosConduccion: ValorCampo;
  carnesProfesionales: ValorCampo;
  disponibilidadViajar: ValorCampo;
  disponibilidadIncorporacion: ValorCampo;
  aficionesIntereses: ValorCampo;
  referencias: ValorCampo;
  informacionAdicional: ValorCampo;
  [otro: string]: unknown;
}

/** A record of one of the seven lists: `id` and the fields of its catalogue entry, plus any other. */
export interface RegistroPerfil {
  id?: ValorCampo;
  _revisionPendiente?: ValorCampo;
  [campo: string]: unknown;
}

/** Imported changes to an object section that await review. */
export interface PendienteRevision {
  id?: ValorCampo;
  categoria?: ValorCampo;
  campos?: ValorCampo;
  [otro: string]: unknown;
}

export interface PerfilDocente {
  informacionPersonal: InformacionPersonal;
  perfilProfesional: PerfilProfesional;
  experienciaDocente: RegistroPerfil[];
  experienciaLaboral: RegistroPerfil[];
  educacion: RegistroPerfil[];
  formacionComplementaria: RegistroPerfil[];
  idiomas: RegistroPerfil[];
  habilidades: RegistroPerfil[];
  proyectosLogros: RegistroPerfil[];
  /** Saved CV versions, owned by the CV versions module. */
  curriculums: Record<string, unknown>[];
  pendientesRevisionImportacion: PendienteRevision[];
  otrosDatos: OtrosDatos;
}

/** The record lists, in order; only they are edited through the record operations. */
export const listasPerfil = Object.freeze([
  'experienciaDocente',
  'experienciaLaboral',
  'educacion',
  'formacionComplementaria',
  'idiomas',
  'habilidades',
  'proyectosLogros',
] as const);

export type ListaPerfil = (typeof listasPerfil)[number];

export type ObjetoPerfil = 'informacionPersonal' | 'perfilProfesional' | 'otrosDatos';

/** The ten sections in the order used everywhere. */
export const idsSeccion = Object.freeze([
  'informacion',
  'perfil',
  'docencia',
  'laboral',
  'educacion',
  'especializacion',
  'idiomas',
  'habilidades',
  'proyectos',
  'otros',
] as const);

export type IdSeccion = (typeof idsSeccion)[number];

export const claveSeccion: Readonly<Record<IdSeccion, ListaPerfil | ObjetoPerfil>> = Object.freeze({
  informacion: 'informacionPersonal',
  perfil: 'perfilProfesional',
  docencia: 'experienciaDocente',
  laboral: 'experienciaLaboral',
  educacion: 'educacion',
  especializacion: 'formacionComplementaria',
  idiomas: 'idiomas',
  habilidades: 'habilidades',
  proyectos: 'proyectosLogros',
  otros: 'otrosDatos',
});

export const camposObligatorios: Readonly<Record<IdSeccion, readonly string[]>> = Object.freeze({
  informacion: Object.freeze(['nombre', 'apellidos', 'titularProfesional', 'telefono', 'correo', 'localidad', 'provincia', 'pais']),
  perfil: Object.freeze(['titularProfesional', 'resumenProfesional', 'disponibilidad', 'modalidadesImparticion']),
  docencia: Object.freeze(['entidad', 'puesto', 'cursoEspecialidad', 'fechaInicio']),
  laboral: Object.freeze(['empresa', 'puesto', 'fechaInicio']),
  educacion: Object.freeze(['titulacion', 'centro', 'nivel']),
  especializacion: Object.freeze(['nombre', 'entidad']),
  idiomas: Object.freeze(['idioma', 'comprensionAuditiva', 'comprensionLectora']),
  habilidades: Object.freeze(['categoria', 'nombre']),
  proyectos: Object.freeze(['titulo', 'tipo', 'descripcion']),
  otros: Object.freeze(['permisosConduccion', 'disponibilidadViajar', 'disponibilidadIncorporacion']),
});

export type EstadoSeccion = typeof TEXTOS_PERFIL.sinCompletar | typeof TEXTOS_PERFIL.enProgreso | typeof TEXTOS_PERFIL.completa;

const FLAGS = ['mostrarFechaNacimiento', 'mostrarNacionalidad', 'mostrarDireccionCompleta'] as const;

const informacionVacia: Readonly<InformacionPersonal> = Object.freeze({
  nombre: '',
  apellidos: '',
  titularProfesional: '',
  telefono: '',
  correo: '',
  localidad: '',
  provincia: '',
  pais: '',
  linkedin: '',
  webPortfolio: '',
  foto: '',
  fechaNacimiento: '',
  nacionalidad: '',
  direccionCompleta: '',
  mostrarFechaNacimiento: false,
  mostrarNacionalidad: false,
  mostrarDireccionCompleta: false,
});

const perfilProfesionalVacio: Readonly<PerfilProfesional> = Object.freeze({
  titularProfesional: '',
  resumenProfesional: '',
  objetivoProfesional: '',
  disponibilidad: '',
  movilidadGeografica: '',
  modalidadesImparticion: Object.freeze([]) as unknown as unknown[],
  familiasProfesionales: '',
  especialidadesDocentes: '',
  anosExperienciaDocente: '',
});

const otrosDatosVacios: Readonly<OtrosDatos> = Object.freeze({
  permisosConduccion: '',
  carnesProfesionales: '',
  disponibilidadViajar: '',
  disponibilidadIncorporacion: '',
  aficionesIntereses: '',
  referencias: '',
  informacionAdicional: '',
});

export function esListaPerfil(nombre: string): nombre is ListaPerfil {
  return (listasPerfil as readonly string[]).includes(nombre);
}

/** A copy sharing nothing mutable with its source; texts and other primitives are shared. */
function copiar(valor: unknown): unknown {
  if (Array.isArray(valor)) return valor.map(copiar);
  if (esObjeto(valor)) return Object.fromEntries(Object.entries(valor).map(([k, v]) => [k, copiar(v)]));
  return valor;
}

/** The stored object's members laid over the defaults; anything but a plain object gives the defaults. */
function sobreDefectos<T extends object>(defectos: Readonly<T>, guardado: unknown): T {
  return { ...defectos, ...(esObjeto(guardado) ? (copiar(guardado) as Record<string, unknown>) : {}) } as T;
}

/** The objects of a stored list (lists count as objects), in order; anything else gives none. */
function objetosDe(valor: unknown): Record<string, unknown>[] {
  if (!Array.isArray(valor)) return [];
  return valor.filter((e): e is Record<string, unknown> => typeof e === 'object' && e !== null).map((e) => copiar(e) as Record<string, unknown>);
}

function marcado(valor: unknown): boolean {
  return valor !== false && valor !== 0 && valor !== '' && valor !== null && valor !== undefined;
}

export function perfilVacio(): PerfilDocente {
  return normalizarPerfil(null);
}

/**
 * The profile with its twelve members in order over the defaults. Stored values are kept as they
 * are (a field of the wrong kind included) and no ids are given: the record operations must find
 * the records the editor holds.
 */
export function normalizarPerfil(valor: unknown): PerfilDocente {
  const guardado: Record<string, unknown> = esObjeto(valor) ? valor : {};
  const informacionPersonal = sobreDefectos<InformacionPersonal>(informacionVacia, guardado.informacionPersonal);
  for (const flag of FLAGS) informacionPersonal[flag] = marcado(informacionPersonal[flag]);
  const perfilProfesional = sobreDefectos<PerfilProfesional>(perfilProfesionalVacio, guardado.perfilProfesional);
  const modalidades: unknown = perfilProfesional.modalidadesImparticion;
  perfilProfesional.modalidadesImparticion = Array.isArray(modalidades) ? [...modalidades] : [];
  return {
    informacionPersonal,
    perfilProfesional,
    experienciaDocente: objetosDe(guardado.experienciaDocente),
    experienciaLaboral: objetosDe(guardado.experienciaLaboral),
    educacion: objetosDe(guardado.educacion),
    formacionComplementaria: objetosDe(guardado.formacionComplementaria),
    idiomas: objetosDe(guardado.idiomas),
    habilidades: objetosDe(guardado.habilidades),
    proyectosLogros: objetosDe(guardado.proyectosLogros),
    curriculums: objetosDe(guardado.curriculums),
    pendientesRevisionImportacion: objetosDe(guardado.pendientesRevisionImportacion),
    otrosDatos: sobreDefectos<OtrosDatos>(otrosDatosVacios, guardado.otrosDatos),
  };
}

/** Prefix, "_", the time in milliseconds, "_" and up to six base-36 digits of a random fraction. */
export function crearIdRegistro(prefijo: string, ahora: number = Date.now(), azar: number = Math.random()): string {
  return `${prefijo}_${ahora}_${azar.toString(36).slice(2, 8)}`;
}

function idDe(registro: RegistroPerfil): string {
  return typeof registro.id === 'string' ? registro.id : '';
}

/**
 * Records that old data or an edited backup left without a text id, or with the id of an earlier
 * record of the same list, get a new one, so that deleting or editing one never touches another.
 * A list element that is itself a list holds no fields and cannot carry an id: it is dropped.
 * Run once when the profile is loaded or restored.
 */
export function repararIdsPerfil(perfil: PerfilDocente, crearId: (prefijo: string) => string = crearIdRegistro): PerfilDocente {
  const reparado = { ...perfil };
  // the CV versions too: every action of their list finds a version by its id
  const listas: [ListaPerfil | 'curriculums', string][] = [...listasPerfil.map((l): [ListaPerfil, string] => [l, l]), ['curriculums', 'cv']];
  for (const [lista, prefijo] of listas) {
    const vistos = new Set<string>();
    reparado[lista] = perfil[lista]
      .filter((registro) => !Array.isArray(registro))
      .map((registro) => {
        let id = idDe(registro);
        if (id !== '' && !vistos.has(id)) {
          vistos.add(id);
          return registro;
        }
        do id = crearId(prefijo);
        while (vistos.has(id));
        vistos.add(id);
        return { ...registro, id };
      });
  }
  return reparado;
}

/** The stored profile, normalised, ids repaired; the empty profile when absent or unreadable. */
export function cargarPerfil(almacen: Almacen | null = almacenLocal()): PerfilDocente {
  return repararIdsPerfil(normalizarPerfil(leerJSON(CLAVES.perfilDocente, almacen)));
}

/** The profile normalised, as the stored JSON text. */
export function textoPerfil(perfil: unknown): string {
  return textoJSON(normalizarPerfil(perfil));
}

/** The backup's own `perfilDocente` (null: the empty profile); else, or when it is no object, the current one. */
export function perfilDesdeCopia(copia: unknown, actual: unknown): PerfilDocente {
  if (miembroDeCopia(copia, 'perfilDocente', esObjeto)) return repararIdsPerfil(normalizarPerfil(copia.perfilDocente));
  return normalizarPerfil(actual);
}

/** The profile with the record appended (new or unknown id) or put in place of the one with its id. */
export function guardarRegistro(perfil: unknown, lista: string, registro: RegistroPerfil): PerfilDocente {
  const normalizado = normalizarPerfil(perfil);
  if (!esListaPerfil(lista)) return normalizado;
  const dado = idDe(registro);
  const nuevo = { ...(copiar(registro) as RegistroPerfil), id: dado !== '' ? dado : crearIdRegistro(lista) };
  const registros = normalizado[lista];
  const posicion = registros.findIndex((r) => idDe(r) === nuevo.id);
  return {
    ...normalizado,
    [lista]: posicion < 0 ? [...registros, nuevo] : registros.map((r, i) => (i === posicion ? nuevo : r)),
  };
}

/** The profile without the records of that list that carry the id. */
export function eliminarRegistro(perfil: unknown, lista: string, id: string): PerfilDocente {
  const normalizado = normalizarPerfil(perfil);
  if (!esListaPerfil(lista)) return normalizado;
  return { ...normalizado, [lista]: normalizado[lista].filter((r) => idDe(r) !== id) };
}

export type DireccionMovimiento = 'subir' | 'bajar';

/** The profile with the record swapped with its neighbour above (`subir`) or below. */
export function moverRegistro(perfil: unknown, lista: string, id: string, direccion: DireccionMovimiento): PerfilDocente {
  const normalizado = normalizarPerfil(perfil);
  if (!esListaPerfil(lista)) return normalizado;
  const registros = [...normalizado[lista]];
  const desde = registros.findIndex((r) => idDe(r) === id);
  const hasta = direccion === 'subir' ? desde - 1 : desde + 1;
  if (desde < 0 || hasta < 0 || hasta >= registros.length) return normalizado;
  [registros[desde], registros[hasta]] = [registros[hasta] as RegistroPerfil, registros[desde] as RegistroPerfil];
  return { ...normalizado, [lista]: registros };
}

/** A list with elements, a true boolean, or anything whose text is not blank. */
export function tieneValor(valor: unknown): boolean {
  if (Array.isArray(valor)) return valor.length > 0;
  if (typeof valor === 'boolean') return valor;
  return String(valor ?? '').trim() !== '';
}

function listaDe(perfil: PerfilDocente, lista: ListaPerfil): RegistroPerfil[] {
  const registros: unknown = perfil[lista];
  return Array.isArray(registros) ? (registros as RegistroPerfil[]) : [];
}

function objetoDe(perfil: PerfilDocente, miembro: ObjetoPerfil): Record<string, unknown> {
  const objeto: unknown = perfil[miembro];
  return esObjeto(objeto) ? objeto : {};
}

function completo(objeto: Record<string, unknown>, campos: readonly string[]): boolean {
  return campos.every((c) => tieneValor(objeto[c]));
}

export function estadoSeccion(perfil: PerfilDocente, seccion: IdSeccion): EstadoSeccion {
  const miembro = claveSeccion[seccion];
  const obligatorios = camposObligatorios[seccion];
  if (esListaPerfil(miembro)) {
    const registros = listaDe(perfil, miembro);
    if (registros.length === 0) return TEXTOS_PERFIL.sinCompletar;
    return registros.every((r) => completo(r, obligatorios)) ? TEXTOS_PERFIL.completa : TEXTOS_PERFIL.enProgreso;
  }
  const objeto = objetoDe(perfil, miembro);
  const algo = Object.entries(objeto).some(([campo, valor]) => !campo.startsWith('mostrar') && tieneValor(valor));
  if (!algo) return TEXTOS_PERFIL.sinCompletar;
  return completo(objeto, obligatorios) ? TEXTOS_PERFIL.completa : TEXTOS_PERFIL.enProgreso;
}

/** Whole percentage: a complete section counts 1, one in progress 0.5; always a multiple of 5. */
export function progresoPerfil(perfil: PerfilDocente): number {
  const puntos = idsSeccion.reduce((suma, seccion) => {
    const estado = estadoSeccion(perfil, seccion);
    return suma + (estado === TEXTOS_PERFIL.completa ? 1 : estado === TEXTOS_PERFIL.enProgreso ? 0.5 : 0);
  }, 0);
  return Math.round((puntos / idsSeccion.length) * 100);
}

function rellenos(...valores: unknown[]): string[] {
  return valores.map((v) => textoGuardado(v).trim()).filter((t) => t !== '');
}

export function resumenSeccion(perfil: PerfilDocente, seccion: IdSeccion): string {
  const miembro = claveSeccion[seccion];
  if (esListaPerfil(miembro)) {
    const cuantos = listaDe(perfil, miembro).length;
    return cuantos === 0 ? TEXTOS_PERFIL.sinRegistros : TEXTOS_PERFIL.registros(cuantos);
  }
  const objeto = objetoDe(perfil, miembro);
  if (seccion === 'informacion') {
    const nombre = rellenos(objeto.nombre, objeto.apellidos).join(' ');
    return nombre !== '' ? nombre : TEXTOS_PERFIL.sinDatos;
  }
  if (seccion === 'perfil') return rellenos(objeto.titularProfesional, objeto.resumenProfesional)[0] ?? TEXTOS_PERFIL.sinDatos;
  const cuantos = Object.values(objeto).filter(tieneValor).length;
  return cuantos === 0 ? TEXTOS_PERFIL.sinDatos : TEXTOS_PERFIL.datosAnadidos(cuantos);
}

const FOTO_MOSTRABLE = /^data:image\/(?:jpeg|png|webp);base64,[A-Za-z0-9+/]*={0,2}$/;

/** The photo when it is an inline picture (as every stored picture must be) in JPEG, PNG or WebP, else empty. */
export function fotoMostrable(foto: unknown): string {
  const fuente = imagenEnLinea(foto);
  return FOTO_MOSTRABLE.test(fuente) ? fuente : '';
}
