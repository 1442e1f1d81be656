import type { Factura } from './facturas';
import type { PerfilDocente } from './perfil';
import type { Expediente, Notas, TipoNota } from './tipos';

// The working state that AplicacionPrincipal holds and hands to the screens.
export interface EstadoTrabajo {
  expedientes: Expediente[];
  notas: Notas;
  expedienteId: string;
  perfil: PerfilDocente;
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
