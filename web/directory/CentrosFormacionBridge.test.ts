import { paginaResultado, type CentroPortal } from '../../tests/portal/paginas-directorio.mjs';
import {
  buscarCentros,
  CentrosFormacionBridge,
  CentrosFormacionBridgeError,
  clasificarError,
  crearClienteDirectorio,
  duracionCache,
  ejecutarConCliente,
  listarFamilias,
  mensajeError,
} from './CentrosFormacionBridge';
import { instalarPuentePortal as instalarPuente } from './testing/puentePortalPrueba';
import { textosError } from './texts';

const centros = (n: number): CentroPortal[] => Array.from({ length: n }, (_, i) => ({ nombre: `Centro ${i + 1}` }));

afterEach(() => {
  delete window.__HOST_BRIDGE__;
  vi.useRealTimers();
});

describe('CentrosFormacionBridge', () => {
  it('manda cada petición por velm_request con su id de sesión y el cuerpo de formulario', async () => {
    const invocar = vi.fn(async () => 'texto');
    const cliente = new CentrosFormacionBridge(invocar);
    await expect(cliente.get('/a?b=1')).resolves.toBe('texto');
    await cliente.post('/accion', { metodo: 'Buscar Centros', otro: 'ñ *-._~!&=' });
    expect(invocar.mock.calls).toEqual([
      ['velm_request', { sessionId: cliente.sessionId, ruta: '/a?b=1', method: 'GET', body: null }],
      [
        'velm_request',
        { sessionId: cliente.sessionId, ruta: '/accion', method: 'POST', body: 'metodo=Buscar+Centros&otro=%C3%B1+*-._%7E%21%26%3D' },
      ],
    ]);
    expect(cliente.sessionId).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(new CentrosFormacionBridge(invocar).sessionId).not.toBe(cliente.sessionId);
  });

  it('sin randomUUID el id se hace con la hora y un número al azar', () => {
    Object.defineProperty(globalThis.crypto, 'randomUUID', { value: undefined, configurable: true });
    try {
      expect(new CentrosFormacionBridge(vi.fn()).sessionId).toMatch(/^morquil-\d+-0\.\d+/);
    } finally {
      Reflect.deleteProperty(globalThis.crypto, 'randomUUID');
    }
  });

  it('el rechazo del anfitrión, un texto, llega tal cual', async () => {
    const cliente = new CentrosFormacionBridge(() => Promise.reject('Método HTTP no permitido.'));
    await expect(cliente.get('/x')).rejects.toBe('Método HTTP no permitido.');
  });
});

describe('crearClienteDirectorio', () => {
  it('fuera del anfitrión falla con entorno_no_compatible', async () => {
    const fallo = crearClienteDirectorio();
    await expect(fallo).rejects.toMatchObject({
      name: 'CentrosFormacionBridgeError',
      tipo: 'entorno_no_compatible',
      message: 'La consulta real está disponible en la aplicación de escritorio Morquil.',
      causa: null,
    });
    await expect(listarFamilias().catch(mensajeError)).resolves.toBe(
      'La consulta oficial funciona en la aplicación de escritorio Morquil, no en la versión web.',
    );
  });
});

describe('clasificarError', () => {
  it.each([
    ['Timeout al consultar la fuente oficial VELM.', 'timeout'],
    ['La fuente oficial respondió con HTTP 504 Gateway Timeout.', 'timeout'],
    ['La fuente oficial respondió con HTTP 408 Request Timeout.', 'timeout'],
    ['Error de conexión con la fuente oficial VELM: se agotó el tiempo de espera', 'timeout'],
    ['La familia 99 no existe en la fuente.', 'familia_no_encontrada'],
    ['No se encontró el formulario de centros.', 'estructura_fuente'],
    ['Se esperaban 28 familias y se obtuvieron 27.', 'estructura_fuente'],
    ['La página de la fuente tiene una estructura no válida: referencia de carácter fuera de rango (&#x110000;).', 'estructura_fuente'],
    ['Respuesta VACÍA', 'respuesta_vacia'],
    ['respuesta vacia', 'respuesta_vacia'],
    ['familiaId debe ser un entero positivo.', 'conexion'],
    ['invalid args `sessionId` for command `velm_request`: command velm_request missing required key sessionId', 'conexion'],
    ['Ruta VELM no válida: relative URL without a base', 'conexion'],
    ['El transporte solo permite consultar la fuente oficial VELM.', 'conexion'],
    ['No se pudo acceder a la sesión HTTP.', 'conexion'],
    ['No se pudo crear el cliente HTTP: fallo', 'conexion'],
    ['Método HTTP no permitido.', 'conexion'],
    ['Error de conexión con la fuente oficial VELM: Could not resolve host', 'conexion'],
    ['La fuente oficial respondió con HTTP 404 Not Found.', 'conexion'],
    ['La fuente oficial respondió con HTTP 302 Found.', 'conexion'],
    ['No se pudo leer la respuesta VELM: conexión cortada', 'conexion'],
  ])('%s', (mensaje, tipo) => {
    expect(clasificarError(mensaje)).toBe(tipo);
    expect(clasificarError(new Error(mensaje))).toBe(tipo);
  });

  it('un fallo sin mensaje se lee por su forma de texto', () => {
    expect(clasificarError({ toString: () => 'TIEMPO agotado' })).toBe('timeout');
    expect(clasificarError(undefined)).toBe('conexion');
  });
});

describe('mensajeError', () => {
  it.each(Object.entries(textosError))('%s', (tipo, texto) => {
    expect(mensajeError(new CentrosFormacionBridgeError(tipo as keyof typeof textosError, 'interno'))).toBe(texto);
  });

  it('sin tipo conocido muestra su propio mensaje, y sin mensaje el de conexión', () => {
    expect(mensajeError(new Error('Algo concreto'))).toBe('Algo concreto');
    expect(mensajeError({ tipo: 'otro', message: '' })).toBe(textosError.conexion);
    expect(mensajeError('texto suelto')).toBe(textosError.conexion);
  });
});

describe('ejecutarConCliente', () => {
  it('envuelve un rechazo de texto con su tipo, su mensaje y la causa', async () => {
    const { estado } = instalarPuente({});
    estado.fallo = 'Timeout al consultar la fuente oficial VELM.';
    const fallo = await ejecutarConCliente((o) => o.client.get('/x')).catch((e: unknown) => e);
    expect(fallo).toBeInstanceOf(CentrosFormacionBridgeError);
    expect(fallo).toMatchObject({
      tipo: 'timeout',
      message: 'Timeout al consultar la fuente oficial VELM.',
      causa: 'Timeout al consultar la fuente oficial VELM.',
    });
  });

  it('un CentrosFormacionBridgeError pasa sin cambios', async () => {
    instalarPuente({});
    const propio = new CentrosFormacionBridgeError('respuesta_vacia', 'x');
    await expect(ejecutarConCliente(() => Promise.reject(propio))).rejects.toBe(propio);
  });

  it('una referencia numérica fuera de Unicode en la página se lee como estructura cambiada', async () => {
    instalarPuente({ 14: paginaResultado([{ nombre: 'Centro X' }]).replace('Centro X', 'Centro &#x110000;') });
    const fallo = await buscarCentros(14).catch((e: unknown) => e);
    expect(fallo).toMatchObject({ tipo: 'estructura_fuente', causa: { name: 'VelmError' } });
    expect(mensajeError(fallo)).toBe(textosError.estructura_fuente);
  });

  it('listarFamilias usa una sesión nueva en cada llamada', async () => {
    const { llamadas } = instalarPuente({});
    await listarFamilias();
    await listarFamilias();
    expect(llamadas).toHaveLength(6);
    expect(new Set(llamadas.slice(0, 3).map((l) => l.sessionId)).size).toBe(1);
    expect(llamadas[3]?.sessionId).not.toBe(llamadas[0]?.sessionId);
  });
});

describe('buscarCentros y la caché', () => {
  it('sirve de la caché hasta 599.999 ms y vuelve a consultar a los 600.000 ms', async () => {
    vi.useFakeTimers({ now: new Date('2026-03-02T10:00:00Z') });
    const { llamadas } = instalarPuente({ 3: paginaResultado(centros(2)) });
    const primera = await buscarCentros(3);
    expect(primera).toMatchObject({ desdeCache: false, consultadoEn: Date.now(), totalExtraido: 2 });
    expect(llamadas).toHaveLength(8);
    expect(new Set(llamadas.map((l) => l.sessionId)).size).toBe(1);

    vi.setSystemTime(primera.consultadoEn + duracionCache - 1);
    const enCache = await buscarCentros('3');
    expect(enCache).toMatchObject({ desdeCache: true, consultadoEn: primera.consultadoEn });
    expect(llamadas).toHaveLength(8);

    vi.setSystemTime(primera.consultadoEn + duracionCache);
    const renovada = await buscarCentros(3);
    expect(renovada).toMatchObject({ desdeCache: false, consultadoEn: primera.consultadoEn + duracionCache });
    expect(llamadas).toHaveLength(16);
    expect(llamadas[8]?.sessionId).not.toBe(llamadas[0]?.sessionId);
  });

  it('actualizar consulta aunque haya entrada, y si falla la entrada antigua sigue sirviéndose', async () => {
    vi.useFakeTimers({ now: 1_000_000 });
    const { llamadas, estado } = instalarPuente({ 4: paginaResultado(centros(3)) });
    const primera = await buscarCentros(4);
    await expect(buscarCentros(4, { actualizar: true })).resolves.toMatchObject({ desdeCache: false });
    expect(llamadas).toHaveLength(16);

    vi.setSystemTime(1_000_000 + 60_000);
    estado.fallo = 'La fuente oficial respondió con HTTP 504 Gateway Timeout.';
    await expect(buscarCentros(4, { actualizar: true })).rejects.toMatchObject({ tipo: 'timeout' });
    const servida = await buscarCentros(4);
    expect(servida).toMatchObject({ desdeCache: true, consultadoEn: primera.consultadoEn });
    expect(servida.centros).toHaveLength(3);
  });

  it('entrega copias: cambiar una respuesta no cambia la caché', async () => {
    instalarPuente({ 5: paginaResultado(centros(2)) });
    const primera = await buscarCentros(5);
    primera.centros.pop();
    primera.familia.nombre = 'cambiada';
    const segunda = await buscarCentros(5);
    segunda.centros[0]!.nombre = 'otra';
    const tercera = await buscarCentros(5);
    expect(tercera.centros.map((c) => c.nombre)).toEqual(['Centro 1', 'Centro 2']);
    expect(tercera.familia.nombre).toBe('Comercio y marketing');
  });

  it('sin centros y sin total 0 es respuesta_vacia y no se guarda; con total 0 es una lista vacía', async () => {
    const { llamadas } = instalarPuente({ 6: paginaResultado([], { total: null }), 8: paginaResultado([], { total: 0 }) });
    const fallo = buscarCentros(6);
    await expect(fallo).rejects.toMatchObject({
      tipo: 'respuesta_vacia',
      message: 'La fuente declaró resultados, pero no devolvió centros.',
    });
    await expect(buscarCentros(6)).rejects.toMatchObject({ tipo: 'respuesta_vacia' });
    expect(llamadas).toHaveLength(16);
    await expect(buscarCentros(8)).resolves.toMatchObject({ totalDeclarado: 0, centros: [], desdeCache: false });
  });
});
