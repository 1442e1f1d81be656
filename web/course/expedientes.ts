import type { EstadoTrabajo } from '../records/estado';
import { crearExpedienteVacio } from '../records/expediente';
import { alumnosDe, logosDe, modulosDe, unidadesDe } from '../records/lectores';
import { expedienteActivo } from '../records/seleccion';
import type { Expediente, Logo } from '../records/tipos';
import { moverNotasExpediente, quitarNotasExpediente } from './claves';
import { AVISOS_EXPEDIENTES, avisoLogoAnadido } from './texts';

// Course-file actions as pure changes of the working state. Questions and file reading stay
// in the handlers; these run once the user has answered.

/** The name a question gives a course file: its classroom name, or its id. */
export function nombreExpediente(expediente: Pick<Expediente, 'id' | 'nombreAula'>): string {
  return typeof expediente.nombreAula === 'string' && expediente.nombreAula !== ''
    ? expediente.nombreAula
    : expediente.id;
}

/** Makes the course file active and points the selection at its first student, module and unit. */
export function seleccionarEn(estado: EstadoTrabajo, expediente: Expediente): EstadoTrabajo {
  const primerModulo = modulosDe(expediente)[0];
  return {
    ...estado,
    expedienteId: expediente.id,
    alumno: alumnosDe(expediente)[0] ?? '',
    moduloId: primerModulo?.id ?? '',
    unidadId: unidadesDe(primerModulo)[0]?.id ?? '',
    tipoNota: 'E1',
    editandoExpediente: false,
  };
}

function sinSeleccion(estado: EstadoTrabajo): EstadoTrabajo {
  return { ...estado, expedienteId: '', alumno: '', moduloId: '', unidadId: '', tipoNota: 'E1' };
}

function reemplazar(estado: EstadoTrabajo, id: string, cambio: (e: Expediente) => Expediente): EstadoTrabajo {
  let hallado = false;
  const expedientes = estado.expedientes.map((e) => {
    if (hallado || e.id !== id) return e;
    hallado = true;
    return cambio(e);
  });
  return hallado ? { ...estado, expedientes } : estado;
}

/** A new course file at the end of the list, made active with its editor open. */
export function crearExpediente(estado: EstadoTrabajo, ahora: Date): EstadoTrabajo {
  const ano = String(ahora.getFullYear()).padStart(4, '0');
  let t = ahora.getTime();
  // two course files made within one millisecond must still get distinct ids
  while (estado.expedientes.some((e) => e.id === `NUEVO/${ano}/${t}`)) t += 1;
  const expediente: Expediente = { ...crearExpedienteVacio(), id: `NUEVO/${ano}/${t}`, nombreAula: 'Nueva aula' };
  return {
    ...estado,
    expedientes: [...estado.expedientes, expediente],
    expedienteId: expediente.id,
    alumno: '',
    moduloId: '',
    unidadId: '',
    tipoNota: 'E1',
    editandoExpediente: true,
  };
}

export function seleccionarExpediente(estado: EstadoTrabajo, id: string): EstadoTrabajo {
  const expediente = estado.expedientes.find((e) => e.id === id);
  return expediente ? seleccionarEn(estado, expediente) : estado;
}

/** Archives the course file; when it was the active one, the first active course file takes over. */
export function archivarExpediente(estado: EstadoTrabajo, id: string, ahora: Date): EstadoTrabajo {
  const activoAntes = expedienteActivo(estado.expedientes, estado.expedienteId);
  const siguiente = reemplazar(estado, id, (e) => ({ ...e, archivado: true, fechaArchivado: ahora.toISOString() }));
  if (siguiente === estado) return estado;
  let resultado = siguiente;
  if (activoAntes?.id === id) {
    const otro = siguiente.expedientes.find((e) => e.archivado !== true);
    if (otro) resultado = seleccionarEn(siguiente, otro);
  }
  return { ...resultado, aviso: AVISOS_EXPEDIENTES.archivado };
}

export function recuperarExpediente(estado: EstadoTrabajo, id: string): EstadoTrabajo {
  const siguiente = reemplazar(estado, id, (e) => ({ ...e, archivado: false, fechaArchivado: null }));
  if (siguiente === estado) return estado;
  return { ...seleccionarExpediente(siguiente, id), aviso: AVISOS_EXPEDIENTES.recuperado };
}

/**
 * Removes the course file with its marks, and selects the first active one left, else the first
 * one left: a later course file given the same number starts without marks.
 */
export function eliminarExpediente(estado: EstadoTrabajo, id: string): EstadoTrabajo {
  const indice = estado.expedientes.findIndex((e) => e.id === id);
  const eliminado = estado.expedientes[indice];
  if (!eliminado) return estado;
  const expedientes = estado.expedientes.filter((_, i) => i !== indice);
  const siguiente = { ...estado, expedientes, notas: quitarNotasExpediente(estado.notas, eliminado, expedientes) };
  const elegido = expedientes.find((e) => e.archivado !== true) ?? expedientes[0];
  const resultado = elegido ? seleccionarEn(siguiente, elegido) : { ...sinSeleccion(siguiente), editandoExpediente: false };
  return { ...resultado, aviso: AVISOS_EXPEDIENTES.eliminado };
}

/** True while a typed id cannot be applied: empty, or the id of another course file. */
export function idNoValido(estado: EstadoTrabajo, expediente: Expediente, nuevoId: string): boolean {
  if (nuevoId === '') return true;
  return estado.expedientes.some((e) => e !== expediente && e.id === nuevoId);
}

/**
 * Sets one field of the active course file. A new id moves the active id and the course file's
 * marks with it; an empty id, or one that another course file has, is not applied.
 */
export function actualizarCampoExpediente(estado: EstadoTrabajo, campo: string, valor: unknown): EstadoTrabajo {
  const activo = expedienteActivo(estado.expedientes, estado.expedienteId);
  if (!activo) return estado;
  if (campo === 'id') {
    const nuevoId = typeof valor === 'string' ? valor : String(valor ?? '');
    if (nuevoId === activo.id || idNoValido(estado, activo, nuevoId)) return estado;
    return {
      ...estado,
      expedientes: estado.expedientes.map((e) => (e === activo ? { ...e, id: nuevoId } : e)),
      notas: moverNotasExpediente(estado.notas, activo, nuevoId, estado.expedientes),
      expedienteId: nuevoId,
    };
  }
  return {
    ...estado,
    expedientes: estado.expedientes.map((e) => (e === activo ? { ...e, [campo]: valor } : e)),
  };
}

/** Appends a logo to the course file that was active when the file was chosen. */
export function agregarLogo(estado: EstadoTrabajo, expedienteId: string, logo: Logo): EstadoTrabajo {
  const siguiente = reemplazar(estado, expedienteId, (e) => ({ ...e, logos: [...logosDe(e), logo] }));
  return siguiente === estado ? estado : { ...siguiente, aviso: avisoLogoAnadido(logo.nombre) };
}

export function quitarLogo(estado: EstadoTrabajo, logoId: string): EstadoTrabajo {
  const activo = expedienteActivo(estado.expedientes, estado.expedienteId);
  if (!activo) return estado;
  const logos = logosDe(activo).filter((l) => l.id !== logoId);
  return {
    ...estado,
    expedientes: estado.expedientes.map((e) => (e === activo ? { ...e, logos } : e)),
    aviso: AVISOS_EXPEDIENTES.logoEliminado,
  };
}

/** A logo id "logo_" + ms that no logo of the course file has yet. */
export function idLogoNuevo(expediente: Expediente | undefined, ahora: number): string {
  const usados = new Set(logosDe(expediente).map((l) => l.id));
  let t = ahora;
  while (usados.has(`logo_${t}`)) t += 1;
  return `logo_${t}`;
}
