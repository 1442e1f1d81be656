import { ClipboardList, Pencil, Plus, Trash2, Users } from 'lucide-react';
import { memo } from 'react';
import { alumnosDe } from '../records/lectores';
import type { Expediente } from '../records/tipos';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { mismasPropiedades } from '../ui/mismasPropiedades';
import { claseBotonPeligro, claseCampo } from './campos';
import { TEXTOS_ALUMNOS as T, lineaNumeroAlumnos } from './texts';

export interface GestionAlumnosProps {
  expediente: Expediente;
  mostrarAlumnos: boolean;
  setMostrarAlumnos: (valor: boolean) => void;
  nuevoAlumno: string;
  setNuevoAlumno: (valor: string) => void;
  agregarAlumno: () => void;
  alumno: string;
  setAlumno: (valor: string) => void;
  alumnoEditando: string;
  nombreEditado: string;
  setNombreEditado: (valor: string) => void;
  guardarEdicionAlumno: () => void;
  cancelarEdicionAlumno: () => void;
  iniciarEdicionAlumno: (nombre: string) => void;
  abrirSeguimientoAlumno: (nombre: string) => void;
  eliminarAlumno: (nombre: string) => void;
}

// Of the course file, the list shows only the students.
export const GestionAlumnos = memo(function GestionAlumnos({
  expediente,
  mostrarAlumnos,
  setMostrarAlumnos,
  nuevoAlumno,
  setNuevoAlumno,
  agregarAlumno,
  alumno,
  setAlumno,
  alumnoEditando,
  nombreEditado,
  setNombreEditado,
  guardarEdicionAlumno,
  cancelarEdicionAlumno,
  iniciarEdicionAlumno,
  abrirSeguimientoAlumno,
  eliminarAlumno,
}: GestionAlumnosProps) {
  const alumnos = alumnosDe(expediente);

  return (
    <Tarjeta className="rounded-3xl border border-slate-200 bg-white shadow-sm">
      <ContenidoTarjeta className="space-y-5 p-6">
        <div className="flex flex-col gap-3 sm:flex-row sm:items-center sm:justify-between">
          <div>
            <h3 className="flex items-center gap-2 text-lg font-bold text-slate-900">
              <Users className="h-5 w-5" aria-hidden />
              {T.titulo}
            </h3>
            <p className="text-sm text-slate-600">{lineaNumeroAlumnos(alumnos.length)}</p>
          </div>
          <Boton variant="outline" aria-expanded={mostrarAlumnos} onClick={() => setMostrarAlumnos(!mostrarAlumnos)}>
            {mostrarAlumnos ? T.ocultarAlumnos : T.verAlumnos}
          </Boton>
        </div>

        {mostrarAlumnos && (
          <div className="space-y-4">
            <div className="flex flex-col gap-2 sm:flex-row">
              <input
                className={claseCampo}
                placeholder={T.placeholder}
                aria-label={T.placeholder}
                value={nuevoAlumno}
                onChange={(e) => setNuevoAlumno(e.target.value)}
                onKeyDown={(e) => {
                  if (e.key === 'Enter') {
                    e.preventDefault();
                    agregarAlumno();
                  }
                }}
              />
              <Boton onClick={agregarAlumno} className="shrink-0">
                <Plus className="h-4 w-4" aria-hidden />
                {T.anadir}
              </Boton>
            </div>

            {alumnos.length === 0 ? (
              <p className="rounded-2xl border border-dashed border-slate-300 p-5 text-center text-sm text-slate-500">{T.sinAlumnos}</p>
            ) : (
              <ul className="space-y-2" aria-label={T.titulo}>
                {alumnos.map((nombre) => {
                  const seleccionado = nombre === alumno;
                  const editando = alumnoEditando !== '' && nombre === alumnoEditando;
                  return (
                    <li
                      key={nombre}
                      aria-current={seleccionado ? 'true' : undefined}
                      className={`flex flex-col gap-2 rounded-2xl border p-3 md:flex-row md:items-center md:justify-between ${
                        seleccionado ? 'border-slate-900 ring-2 ring-slate-900' : 'border-slate-200'
                      }`}
                    >
                      {editando ? (
                        <div className="flex flex-1 flex-col gap-2 sm:flex-row">
                          <input
                            className={claseCampo}
                            aria-label={T.nombreEditado}
                            autoFocus
                            value={nombreEditado}
                            onChange={(e) => setNombreEditado(e.target.value)}
                            onKeyDown={(e) => {
                              if (e.key === 'Enter') {
                                e.preventDefault();
                                guardarEdicionAlumno();
                              } else if (e.key === 'Escape') {
                                e.preventDefault();
                                cancelarEdicionAlumno();
                              }
                            }}
                          />
                          <div className="flex gap-2">
                            <Boton size="sm" onClick={guardarEdicionAlumno}>
                              {T.guardar}
                            </Boton>
                            <Boton size="sm" variant="outline" onClick={cancelarEdicionAlumno}>
                              {T.cancelar}
                            </Boton>
                          </div>
                        </div>
                      ) : (
                        <>
                          <button
                            type="button"
                            className="text-left font-semibold text-slate-900 hover:underline"
                            onClick={() => setAlumno(nombre)}
                          >
                            {nombre}
                          </button>
                          <div className="flex flex-wrap gap-2">
                            <Boton size="sm" variant="outline" onClick={() => abrirSeguimientoAlumno(nombre)}>
                              <ClipboardList className="h-4 w-4" aria-hidden />
                              {T.seguimiento}
                            </Boton>
                            <Boton size="sm" variant="outline" onClick={() => setAlumno(nombre)}>
                              {T.seleccionar}
                            </Boton>
                            <Boton size="sm" variant="outline" onClick={() => iniciarEdicionAlumno(nombre)}>
                              <Pencil className="h-4 w-4" aria-hidden />
                              {T.editar}
                            </Boton>
                            <Boton
                              size="sm"
                              variant="outline"
                              className={claseBotonPeligro}
                              onClick={() => eliminarAlumno(nombre)}
                            >
                              <Trash2 className="h-4 w-4" aria-hidden />
                              {T.eliminar}
                            </Boton>
                          </div>
                        </>
                      )}
                    </li>
                  );
                })}
              </ul>
            )}
          </div>
        )}
      </ContenidoTarjeta>
    </Tarjeta>
  );
}, mismasPropiedades<GestionAlumnosProps, 'expediente'>('expediente', ['alumnos']));
