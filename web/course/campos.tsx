import { type InputHTMLAttributes, type ReactNode, useId, useState } from 'react';

// Form pieces shared by the course screens.

export const claseCampo =
  'w-full rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 focus:border-slate-500 focus:outline-none';

/** Extra classes of an outlined button for a destructive action. */
export const claseBotonPeligro = 'border-red-300! text-red-700! hover:bg-red-50!';

/** A stored text or number as field text; anything else reads as empty. */
export function texto(valor: unknown): string {
  return typeof valor === 'string' || typeof valor === 'number' ? String(valor) : '';
}

function valorNumerico(valor: unknown): string | number {
  return typeof valor === 'number' && Number.isFinite(valor) ? valor : texto(valor);
}

type PropsCampoNumero = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'type'> & { valor: unknown };

/**
 * A number field that stores at each change. While it has the focus it shows the text as typed:
 * drawing the stored number back would turn a half-typed "1.0" into "1" and an emptied field into
 * "0" under the cursor. On leaving it shows the stored value (0 for an emptied field).
 */
export function CampoNumero({ valor, onChange, onBlur, ...resto }: PropsCampoNumero) {
  const [borrador, setBorrador] = useState<string | null>(null);
  return (
    <input
      {...resto}
      type="number"
      value={borrador ?? valorNumerico(valor)}
      onChange={(e) => {
        setBorrador(e.target.value);
        onChange?.(e);
      }}
      onBlur={(e) => {
        setBorrador(null);
        onBlur?.(e);
      }}
    />
  );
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
