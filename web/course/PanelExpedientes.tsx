import { Archive, Plus, RotateCcw, Trash2 } from 'lucide-react';
import { memo, useState } from 'react';
import { alumnosDe, modulosDe } from '../records/lectores';
import { expedienteActivo } from '../records/seleccion';
import type { Expediente } from '../records/tipos';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { claseBotonPeligro } from './campos';
import { TEXTOS_EXPEDIENTES as T } from './texts';

export interface PanelExpedientesProps {
  expedientes: Expediente[];
  expedienteId: string;
  seleccionarExpediente: (id: string) => void;
  crearNuevoExpediente: () => void;
  archivarExpediente: (id: string) => void;
  recuperarExpediente: (id: string) => void;
  eliminarExpedienteDefinitivamente: (id: string) => void;
}

export const PanelExpedientes = memo(function PanelExpedientes({
  expedientes,
  expedienteId,
  seleccionarExpediente,
  crearNuevoExpediente,
  archivarExpediente,
  recuperarExpediente,
  eliminarExpedienteDefinitivamente,
}: PanelExpedientesProps) {
  const [verArchivados, setVerArchivados] = useState(false);
  const activo = expedienteActivo(expedientes, expedienteId);
  const visibles = expedientes.filter((e) => (e.archivado === true) === verArchivados);

  return (
    <Tarjeta className="rounded-3xl border border-slate-200 bg-white shadow-sm">
      <ContenidoTarjeta className="space-y-5 p-6">
        <div className="flex flex-col gap-4 md:flex-row md:items-end md:justify-between">
          <div>
            <p className="text-xs font-bold tracking-[0.2em] text-red-600 uppercase">{T.kicker}</p>
            <h2 className="mt-1 text-2xl font-bold text-slate-900">{verArchivados ? T.tituloArchivados : T.tituloActivos}</h2>
            <p className="text-sm text-slate-600">{verArchivados ? T.lineaArchivados : T.lineaActivos}</p>
          </div>
          <div className="flex flex-wrap gap-2">
            <Boton variant="outline" onClick={() => setVerArchivados((v) => !v)}>
              {verArchivados ? <RotateCcw className="h-4 w-4" aria-hidden /> : <Archive className="h-4 w-4" aria-hidden />}
              {verArchivados ? T.verActivos : T.verArchivados}
            </Boton>
            <Boton onClick={crearNuevoExpediente}>
              <Plus className="h-4 w-4" aria-hidden />
              {T.nuevo}
            </Boton>
          </div>
        </div>

        {visibles.length === 0 ? (
          <p className="rounded-2xl border border-dashed border-slate-300 p-6 text-center text-sm text-slate-500">
            {verArchivados ? T.sinArchivados : T.sinActivos}
          </p>
        ) : (
          <ul className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4" aria-label={verArchivados ? T.tituloArchivados : T.tituloActivos}>
            {visibles.map((expediente) => {
              const esActivo = expediente === activo;
              return (
                <li key={expediente.id} className="flex flex-col gap-2">
                  <button
                    type="button"
                    onClick={() => seleccionarExpediente(expediente.id)}
                    aria-pressed={esActivo}
                    className={`flex flex-1 flex-col rounded-2xl border p-4 text-left transition-colors ${
                      esActivo
                        ? 'border-slate-900 bg-slate-900 text-white'
                        : 'border-slate-200 bg-slate-50 text-slate-900 hover:bg-slate-100'
                    }`}
                  >
                    <span className={`text-xs font-semibold uppercase ${esActivo ? 'text-slate-300' : 'text-slate-500'}`}>
                      {T.tarjetaExpediente}
                    </span>
                    <span className="font-bold break-all">{expediente.id}</span>
                    <span className="mt-1 text-sm">{expediente.nombreAula || T.sinNombre}</span>
                    <span className="mt-3 flex gap-4 text-xs">
                      <span>
                        {T.alumnos}: <strong>{alumnosDe(expediente).length}</strong>
                      </span>
                      <span>
                        {T.modulos}: <strong>{modulosDe(expediente).length}</strong>
                      </span>
                    </span>
                  </button>
                  {verArchivados ? (
                    <div className="flex flex-col gap-2">
                      <Boton variant="outline" size="sm" onClick={() => recuperarExpediente(expediente.id)}>
                        <RotateCcw className="h-4 w-4" aria-hidden />
                        {T.recuperar}
                      </Boton>
                      <Boton
                        variant="outline"
                        size="sm"
                        className={claseBotonPeligro}
                        onClick={() => eliminarExpedienteDefinitivamente(expediente.id)}
                      >
                        <Trash2 className="h-4 w-4" aria-hidden />
                        {T.eliminar}
                      </Boton>
                    </div>
                  ) : (
                    <Boton variant="outline" size="sm" onClick={() => archivarExpediente(expediente.id)}>
                      <Archive className="h-4 w-4" aria-hidden />
                      {T.archivar}
                    </Boton>
                  )}
                </li>
              );
            })}
          </ul>
        )}
      </ContenidoTarjeta>
    </Tarjeta>
  );
});
