import { AlertTriangle, ChevronDown } from 'lucide-react';
import { memo, useId } from 'react';
import { catalogoCamposPerfil, type DescriptorCampo } from '../../records/catalogoPerfil';
import { claveSeccion, type ObjetoPerfil, type PerfilDocente } from '../../records/perfil';
import { textoGuardado } from '../../records/lectores';
import { CampoImportacion, claseCampo } from './CampoImportacion';
import { camposRevision, etiquetaCategoria, listaDeCategoria } from './camposImportacion';
import { decisionCampo, marcarCategoria, valorNoVacio } from './fusionImportacionCV';
import { ACCIONES, DECISIONES, TEXTOS_TARJETA as T } from './texts';
import type { AccionImportacion, BloqueImportacionCV, CategoriaImportacion, DecisionCampo } from './tiposImportacion';

// The review card of one import block: include it or not, its category, what to do with a
// duplicate, its fields and, for the object sections, the choice per field against the profile.

interface Props {
  readonly bloque: BloqueImportacionCV;
  readonly perfil: PerfilDocente;
  readonly abierta: boolean;
  /** Opens or closes the card of the block with this id. */
  readonly alAbrir: (id: string) => void;
  readonly alCambiar: (bloque: BloqueImportacionCV) => void;
}

export function tituloBloque(bloque: BloqueImportacionCV): string {
  for (const campo of camposRevision(bloque.categoria)) {
    const valor = bloque.datos[campo.nombre];
    if (typeof valor === 'string' && valor !== '') return valor;
  }
  return T.datoDetectado;
}

// The line is cut to the card's width anyway; laying out a crafted title of a hundred thousand
// characters would hold the page for a while to show the same few words.
const VISIBLES = 400;
const lineaVisible = (texto: string): string => (texto.length > VISIBLES ? texto.slice(0, VISIBLES) : texto);

function Conflicto({ campo, bloque, actual, alCambiar }: {
  readonly campo: DescriptorCampo;
  readonly bloque: BloqueImportacionCV;
  readonly actual: unknown;
  readonly alCambiar: (bloque: BloqueImportacionCV) => void;
}) {
  const hayActual = valorNoVacio(actual);
  const textoActual = textoGuardado(actual);
  return (
    <div className="mt-1 space-y-1 rounded-lg bg-slate-50 p-2 text-xs text-slate-700">
      {hayActual ? (
        <p className="truncate" title={textoActual}>
          {T.actual}
          {lineaVisible(textoActual)}
        </p>
      ) : null}
      <select
        aria-label={T.conflicto(campo.etiqueta)}
        className={claseCampo}
        value={decisionCampo(bloque.decisiones, campo.nombre, actual)}
        onChange={(e) =>
          alCambiar({ ...bloque, decisiones: { ...bloque.decisiones, [campo.nombre]: e.target.value as DecisionCampo } })
        }
      >
        {hayActual ? <option value="conservar">{DECISIONES.conservar}</option> : null}
        <option value="sustituir">{hayActual ? DECISIONES.sustituir : DECISIONES.importar}</option>
        <option value="omitir">{DECISIONES.omitir}</option>
      </select>
    </div>
  );
}

function Tarjeta({ bloque, perfil, abierta, alAbrir, alCambiar }: Props) {
  const id = useId();
  const titulo = tituloBloque(bloque);
  const esLista = listaDeCategoria(bloque.categoria) !== null;
  const seccion: Readonly<Record<string, unknown>> = esLista ? {} : perfil[claveSeccion[bloque.categoria] as ObjetoPerfil];
  const acciones: AccionImportacion[] = bloque.duplicadoId ? ['anadir', 'sustituir', 'conservar', 'omitir'] : ['anadir', 'omitir'];
  return (
    <div
      className={`rounded-2xl border p-4 shadow-sm ${bloque.incluido ? 'border-slate-200 bg-white' : 'border-slate-200 bg-slate-100 opacity-60'}`}
    >
      <div className="flex items-start gap-3">
        <input
          type="checkbox"
          className="mt-1"
          aria-label={T.incluir(titulo)}
          checked={bloque.incluido}
          onChange={(e) => alCambiar({ ...bloque, incluido: e.target.checked })}
        />
        <button
          type="button"
          className="flex min-w-0 flex-1 items-start justify-between gap-3 text-left"
          aria-expanded={abierta}
          aria-controls={`${id}-cuerpo`}
          onClick={() => alAbrir(bloque.id)}
        >
          <span className="min-w-0">
            <span className="block truncate font-bold text-slate-900" title={titulo}>
              {lineaVisible(titulo)}
            </span>
            <span className="flex flex-wrap items-center gap-2 text-xs text-slate-600">
              {etiquetaCategoria(bloque.categoria)}
              {bloque.dudoso ? (
                <span className="inline-flex items-center gap-1 rounded-full bg-amber-100 px-2 py-0.5 font-semibold text-amber-900">
                  <AlertTriangle className="h-3 w-3" aria-hidden="true" />
                  {T.revisionNecesaria}
                </span>
              ) : null}
            </span>
          </span>
          <ChevronDown className={`h-5 w-5 shrink-0 transition-transform ${abierta ? 'rotate-180' : ''}`} aria-hidden="true" />
        </button>
      </div>
      {abierta ? (
        <div id={`${id}-cuerpo`} className="mt-4 space-y-4">
          <div className="grid gap-4 sm:grid-cols-2">
            <div className="flex flex-col gap-1">
              <label htmlFor={`${id}-categoria`} className="text-xs font-semibold text-slate-600">
                {T.categoria}
              </label>
              <select
                id={`${id}-categoria`}
                className={claseCampo}
                value={bloque.categoria}
                onChange={(e) =>
                  alCambiar(marcarCategoria({ ...bloque, categoria: e.target.value as CategoriaImportacion }, perfil))
                }
              >
                {catalogoCamposPerfil.seccionesPerfil.map((s) => (
                  <option key={s.id} value={s.id}>
                    {s.etiqueta}
                  </option>
                ))}
              </select>
            </div>
            {esLista ? (
              <div className="flex flex-col gap-1">
                <label htmlFor={`${id}-accion`} className="text-xs font-semibold text-slate-600">
                  {T.accion}
                </label>
                <select
                  id={`${id}-accion`}
                  className={claseCampo}
                  value={bloque.accion}
                  onChange={(e) => alCambiar({ ...bloque, accion: e.target.value as AccionImportacion })}
                >
                  {acciones.map((a) => (
                    <option key={a} value={a}>
                      {ACCIONES[a]}
                    </option>
                  ))}
                </select>
              </div>
            ) : null}
          </div>
          {bloque.duplicadoId ? (
            <p className="rounded-xl border border-amber-300 bg-amber-50 p-2 text-sm text-amber-900">{T.posibleDuplicado}</p>
          ) : null}
          <div className="grid gap-4 sm:grid-cols-2">
            {camposRevision(bloque.categoria).map((campo) => (
              <div key={campo.nombre}>
                <CampoImportacion
                  campo={campo}
                  valor={bloque.datos[campo.nombre]}
                  alCambiar={(valor) => alCambiar({ ...bloque, datos: { ...bloque.datos, [campo.nombre]: valor } })}
                />
                {!esLista && valorNoVacio(bloque.datos[campo.nombre]) ? (
                  <Conflicto campo={campo} bloque={bloque} actual={seccion[campo.nombre]} alCambiar={alCambiar} />
                ) : null}
              </div>
            ))}
          </div>
          <details className="text-sm text-slate-700">
            <summary className="cursor-pointer font-semibold">{T.verOriginal}</summary>
            <pre className="mt-2 whitespace-pre-wrap rounded-xl bg-slate-50 p-3 font-sans">{bloque.origenTexto}</pre>
          </details>
        </div>
      ) : null}
    </div>
  );
}

// A long review redraws only the cards whose block changed.
export const TarjetaBloqueImportacion = memo(Tarjeta);
