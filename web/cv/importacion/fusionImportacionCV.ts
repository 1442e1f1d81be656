import {
  claveSeccion,
  guardarRegistro,
  normalizarPerfil,
  type ObjetoPerfil,
  type PendienteRevision,
  type PerfilDocente,
  type RegistroPerfil,
} from '../../records/perfil';
import { textoGuardado } from '../../records/lectores';
import { camposRevision, clavesDuplicado, listaDeCategoria } from './camposImportacion';
import { palabrasComparacion, similitudConjuntos } from './textoCV';
import type {
  BloqueImportacionCV,
  CategoriaImportacion,
  DatosImportados,
  DecisionCampo,
  ResultadoImportacionCV,
} from './tiposImportacion';

// Which profile record an imported block repeats, the first choices of each block, and the
// merge of the confirmed blocks into the profile with its counts. Pure: the profile and the
// blocks given are never changed.

/**
 * The import's own idea of a filled value: true, a number other than 0, a text of at least one
 * character, or any list or object. (The profile's section statuses judge differently.)
 */
export function valorNoVacio(valor: unknown): boolean {
  if (typeof valor === 'boolean') return valor;
  if (typeof valor === 'number') return valor !== 0 && !Number.isNaN(valor);
  if (typeof valor === 'string') return valor.length > 0;
  return typeof valor === 'object' && valor !== null;
}

// The words of a record's or a block's key field, worked out once per object: a review compares
// every block with every record of its list, and records and data are never changed in place
// (an edit makes a new object), so each text is brought to its comparison form only once.
const palabrasPorObjeto = new WeakMap<object, Map<string, ReadonlySet<string>>>();

function palabrasCampo(objeto: Readonly<Record<string, unknown>>, campo: string): ReadonlySet<string> {
  let campos = palabrasPorObjeto.get(objeto);
  if (!campos) palabrasPorObjeto.set(objeto, (campos = new Map()));
  let palabras = campos.get(campo);
  if (!palabras) {
    const valor = objeto[campo];
    palabras = palabrasComparacion(typeof valor === 'string' ? valor : textoGuardado(valor));
    campos.set(campo, palabras);
  }
  return palabras;
}

export function esDuplicado(registro: RegistroPerfil, datos: DatosImportados, claves: readonly string[]): boolean {
  const inicioR = textoGuardado(registro.fechaInicio);
  const inicioD = typeof datos.fechaInicio === 'string' ? datos.fechaInicio : '';
  if (inicioR !== '' && inicioD !== '' && inicioR !== inicioD) return false;
  const comparadas = claves.filter((c) => valorNoVacio(registro[c]) && valorNoVacio(datos[c]));
  if (comparadas.length === 0) return false;
  const similitudes = comparadas.map((c) => similitudConjuntos(palabrasCampo(registro, c), palabrasCampo(datos, c)));
  if (similitudes.every((s) => s === 1)) return true;
  return comparadas.length >= 2 && similitudes.reduce((a, b) => a + b, 0) / comparadas.length >= 0.6;
}

/** The first record of the category's list that the block repeats; none for the object sections. */
export function buscarDuplicado(
  perfil: PerfilDocente,
  categoria: CategoriaImportacion,
  datos: DatosImportados,
): RegistroPerfil | undefined {
  const lista = listaDeCategoria(categoria);
  if (!lista) return undefined;
  return perfil[lista].find((r) => esDuplicado(r, datos, clavesDuplicado[lista]));
}

function objetoDe(perfil: PerfilDocente, categoria: CategoriaImportacion): Readonly<Record<string, unknown>> | null {
  const miembro = claveSeccion[categoria];
  return listaDeCategoria(categoria) ? null : perfil[miembro as ObjetoPerfil];
}

/** The duplicate and the first action for a block's current category; its data and choices stay. */
export function marcarCategoria(bloque: BloqueImportacionCV, perfil: PerfilDocente): BloqueImportacionCV {
  const duplicado = buscarDuplicado(perfil, bloque.categoria, bloque.datos);
  const duplicadoId = duplicado ? textoGuardado(duplicado.id) : '';
  return { ...bloque, duplicadoId, accion: duplicado ? 'conservar' : 'anadir' };
}

export function marcarDuplicados(resultado: ResultadoImportacionCV, perfil: PerfilDocente): ResultadoImportacionCV {
  return {
    ...resultado,
    bloques: resultado.bloques.map((bloque) => {
      const marcado = marcarCategoria(bloque, perfil);
      const actual = objetoDe(perfil, bloque.categoria);
      if (!actual) return { ...marcado, decisiones: {} };
      const decisiones = Object.fromEntries(
        Object.entries(bloque.datos).map(([campo, valor]): [string, DecisionCampo] => [
          campo,
          valorNoVacio(valor) && valorNoVacio(actual[campo]) ? 'conservar' : 'sustituir',
        ]),
      );
      return { ...marcado, decisiones };
    }),
  };
}

/**
 * The choice that applies to one field of an object section: the block's own, unless it keeps a
 * current value that is empty (no card offers that), else keep a filled value and take the rest.
 * The review card shows this same choice.
 */
export function decisionCampo(
  decisiones: Readonly<Record<string, DecisionCampo>>,
  campo: string,
  actual: unknown,
): DecisionCampo {
  const propia = decisiones[campo];
  const hayActual = valorNoVacio(actual);
  if (propia === 'sustituir' || propia === 'omitir' || (propia === 'conservar' && hayActual)) return propia;
  return hayActual ? 'conservar' : 'sustituir';
}

export interface FusionCampos {
  readonly actualizado: Record<string, unknown>;
  readonly cambios: number;
  readonly omitidos: number;
}

/** Merges the imported fields (only those named in `campos`, when given) into a copy of the section. */
export function fusionarCampos(
  seccion: Readonly<Record<string, unknown>>,
  datos: DatosImportados,
  decisiones: Readonly<Record<string, DecisionCampo>>,
  campos?: readonly string[],
): FusionCampos {
  const actualizado: Record<string, unknown> = { ...seccion };
  let cambios = 0;
  let omitidos = 0;
  for (const [campo, valor] of Object.entries(datos)) {
    if (!valorNoVacio(valor) || (campos && !campos.includes(campo))) continue;
    if (decisionCampo(decisiones, campo, seccion[campo]) === 'sustituir') {
      actualizado[campo] = valor;
      cambios += 1;
    } else {
      omitidos += 1;
    }
  }
  return { actualizado, cambios, omitidos };
}

/**
 * The merge's counts, in blocks: each block is one of added, updated (a record replaced, or an
 * object section with at least one field taken) or omitted (nothing of it stored), so the first two
 * make the blocks selected in the review and the three make all the blocks. Pending counts the
 * doubtful blocks of which something was stored.
 */
export interface ResumenImportacion {
  readonly anadidos: number;
  readonly actualizados: number;
  readonly omitidos: number;
  readonly pendientes: number;
}

const seOmite = (b: BloqueImportacionCV): boolean => !b.incluido || b.accion === 'omitir' || b.accion === 'conservar';

/** The fields of an object section that a block would take: those its card shows. */
function fusionObjeto(
  perfil: PerfilDocente,
  bloque: BloqueImportacionCV,
): FusionCampos & { readonly miembro: ObjetoPerfil; readonly mostrados: readonly string[] } {
  const miembro = claveSeccion[bloque.categoria] as ObjetoPerfil;
  const mostrados = camposRevision(bloque.categoria).map((c) => c.nombre);
  return { miembro, mostrados, ...fusionarCampos(perfil[miembro], bloque.datos, bloque.decisiones, mostrados) };
}

/**
 * Blocks of which the merge will store something: what the continue button and the confirmation
 * count. A personal-data block whose every field keeps the current value stores nothing; object
 * sections are followed as the merge changes them, block after block.
 */
export function bloquesSeleccionados(bloques: readonly BloqueImportacionCV[], perfilActual: PerfilDocente): number {
  let perfil = perfilActual;
  let cuenta = 0;
  for (const bloque of bloques) {
    if (seOmite(bloque)) continue;
    if (listaDeCategoria(bloque.categoria)) {
      cuenta += 1;
      continue;
    }
    const fusion = fusionObjeto(perfil, bloque);
    if (fusion.cambios === 0) continue;
    perfil = { ...perfil, [fusion.miembro]: fusion.actualizado };
    cuenta += 1;
  }
  return cuenta;
}

/** "pendiente_", the time and the category; a later millisecond when that id is taken in this pass. */
function idPendiente(pendientes: readonly PendienteRevision[], ahora: number, categoria: string): string {
  const usados = new Set(pendientes.map((p) => p.id));
  let momento = ahora;
  while (usados.has(`pendiente_${momento}_${categoria}`)) momento += 1;
  return `pendiente_${momento}_${categoria}`;
}

export function fusionarImportacion(
  perfilActual: unknown,
  bloques: readonly BloqueImportacionCV[],
  ahora: number = Date.now(),
): { perfil: PerfilDocente; resumen: ResumenImportacion } {
  let perfil = normalizarPerfil(perfilActual);
  const resumen = { anadidos: 0, actualizados: 0, omitidos: 0, pendientes: 0 };
  for (const bloque of bloques) {
    if (seOmite(bloque)) {
      resumen.omitidos += 1;
      continue;
    }
    const lista = listaDeCategoria(bloque.categoria);
    if (!lista) {
      const fusion = fusionObjeto(perfil, bloque);
      if (fusion.cambios === 0) {
        resumen.omitidos += 1;
        continue;
      }
      const pendientes = perfil.pendientesRevisionImportacion;
      const pendiente: PendienteRevision[] = bloque.dudoso
        ? [
            {
              id: idPendiente(pendientes, ahora, bloque.categoria),
              categoria: bloque.categoria,
              campos: Object.keys(bloque.datos).filter((c) => fusion.mostrados.includes(c)),
            },
          ]
        : [];
      perfil = {
        ...perfil,
        [fusion.miembro]: fusion.actualizado,
        pendientesRevisionImportacion: [...pendientes, ...pendiente],
      };
      resumen.actualizados += 1;
      if (bloque.dudoso) resumen.pendientes += 1;
      continue;
    }
    if (bloque.dudoso) resumen.pendientes += 1;
    const duplicado = buscarDuplicado(perfil, bloque.categoria, bloque.datos);
    if (duplicado && bloque.accion === 'sustituir') {
      perfil = guardarRegistro(perfil, lista, { ...duplicado, ...bloque.datos, id: duplicado.id, _revisionPendiente: bloque.dudoso });
      resumen.actualizados += 1;
    } else {
      perfil = guardarRegistro(perfil, lista, { ...bloque.datos, id: '', _revisionPendiente: bloque.dudoso });
      resumen.anadidos += 1;
    }
  }
  return { perfil: normalizarPerfil(perfil), resumen };
}
