import { lazy, Suspense } from 'react';
import { ConfiguradorModulo } from '../course/ConfiguradorModulo';
import type { DerivadosCurso } from '../course/derivados';
import { EditorExpediente } from '../course/EditorExpediente';
import { GestionAlumnos } from '../course/GestionAlumnos';
import { InsertarNota } from '../course/InsertarNota';
import { crearManejadoresCurso, type ManejadoresCurso } from '../course/manejadores';
import { PanelExpedientes } from '../course/PanelExpedientes';
import { ResumenBloque } from '../course/ResumenBloque';
import { crearManejadoresSeguimiento, ID_LISTA_ALUMNOS, type ManejadoresSeguimiento } from '../followup/manejadores';
import type { CambiarEstado, EstadoTrabajo } from '../records/estado';
import { BuzonSugerencias } from '../suggestions/BuzonSugerencias';
import { ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { LineaAviso } from './LineaAviso';
import { TEXTOS_SHELL } from './texts';

/** The follow-up form's code: shown only on request, so read after the first frame (see the shell). */
export const leerSeguimientoAlumno = () => import('../followup/SeguimientoAlumno');
const SeguimientoAlumno = lazy(() => leerSeguimientoAlumno().then((m) => ({ default: m.SeguimientoAlumno })));

/** Handlers of the main panel's screens, built on every display from the current state. */
export type ManejadoresPanel = ManejadoresCurso & ManejadoresSeguimiento;

export function crearManejadoresPanel(estado: EstadoTrabajo, cambiar: CambiarEstado): ManejadoresPanel {
  return { ...crearManejadoresCurso(estado, cambiar), ...crearManejadoresSeguimiento(estado, cambiar) };
}

interface Props {
  estado: EstadoTrabajo;
  derivados: DerivadosCurso;
  manejadores: ManejadoresPanel;
  setVistaPreviaHTML: (html: string) => void;
  setTituloVistaPrevia: (titulo: string) => void;
}

export function SinExpediente() {
  return (
    <Tarjeta className="rounded-3xl border-2 border-dashed border-slate-300 bg-white">
      <ContenidoTarjeta className="p-10 text-center">
        <h2 className="text-xl font-bold text-slate-900">{TEXTOS_SHELL.sinExpedienteTitulo}</h2>
        <p className="mt-2 text-slate-600">{TEXTOS_SHELL.sinExpedienteTexto}</p>
      </ContenidoTarjeta>
    </Tarjeta>
  );
}

export function PanelPrincipal({ estado, derivados: d, manejadores: m, setVistaPreviaHTML, setTituloVistaPrevia }: Props) {
  const expediente = d.expediente;
  return (
    <main className="flex flex-col gap-6">
      <BuzonSugerencias />
      <LineaAviso texto={estado.aviso} />
      <PanelExpedientes
        expedientes={estado.expedientes}
        expedienteId={estado.expedienteId}
        seleccionarExpediente={m.seleccionarExpediente}
        crearNuevoExpediente={m.crearNuevoExpediente}
        archivarExpediente={m.archivarExpediente}
        recuperarExpediente={m.recuperarExpediente}
        eliminarExpedienteDefinitivamente={m.eliminarExpedienteDefinitivamente}
      />
      {expediente ? (
        <>
          <EditorExpediente
            expediente={expediente}
            actualizarExpediente={m.actualizarExpediente}
            agregarLogoExpediente={m.agregarLogoExpediente}
            eliminarLogoExpediente={m.eliminarLogoExpediente}
            editandoExpediente={estado.editandoExpediente}
            setEditandoExpediente={m.setEditandoExpediente}
          />
          <div id={ID_LISTA_ALUMNOS} className="margen-bajo-aviso">
            <GestionAlumnos
              expediente={expediente}
              mostrarAlumnos={estado.mostrarAlumnos}
              setMostrarAlumnos={m.setMostrarAlumnos}
              nuevoAlumno={estado.nuevoAlumno}
              setNuevoAlumno={m.setNuevoAlumno}
              agregarAlumno={m.agregarAlumno}
              alumno={estado.alumno}
              setAlumno={m.setAlumno}
              alumnoEditando={estado.alumnoEditando}
              nombreEditado={estado.nombreEditado}
              setNombreEditado={m.setNombreEditado}
              guardarEdicionAlumno={m.guardarEdicionAlumno}
              cancelarEdicionAlumno={m.cancelarEdicionAlumno}
              iniciarEdicionAlumno={m.iniciarEdicionAlumno}
              eliminarAlumno={m.eliminarAlumno}
              abrirSeguimientoAlumno={m.abrirSeguimientoAlumno}
            />
          </div>
          <div className="grid gap-6 lg:grid-cols-3">
            <div>
              <ConfiguradorModulo
                eliminarModulo={m.eliminarModulo}
                expediente={expediente}
                modulo={d.modulo}
                moduloId={estado.moduloId}
                unidad={d.unidad}
                unidadId={estado.unidadId}
                cambiarModulo={m.cambiarModulo}
                actualizarModulo={m.actualizarModulo}
                actualizarUnidad={m.actualizarUnidad}
                agregarUF={m.agregarUF}
                eliminarUF={m.eliminarUF}
                seleccionarUF={m.seleccionarUF}
                agregarModulo={m.agregarModulo}
              />
            </div>
            {d.modulo ? (
              <div className="lg:col-span-2">
                <InsertarNota
                  expediente={expediente}
                  alumno={estado.alumno}
                  setAlumno={m.setAlumno}
                  trabajaPorUF={d.trabajaPorUF}
                  unidad={d.unidad}
                  modulo={d.modulo}
                  tipoNota={estado.tipoNota}
                  setTipoNota={m.setTipoNota}
                  evaluacionesDisponibles={d.evaluacionesDisponibles}
                  tieneEvaluacionesProceso={d.tieneEvaluacionesProceso}
                  nota={estado.nota}
                  setNota={m.setNota}
                  guardarNota={m.guardarNota}
                  registroActual={d.registroActual}
                  mediaProceso={d.mediaProceso}
                  notaFinal={d.notaFinal}
                />
              </div>
            ) : null}
          </div>
          {estado.seguimientoAbierto ? (
            <Suspense fallback={null}>
              <SeguimientoAlumno
                expediente={expediente}
                alumno={estado.alumno}
                obtenerSeguimientoAlumno={m.obtenerSeguimientoAlumno}
                actualizarSeguimientoAlumno={m.actualizarSeguimientoAlumno}
                guardarYCerrarSeguimiento={m.guardarYCerrarSeguimiento}
                guardarSeguimientoEnHistorial={m.guardarSeguimientoEnHistorial}
                setVistaPreviaHTML={setVistaPreviaHTML}
                setTituloVistaPrevia={setTituloVistaPrevia}
              />
            </Suspense>
          ) : null}
          {d.modulo ? (
            <ResumenBloque
              trabajaPorUF={d.trabajaPorUF}
              unidad={d.unidad}
              modulo={d.modulo}
              evaluacionesDisponibles={d.evaluacionesDisponibles}
              resumenModulo={d.resumenModulo}
            />
          ) : null}
        </>
      ) : (
        <SinExpediente />
      )}
    </main>
  );
}
