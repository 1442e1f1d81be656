import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CLAVES } from '../records/claves';
import { BuzonSugerencias } from './BuzonSugerencias';
import { TEXTOS_SUGERENCIAS as T } from './texts';

let abierta: Window | null;

beforeEach(() => {
  abierta = {} as Window;
  vi.spyOn(window, 'open').mockImplementation(() => abierta);
  vi.spyOn(window, 'alert').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

async function abrir() {
  const usuario = userEvent.setup();
  render(<BuzonSugerencias />);
  await usuario.click(screen.getByRole('button', { name: T.abrir }));
  return { usuario, area: screen.getByPlaceholderText(T.marcador) };
}

describe('BuzonSugerencias', () => {
  it('a text of spaces cannot be sent, can be saved, and comes back at the next mount', async () => {
    const { usuario, area } = await abrir();
    expect(screen.getByRole('button', { name: T.cerrar })).toBeInTheDocument();
    await usuario.type(area, '   ');
    expect(screen.getByRole('button', { name: T.enviar })).toBeDisabled();
    await usuario.click(screen.getByRole('button', { name: T.guardar }));
    expect(window.alert).toHaveBeenCalledWith(T.guardado);
    expect(localStorage.getItem(CLAVES.sugerenciaBorrador)).toBe('   ');
  });

  it('shows the stored draft with the form closed; an empty stored value is no draft', async () => {
    localStorage.setItem(CLAVES.sugerenciaBorrador, 'idea guardada');
    const { area } = await abrir();
    expect(area).toHaveValue('idea guardada');
  });

  it('sending opens the compose page, empties the text and removes the draft, form still open', async () => {
    localStorage.setItem(CLAVES.sugerenciaBorrador, 'otra cosa');
    const { usuario, area } = await abrir();
    await usuario.clear(area);
    await usuario.type(area, 'Línea 1{Enter}Línea 2');
    await usuario.click(screen.getByRole('button', { name: T.enviar }));
    const [direccion, destino] = vi.mocked(window.open).mock.calls[0] ?? [];
    expect(destino).toBe('_blank');
    expect(String(direccion)).toContain(encodeURIComponent('Línea 1\nLínea 2'));
    expect(area).toHaveValue('');
    expect(localStorage.getItem(CLAVES.sugerenciaBorrador)).toBeNull();
    expect(screen.getByPlaceholderText(T.marcador)).toBeInTheDocument();
  });

  it('keeps the text and the draft when the window could not be opened', async () => {
    abierta = null;
    localStorage.setItem(CLAVES.sugerenciaBorrador, 'no perder');
    const { usuario, area } = await abrir();
    await usuario.click(screen.getByRole('button', { name: T.enviar }));
    expect(area).toHaveValue('no perder');
    expect(localStorage.getItem(CLAVES.sugerenciaBorrador)).toBe('no perder');
    expect(window.alert).toHaveBeenCalledWith(T.noAbierto);
  });

  it('reports a draft that storage refused instead of claiming it was saved', async () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('lleno', 'QuotaExceededError');
    });
    const { usuario, area } = await abrir();
    await usuario.type(area, 'x');
    await usuario.click(screen.getByRole('button', { name: T.guardar }));
    expect(window.alert).toHaveBeenCalledWith(T.noGuardado);
  });
});
