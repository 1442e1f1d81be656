import { Clipboard, ExternalLink, X } from 'lucide-react';
import { useEffect, useId, useRef } from 'react';
import { Boton } from '../ui/ComponentesBase';
import type { Centro } from './extractorDirectorio';
import { enlaceCandidatura } from './filtrosCentros';
import { textos } from './texts';

export interface TarjetaCentroProps {
  centro: Centro;
  familiaNombre: string;
  onCerrar: () => void;
  onCopiarEmail: () => void;
  copiado: boolean;
}

const CAMPOS = [
  ['direccion', textos.campos.direccion],
  ['codigoPostal', textos.campos.codigoPostal],
  ['localidad', textos.campos.localidad],
  ['provincia', textos.campos.provincia],
  ['telefono', textos.campos.telefono],
  ['fax', textos.campos.fax],
  ['email', textos.campos.email],
] as const satisfies readonly (readonly [keyof Centro, string])[];

export function TarjetaCentro({ centro, familiaNombre, onCerrar, onCopiarEmail, copiado }: TarjetaCentroProps) {
  const id = useId();
  const cerrar = useRef<HTMLButtonElement>(null);
  const enlace = enlaceCandidatura(centro.email, familiaNombre);

  useEffect(() => {
    cerrar.current?.focus();
  }, []);

  return (
    <div className="fixed inset-0 z-50 overflow-y-auto bg-slate-950/60 p-4 sm:p-8">
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby={`${id}-titulo`}
        className="mx-auto max-w-2xl rounded-2xl bg-white shadow-xl"
      >
        <div className="sticky top-0 flex items-start justify-between gap-4 rounded-t-2xl border-b border-slate-200 bg-white p-5">
          <div>
            <h3 className="text-xs font-semibold uppercase tracking-widest text-red-700">{textos.centroHomologado}</h3>
            <h2 id={`${id}-titulo`} className="text-xl font-bold text-slate-900">
              {centro.nombre ?? textos.noDisponible}
            </h2>
          </div>
          <button
            ref={cerrar}
            type="button"
            aria-label={textos.cerrarDetalle}
            onClick={onCerrar}
            className="rounded-lg p-2 text-slate-600 hover:bg-slate-100"
          >
            <X className="h-5 w-5" aria-hidden="true" />
          </button>
        </div>
        <div className="space-y-5 p-5">
          <div className="flex flex-wrap gap-3">
            <Boton variant="outline" size="sm" disabled={!centro.email} onClick={onCopiarEmail}>
              <Clipboard className="h-4 w-4" aria-hidden="true" />
              {copiado ? textos.emailCopiado : textos.copiarEmail}
            </Boton>
            <a
              {...(enlace ? { href: enlace } : { 'aria-disabled': true })}
              className={`inline-flex items-center gap-2 rounded-xl border border-slate-300 px-3 py-2 text-sm font-semibold text-slate-900 ${
                enlace ? 'hover:bg-slate-100' : 'pointer-events-none cursor-not-allowed opacity-50'
              }`}
            >
              <ExternalLink className="h-4 w-4" aria-hidden="true" />
              {textos.abrirCorreo}
            </a>
          </div>
          <dl className="grid grid-cols-1 gap-4 sm:grid-cols-2">
            {CAMPOS.map(([campo, etiqueta]) => {
              const valor = centro[campo];
              if (valor === null) return null;
              return (
                <div key={campo}>
                  <dt className="text-xs font-semibold uppercase tracking-wide text-slate-500">{etiqueta}</dt>
                  <dd className="whitespace-pre-line break-words text-slate-900">{valor}</dd>
                </div>
              );
            })}
          </dl>
          <div>
            <h4 className="font-semibold text-slate-900">{textos.especialidades(centro.especialidades.length)}</h4>
            {centro.especialidades.length > 0 ? (
              <ul className="mt-2 list-disc space-y-1 pl-5 text-sm text-slate-700">
                {centro.especialidades.map((especialidad, i) => (
                  <li key={i}>{especialidad}</li>
                ))}
              </ul>
            ) : (
              <p className="mt-2 text-sm text-slate-500">{textos.sinEspecialidades}</p>
            )}
          </div>
        </div>
      </div>
    </div>
  );
}
