import { crearExpedienteVacio } from '../../records/expediente';
import type { EntradaNotas, Expediente, Modulo, UnidadFormativa } from '../../records/tipos';

// Fixed records for the document tests and benchmarks.

export const PNG_1PX =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';

/** A text that must print literally wherever a record value is placed. */
export const TEXTO_HOSTIL = `A<&"'>B <script>window.__roto = 1</script>`;

export function crearExpediente(cambios: Partial<Expediente> = {}): Expediente {
  return {
    ...crearExpedienteVacio(),
    id: 'EXP/2026/1',
    certificado: 'Actividades auxiliares de comercio',
    duracion: '270 h',
    fechas: '01/03/2026 - 30/06/2026',
    centro: 'Centro Uno',
    direccion: 'Calle Mayor 1',
    localidad: 'Tarancón',
    provincia: 'Cuenca',
    docente: 'Lucía Pérez',
    tecnicoExpediente: 'Mario Ruiz',
    ...cambios,
  };
}

export function crearModulo(cambios: Partial<Modulo> = {}): Modulo {
  return {
    id: 'mf1',
    codigo: 'MF1327_1',
    nombre: 'Operaciones auxiliares',
    tieneUF: false,
    evaluacionesModulo: 3,
    unidadesFormativas: [],
    ...cambios,
  };
}

export function crearUnidad(cambios: Partial<UnidadFormativa> = {}): UnidadFormativa {
  return { id: 'uf1', codigo: 'UF0001', nombre: 'Unidad uno', evaluaciones: 3, ...cambios };
}

export function entrada(evaluaciones: Record<string, string>, examenFinal1 = '', examenFinal2 = ''): EntradaNotas {
  return { evaluaciones, examenFinal1, examenFinal2 };
}
