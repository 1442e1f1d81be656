import { afterEach, describe, expect, it, vi } from 'vitest';
import { abrirEnVentanaNueva, hayAnfitrion, invocarComando } from './anfitrion';

afterEach(() => {
  delete window.__HOST_BRIDGE__;
  vi.restoreAllMocks();
});

describe('anfitrion', () => {
  it('forwards a command to the bridge and answers its text', async () => {
    const invoke = vi.fn(async () => '<html>ok</html>');
    window.__HOST_BRIDGE__ = { invoke };
    expect(hayAnfitrion()).toBe(true);
    const argumentos = { sessionId: 's', ruta: '/x', method: 'GET' as const };
    await expect(invocarComando('velm_request', argumentos)).resolves.toBe('<html>ok</html>');
    expect(invoke).toHaveBeenCalledWith('velm_request', argumentos, undefined);
  });

  it('rejects with the plain message, from the bridge or when there is none', async () => {
    window.__HOST_BRIDGE__ = { invoke: () => Promise.reject('Timeout al conectar') };
    await expect(invocarComando('velm_request', { sessionId: 's', ruta: '/', method: 'GET' })).rejects.toBe('Timeout al conectar');
    delete window.__HOST_BRIDGE__;
    expect(hayAnfitrion()).toBe(false);
    await expect(invocarComando('velm_request', { sessionId: 's', ruta: '/', method: 'GET' })).rejects.toBeTypeOf('string');
  });

  it('tells whether the new window opened', () => {
    const open = vi.spyOn(window, 'open').mockReturnValueOnce(null);
    expect(abrirEnVentanaNueva('https://mail.example/')).toBe(false);
    open.mockReturnValueOnce({} as Window);
    expect(abrirEnVentanaNueva('https://mail.example/')).toBe(true);
    expect(open).toHaveBeenLastCalledWith('https://mail.example/', '_blank');
  });
});
