import { afterEach, describe, expect, it, vi } from 'vitest';
import { MOTIVO_DISCO_SIN_SITIO, conDiscoVigilado } from './disco';

afterEach(() => {
  delete window.__MORQUIL_DISCO_SIN_SITIO__;
});

describe('conDiscoVigilado', () => {
  it.each([
    ['no host flag: as the storage said', undefined, { ok: true }, { ok: true }],
    ['room: as the storage said', false, { ok: true }, { ok: true }],
    ['no room: a taken write is not stored', true, { ok: true }, { ok: false, motivo: MOTIVO_DISCO_SIN_SITIO }],
    ['no room: a refusal keeps its own reason', true, { ok: false, motivo: 'cuota' }, { ok: false, motivo: 'cuota' }],
  ] as const)('%s', (_, bandera, respuesta, esperado) => {
    if (bandera !== undefined) window.__MORQUIL_DISCO_SIN_SITIO__ = bandera;
    const escribir = vi.fn((_clave: string, _valor: unknown) => respuesta);
    expect(conDiscoVigilado(escribir)('morquil_expedientes', [])).toEqual(esperado);
    // the write is still made: the disk may take a small one, and what it holds stays current
    expect(escribir).toHaveBeenCalledWith('morquil_expedientes', []);
  });

  it('reads the flag at each write, as the host changes it', () => {
    const escribir = conDiscoVigilado(() => ({ ok: true }) as const);
    window.__MORQUIL_DISCO_SIN_SITIO__ = true;
    expect(escribir().ok).toBe(false);
    window.__MORQUIL_DISCO_SIN_SITIO__ = false;
    expect(escribir().ok).toBe(true);
  });
});
