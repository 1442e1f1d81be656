import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { estadoVacio } from '../records/carga';
import { CLAVES } from '../records/claves';
import type { EstadoTrabajo } from '../records/estado';
import { ESPERA_ESCRITURA_MS, escritorLocal } from '../records/persistencia';
import { almacenQueRechaza } from '../records/testing/almacenQueRechaza';
import { usePersistencia } from './usePersistencia';

const conAula = (nombreAula: string): EstadoTrabajo => ({ ...estadoVacio(), expedientes: [{ id: 'A', nombreAula } as never] });
const aulaGuardada = () => JSON.parse(localStorage.getItem(CLAVES.expedientes) ?? '[]')[0]?.nombreAula;
const cerrar = () => {
  let respuesta: unknown;
  act(() => {
    respuesta = window.__MORQUIL_ANTES_DE_CERRAR__?.();
  });
  return respuesta;
};

describe('usePersistencia', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('writes once the first display is painted, then once the changes pause; hiding the page flushes', () => {
    const { rerender } = renderHook(({ estado }) => usePersistencia(estado), { initialProps: { estado: conAula('a') } });
    expect(aulaGuardada()).toBeUndefined();
    vi.runOnlyPendingTimers(); // the frames, or the reserve of a window that paints none
    expect(aulaGuardada()).toBe('a');
    rerender({ estado: conAula('ab') });
    expect(aulaGuardada()).toBe('a');
    vi.advanceTimersByTime(ESPERA_ESCRITURA_MS);
    expect(aulaGuardada()).toBe('ab');
    rerender({ estado: conAula('abc') });
    vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
    act(() => void document.dispatchEvent(new Event('visibilitychange')));
    expect(aulaGuardada()).toBe('abc');
  });

  it('an explicit save is written right after its display', () => {
    const { result, rerender } = renderHook(({ estado }) => usePersistencia(estado), { initialProps: { estado: conAula('a') } });
    act(() => result.current.guardarAlMostrar());
    rerender({ estado: conAula('guardado') });
    expect(aulaGuardada()).toBe('guardado');
    rerender({ estado: conAula('tecleo') });
    expect(aulaGuardada()).toBe('guardado');
  });

  it('the close hook flushes and tells the host whether everything is stored; unmounting flushes and removes it', () => {
    let lleno = false;
    const escritor = escritorLocal(almacenQueRechaza((clave) => lleno && clave === CLAVES.expedientes));
    const { result, rerender, unmount } = renderHook(({ estado }) => usePersistencia(estado, escritor), {
      initialProps: { estado: conAula('a') },
    });
    rerender({ estado: conAula('b') });
    expect(cerrar()).toEqual({ guardado: true });
    expect(aulaGuardada()).toBe('b');

    lleno = true;
    rerender({ estado: conAula('c') });
    expect(cerrar()).toEqual({ guardado: false });
    expect(result.current.fallo).toBe('cuota');
    expect(aulaGuardada()).toBe('b');

    lleno = false;
    rerender({ estado: conAula('d') });
    unmount();
    expect(aulaGuardada()).toBe('d');
    expect(window.__MORQUIL_ANTES_DE_CERRAR__).toBeUndefined();
  });
});
