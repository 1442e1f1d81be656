import { type InputHTMLAttributes, type KeyboardEvent, useState } from 'react';
import { leerDecimal, pasoDecimal, textoDecimal, textoNormalizado } from './decimal';
import { TEXTOS_UI } from './texts';

/** A change that can be stored: `texto` trimmed with a decimal point ('' when emptied), and its number. */
export interface LecturaDecimal {
  texto: string;
  numero: number | null;
}

/** How a value reads as a number; null when it is none. */
export type Lector = (valor: unknown) => number | null;

export type CampoDecimalProps = Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'value' | 'type' | 'inputMode' | 'onChange' | 'min' | 'max' | 'step'
> & {
  /** The stored value, shown with a decimal comma while the field is not being edited. */
  valor: unknown;
  /** Every change that is empty or reads as a number; text that is not a number is never passed here. */
  onCambio?: (lectura: LecturaDecimal) => void;
  /** Every change, as typed. */
  onTexto?: (texto: string) => void;
  /** The stored value is text kept as typed: shown as it stands ("1.200" stays), not rewritten the Spanish way. */
  comoEscrito?: boolean;
  /**
   * How the text reads as a number (null: it is none); a decimal comma or point by default. A field
   * whose value a document reads again passes that document's own reader, so both read one number.
   */
  leer?: Lector;
  /** Limits and step of the arrow keys, as a spin button's. */
  min?: number;
  max?: number;
  step?: number;
};

interface Borrador {
  texto: string;
  base: unknown;
}

function esInvalido(texto: string, leer: Lector): boolean {
  return texto.trim() !== '' && leer(texto) === null;
}

// A draft is shown while the stored value is still what it says: a value changed elsewhere (the
// mark saved and emptied, another course file chosen) replaces it.
function concuerda(borrador: Borrador, valor: unknown, leer: Lector): boolean {
  if (esInvalido(borrador.texto, leer)) return Object.is(borrador.base, valor);
  const escrito = leer(borrador.texto);
  const guardado = leer(valor);
  return escrito === null ? guardado === null || guardado === 0 : guardado === escrito;
}

/**
 * A number field whose text the page reads: a text input with a decimal keyboard. While it is
 * edited it shows the text as typed ("1.0" stays, an emptied price does not turn into 0 under the
 * cursor); text that is not a number is marked and kept on screen, also after leaving the field,
 * and never stored as 0 or empty behind the user's back.
 */
export function CampoDecimal({
  valor,
  onCambio,
  onTexto,
  min,
  max,
  step,
  comoEscrito = false,
  leer = leerDecimal,
  className = '',
  onBlur,
  onKeyDown,
  ...resto
}: CampoDecimalProps) {
  const [borrador, setBorrador] = useState<Borrador | null>(null);
  const vigente = borrador && concuerda(borrador, valor, leer) ? borrador.texto : null;
  const mostrado = vigente ?? (comoEscrito && typeof valor === 'string' ? valor : textoDecimal(valor));
  const invalido = esInvalido(mostrado, leer);

  const escribir = (texto: string) => {
    setBorrador({ texto, base: valor });
    onTexto?.(texto);
    if (!esInvalido(texto, leer)) {
      const normalizado = textoNormalizado(texto);
      onCambio?.({ texto: normalizado, numero: normalizado === '' ? null : leer(texto) });
    }
  };

  const flechas = (e: KeyboardEvent<HTMLInputElement>) => {
    onKeyDown?.(e);
    if (e.defaultPrevented || (e.key !== 'ArrowUp' && e.key !== 'ArrowDown')) return;
    e.preventDefault();
    const actual = leer(vigente ?? valor);
    escribir(textoDecimal(pasoDecimal(actual, e.key === 'ArrowUp' ? 1 : -1, step, min, max)));
  };

  return (
    <input
      {...resto}
      type="text"
      inputMode="decimal"
      autoComplete="off"
      aria-invalid={invalido || undefined}
      title={invalido ? TEXTOS_UI.numeroNoValido : resto.title}
      className={invalido ? `${className} border-red-500! bg-red-50!` : className}
      value={mostrado}
      onBlur={(e) => {
        // leaving the field shows the stored value the Spanish way; text that is not a number stays
        if (vigente === null || !esInvalido(vigente, leer)) setBorrador(null);
        onBlur?.(e);
      }}
      onChange={(e) => escribir(e.target.value)}
      onKeyDown={flechas}
    />
  );
}
