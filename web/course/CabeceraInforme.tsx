import { memo } from 'react';
import { useEnPausa } from '../ui/useEnPausa';
import { texto } from './campos';
import { TEXTOS_EDITOR as T } from './texts';

/**
 * How long the typing must pause before the preview follows the fields. Its boxes stand far above
 * the fields, and in the real window a change in both places repaints everything in between: a
 * keystroke then missed its frame about one time in ten.
 */
export const PAUSA_VISTA_PREVIA_MS = 200;

const Caja = memo(function Caja({ etiqueta, valor }: { etiqueta: string; valor: unknown }) {
  const mostrado = useEnPausa(texto(valor), PAUSA_VISTA_PREVIA_MS);
  return (
    <div className="rounded-xl border border-slate-300 p-3">
      <dt className="text-xs font-semibold text-slate-500 uppercase">{etiqueta}</dt>
      <dd className="min-h-5 text-sm font-semibold break-words text-slate-900">{mostrado}</dd>
    </div>
  );
});

/** The framed preview of the individual report's header, for the course file being edited. */
export function CabeceraInforme({ id, centro, localidad, provincia }: Record<'id' | 'centro' | 'localidad' | 'provincia', unknown>) {
  return (
    <section className="rounded-2xl border-2 border-slate-800 p-5" aria-label={T.tituloInforme}>
      <h3 className="text-center text-lg font-bold tracking-wide text-slate-900">{T.tituloInforme}</h3>
      <p className="text-center text-xs text-slate-500">{T.lineaInforme}</p>
      {/* Keyed on the file's number: a file chosen in the list, or a number typed, shows at once. */}
      <dl key={texto(id)} className="mt-4 grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
        <Caja etiqueta={T.cajaExpediente} valor={id} />
        <Caja etiqueta={T.cajaCentro} valor={centro} />
        <Caja etiqueta={T.cajaLocalidad} valor={localidad} />
        <Caja etiqueta={T.cajaProvincia} valor={provincia} />
      </dl>
    </section>
  );
}
