import type { EstadoTrabajo } from '../../records/estado';
import { estadoVacio } from '../../records/carga';
import { crearExpedienteVacio } from '../../records/expediente';
import type { Expediente, Modulo, UnidadFormativa } from '../../records/tipos';

// Fixed fixtures for the tests of this area.

export function hacerUnidad(id: string, cambios: Partial<UnidadFormativa> = {}): UnidadFormativa {
  return { id, codigo: `UF-${id}`, nombre: `Unidad ${id}`, evaluaciones: 3, ...cambios };
}

export function hacerModulo(id: string, cambios: Partial<Modulo> = {}): Modulo {
  return {
    id,
    codigo: `MF-${id}`,
    nombre: `Módulo ${id}`,
    tieneUF: false,
    evaluacionesModulo: 3,
    unidadesFormativas: [],
    ...cambios,
  };
}

export function hacerExpediente(id: string, cambios: Partial<Expediente> = {}): Expediente {
  return { ...crearExpedienteVacio(), id, nombreAula: `Aula ${id}`, ...cambios };
}

export function hacerEstado(cambios: Partial<EstadoTrabajo> = {}): EstadoTrabajo {
  return { ...estadoVacio(), ...cambios };
}

export const entrada = (evaluaciones: Record<string, string> = {}, examenFinal1 = '', examenFinal2 = '') => ({
  evaluaciones,
  examenFinal1,
  examenFinal2,
});
