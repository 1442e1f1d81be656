import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { CampoFecha } from './CampoFecha';

function Ficha({ inicial, guardados }: { inicial: string; guardados: string[] }) {
  const [fecha, setFecha] = useState(inicial);
  return (
    <label>
      Fecha
      <CampoFecha
        valor={fecha}
        onCambio={(f) => {
          guardados.push(f);
          setFecha(f);
        }}
      />
    </label>
  );
}

/** Types the keys one by one at the end of the field, as the web view hands each one over. */
function teclear(campo: HTMLInputElement, teclas: string) {
  for (const tecla of teclas) fireEvent.change(campo, { target: { value: campo.value + tecla } });
}

describe('CampoFecha', () => {
  it('takes the digits of a whole date in turn and stores the day once it is whole', () => {
    const guardados: string[] = [];
    render(<Ficha inicial="" guardados={guardados} />);
    const campo = screen.getByLabelText('Fecha') as HTMLInputElement;
    teclear(campo, '15031978');
    expect(campo.value).toBe('15/03/1978');
    expect(guardados).toEqual(['1978-03-15']);
  });

  it('stores nothing of a date that is not whole or not in the calendar, keeps it on screen and marks it once left', () => {
    const guardados: string[] = [];
    render(<Ficha inicial="2026-03-05" guardados={guardados} />);
    const campo = screen.getByLabelText('Fecha') as HTMLInputElement;
    expect(campo.value).toBe('05/03/2026');
    fireEvent.change(campo, { target: { value: '31/02' } });
    teclear(campo, '2026');
    expect(campo.value).toBe('31/02/2026');
    expect(campo.getAttribute('aria-invalid')).toBeNull();
    fireEvent.blur(campo);
    expect(campo.value).toBe('31/02/2026');
    expect(campo.getAttribute('aria-invalid')).toBe('true');
    expect(guardados).toEqual([]);
  });

  it('selects its date when entered, so that the digits typed make a new one', () => {
    const guardados: string[] = [];
    render(<Ficha inicial="2026-12-17" guardados={guardados} />);
    const campo = screen.getByLabelText('Fecha') as HTMLInputElement;
    fireEvent.focus(campo);
    expect([campo.selectionStart, campo.selectionEnd]).toEqual([0, 10]);
    fireEvent.change(campo, { target: { value: '0' } });
    teclear(campo, '5032026');
    expect(guardados).toEqual(['2026-03-05']);
  });

  it('stores an emptied field as no day', () => {
    const guardados: string[] = [];
    render(<Ficha inicial="2026-03-05" guardados={guardados} />);
    const campo = screen.getByLabelText('Fecha') as HTMLInputElement;
    fireEvent.change(campo, { target: { value: '' } });
    fireEvent.blur(campo);
    expect([campo.value, guardados]).toEqual(['', ['']]);
  });
});
