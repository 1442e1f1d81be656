import { esObjeto, seguimientosDe, textoGuardado as texto } from '../records/lectores';
import type {
  Actitud,
  ClaveActitud,
  EntradaHistorialSeguimiento,
  Expediente,
  GrupoActividad,
  ItemActitud,
  Seguimiento,
} from '../records/tipos';
import { ITEMS_ACTITUD, type TipoSeguimiento } from './texts';

// The follow-up record of one student. Pure: every operation returns a new record.

export type NombreGrupo = 'equipo' | 'individual';
export type CampoGrupo = 'destacado' | 'dificultades';

function itemVacio(): ItemActitud {
  return { valoracion: '', observaciones: '' };
}

function actitudVacia(): Actitud {
  const actitud = {} as Actitud;
  for (const { clave } of ITEMS_ACTITUD) actitud[clave] = itemVacio();
  return actitud;
}

function grupoVacio(): GrupoActividad {
  return { destacado: '', destacadoObs: '', dificultades: '', dificultadesObs: '' };
}

/** A new record: nothing rated, nothing noted, no history. */
export function seguimientoVacio(): Seguimiento {
  return { actitud: actitudVacia(), equipo: grupoVacio(), individual: grupoVacio(), comentarios: '', historial: [] };
}

function leerItem(raw: unknown): ItemActitud {
  if (!esObjeto(raw)) return itemVacio();
  return { ...raw, valoracion: texto(raw.valoracion), observaciones: texto(raw.observaciones) };
}

function leerActitud(raw: unknown): Actitud {
  const fuente = esObjeto(raw) ? raw : {};
  const actitud = { ...fuente } as Actitud;
  for (const { clave } of ITEMS_ACTITUD) actitud[clave] = leerItem(fuente[clave]);
  return actitud;
}

function leerGrupo(raw: unknown): GrupoActividad {
  if (!esObjeto(raw)) return grupoVacio();
  return {
    ...raw,
    destacado: texto(raw.destacado),
    destacadoObs: texto(raw.destacadoObs),
    dificultades: texto(raw.dificultades),
    dificultadesObs: texto(raw.dificultadesObs),
  };
}

/**
 * A stored record laid over the defaults: a missing part (older backups) reads empty, members
 * this page does not know are kept.
 */
export function completarSeguimiento(raw: unknown): Seguimiento {
  const fuente = esObjeto(raw) ? raw : {};
  return {
    ...fuente,
    actitud: leerActitud(fuente.actitud),
    equipo: leerGrupo(fuente.equipo),
    individual: leerGrupo(fuente.individual),
    comentarios: texto(fuente.comentarios),
    historial: Array.isArray(fuente.historial) ? (fuente.historial as EntradaHistorialSeguimiento[]) : [],
  };
}

/** The student's record in the course file, or a new one when none is stored (not stored by this). */
export function leerSeguimiento(expediente: Expediente | undefined, alumno: string): Seguimiento {
  const seguimientos = seguimientosDe(expediente);
  if (!Object.hasOwn(seguimientos, alumno)) return seguimientoVacio();
  return completarSeguimiento(seguimientos[alumno]);
}

/** The course file with the record set as the student's entry. */
export function conSeguimiento(expediente: Expediente, alumno: string, registro: Seguimiento): Expediente {
  return { ...expediente, seguimientos: { ...seguimientosDe(expediente), [alumno]: registro } };
}

/** The record with one attitude item replaced as a pair. */
export function conItemActitud(registro: Seguimiento, clave: ClaveActitud, item: ItemActitud): Seguimiento {
  return { ...registro, actitud: { ...registro.actitud, [clave]: { ...item } } };
}

/** The record with one judgement of a group and its note replaced. */
export function conJuicio(
  registro: Seguimiento,
  grupo: NombreGrupo,
  campo: CampoGrupo,
  valor: string,
  notas: string,
): Seguimiento {
  return { ...registro, [grupo]: { ...registro[grupo], [campo]: valor, [`${campo}Obs`]: notas } };
}

/** The record with the teacher's comment replaced. */
export function conComentarios(registro: Seguimiento, comentarios: string): Seguimiento {
  return { ...registro, comentarios };
}

/** The local calendar day in the short es-ES form, without leading zeros: 5/3/2026. */
export function fechaCorta(fecha: Date): string {
  return `${fecha.getDate()}/${fecha.getMonth() + 1}/${fecha.getFullYear()}`;
}

/** A dated snapshot of the record as it is now. */
export function entradaHistorial(registro: Seguimiento, tipo: TipoSeguimiento, ahora: Date): EntradaHistorialSeguimiento {
  const completo = completarSeguimiento(registro);
  return {
    id: `seg_${ahora.getTime()}`,
    fecha: fechaCorta(ahora),
    tipo,
    actitud: structuredClone(completo.actitud),
    equipo: { ...completo.equipo },
    individual: { ...completo.individual },
    comentarios: completo.comentarios,
  };
}

/** The record with the snapshot appended at the end of its history. */
export function conEntradaHistorial(registro: Seguimiento, entrada: EntradaHistorialSeguimiento): Seguimiento {
  const historial = Array.isArray(registro.historial) ? registro.historial : [];
  return { ...registro, historial: [...historial, entrada] };
}
