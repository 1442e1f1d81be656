import { afterEach, describe, expect, it, vi } from 'vitest';
import { DescargaFallida, abrirEnVentanaNueva, descargarArchivo, hayAnfitrion, invocarComando, leerDescarga } from './anfitrion';
import { escrito, fallido, instalarDescargasPrueba, quitarDescargasPrueba } from './testing/descargasPrueba';

afterEach(() => {
  delete window.__HOST_BRIDGE__;
  quitarDescargasPrueba();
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

describe('descargas', () => {
  const SIN_RESPUESTA = 'el programa no dijo qué fue de la descarga';
  const fallo = (leer: () => unknown) => {
    try {
      leer();
    } catch (error) {
      return error instanceof DescargaFallida ? ['DescargaFallida', error.message] : error;
    }
    return 'sin fallo';
  };
  const falloDe = (descarga: Promise<unknown>) =>
    descarga.then(
      () => 'sin fallo',
      (error: unknown) => fallo(() => { throw error; }),
    );

  it.each([
    ['escrito', JSON.stringify(escrito('CV (1).pdf', '/home/ana/Descargas')), { nombre: 'CV (1).pdf', carpeta: '/home/ana/Descargas' }],
    ['no escrito', JSON.stringify(fallido('no se pudo escribir en la carpeta /d')), 'no se pudo escribir en la carpeta /d'],
    ['sin respuesta', null, SIN_RESPUESTA],
    ['no es JSON', 'listo', SIN_RESPUESTA],
    ['sin nombre', JSON.stringify(escrito('', '/d')), SIN_RESPUESTA],
    ['sin carpeta', '{"ok":true,"payload":{"name":"a.pdf"}}', SIN_RESPUESTA],
    ['fallo sin motivo', '{"ok":false}', SIN_RESPUESTA],
  ])('la respuesta del anfitrión: %s', (_, respuesta, esperado) => {
    if (typeof esperado !== 'string') {
      expect(leerDescarga(respuesta)).toEqual(esperado);
      return;
    }
    expect(fallo(() => leerDescarga(respuesta))).toEqual(['DescargaFallida', esperado]);
  });

  function capturarEnlaces() {
    const urls: string[] = [];
    const revocadas: string[] = [];
    vi.spyOn(URL, 'createObjectURL').mockImplementation(() => `blob:morquil://localhost/${urls.length + 1}`);
    vi.spyOn(URL, 'revokeObjectURL').mockImplementation((url) => void revocadas.push(url));
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      urls.push(this.href);
    });
    return { urls, revocadas };
  }

  it('in the host, asks by the download address once it started and answers the file written', async () => {
    const { urls, revocadas } = capturarEnlaces();
    let escribir: () => void = () => undefined;
    const preguntas = instalarDescargasPrueba(
      () => new Promise((listo) => (escribir = () => listo(escrito('copia (1).json', '/home/ana/Descargas')))),
    );
    const descarga = descargarArchivo('copia.json', 'application/json', '{}');
    await vi.waitFor(() => expect(preguntas).toEqual(urls));
    expect(urls).toEqual(['blob:morquil://localhost/1']);
    expect(revocadas).toEqual([]); // the data stays readable while the host writes it
    escribir();
    await expect(descarga).resolves.toEqual({ nombre: 'copia (1).json', carpeta: '/home/ana/Descargas' });
    expect(revocadas).toEqual(urls);
  });

  it('a download the host could not write, or did not answer for, fails with its reason', async () => {
    capturarEnlaces();
    instalarDescargasPrueba(() => fallido('la descarga se canceló'));
    expect(await falloDe(descargarArchivo('a.pdf', 'application/pdf', ''))).toEqual(['DescargaFallida', 'la descarga se canceló']);
    window.webkit = { messageHandlers: { download: { postMessage: () => Promise.reject(new Error('sin manejador')) } } };
    expect(await falloDe(descargarArchivo('a.pdf', 'application/pdf', ''))).toEqual(['DescargaFallida', SIN_RESPUESTA]);
  });

  it('outside the host, the name given and no folder', async () => {
    const { urls } = capturarEnlaces();
    await expect(descargarArchivo('a.pdf', 'application/pdf', '')).resolves.toEqual({ nombre: 'a.pdf', carpeta: null });
    expect(urls).toHaveLength(1);
  });
});
