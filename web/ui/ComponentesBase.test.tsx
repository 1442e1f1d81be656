import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { Boton, ContenidoTarjeta, Tarjeta } from './ComponentesBase';

describe('ComponentesBase', () => {
  it.each([
    ['default', 'default', ['bg-slate-900', 'hover:bg-slate-950', 'px-4', 'py-2']],
    ['outline', 'sm', ['border-slate-300', 'bg-white', 'hover:bg-slate-100', 'px-3', 'py-2', 'text-sm']],
    ['raro', 'enorme', ['bg-slate-900', 'px-4']],
    [undefined, undefined, ['bg-slate-900', 'px-4']],
  ])('Boton variant %s size %s', (variant, size, clases) => {
    render(<Boton variant={variant} size={size}>Hola</Boton>);
    const boton = screen.getByRole('button', { name: 'Hola' });
    for (const c of clases) expect(boton).toHaveClass(c);
    expect(boton).toHaveClass('font-semibold', 'disabled:opacity-50');
  });

  it('passes every other attribute on', () => {
    render(<Boton disabled aria-label="Enviar" data-x="1" className="extra" type="submit" />);
    const boton = screen.getByRole('button', { name: 'Enviar' });
    expect(boton).toBeDisabled();
    expect(boton).toHaveAttribute('data-x', '1');
    expect(boton).toHaveAttribute('type', 'submit');
    expect(boton).toHaveClass('extra');
  });

  it('cards carry the classes they are given, and are positioned so that each paints as a layer of its own', () => {
    render(
      <Tarjeta className="a" data-testid="t">
        <ContenidoTarjeta className="b">x</ContenidoTarjeta>
      </Tarjeta>,
    );
    expect(screen.getByTestId('t').className).toBe('relative a');
    expect(screen.getByText('x').className).toBe('b');
  });
});
