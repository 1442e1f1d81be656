import type { CambiarEstado, EstadoTrabajo } from '../records/estado';
import { confirmar, pedirTexto } from '../host/anfitrion';
import { expedienteActivo } from '../records/seleccion';
import type { TipoNota } from '../records/tipos';
import * as alumnos from './alumnos';
import * as estructura from './estructura';
import * as expedientes from './expedientes';
import { type Celda, nombresDesdeFilas } from './importacion';
import { leerHojaEnSegundoPlano } from './leerHoja';
import { prepararLogo } from './logos';
import { guardarNota } from './notas';
import {
  AVISOS_ALUMNOS,
  AVISOS_ESTRUCTURA,
  AVISOS_EXPEDIENTES,
  PALABRA_ELIMINAR,
  preguntaArchivar,
  preguntaEliminarDefinitivamente,
} from './texts';

// The root handlers of the course files, students and marks. Questions, file reading and the
// sheet worker happen here; every change goes through `cambiar` as a pure function of the
// latest state, so a file read that ends after other edits does not undo them.

/** What a file picker's change event gives the handlers. */
export interface EventoArchivo {
  target: { files: FileList | readonly File[] | null; value: string };
}

/** Outside services, replaceable in tests. */
export interface ServiciosCurso {
  confirmar: (pregunta: string) => boolean;
  pedirTexto: (pregunta: string, valorInicial?: string) => string | null;
  leerHoja: (bytes: ArrayBuffer) => Promise<Celda[][]>;
  prepararLogo: (archivo: File) => Promise<string>;
  ahora: () => Date;
  registrarError: (causa: unknown) => void;
}

export const serviciosPorDefecto: ServiciosCurso = {
  confirmar,
  pedirTexto,
  leerHoja: (bytes) => leerHojaEnSegundoPlano(bytes),
  prepararLogo,
  ahora: () => new Date(),
  registrarError: (causa) => console.error(causa),
};

export interface ManejadoresCurso {
  seleccionarExpediente: (id: string) => void;
  crearNuevoExpediente: () => void;
  archivarExpediente: (id: string) => void;
  recuperarExpediente: (id: string) => void;
  eliminarExpedienteDefinitivamente: (id: string) => void;
  actualizarExpediente: (campo: string, valor: unknown) => void;
  agregarLogoExpediente: (evento: EventoArchivo) => Promise<void>;
  eliminarLogoExpediente: (id: string) => void;
  agregarAlumno: () => void;
  guardarEdicionAlumno: () => void;
  cancelarEdicionAlumno: () => void;
  iniciarEdicionAlumno: (nombre: string) => void;
  eliminarAlumno: (nombre: string) => void;
  importarInforme: (evento: EventoArchivo) => Promise<void>;
  cambiarModulo: (id: string) => void;
  actualizarModulo: (campo: string, valor: unknown) => void;
  actualizarUnidad: (campo: string, valor: unknown) => void;
  agregarUF: () => void;
  eliminarUF: (id: string) => void;
  seleccionarUF: (id: string) => void;
  agregarModulo: () => void;
  eliminarModulo: (id: string) => void;
  guardarNota: () => void;
  setEditandoExpediente: (valor: boolean) => void;
  setMostrarAlumnos: (valor: boolean) => void;
  setNuevoAlumno: (valor: string) => void;
  setAlumno: (valor: string) => void;
  setNombreEditado: (valor: string) => void;
  setTipoNota: (valor: TipoNota) => void;
  setNota: (valor: string) => void;
}

/** Takes the first chosen file and empties the picker at once, so the same file can be chosen again. */
function tomarArchivo(evento: EventoArchivo): File | undefined {
  const archivo = evento.target.files?.[0] ?? undefined;
  try {
    evento.target.value = '';
  } catch {
    // some inputs refuse a programmatic value; the file is taken all the same
  }
  return archivo;
}

export function crearManejadoresCurso(
  estado: EstadoTrabajo,
  cambiar: CambiarEstado,
  servicios: ServiciosCurso = serviciosPorDefecto,
): ManejadoresCurso {
  const idActivo = () => expedienteActivo(estado.expedientes, estado.expedienteId)?.id ?? '';
  const poner = <K extends keyof EstadoTrabajo>(campo: K) => (valor: EstadoTrabajo[K]) =>
    cambiar((e) => (e[campo] === valor ? e : { ...e, [campo]: valor }));

  return {
    seleccionarExpediente: (id) => cambiar((e) => expedientes.seleccionarExpediente(e, id)),
    crearNuevoExpediente: () => cambiar((e) => expedientes.crearExpediente(e, servicios.ahora())),
    archivarExpediente: (id) => {
      const expediente = estado.expedientes.find((e) => e.id === id);
      if (!expediente) return;
      if (!servicios.confirmar(preguntaArchivar(expedientes.nombreExpediente(expediente)))) return;
      cambiar((e) => expedientes.archivarExpediente(e, id, servicios.ahora()));
    },
    recuperarExpediente: (id) => cambiar((e) => expedientes.recuperarExpediente(e, id)),
    eliminarExpedienteDefinitivamente: (id) => {
      const expediente = estado.expedientes.find((e) => e.id === id);
      if (!expediente) return;
      const respuesta = servicios.pedirTexto(preguntaEliminarDefinitivamente(expedientes.nombreExpediente(expediente)), '');
      if (respuesta !== PALABRA_ELIMINAR) {
        cambiar((e) => ({ ...e, aviso: AVISOS_EXPEDIENTES.eliminacionCancelada }));
        return;
      }
      cambiar((e) => expedientes.eliminarExpediente(e, id));
    },
    actualizarExpediente: (campo, valor) => cambiar((e) => expedientes.actualizarCampoExpediente(e, campo, valor)),
    agregarLogoExpediente: async (evento) => {
      const archivo = tomarArchivo(evento);
      if (!archivo) return;
      const destino = idActivo();
      let dataUrl: string;
      try {
        dataUrl = await servicios.prepararLogo(archivo);
      } catch (causa) {
        servicios.registrarError(causa);
        cambiar((e) => ({ ...e, aviso: AVISOS_EXPEDIENTES.errorLogo }));
        return;
      }
      cambiar((e) => {
        const id = expedientes.idLogoNuevo(
          e.expedientes.find((x) => x.id === destino),
          servicios.ahora().getTime(),
        );
        return expedientes.agregarLogo(e, destino, { id, nombre: archivo.name, dataUrl });
      });
    },
    eliminarLogoExpediente: (id) => cambiar((e) => expedientes.quitarLogo(e, id)),
    agregarAlumno: () => cambiar(alumnos.agregarAlumno),
    guardarEdicionAlumno: () => cambiar(alumnos.guardarEdicionAlumno),
    cancelarEdicionAlumno: () => cambiar(alumnos.cancelarEdicionAlumno),
    iniciarEdicionAlumno: (nombre) => cambiar((e) => alumnos.iniciarEdicionAlumno(e, nombre)),
    eliminarAlumno: (nombre) => cambiar((e) => alumnos.eliminarAlumno(e, nombre)),
    importarInforme: async (evento) => {
      const archivo = tomarArchivo(evento);
      if (!archivo) return;
      const destino = idActivo();
      let nombres: string[];
      try {
        nombres = nombresDesdeFilas(await servicios.leerHoja(await archivo.arrayBuffer()));
      } catch (causa) {
        servicios.registrarError(causa);
        cambiar((e) => ({ ...e, aviso: AVISOS_ALUMNOS.errorImportacion }));
        return;
      }
      cambiar((e) => alumnos.aplicarImportacion(e, destino, nombres));
    },
    cambiarModulo: (id) => cambiar((e) => estructura.cambiarModulo(e, id)),
    actualizarModulo: (campo, valor) =>
      cambiar((e) => estructura.actualizarModulo(e, campo, valor, servicios.ahora().getTime())),
    actualizarUnidad: (campo, valor) => cambiar((e) => estructura.actualizarUnidad(e, campo, valor)),
    agregarUF: () => cambiar((e) => estructura.agregarUF(e, servicios.ahora().getTime())),
    eliminarUF: (id) => cambiar((e) => estructura.eliminarUF(e, id)),
    seleccionarUF: (id) => cambiar((e) => estructura.seleccionarUF(e, id)),
    agregarModulo: () => cambiar((e) => estructura.agregarModulo(e, servicios.ahora().getTime())),
    eliminarModulo: (id) => {
      if (!servicios.confirmar(AVISOS_ESTRUCTURA.preguntaEliminarModulo)) return;
      cambiar((e) => estructura.eliminarModulo(e, id));
    },
    guardarNota: () => cambiar(guardarNota),
    setEditandoExpediente: poner('editandoExpediente'),
    setMostrarAlumnos: poner('mostrarAlumnos'),
    setNuevoAlumno: poner('nuevoAlumno'),
    setAlumno: poner('alumno'),
    setNombreEditado: poner('nombreEditado'),
    setTipoNota: (valor) => cambiar((e) => estructura.ajustarTipoNota({ ...e, tipoNota: valor })),
    setNota: poner('nota'),
  };
}
