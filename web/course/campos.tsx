// Form pieces shared by the course screens.

export const claseCampo =
  'w-full rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 focus:border-slate-500 focus:outline-none';

/** Extra classes of an outlined button for a destructive action. */
export const claseBotonPeligro = 'border-red-300! text-red-700! hover:bg-red-50!';

/** A stored text or number as field text; anything else reads as empty. */
export function texto(valor: unknown): string {
  return typeof valor === 'string' || typeof valor === 'number' ? String(valor) : '';
}
