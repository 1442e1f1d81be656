import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { catalogoCamposPerfil, type DescriptorCampo } from '../../records/catalogoPerfil';
import { CampoImportacion } from './CampoImportacion';
import type { ValorImportado } from './tiposImportacion';

const horas = catalogoCamposPerfil.camposListas.formacionComplementaria.campos.find((c) => c.nombre === 'horas')!;

let guardado: ValorImportado | undefined;
function Banco({ campo, inicial }: { campo: DescriptorCampo; inicial?: ValorImportado }) {
  const [valor, setValor] = useState(inicial);
  guardado = valor;
  return <CampoImportacion campo={campo} valor={valor} alCambiar={setValor} />;
}

describe('CampoImportacion', () => {
  it.each(['380,5', '380.5', '1.200'])('a number field keeps %s as typed, also once left, in any locale', (escrito) => {
    render(<Banco campo={horas} />);
    const campo = screen.getByLabelText(horas.etiqueta);
    fireEvent.change(campo, { target: { value: escrito } });
    fireEvent.blur(campo);
    expect(guardado).toBe(escrito);
    expect(campo).toHaveValue(escrito);
    expect(campo).toHaveAttribute('inputmode', 'decimal');
  });
});
