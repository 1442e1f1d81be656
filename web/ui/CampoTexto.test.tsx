import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { CampoTexto } from './CampoTexto';

/** A record of one text with a field on it, a button that reads the record, and a way to replace it. */
function Registro({ dibujos, leido }: { dibujos: string[]; leido: string[] }) {
  const [centro, setCentro] = useState('IES Uno');
  dibujos.push(centro);
  return (
    <>
      <label>
        Centro
        <CampoTexto valor={centro} onValor={setCentro} />
      </label>
      <button type="button" onClick={() => leido.push(centro)}>
        Leer
      </button>
      <button type="button" onClick={() => setCentro('CIFP Dos')}>
        Otro
      </button>
      <output>{centro}</output>
    </>
  );
}

function montar() {
  const dibujos: string[] = [];
  const leido: string[] = [];
  render(<Registro dibujos={dibujos} leido={leido} />);
  return { dibujos, leido, campo: screen.getByLabelText('Centro'), registro: () => screen.getByRole('status').textContent };
}

describe('CampoTexto', () => {
  it('a keystroke draws only the field; the record follows a frame later', async () => {
    const { dibujos, campo, registro } = montar();
    fireEvent.change(campo, { target: { value: 'IES Uno S' } });
    fireEvent.change(campo, { target: { value: 'IES Uno Sur' } });
    expect(campo).toHaveValue('IES Uno Sur');
    expect(registro()).toBe('IES Uno');
    expect(dibujos).toEqual(['IES Uno']);
    // Both letters are handed over together, the latest value last.
    await waitFor(() => expect(registro()).toBe('IES Uno Sur'));
    expect(dibujos).toEqual(['IES Uno', 'IES Uno Sur']);
    expect(campo).toHaveValue('IES Uno Sur');
  });

  it.each([
    ['a press of the pointer elsewhere', (boton: HTMLElement) => fireEvent.pointerDown(boton)],
    ['a key elsewhere', (boton: HTMLElement) => fireEvent.keyDown(boton, { key: ' ' })],
    ['Enter in the field', () => fireEvent.keyDown(screen.getByLabelText('Centro'), { key: 'Enter' })],
  ])('%s hands the typed text over before anything reads the record', (_nombre, gesto) => {
    const { leido, campo, registro } = montar();
    const boton = screen.getByRole('button', { name: 'Leer' });
    fireEvent.change(campo, { target: { value: 'IES Tres' } });
    gesto(boton);
    expect(registro()).toBe('IES Tres');
    fireEvent.click(boton);
    expect(leido).toEqual(['IES Tres']);
  });

  it('a letter of the field itself leaves the hand-over waiting', () => {
    const { campo, registro } = montar();
    fireEvent.change(campo, { target: { value: 'IES Uno' + 'S' } });
    fireEvent.keyDown(campo, { key: 'u' });
    expect(registro()).toBe('IES Uno');
  });

  it('a text changed elsewhere replaces the typed one once it has been handed over', async () => {
    const { campo, registro } = montar();
    fireEvent.change(campo, { target: { value: 'IES Cuatro' } });
    await waitFor(() => expect(registro()).toBe('IES Cuatro'));
    act(() => void fireEvent.click(screen.getByRole('button', { name: 'Otro' })));
    expect(campo).toHaveValue('CIFP Dos');
    fireEvent.change(campo, { target: { value: 'CIFP Dos B' } });
    expect(campo).toHaveValue('CIFP Dos B');
  });
});
