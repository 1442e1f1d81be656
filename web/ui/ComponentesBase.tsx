import type { ButtonHTMLAttributes, HTMLAttributes } from 'react';

// Shared visual primitives of every screen. Containers carry the classes their caller gives (a
// card is also positioned: see `Tarjeta`).

export type TarjetaProps = HTMLAttributes<HTMLDivElement>;

// A card is positioned, which makes it a layer of its own for painting: a keystroke in one card
// then repaints that card alone, where otherwise the browser walks the whole page to paint every
// frame (2.5 ms a frame in Chromium with a whole course below the editor).
export function Tarjeta({ className = '', ...resto }: TarjetaProps) {
  return <div className={`relative ${className}`} {...resto} />;
}

export function ContenidoTarjeta({ className = '', ...resto }: TarjetaProps) {
  return <div className={className} {...resto} />;
}

export type VarianteBoton = 'default' | 'outline';
export type TamanoBoton = 'default' | 'sm';

const VARIANTES: Record<VarianteBoton, string> = {
  default: 'bg-slate-900 text-white hover:bg-slate-950',
  outline: 'border border-slate-300 bg-white text-slate-900 hover:bg-slate-100',
};

const TAMANOS: Record<TamanoBoton, string> = {
  default: 'px-4 py-2',
  sm: 'px-3 py-2 text-sm',
};

export interface BotonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: string;
  size?: string;
}

function esVariante(valor: string | undefined): valor is VarianteBoton {
  return valor === 'default' || valor === 'outline';
}

function esTamano(valor: string | undefined): valor is TamanoBoton {
  return valor === 'default' || valor === 'sm';
}

/** A button with a variant and a size; unknown ones fall back to "default". */
export function Boton({ variant, size, className = '', type = 'button', ...resto }: BotonProps) {
  const clases = [
    'inline-flex items-center justify-center gap-2 rounded-xl font-semibold text-center transition-colors',
    'disabled:cursor-not-allowed disabled:opacity-50',
    VARIANTES[esVariante(variant) ? variant : 'default'],
    TAMANOS[esTamano(size) ? size : 'default'],
    className,
  ]
    .filter(Boolean)
    .join(' ');
  return <button type={type} className={clases} {...resto} />;
}
