import { type ReactNode, useId } from 'react';

/** The id of the label of the control with that id (a control that is no input names its label so). */
export const idEtiqueta = (id: string) => `${id}-etiqueta`;

/**
 * A labelled field: the label above, the control made by `children` with the id that ties them.
 * Positioned, like a card, so that typing repaints the field and not the form around it.
 */
export function Campo({ etiqueta, clase = '', children }: { etiqueta: string; clase?: string; children: (id: string) => ReactNode }) {
  const id = useId();
  return (
    <div className={`relative flex flex-col gap-1 ${clase}`}>
      <label htmlFor={id} id={idEtiqueta(id)} className="text-xs font-semibold text-slate-600">
        {etiqueta}
      </label>
      {children(id)}
    </div>
  );
}
