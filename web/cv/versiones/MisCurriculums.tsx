import { Copy, Download, FileText, Pencil, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { DescargaFallida, confirmar, pedirTexto } from '../../host/anfitrion';
import type { PerfilDocente } from '../../records/perfil';
import { Boton, ContenidoTarjeta, Tarjeta } from '../../ui/ComponentesBase';
import { exportarCVPdf } from '../pdf/exportacionCVPdf';
import { TEXTOS_GENERAR_CV as TG, TEXTOS_MIS_CURRICULUMS as T } from './texts';
import {
  type ConfiguracionCV,
  duplicarVersionCV,
  eliminarVersionCV,
  normalizarConfiguracionCV,
  renombrarVersionCV,
  versionesGuardadas,
} from './versionesCV';

export interface MisCurriculumsProps {
  perfil: unknown;
  onChange: (perfil: PerfilDocente) => void;
  onCrear: () => void;
  onAbrir: (version: ConfiguracionCV) => void;
}

const FECHA_CORTA = new Intl.DateTimeFormat('es-ES');

function lineaVersion(version: ConfiguracionCV): string {
  const estilo = version.estilo === 'moderno' ? TG.estilos.moderno.nombre : TG.estilos.clasico.nombre;
  const extension = version.extension === 'breve' ? TG.extensiones.breve.nombre : TG.extensiones.completo.nombre;
  return `${estilo} · ${extension}${T.actualizado(FECHA_CORTA.format(new Date(version.modificadoEn)))}`;
}

/** The stored CV versions, each one shown, copied, renamed, exported or deleted in place. */
export function MisCurriculums({ perfil, onChange, onCrear, onAbrir }: MisCurriculumsProps) {
  const [estado, setEstado] = useState('');
  const [exportando, setExportando] = useState('');
  // stored versions are shown normalised, so that an odd one from an old backup still reads well
  const versiones = versionesGuardadas(perfil).map((guardada) => ({ guardada, version: normalizarConfiguracionCV(guardada, perfil) }));

  function renombrar(version: ConfiguracionCV) {
    const nombre = pedirTexto(T.preguntaNombre, version.nombre);
    if (nombre === null) return;
    onChange(renombrarVersionCV(perfil, version.id, nombre));
    setEstado(T.renombrada);
  }

  function eliminar(version: ConfiguracionCV) {
    if (!confirmar(T.preguntaEliminar(version.nombre))) return;
    onChange(eliminarVersionCV(perfil, version.id));
    setEstado(T.eliminada);
  }

  async function exportar(guardada: unknown, id: string) {
    setEstado('');
    setExportando(id);
    try {
      const { archivo, carpeta } = await exportarCVPdf(perfil, guardada);
      setEstado(TG.pdfGenerado(archivo, carpeta));
    } catch (error) {
      console.error('Exportación del CV fallida:', error);
      setEstado(error instanceof DescargaFallida ? TG.pdfNoGuardado(error.message) : TG.pdfError);
    } finally {
      setExportando('');
    }
  }

  return (
    <Tarjeta className="rounded-3xl bg-white shadow-md">
      <ContenidoTarjeta className="space-y-4 p-6">
        <div className="flex flex-col gap-3 sm:flex-row sm:items-center sm:justify-between">
          <div>
            <p className="text-xs font-semibold uppercase tracking-wide text-slate-500">{T.etiqueta}</p>
            <h2 className="text-xl font-bold text-slate-900">{T.titulo}</h2>
            <p className="text-sm text-slate-600">{T.subtitulo}</p>
          </div>
          <Boton onClick={onCrear}>
            <Plus aria-hidden="true" className="h-4 w-4" />
            {T.crear}
          </Boton>
        </div>
        {estado ? (
          <p role="status" aria-live="polite" className="text-sm font-semibold text-green-700">
            {estado}
          </p>
        ) : null}
        {versiones.length === 0 ? (
          <div className="rounded-2xl border-2 border-dashed border-slate-300 p-6 text-center text-sm text-slate-600">
            <p className="font-semibold">{T.vacio}</p>
            <p>{T.vacioAyuda}</p>
          </div>
        ) : (
          <ul className="space-y-3">
            {versiones.map(({ guardada, version }, indice) => (
              <li
                key={`${version.id}-${indice}`}
                aria-label={version.nombre}
                className="flex flex-col gap-3 rounded-2xl border border-slate-200 p-4 lg:flex-row lg:items-center"
              >
                <FileText aria-hidden="true" className="h-6 w-6 shrink-0 text-indigo-600" />
                <div className="min-w-0 flex-1">
                  <p className="truncate font-semibold text-slate-900" title={version.nombre}>
                    {version.nombre}
                  </p>
                  <p className="text-sm text-slate-600">{lineaVersion(version)}</p>
                </div>
                <div className="flex flex-wrap gap-2">
                  <Boton variant="outline" size="sm" onClick={() => onAbrir(version)}>
                    {T.abrir}
                  </Boton>
                  <Boton
                    variant="outline"
                    size="sm"
                    onClick={() => {
                      onChange(duplicarVersionCV(perfil, version.id));
                      setEstado(T.duplicada);
                    }}
                  >
                    <Copy aria-hidden="true" className="h-4 w-4" />
                    {T.duplicar}
                  </Boton>
                  <Boton variant="outline" size="sm" onClick={() => renombrar(version)}>
                    <Pencil aria-hidden="true" className="h-4 w-4" />
                    {T.renombrar}
                  </Boton>
                  <Boton variant="outline" size="sm" disabled={exportando === version.id} onClick={() => void exportar(guardada, version.id)}>
                    <Download aria-hidden="true" className="h-4 w-4" />
                    {exportando === version.id ? TG.generando : T.exportar}
                  </Boton>
                  <Boton variant="outline" size="sm" className="text-red-700!" onClick={() => eliminar(version)}>
                    <Trash2 aria-hidden="true" className="h-4 w-4" />
                    {T.eliminar}
                  </Boton>
                </div>
              </li>
            ))}
          </ul>
        )}
      </ContenidoTarjeta>
    </Tarjeta>
  );
}
