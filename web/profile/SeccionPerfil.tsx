import { ChevronDown } from 'lucide-react';
import { type ReactNode, useId } from 'react';
import type { EstadoSeccion } from '../records/perfil';
import { TEXTOS_PERFIL } from '../records/texts';
import type { SeccionPantalla } from './secciones';

const COLOR_ESTADO: Record<EstadoSeccion, string> = {
  [TEXTOS_PERFIL.sinCompletar]: 'bg-slate-200 text-slate-700',
  [TEXTOS_PERFIL.enProgreso]: 'bg-amber-100 text-amber-800',
  [TEXTOS_PERFIL.completa]: 'bg-green-100 text-green-800',
};

interface Props {
  seccion: SeccionPantalla;
  estado: EstadoSeccion;
  resumen: string;
  abierta: boolean;
  onAlternar: () => void;
  /** The body, made only while the section is open. */
  children: () => ReactNode;
}

/** A collapsible card of the profile: its header names it, sums it up while closed and shows its status. */
export function SeccionPerfil({ seccion, estado, resumen, abierta, onAlternar, children }: Props) {
  const idCuerpo = useId();
  const Icono = seccion.icono;
  return (
    <section className="rounded-2xl border border-slate-200 bg-white shadow-sm">
      <h2>
        <button
          type="button"
          className="flex w-full items-center gap-3 rounded-2xl px-5 py-4 text-left hover:bg-slate-50"
          aria-expanded={abierta}
          aria-controls={idCuerpo}
          onClick={onAlternar}
        >
          <Icono aria-hidden="true" className="h-5 w-5 shrink-0 text-red-700" />
          <span className="flex min-w-0 flex-1 flex-col">
            <span className="font-bold text-slate-900">{seccion.titulo}</span>
            {abierta ? null : (
              <span className="truncate text-sm font-normal text-slate-500" title={resumen}>
                {resumen}
              </span>
            )}
          </span>
          <span className={`shrink-0 rounded-full px-3 py-1 text-xs font-bold ${COLOR_ESTADO[estado]}`}>{estado}</span>
          <ChevronDown aria-hidden="true" className={`h-5 w-5 shrink-0 text-slate-500 transition-transform ${abierta ? 'rotate-180' : ''}`} />
        </button>
      </h2>
      {abierta ? (
        <div id={idCuerpo} className="border-t border-slate-200 p-5">
          {children()}
        </div>
      ) : null}
    </section>
  );
}
