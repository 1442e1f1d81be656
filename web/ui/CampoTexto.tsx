import { type InputHTMLAttributes, memo, useState } from 'react';
import { entregarTrasPintar } from './entregaTrasPintar';

export type CampoTextoProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange'> & {
  /** The stored text. */
  valor: string;
  /** Every change, as typed; called a frame after the one showing it (see `entregarTrasPintar`). */
  onValor: (texto: string) => void;
};

interface Borrador {
  texto: string;
  base: string;
}

/**
 * A text input that draws only itself on a keystroke: the typed text is shown from its own state
 * and handed to the record a frame later. It shows the typed text while the stored one is still
 * the one it was typed over, or has caught up with it; a text changed elsewhere (another course
 * file chosen, a backup restored) replaces it.
 */
export const CampoTexto = memo(function CampoTexto({ valor, onValor, ...atributos }: CampoTextoProps) {
  const [borrador, setBorrador] = useState<Borrador | null>(null);
  const vigente = borrador !== null && (borrador.base === valor || borrador.texto === valor);
  return (
    <input
      {...atributos}
      value={vigente ? borrador.texto : valor}
      onChange={(evento) => {
        const texto = evento.target.value;
        setBorrador({ texto, base: valor });
        entregarTrasPintar(evento.target, () => onValor(texto));
      }}
    />
  );
});
