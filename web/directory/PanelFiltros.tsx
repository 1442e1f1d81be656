import { RotateCcw } from 'lucide-react';
import { useId } from 'react';
import { Boton } from '../ui/ComponentesBase';
import type { FiltrosCentros } from './filtrosCentros';
import { textos } from './texts';

type CampoTexto = 'nombre' | 'provincia' | 'localidad' | 'especialidad';

const CAMPOS: readonly { campo: CampoTexto; etiqueta: string }[] = [
  { campo: 'nombre', etiqueta: textos.filtroNombre },
  { campo: 'provincia', etiqueta: textos.filtroProvincia },
  { campo: 'localidad', etiqueta: textos.filtroLocalidad },
  { campo: 'especialidad', etiqueta: textos.filtroEspecialidad },
];

export interface PanelFiltrosProps {
  filtros: Readonly<FiltrosCentros>;
  onChange: (filtros: FiltrosCentros) => void;
  onLimpiar: () => void;
}

export function PanelFiltros({ filtros, onChange, onLimpiar }: PanelFiltrosProps) {
  const id = useId();
  return (
    <section aria-labelledby={`${id}-titulo`} className="space-y-3 rounded-xl border border-slate-200 bg-slate-50 p-4">
      <h3 id={`${id}-titulo`} className="text-sm font-semibold text-slate-700">
        {textos.filtrosLocales}
      </h3>
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2 lg:grid-cols-4">
        {CAMPOS.map(({ campo, etiqueta }) => (
          <label key={campo} className="flex flex-col gap-1 text-sm text-slate-700">
            <span>{etiqueta}</span>
            <input
              type="text"
              value={filtros[campo]}
              placeholder={textos.marcadorFiltro(etiqueta)}
              onChange={(e) => onChange({ ...filtros, [campo]: e.target.value })}
              className="rounded-lg border border-slate-300 bg-white px-3 py-2 text-slate-900"
            />
          </label>
        ))}
      </div>
      <div className="flex flex-wrap items-center justify-between gap-3">
        <label className="flex items-center gap-2 text-sm text-slate-700">
          <input
            type="checkbox"
            checked={filtros.soloConEmail}
            onChange={(e) => onChange({ ...filtros, soloConEmail: e.target.checked })}
          />
          {textos.soloConEmail}
        </label>
        <Boton variant="outline" size="sm" onClick={onLimpiar}>
          <RotateCcw className="h-4 w-4" aria-hidden="true" />
          {textos.limpiarFiltros}
        </Boton>
      </div>
    </section>
  );
}
