import { Eye } from 'lucide-react';
import { Boton } from '../ui/ComponentesBase';
import type { Centro } from './extractorDirectorio';
import { enlaceCorreo } from './filtrosCentros';
import { textos } from './texts';

// Portal text reaches the screen only as React text nodes and attribute values, never as markup.

// One grid for the whole list, so the header and every row share the same column widths.
const REJILLA = 'md:grid md:grid-cols-[2fr_1.3fr_minmax(8rem,0.8fr)_1.4fr_auto] md:gap-x-4';
const FILA = 'md:col-span-5 md:grid md:grid-cols-subgrid md:items-center';

function NoDisponible({ texto = textos.noDisponible }: { texto?: string }) {
  return <span className="text-slate-400">{texto}</span>;
}

export function UbicacionCentro({ centro }: { centro: Centro }) {
  const partes = [centro.localidad, centro.provincia].filter((p): p is string => p !== null);
  return partes.length > 0 ? <span>{partes.join(' · ')}</span> : <NoDisponible />;
}

export interface ListaCentrosProps {
  centros: readonly Centro[];
  claves: readonly string[];
  onVerTarjeta: (centro: Centro, clave: string) => void;
}

export function ListaCentros({ centros, claves, onVerTarjeta }: ListaCentrosProps) {
  return (
    <div className={`rounded-xl border border-slate-200 ${REJILLA}`}>
      <div
        aria-hidden="true"
        className={`sticky top-0 z-10 hidden rounded-t-xl bg-slate-800 px-4 py-2 text-xs font-semibold uppercase tracking-wide text-white ${FILA}`}
      >
        {textos.columnas.map((columna) => (
          <span key={columna}>{columna}</span>
        ))}
      </div>
      <ul className={`divide-y divide-slate-200 ${FILA}`}>
        {centros.map((centro, i) => {
          const clave = claves[i] ?? String(i);
          return (
            <li key={clave} className={`space-y-2 px-4 py-3 text-sm text-slate-700 md:space-y-0 ${FILA}`}>
              <div>
                <p className="font-bold text-slate-900">{centro.nombre ?? textos.noDisponible}</p>
                <p className="md:hidden">
                  <UbicacionCentro centro={centro} />
                </p>
              </div>
              <div className="hidden md:block">
                <UbicacionCentro centro={centro} />
              </div>
              <div>
                <span className="md:hidden">{textos.prefijoTelefono}</span>
                {centro.telefono ? (
                  <a className="text-slate-900 underline-offset-2 hover:underline" href={`tel:${centro.telefono}`}>
                    {centro.telefono}
                  </a>
                ) : (
                  <NoDisponible />
                )}
              </div>
              <div className="min-w-0">
                <span className="md:hidden">{textos.prefijoEmail}</span>
                {centro.email ? (
                  <a
                    className="inline-block max-w-full truncate align-bottom text-slate-900 underline-offset-2 hover:underline"
                    href={enlaceCorreo(centro.email)}
                    title={centro.email}
                  >
                    {centro.email}
                  </a>
                ) : (
                  <NoDisponible texto={textos.correoNoDisponible} />
                )}
              </div>
              <div>
                <Boton variant="outline" size="sm" onClick={() => onVerTarjeta(centro, clave)}>
                  <Eye className="h-4 w-4" aria-hidden="true" />
                  {textos.verTarjeta}
                </Boton>
              </div>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
