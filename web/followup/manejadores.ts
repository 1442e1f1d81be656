import type { CambiarEstado, EstadoTrabajo } from '../records/estado';
import type { Seguimiento } from '../records/tipos';
import {
  abrirSeguimiento,
  actualizarSeguimiento,
  anadirAlHistorial,
  cerrarSeguimiento,
  seguimientoDe,
} from './estadoSeguimiento';
import type { TipoSeguimiento } from './texts';

/** Id of the follow-up panel, to which the page scrolls when it opens. */
export const ID_PANEL_SEGUIMIENTO = 'panel-seguimiento';
/** Id the shell gives the student list's container, to which the page scrolls when the panel closes. */
export const ID_LISTA_ALUMNOS = 'lista-alumnos';

/** Time the panel needs to be drawn (or removed) before the page scrolls. */
export const RETRASO_DESPLAZAMIENTO_MS = 100;

export interface ManejadoresSeguimiento {
  abrirSeguimientoAlumno: (alumno: string) => void;
  obtenerSeguimientoAlumno: (alumno: string) => Seguimiento;
  actualizarSeguimientoAlumno: (alumno: string, registro: Seguimiento) => void;
  guardarYCerrarSeguimiento: () => void;
  guardarSeguimientoEnHistorial: (alumno: string, tipo?: TipoSeguimiento) => void;
}

// The follow-up form is read on first use: on a busy machine it can come after the delay, and
// the page looks for it again this often, for this long.
const INTERVALO_ESPERA_MS = 50;
const ESPERA_MAXIMA_MS = 3000;

function desplazarHasta(id: string): void {
  let intentos = ESPERA_MAXIMA_MS / INTERVALO_ESPERA_MS;
  const intentar = () => {
    // The page may be gone by then (a reload, or a test that has ended).
    if (typeof document === 'undefined') return;
    const destino = document.getElementById(id);
    if (destino) destino.scrollIntoView({ behavior: 'smooth', block: 'start' });
    else if (intentos-- > 0) setTimeout(intentar, INTERVALO_ESPERA_MS);
  };
  setTimeout(intentar, RETRASO_DESPLAZAMIENTO_MS);
}

/** The root's follow-up handlers over the current working state. */
export function crearManejadoresSeguimiento(
  estado: EstadoTrabajo,
  cambiar: CambiarEstado,
  ahora: () => Date = () => new Date(),
): ManejadoresSeguimiento {
  return {
    abrirSeguimientoAlumno(alumno) {
      cambiar((e) => abrirSeguimiento(e, alumno));
      desplazarHasta(ID_PANEL_SEGUIMIENTO);
    },
    obtenerSeguimientoAlumno(alumno) {
      return seguimientoDe(estado, alumno);
    },
    actualizarSeguimientoAlumno(alumno, registro) {
      cambiar((e) => actualizarSeguimiento(e, alumno, registro));
    },
    guardarYCerrarSeguimiento() {
      cambiar(cerrarSeguimiento);
      desplazarHasta(ID_LISTA_ALUMNOS);
    },
    guardarSeguimientoEnHistorial(alumno, tipo = 'aula') {
      const momento = ahora();
      cambiar((e) => anadirAlHistorial(e, alumno, tipo, momento));
    },
  };
}
