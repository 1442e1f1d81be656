import type { EstadoTrabajo } from '../records/estado';
import { modulosDe, unidadesDe } from '../records/lectores';
import { evaluacionesDisponibles, expedienteActivo, moduloSeleccionado, unidadSeleccionada } from '../records/seleccion';
import type { Expediente, Modulo, UnidadFormativa } from '../records/tipos';
import { MAX_EVALUACIONES } from './calculoNotas';
import { quitarNotasModulo } from './claves';
import { AVISOS_ESTRUCTURA, DEFECTOS_ESTRUCTURA } from './texts';

// Modules and units of the active course file as pure changes of the working state.

/** The count a count field stores: the number typed, 0 when emptied, within 0 and the limit. */
export function cantidadEscrita(valor: unknown): number {
  if (valor === '' || valor === null || valor === undefined) return 0;
  const n = typeof valor === 'number' ? valor : Number(String(valor).replace(',', '.'));
  if (Number.isNaN(n) || n <= 0) return 0;
  return Math.min(n, MAX_EVALUACIONES);
}

/** An id of the prefix and the time in ms that none of the given ids has. */
function idNuevo(prefijo: string, ahora: number, usados: readonly string[]): string {
  let t = ahora;
  while (usados.includes(`${prefijo}${t}`)) t += 1;
  return `${prefijo}${t}`;
}

function idsDeUnidades(expediente: Expediente): string[] {
  return modulosDe(expediente).flatMap((m) => unidadesDe(m).map((u) => u.id));
}

export function nuevoModulo(id: string): Modulo {
  return {
    id,
    codigo: DEFECTOS_ESTRUCTURA.codigoModulo,
    nombre: DEFECTOS_ESTRUCTURA.nombreModulo,
    tieneUF: false,
    evaluacionesModulo: DEFECTOS_ESTRUCTURA.evaluaciones,
    unidadesFormativas: [],
  };
}

/** A unit numbered k: code "UF" + k with at least three digits, name "Nueva unidad formativa k". */
export function nuevaUnidad(id: string, k: number): UnidadFormativa {
  return {
    id,
    codigo: `UF${String(k).padStart(3, '0')}`,
    nombre: `${DEFECTOS_ESTRUCTURA.nombreUnidad} ${k}`,
    evaluaciones: DEFECTOS_ESTRUCTURA.evaluaciones,
  };
}

interface Contexto {
  expediente: Expediente;
  modulo: Modulo | undefined;
  unidad: UnidadFormativa | undefined;
}

function contexto(estado: EstadoTrabajo): Contexto | undefined {
  const expediente = expedienteActivo(estado.expedientes, estado.expedienteId);
  if (!expediente) return undefined;
  const modulo = moduloSeleccionado(expediente, estado.moduloId);
  return { expediente, modulo, unidad: unidadSeleccionada(modulo, estado.unidadId) };
}

function conModulos(estado: EstadoTrabajo, expediente: Expediente, modulos: Modulo[]): EstadoTrabajo {
  return { ...estado, expedientes: estado.expedientes.map((e) => (e === expediente ? { ...e, modulos } : e)) };
}

function cambiarModuloEn(estado: EstadoTrabajo, expediente: Expediente, modulo: Modulo, cambio: Partial<Modulo>): EstadoTrabajo {
  return conModulos(
    estado,
    expediente,
    modulosDe(expediente).map((m) => (m === modulo ? { ...m, ...cambio } : m)),
  );
}

/**
 * A selected process-mark type must be one the block offers: past the block's count it falls
 * back to the first offered type (E1, or the first-call exam when there are no process marks).
 */
export function ajustarTipoNota(estado: EstadoTrabajo): EstadoTrabajo {
  if (!estado.tipoNota.startsWith('E')) return estado;
  const ctx = contexto(estado);
  const nombres = evaluacionesDisponibles(ctx?.modulo, ctx?.unidad);
  if (nombres.includes(estado.tipoNota)) return estado;
  return { ...estado, tipoNota: nombres[0] ?? 'examenFinal1' };
}

export function cambiarModulo(estado: EstadoTrabajo, id: string): EstadoTrabajo {
  const ctx = contexto(estado);
  const modulo = ctx && modulosDe(ctx.expediente).find((m) => m.id === id);
  if (!modulo) return estado;
  return ajustarTipoNota({ ...estado, moduloId: modulo.id, unidadId: unidadesDe(modulo)[0]?.id ?? '', tipoNota: 'E1' });
}

export function actualizarModulo(estado: EstadoTrabajo, campo: string, valor: unknown, ahora: number): EstadoTrabajo {
  const ctx = contexto(estado);
  if (!ctx?.modulo) return estado;
  const { expediente, modulo } = ctx;
  if (campo === 'tieneUF') {
    if (valor !== true) {
      return ajustarTipoNota({
        ...cambiarModuloEn(estado, expediente, modulo, { tieneUF: false, unidadesFormativas: [] }),
        unidadId: '',
      });
    }
    if (unidadesDe(modulo).length > 0) return ajustarTipoNota(cambiarModuloEn(estado, expediente, modulo, { tieneUF: true }));
    const unidad = nuevaUnidad(idNuevo('uf', ahora, idsDeUnidades(expediente)), 1);
    return ajustarTipoNota({
      ...cambiarModuloEn(estado, expediente, modulo, { tieneUF: true, unidadesFormativas: [unidad] }),
      unidadId: unidad.id,
    });
  }
  if (campo === 'evaluacionesModulo') {
    return ajustarTipoNota(cambiarModuloEn(estado, expediente, modulo, { evaluacionesModulo: cantidadEscrita(valor) }));
  }
  if (campo === 'codigo' || campo === 'nombre') {
    return cambiarModuloEn(estado, expediente, modulo, { [campo]: typeof valor === 'string' ? valor : String(valor ?? '') });
  }
  return estado;
}

export function actualizarUnidad(estado: EstadoTrabajo, campo: string, valor: unknown): EstadoTrabajo {
  const ctx = contexto(estado);
  if (!ctx?.modulo || !ctx.unidad) return estado;
  const { expediente, modulo, unidad } = ctx;
  let cambio: Partial<UnidadFormativa>;
  if (campo === 'evaluaciones') cambio = { evaluaciones: cantidadEscrita(valor) };
  else if (campo === 'codigo' || campo === 'nombre') cambio = { [campo]: typeof valor === 'string' ? valor : String(valor ?? '') };
  else return estado;
  const unidades = unidadesDe(modulo).map((u) => (u === unidad ? { ...u, ...cambio } : u));
  return ajustarTipoNota(cambiarModuloEn(estado, expediente, modulo, { unidadesFormativas: unidades }));
}

export function agregarModulo(estado: EstadoTrabajo, ahora: number): EstadoTrabajo {
  const ctx = contexto(estado);
  if (!ctx) return estado;
  const modulos = modulosDe(ctx.expediente);
  const modulo = nuevoModulo(idNuevo('mf', ahora, modulos.map((m) => m.id)));
  return { ...conModulos(estado, ctx.expediente, [...modulos, modulo]), moduloId: modulo.id, unidadId: '', tipoNota: 'E1' };
}

/** Removes the module, its units and every marks entry of it; the last module is kept. */
export function eliminarModulo(estado: EstadoTrabajo, id: string): EstadoTrabajo {
  const ctx = contexto(estado);
  if (!ctx) return estado;
  const modulos = modulosDe(ctx.expediente);
  if (!modulos.some((m) => m.id === id)) return estado;
  if (modulos.length <= 1) return { ...estado, aviso: AVISOS_ESTRUCTURA.ultimoModulo };
  const restantes = modulos.filter((m) => m.id !== id);
  const primero = restantes[0];
  return ajustarTipoNota({
    ...conModulos(estado, ctx.expediente, restantes),
    notas: quitarNotasModulo(estado.notas, ctx.expediente, id),
    moduloId: primero?.id ?? '',
    unidadId: unidadesDe(primero)[0]?.id ?? '',
    tipoNota: 'E1',
    aviso: AVISOS_ESTRUCTURA.moduloEliminado,
  });
}

export function agregarUF(estado: EstadoTrabajo, ahora: number): EstadoTrabajo {
  const ctx = contexto(estado);
  if (!ctx?.modulo) return estado;
  const unidades = unidadesDe(ctx.modulo);
  const unidad = nuevaUnidad(idNuevo('uf', ahora, idsDeUnidades(ctx.expediente)), unidades.length + 1);
  return ajustarTipoNota({
    ...cambiarModuloEn(estado, ctx.expediente, ctx.modulo, { tieneUF: true, unidadesFormativas: [...unidades, unidad] }),
    unidadId: unidad.id,
    tipoNota: 'E1',
  });
}

export function eliminarUF(estado: EstadoTrabajo, id: string): EstadoTrabajo {
  const ctx = contexto(estado);
  if (!ctx?.modulo) return estado;
  const unidades = unidadesDe(ctx.modulo);
  if (!unidades.some((u) => u.id === id)) return estado;
  const restantes = unidades.filter((u) => u.id !== id);
  const siguiente = cambiarModuloEn(estado, ctx.expediente, ctx.modulo, { unidadesFormativas: restantes });
  if (ctx.unidad?.id !== id) return ajustarTipoNota(siguiente);
  return ajustarTipoNota({ ...siguiente, unidadId: restantes[0]?.id ?? '', tipoNota: 'E1' });
}

export function seleccionarUF(estado: EstadoTrabajo, id: string): EstadoTrabajo {
  const ctx = contexto(estado);
  if (!ctx?.modulo || !unidadesDe(ctx.modulo).some((u) => u.id === id)) return estado;
  return ajustarTipoNota({ ...estado, unidadId: id, tipoNota: 'E1' });
}
