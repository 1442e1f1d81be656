import { afterEach, describe, expect, it, vi } from 'vitest';
import { leerHojaEnSegundoPlano } from './leerHoja';

// jsdom has no workers: a stand-in records what the page does with its worker.
class TrabajadorFalso {
  static ultimo: TrabajadorFalso | undefined;
  onmessage: ((e: MessageEvent) => void) | null = null;
  onerror: ((e: ErrorEvent) => void) | null = null;
  onmessageerror: (() => void) | null = null;
  terminado = false;
  recibido: unknown;
  constructor(
    public url: URL,
    public opciones: WorkerOptions,
  ) {
    TrabajadorFalso.ultimo = this;
  }
  postMessage(datos: unknown) {
    this.recibido = datos;
  }
  terminate() {
    this.terminado = true;
  }
  responder(datos: unknown) {
    this.onmessage?.({ data: datos } as MessageEvent);
  }
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('leerHojaEnSegundoPlano', () => {
  it('starts a module worker, hands over the bytes, ends the worker with the answer', async () => {
    vi.stubGlobal('Worker', TrabajadorFalso);
    const promesa = leerHojaEnSegundoPlano(new ArrayBuffer(4));
    const t = TrabajadorFalso.ultimo!;
    expect(t.opciones).toEqual({ type: 'module' });
    expect(t.url.pathname).toMatch(/leerHoja\.worker\.ts$/);
    expect(t.recibido).toMatchObject({ bytes: expect.any(ArrayBuffer) });
    t.responder({ ok: true, filas: [['ANA']] });
    await expect(promesa).resolves.toEqual([['ANA']]);
    expect(t.terminado).toBe(true);
  });

  it('passes on a parse failure', async () => {
    vi.stubGlobal('Worker', TrabajadorFalso);
    const promesa = leerHojaEnSegundoPlano(new ArrayBuffer(4));
    TrabajadorFalso.ultimo!.responder({ ok: false, causa: 'zip roto' });
    await expect(promesa).rejects.toThrow('zip roto');
  });

  it('ends a worker that takes longer than the limit and fails', async () => {
    vi.useFakeTimers();
    vi.stubGlobal('Worker', TrabajadorFalso);
    const promesa = leerHojaEnSegundoPlano(new ArrayBuffer(4), 1000);
    const rechazo = expect(promesa).rejects.toThrow(/1000 ms/);
    vi.advanceTimersByTime(1001);
    await rechazo;
    expect(TrabajadorFalso.ultimo!.terminado).toBe(true);
  });
});
