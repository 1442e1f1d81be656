import { type ReactNode, useId } from 'react';

// Form pieces shared by the course screens.

export const claseCampo =
  'w-full rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 focus:border-slate-500 focus:outline-none';

/** Extra classes of an outlined button for a destructive action. */
export const claseBotonPeligro = 'border-red-300! text-red-700! hover:bg-red-50!';

/** A stored text or number as field text; anything else reads as empty. */
export function texto(valor: unknown): string {
  return typeof valor === 'string' || typeof valor === 'number' ? String(valor) : '';
}

/** A labelled field: the label above, the control made by `children` with the id that ties them. */
export function Campo({ etiqueta, clase = '', children }: { etiqueta: string; clase?: string; children: (id: string) => ReactNode }) {
  const id = useId();
  return (
    <div className={`flex flex-col gap-1 ${clase}`}>
      <label htmlFor={id} className="text-xs font-semibold text-slate-600">
        {etiqueta}
      </label>
      {children(id)}
    </div>
  );
}
