import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { catalogoCamposPerfil, type DescriptorCampo } from '../../records/catalogoPerfil';
import { CampoImportacion } from './CampoImportacion';
import type { ValorImportado } from './tiposImportacion';

const horas = catalogoCamposPerfil.camposListas.formacionComplementaria.campos.find((c) => c.nombre === 'horas')!;
const inicio = catalogoCamposPerfil.camposListas.experienciaDocente.campos.find((c) => c.nombre === 'fechaInicio')!;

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

  it('a month field is in the page\'s own parts mes/año, not the web view\'s month input, and stores the month typed over', async () => {
    render(<Banco campo={inicio} inicial="2015-09" />);
    const grupo = screen.getByRole('group', { name: inicio.etiqueta });
    expect(grupo.textContent).toBe('09/2015');
    const mes = screen.getAllByRole('spinbutton').find((s) => /^mes/.test(s.getAttribute('aria-label') ?? ''))!;
    const usuario = userEvent.setup();
    await usuario.click(mes);
    await usuario.keyboard('03');
    expect(grupo.textContent).toBe('03/2015');
    expect(guardado).toBe('2015-03');
  });
});
