import { type InputHTMLAttributes, useRef, useState } from 'react';
import { darFormaFecha, fechaIso, textoFecha } from './fechaTecleada';
import { TEXTOS_UI } from './texts';

export type CampoFechaProps = Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'value' | 'type' | 'inputMode' | 'onChange' | 'placeholder' | 'maxLength' | 'onFocus' | 'onMouseDown' | 'onMouseUp'
> & {
  /** The stored day, an ISO text ('' for none). */
  valor: string;
  /** Every change that empties the field or makes a whole date, as an ISO text ('' when emptied). */
  onCambio: (valor: string) => void;
};

interface Borrador {
  texto: string;
  base: string;
  fuera: boolean; // the field was left with it
}

/**
 * A date field whose text the page reads: día/mes/año typed digit after digit, the separators put
 * in as they are reached. The desktop web view's own date field takes every digit typed into the
 * part in hand (15031978 typed after a click leaves the day at 31) and opens a calendar in the
 * system's language, not the page's. Entering the field selects its date, so that the digits typed
 * then make a new one. A date that is not whole or not in the calendar is never stored; the field
 * keeps it on screen, marked once it is left.
 */
export function CampoFecha({ valor, onCambio, className = '', onBlur, ...resto }: CampoFechaProps) {
  const [borrador, setBorrador] = useState<Borrador | null>(null);
  // the click that entered the field keeps the selection its focus made, instead of a caret
  const entradaConClic = useRef(false);
  // a draft is shown while the stored day is what it was typed over, or what it reads as
  const vigente = borrador && (borrador.base === valor || fechaIso(borrador.texto) === valor) ? borrador : null;
  const mostrado = vigente?.texto ?? textoFecha(valor);
  const invalido = vigente?.fuera === true;

  const escribir = (tecleado: string) => {
    const texto = darFormaFecha(tecleado);
    setBorrador({ texto, base: valor, fuera: false });
    const iso = texto === '' ? '' : fechaIso(texto);
    if (iso !== null && iso !== valor) onCambio(iso);
  };

  return (
    <input
      {...resto}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      placeholder="dd/mm/aaaa"
      maxLength={10}
      aria-invalid={invalido || undefined}
      title={invalido ? TEXTOS_UI.fechaNoValida : resto.title}
      className={invalido ? `${className} border-red-500! bg-red-50!` : className}
      value={mostrado}
      onMouseDown={(e) => {
        entradaConClic.current = document.activeElement !== e.currentTarget;
      }}
      onFocus={(e) => e.currentTarget.select()}
      onMouseUp={(e) => {
        if (entradaConClic.current) e.preventDefault();
        entradaConClic.current = false;
      }}
      onBlur={(e) => {
        if (vigente) setBorrador(vigente.texto === '' || fechaIso(vigente.texto) !== null ? null : { ...vigente, fuera: true });
        onBlur?.(e);
      }}
      onChange={(e) => escribir(e.target.value)}
    />
  );
}
