import type { Factura } from './facturas';
import type { Expediente, Notas, TipoNota } from './tipos';

// The working state that AplicacionPrincipal holds and hands to the screens.
// Records of the professional side (profile, issuer data, invoices, counters) are kept
// as opaque values until the screens that own them are built.
export interface EstadoTrabajo {
  expedientes: Expediente[];
  notas: Notas;
  expedienteId: string;
  perfil: unknown;
  facturas: Factura[];
  historialSeries: Record<string, number>;
  datosProfesionales: Record<string, unknown>;
  alumno: string;
  moduloId: string;
  unidadId: string;
  tipoNota: TipoNota;
  nota: string;
  nuevoAlumno: string;
  mostrarAlumnos: boolean;
  alumnoEditando: string;
  nombreEditado: string;
  editandoExpediente: boolean;
  seguimientoAbierto: boolean;
  aviso: string;
}

/** Applies a pure change to the working state; several changes in one action are written once. */
export type CambiarEstado = (cambio: (estado: EstadoTrabajo) => EstadoTrabajo) => void;
