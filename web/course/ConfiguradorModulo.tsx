import { Layers, Plus, Trash2 } from 'lucide-react';
import { memo } from 'react';
import { modulosDe, unidadesDe } from '../records/lectores';
import type { Expediente, Modulo, UnidadFormativa } from '../records/tipos';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import type { ManejadoresCurso } from './manejadores';
import { CampoDecimal } from '../ui/CampoDecimal';
import { mismasPropiedades } from '../ui/mismasPropiedades';
import { Campo } from '../ui/Campo';
import { claseBotonPeligro, claseCampo, texto } from './campos';
import { TEXTOS_CONFIGURADOR as T } from './texts';

export interface ConfiguradorModuloProps
  extends Pick<
    ManejadoresCurso,
    | 'cambiarModulo'
    | 'actualizarModulo'
    | 'actualizarUnidad'
    | 'agregarUF'
    | 'eliminarUF'
    | 'seleccionarUF'
    | 'agregarModulo'
    | 'eliminarModulo'
  > {
  expediente: Expediente;
  modulo: Modulo | undefined;
  moduloId: string;
  unidad: UnidadFormativa | undefined;
  unidadId: string;
}

function CampoCantidad({ etiqueta, valor, cambiar }: { etiqueta: string; valor: unknown; cambiar: (v: number) => void }) {
  return (
    <Campo etiqueta={etiqueta}>
      {(id) => (
        <CampoDecimal
          id={id}
          min={1}
          max={12}
          className={claseCampo}
          valor={valor}
          onCambio={({ numero }) => cambiar(numero ?? 0)}
        />
      )}
    </Campo>
  );
}

// Of the course file, the configurator shows only the modules.
export const ConfiguradorModulo = memo(function ConfiguradorModulo({
  expediente,
  modulo,
  moduloId,
  unidad,
  unidadId,
  cambiarModulo,
  actualizarModulo,
  actualizarUnidad,
  agregarUF,
  eliminarUF,
  seleccionarUF,
  agregarModulo,
  eliminarModulo,
}: ConfiguradorModuloProps) {
  const modulos = modulosDe(expediente);

  if (!modulo) {
    return (
      <Tarjeta className="rounded-3xl border border-slate-200 bg-white shadow-sm lg:col-span-3">
        <ContenidoTarjeta className="space-y-3 p-6 text-center">
          <h3 className="flex items-center justify-center gap-2 text-lg font-bold text-slate-900">
            <Layers className="h-5 w-5" aria-hidden />
            {T.tituloSinModulos}
          </h3>
          <p className="text-sm text-slate-600">{T.sinModulos}</p>
          <p className="text-sm text-slate-600">{T.lineaSinModulos}</p>
          <Boton onClick={agregarModulo}>
            <Plus className="h-4 w-4" aria-hidden />
            {T.anadirModulo}
          </Boton>
        </ContenidoTarjeta>
      </Tarjeta>
    );
  }

  const unidades = unidadesDe(modulo);

  return (
    <Tarjeta className="rounded-3xl border border-slate-200 bg-white shadow-sm">
      <ContenidoTarjeta className="space-y-4 p-6">
        <h3 className="flex items-center gap-2 text-lg font-bold text-slate-900">
          <Layers className="h-5 w-5" aria-hidden />
          {T.titulo}
        </h3>

        <Campo etiqueta={T.moduloFormativo}>
          {(id) => (
            <select id={id} className={claseCampo} value={moduloId || modulo.id} onChange={(e) => cambiarModulo(e.target.value)}>
              {modulos.map((m) => (
                <option key={m.id} value={m.id}>
                  {`${texto(m.codigo)}${T.separador}${texto(m.nombre)}`}
                </option>
              ))}
            </select>
          )}
        </Campo>

        <div className="grid grid-cols-2 gap-3">
          <Campo etiqueta={T.codigoMF}>
            {(id) => (
              <input id={id} className={claseCampo} value={texto(modulo.codigo)} onChange={(e) => actualizarModulo('codigo', e.target.value)} />
            )}
          </Campo>
          <CampoCantidad
            etiqueta={T.evaluacionesMF}
            valor={modulo.evaluacionesModulo}
            cambiar={(v) => actualizarModulo('evaluacionesModulo', v)}
          />
        </div>

        <Campo etiqueta={T.nombreModulo}>
          {(id) => (
            <input id={id} className={claseCampo} value={texto(modulo.nombre)} onChange={(e) => actualizarModulo('nombre', e.target.value)} />
          )}
        </Campo>

        <label className="flex items-center gap-2 text-sm font-semibold text-slate-800">
          <input
            type="checkbox"
            className="h-4 w-4"
            checked={modulo.tieneUF === true}
            onChange={(e) => actualizarModulo('tieneUF', e.target.checked)}
          />
          {T.tieneUF}
        </label>

        {modulo.tieneUF === true && (
          <section className="space-y-3 rounded-2xl border border-slate-200 bg-slate-50 p-4" aria-label={T.tituloUnidades}>
            <div className="flex flex-wrap items-start justify-between gap-2">
              <div className="min-w-40 flex-1">
                <h4 className="font-bold text-slate-900">{T.tituloUnidades}</h4>
                <p className="text-xs text-slate-600">{T.lineaUnidades}</p>
              </div>
              <Boton size="sm" className="shrink-0" onClick={agregarUF}>
                <Plus className="h-4 w-4" aria-hidden />
                {T.anadirUF}
              </Boton>
            </div>

            {unidades.length === 0 ? (
              <p className="text-sm text-slate-600">{T.sinUnidades}</p>
            ) : (
              <ul className="space-y-2">
                {unidades.map((u, i) => {
                  const marcada = u.id === unidadId;
                  return (
                    <li key={u.id}>
                      <button
                        type="button"
                        aria-pressed={marcada}
                        onClick={() => seleccionarUF(u.id)}
                        className={`w-full rounded-xl border p-3 text-left text-sm ${
                          marcada ? 'border-slate-900 bg-slate-900 text-white' : 'border-slate-200 bg-white text-slate-900 hover:bg-slate-100'
                        }`}
                      >
                        <span className="block text-xs font-semibold uppercase opacity-75">{`${T.unidadFormativa} ${i + 1}`}</span>
                        <span className="block font-semibold">{`${texto(u.codigo)}${T.separador}${texto(u.nombre)}`}</span>
                        <span className="block text-xs opacity-75">{`${texto(u.evaluaciones)} ${T.evaluacionesConfiguradas}`}</span>
                      </button>
                    </li>
                  );
                })}
              </ul>
            )}

            {unidad && (
              <div className="space-y-3 rounded-xl border border-slate-300 bg-white p-4">
                <div className="flex flex-wrap items-start justify-between gap-2">
                  <div className="min-w-40 flex-1">
                    <p className="text-xs font-bold tracking-widest text-red-600 uppercase">{T.ufSeleccionada}</p>
                    <p className="font-bold break-words text-slate-900">{`${texto(unidad.codigo)}${T.separador}${texto(unidad.nombre)}`}</p>
                  </div>
                  <Boton
                    size="sm"
                    variant="outline"
                    className={`shrink-0 ${claseBotonPeligro}`}
                    onClick={() => eliminarUF(unidad.id)}
                  >
                    <Trash2 className="h-4 w-4" aria-hidden />
                    {T.eliminarUF}
                  </Boton>
                </div>
                <div className="grid grid-cols-2 gap-3">
                  <Campo etiqueta={T.codigoUF}>
                    {(id) => (
                      <input id={id} className={claseCampo} value={texto(unidad.codigo)} onChange={(e) => actualizarUnidad('codigo', e.target.value)} />
                    )}
                  </Campo>
                  <CampoCantidad
                    etiqueta={T.evaluacionesUF}
                    valor={unidad.evaluaciones}
                    cambiar={(v) => actualizarUnidad('evaluaciones', v)}
                  />
                </div>
                <Campo etiqueta={T.nombreUF}>
                  {(id) => (
                    <input id={id} className={claseCampo} value={texto(unidad.nombre)} onChange={(e) => actualizarUnidad('nombre', e.target.value)} />
                  )}
                </Campo>
              </div>
            )}
          </section>
        )}

        <div className="flex flex-wrap gap-2 pt-2">
          <Boton variant="outline" onClick={agregarModulo}>
            <Plus className="h-4 w-4" aria-hidden />
            {T.anadirModulo}
          </Boton>
          <Boton className="bg-red-600! hover:bg-red-700!" onClick={() => eliminarModulo(modulo.id)}>
            <Trash2 className="h-4 w-4" aria-hidden />
            {T.eliminarModulo}
          </Boton>
        </div>
      </ContenidoTarjeta>
    </Tarjeta>
  );
}, mismasPropiedades<ConfiguradorModuloProps, 'expediente'>('expediente', ['modulos']));
