import { ArrowDown, ArrowUp, ChevronDown } from 'lucide-react';
import { useId, useState } from 'react';
import { Boton } from '../../ui/ComponentesBase';
import { idDe } from './lecturaPerfil';
import { textoBaseLibreCV, textoBaseRegistroCV, tituloRegistroCV } from './registroCV';
import { TEXTOS_GENERAR_CV as T } from './texts';
import {
  type ConfiguracionCV,
  type IdSeccionCV,
  type IdSeccionListaCV,
  esSeccionLista,
  registrosSeccion,
  seccionesCV,
} from './versionesCV';

export type CambiarConfiguracion = (cambio: (c: ConfiguracionCV) => ConfiguracionCV) => void;

interface PasoRegistrosProps {
  perfil: unknown;
  configuracion: ConfiguracionCV;
  cambiar: CambiarConfiguracion;
}

/** The version's text under a key, removed again when it equals the default the wizard shows. */
function conTexto(c: ConfiguracionCV, clave: string, texto: string, defecto: string): ConfiguracionCV {
  const { [clave]: _anterior, ...resto } = c.textosPersonalizados;
  return { ...c, textosPersonalizados: texto === defecto ? resto : { ...resto, [clave]: texto } };
}

function conLista(c: ConfiguracionCV, seccion: IdSeccionListaCV, lista: string[]): ConfiguracionCV {
  return { ...c, registros: { ...c.registros, [seccion]: lista } };
}

/** The record swapped with its neighbour before (-1) or after (+1) it in the version's order. */
function mover(c: ConfiguracionCV, seccion: IdSeccionListaCV, id: string, paso: -1 | 1): ConfiguracionCV {
  const lista = [...(c.registros[seccion] ?? [])];
  const desde = lista.indexOf(id);
  const hasta = desde + paso;
  if (desde < 0 || hasta < 0 || hasta >= lista.length) return c;
  [lista[desde], lista[hasta]] = [lista[hasta] as string, lista[desde] as string];
  return conLista(c, seccion, lista);
}

const AREA = 'w-full rounded-xl border border-slate-300 p-2 text-sm text-slate-900';

function RegistrosLista({ perfil, configuracion, cambiar, seccion }: PasoRegistrosProps & { seccion: IdSeccionListaCV }) {
  const registros = registrosSeccion(perfil, seccion);
  const lista = configuracion.registros[seccion] ?? [];
  const sinRegistros = <p className="text-sm text-slate-600">{T.sinRegistros}</p>;
  // a version may still list records deleted from the profile: the buttons stay to clear them
  if (registros.length === 0 && lista.length === 0) return sinRegistros;
  return (
    <div className="space-y-3">
      <div className="flex flex-wrap gap-2">
        <Boton variant="outline" size="sm" onClick={() => cambiar((c) => conLista(c, seccion, registros.map(idDe)))}>
          {T.seleccionarTodos}
        </Boton>
        <Boton variant="outline" size="sm" onClick={() => cambiar((c) => conLista(c, seccion, []))}>
          {T.deseleccionarTodos}
        </Boton>
      </div>
      {registros.length === 0 ? sinRegistros : null}
      {registros.map((registro) => {
        const id = idDe(registro);
        const titulo = tituloRegistroCV(seccion, registro);
        const posicion = lista.indexOf(id);
        const elegido = posicion >= 0;
        const defecto = textoBaseRegistroCV(seccion, registro);
        const clave = `${seccion}:${id}`;
        const texto = Object.hasOwn(configuracion.textosPersonalizados, clave) ? configuracion.textosPersonalizados[clave] : defecto;
        return (
          <div key={id} role="group" aria-label={titulo} className="space-y-2 rounded-xl border border-slate-200 bg-white p-3">
            <div className="flex items-center gap-3">
              <label className="flex min-w-0 flex-1 items-center gap-2">
                <input
                  type="checkbox"
                  checked={elegido}
                  onChange={(e) => {
                    const marcado = e.currentTarget.checked;
                    cambiar((c) => {
                      const sin = (c.registros[seccion] ?? []).filter((x) => x !== id);
                      return conLista(c, seccion, marcado ? [...sin, id] : sin);
                    });
                  }}
                />
                <span className="truncate font-medium text-slate-900" title={titulo}>
                  {titulo}
                </span>
              </label>
              <Boton
                variant="outline"
                size="sm"
                disabled={!elegido || posicion === 0}
                onClick={() => cambiar((c) => mover(c, seccion, id, -1))}
              >
                <ArrowUp aria-hidden="true" className="h-4 w-4" />
                {T.subir}
              </Boton>
              <Boton
                variant="outline"
                size="sm"
                disabled={!elegido || posicion === lista.length - 1}
                onClick={() => cambiar((c) => mover(c, seccion, id, 1))}
              >
                <ArrowDown aria-hidden="true" className="h-4 w-4" />
                {T.bajar}
              </Boton>
            </div>
            {elegido && defecto !== '' ? (
              <label className="block space-y-1 text-sm text-slate-700">
                <span>{T.textoVersion}</span>
                <textarea
                  rows={3}
                  className={AREA}
                  value={texto}
                  onChange={(e) => {
                    const nuevo = e.currentTarget.value;
                    cambiar((c) => conTexto(c, clave, nuevo, defecto));
                  }}
                />
              </label>
            ) : null}
          </div>
        );
      })}
    </div>
  );
}

function TextoLibre({ perfil, configuracion, cambiar, seccion, etiqueta }: PasoRegistrosProps & { seccion: 'perfil' | 'otros'; etiqueta: string }) {
  const defecto = textoBaseLibreCV(perfil, seccion);
  const clave = `${seccion}:principal`;
  const texto = Object.hasOwn(configuracion.textosPersonalizados, clave) ? configuracion.textosPersonalizados[clave] : defecto;
  return (
    <textarea
      rows={5}
      aria-label={T.textoTemporalDe(etiqueta)}
      className={AREA}
      value={texto}
      onChange={(e) => {
        const nuevo = e.currentTarget.value;
        cambiar((c) => conTexto(c, clave, nuevo, defecto));
      }}
    />
  );
}

/** Step 3: one panel per shown section, at most one open; "Experiencia docente" open at first. */
export function PasoRegistros(props: PasoRegistrosProps) {
  const [abierta, setAbierta] = useState<IdSeccionCV | null>('docencia');
  const base = useId();
  const visibles = seccionesCV.filter((s) => props.configuracion.secciones[s.id]);
  return (
    <div className="space-y-3">
      {visibles.map((seccion) => {
        const abiertaEsta = abierta === seccion.id;
        const cuerpo = `${base}-${seccion.id}`;
        const resumen = esSeccionLista(seccion.id)
          ? T.seleccionados((props.configuracion.registros[seccion.id] ?? []).length)
          : T.textoTemporal;
        return (
          <div key={seccion.id} className="rounded-2xl border border-slate-200 bg-slate-50">
            <button
              type="button"
              aria-expanded={abiertaEsta}
              aria-controls={cuerpo}
              className="flex w-full items-center justify-between gap-3 p-4 text-left"
              onClick={() => setAbierta(abiertaEsta ? null : seccion.id)}
            >
              <span className="font-semibold text-slate-900">{seccion.etiqueta}</span>
              <span className="flex items-center gap-2 text-sm text-slate-600">
                {resumen}
                <ChevronDown aria-hidden="true" className={`h-4 w-4 transition-transform ${abiertaEsta ? 'rotate-180' : ''}`} />
              </span>
            </button>
            {abiertaEsta ? (
              <div id={cuerpo} className="border-t border-slate-200 p-4">
                {esSeccionLista(seccion.id) ? (
                  <RegistrosLista {...props} seccion={seccion.id} />
                ) : (
                  <TextoLibre {...props} seccion={seccion.id === 'perfil' ? 'perfil' : 'otros'} etiqueta={seccion.etiqueta} />
                )}
              </div>
            ) : null}
          </div>
        );
      })}
    </div>
  );
}
