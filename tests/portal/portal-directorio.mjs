// A fake of the regional portal's directory pages over HTTPS on 127.0.0.1, for tests of the page and
// of the host's transport.
//
//   import { iniciarPortal } from '../portal/portal-directorio.mjs';
//   const portal = await iniciarPortal({ variante: 'normal' });
//   portal.url        'https://127.0.0.1:<port>'   (the portal's origin)
//   portal.ca         path of the test CA's PEM file, which signed the server's certificate
//   Without `certificados` a fresh CA is made per start; with { ca, cert, key } (PEM file paths) the
//   server uses those, e.g. a CA compiled into a test build of the host. `puerto` fixes the port.
//   portal.registro   every request: { method, path, body, cookie, agente, tipo }   (user agent and
//                     content type; vaciarRegistro() empties it)
//   portal.ponerVariante('504')                    (see VARIANTES)
//   await portal.close();
//
// Standalone: `node tests/portal/portal-directorio.mjs [--variante=normal] [--puerto=0]
// [--ca=ca.pem --cert=servidor.pem --key=servidor.key]` prints one JSON line { url, ca, variante } and
// serves until it gets SIGINT or SIGTERM. From outside, the same controls are under /__prueba/:
// GET registro (JSON), POST vaciar, POST variante?nombre=X.
//
// The form state lives in the session cookie JSESSIONID, as on the portal: a search whose requests do
// not carry the cookie of the earlier ones gets a result page without cards and without totals.
// Pages are sent as windows-1252 bytes under a Latin-1 content type.

import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { STATUS_CODES } from 'node:http';
import { createServer } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  codificarWindows1252,
  FAMILIAS,
  FAMILIAS_PRIMERA_PAGINA,
  paginaFamilias,
  paginaFormulario,
  paginaResultado,
  paginasFamilias,
  resultadoDeFamilia,
  RUTAS,
} from './paginas-directorio.mjs';

/**
 * normal      28 families over two pages, results per family from resultadoDeFamilia()
 * 27familias  the second page of the family list lacks its last family
 * sinTotales  result pages without the totals input
 * 504         every request answers 504 Gateway Timeout
 * pausa       every request is accepted and never answered
 */
/** The log as one line per request: method, path and, for a POST, the body. */
export function lineasRegistro(registro) {
  return registro.map((r) => `${r.method} ${r.path}${r.body === null ? '' : ` ${r.body}`}`);
}

/** The eight requests of a centre search of family 7, in order, on one session. */
export const BUSQUEDA_FAMILIA_7 = Object.freeze([
  'GET /formacion/jsp/listadoCentroformacion.jsp',
  'POST /formacion/centrosForm.do?origen=listado&v=2 metodo=Familia',
  'GET /formacion/listadoFamilias.do?d-49653-p=2&metodo=Familia',
  'GET /formacion/jsp/listadoCentroformacion.jsp',
  'POST /formacion/centrosForm.do?origen=listado&v=2 metodo=Familia',
  'GET /formacion/SelectFamilia.do?beanfamilia=objetoActual.familia&familia.nident=7&metodo=selecFamilia',
  'GET /formacion/jsp/listadoCentroformacion.jsp',
  'POST /formacion/centrosForm.do?origen=listado&v=2 metodo=Buscar+Centros',
]);

export const VARIANTES = Object.freeze(['normal', '27familias', 'sinTotales', '504', 'pausa']);

function openssl(args, cwd) {
  const r = spawnSync('openssl', args, { cwd, encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`openssl ${args[0]} falló: ${r.stderr}`);
}

/** A CA and a server certificate for 127.0.0.1 and localhost, made in a fresh temp folder. */
async function crearCertificados() {
  const carpeta = await mkdtemp(join(tmpdir(), 'morquil-portal-'));
  const curva = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes'];
  openssl(
    ['req', '-x509', ...curva, '-keyout', 'ca.key', '-out', 'ca.pem', '-days', '2', '-subj', '/CN=Morquil portal de prueba CA',
      '-addext', 'basicConstraints=critical,CA:TRUE', '-addext', 'keyUsage=critical,keyCertSign,cRLSign'],
    carpeta,
  );
  openssl(['req', ...curva, '-keyout', 'servidor.key', '-out', 'servidor.csr', '-subj', '/CN=127.0.0.1'], carpeta);
  await writeFile(
    join(carpeta, 'ext.cnf'),
    'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n',
  );
  openssl(
    ['x509', '-req', '-in', 'servidor.csr', '-CA', 'ca.pem', '-CAkey', 'ca.key', '-CAcreateserial', '-out', 'servidor.pem',
      '-days', '2', '-extfile', 'ext.cnf'],
    carpeta,
  );
  const [key, cert] = await Promise.all([readFile(join(carpeta, 'servidor.key')), readFile(join(carpeta, 'servidor.pem'))]);
  return { carpeta, ca: join(carpeta, 'ca.pem'), key, cert };
}

function leerCuerpo(peticion) {
  return new Promise((ok, mal) => {
    const trozos = [];
    peticion.on('data', (t) => trozos.push(t));
    peticion.on('end', () => ok(Buffer.concat(trozos).toString('latin1')));
    peticion.on('error', mal);
  });
}

function cookieDeSesion(cabecera) {
  const m = /(?:^|;\s*)JSESSIONID=([^;]+)/.exec(cabecera ?? '');
  return m ? m[1] : null;
}

/** Certificates given as PEM files: nothing is made, and nothing is removed at close. */
async function leerCertificados({ ca, cert, key }) {
  if (!ca || !cert || !key) throw new Error('certificados: hacen falta ca, cert y key');
  const [claveServidor, certServidor] = await Promise.all([readFile(key), readFile(cert), readFile(ca)]);
  return { carpeta: null, ca, key: claveServidor, cert: certServidor };
}

export async function iniciarPortal({ variante = 'normal', puerto = 0, certificados: dados = null } = {}) {
  if (!VARIANTES.includes(variante)) throw new Error(`variante desconocida: ${variante}`);
  const certificados = dados ? await leerCertificados(dados) : await crearCertificados();
  const registro = [];
  const sesiones = new Map();
  const enEspera = new Set();
  let actual = variante;

  const enviar = (respuesta, estado, html, cabeceras = {}) => {
    const cuerpo = codificarWindows1252(html);
    respuesta.writeHead(estado, {
      'Content-Type': 'text/html;charset=ISO-8859-1',
      'Content-Length': cuerpo.length,
      ...cabeceras,
    });
    respuesta.end(cuerpo);
  };

  const familiasDelPortal = () => {
    const paginas = paginasFamilias();
    if (actual !== '27familias') return paginas;
    // The second page loses the last family of the list.
    const segunda = FAMILIAS.slice(FAMILIAS_PRIMERA_PAGINA - 1, FAMILIAS.length - 1);
    return [paginas[0], paginaFamilias(segunda, { pagina: 2 })];
  };

  const control = async (peticion, respuesta, url) => {
    const responderJson = (estado, valor) => {
      respuesta.writeHead(estado, { 'Content-Type': 'application/json' });
      respuesta.end(JSON.stringify(valor));
    };
    if (url.pathname === '/__prueba/registro') return responderJson(200, registro);
    if (url.pathname === '/__prueba/vaciar' && peticion.method === 'POST') {
      registro.length = 0;
      return responderJson(200, { ok: true });
    }
    if (url.pathname === '/__prueba/variante' && peticion.method === 'POST') {
      const nombre = url.searchParams.get('nombre') ?? '';
      if (!VARIANTES.includes(nombre)) return responderJson(400, { error: `variante desconocida: ${nombre}` });
      actual = nombre;
      return responderJson(200, { variante: actual });
    }
    return responderJson(404, { error: 'no existe' });
  };

  const servidor = createServer({ key: certificados.key, cert: certificados.cert }, async (peticion, respuesta) => {
    try {
      const url = new URL(peticion.url ?? '/', 'https://127.0.0.1');
      if (url.pathname.startsWith('/__prueba/')) return await control(peticion, respuesta, url);

      const body = peticion.method === 'POST' ? await leerCuerpo(peticion) : null;
      const cookie = peticion.headers.cookie ?? null;
      registro.push({
        method: peticion.method,
        path: `${url.pathname}${url.search}`,
        body,
        cookie,
        agente: peticion.headers['user-agent'] ?? null,
        tipo: peticion.headers['content-type'] ?? null,
      });

      if (actual === 'pausa') {
        enEspera.add(respuesta);
        respuesta.on('close', () => enEspera.delete(respuesta));
        return undefined;
      }
      if (actual === '504') return enviar(respuesta, 504, '<html><body><h1>504 Gateway Time-out</h1></body></html>');

      let id = cookieDeSesion(cookie);
      const cabeceras = {};
      if (id === null || !sesiones.has(id)) {
        id = randomBytes(12).toString('hex').toUpperCase();
        sesiones.set(id, { listaAbierta: false, familia: null });
        cabeceras['Set-Cookie'] = `JSESSIONID=${id}; Path=/formacion; Secure; HttpOnly`;
      }
      const sesion = sesiones.get(id);
      const formulario = new URLSearchParams(body ?? '');

      if (peticion.method === 'GET' && url.pathname === RUTAS.directorio) {
        const familiaSeleccionada = FAMILIAS.find((f) => f.id === sesion.familia) ?? null;
        return enviar(respuesta, 200, paginaFormulario({ familiaSeleccionada }), cabeceras);
      }
      if (peticion.method === 'POST' && url.pathname === RUTAS.accion) {
        const metodo = formulario.get('metodo');
        if (metodo === 'Familia') {
          sesion.listaAbierta = true;
          return enviar(respuesta, 200, familiasDelPortal()[0], cabeceras);
        }
        if (metodo === 'Buscar Centros') {
          const datos = sesion.familia === null ? null : resultadoDeFamilia(sesion.familia);
          if (!datos) return enviar(respuesta, 200, paginaResultado([], { total: null }), cabeceras);
          const total = actual === 'sinTotales' ? null : datos.total;
          return enviar(respuesta, 200, paginaResultado(datos.centros, { total, familia: datos.familia }), cabeceras);
        }
      }
      if (peticion.method === 'GET' && url.pathname === RUTAS.familiasPagina) {
        const pagina = url.searchParams.get('d-49653-p') === '2' ? 1 : 0;
        const html = sesion.listaAbierta ? familiasDelPortal()[pagina] : paginaFamilias([], { conSegunda: false });
        return enviar(respuesta, 200, html, cabeceras);
      }
      if (peticion.method === 'GET' && url.pathname === RUTAS.seleccionarFamilia) {
        const n = Number(url.searchParams.get('familia.nident'));
        if (sesion.listaAbierta && FAMILIAS.some((f) => f.id === n)) sesion.familia = n;
        return enviar(respuesta, 200, '<html><body><p>Familia seleccionada.</p></body></html>', cabeceras);
      }
      const razon = STATUS_CODES[404];
      return enviar(respuesta, 404, `<html><body><h1>404 ${razon}</h1></body></html>`, cabeceras);
    } catch (fallo) {
      respuesta.writeHead(500);
      respuesta.end(String(fallo));
      return undefined;
    }
  });

  try {
    await new Promise((ok, mal) => {
      servidor.once('error', mal);
      servidor.listen(puerto, '127.0.0.1', ok);
    });
  } catch (fallo) {
    if (certificados.carpeta) await rm(certificados.carpeta, { recursive: true, force: true });
    throw fallo;
  }
  const { port } = servidor.address();

  return {
    url: `https://127.0.0.1:${port}`,
    ca: certificados.ca,
    caPem: await readFile(certificados.ca, 'utf8'),
    registro,
    get variante() {
      return actual;
    },
    ponerVariante(nombre) {
      if (!VARIANTES.includes(nombre)) throw new Error(`variante desconocida: ${nombre}`);
      actual = nombre;
    },
    vaciarRegistro() {
      registro.length = 0;
    },
    async close() {
      for (const respuesta of enEspera) respuesta.destroy();
      servidor.closeAllConnections();
      await new Promise((ok) => servidor.close(() => ok()));
      if (certificados.carpeta) await rm(certificados.carpeta, { recursive: true, force: true });
    },
  };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const opcion = (nombre) => process.argv.find((a) => a.startsWith(`--${nombre}=`))?.slice(nombre.length + 3);
  const ca = opcion('ca');
  const portal = await iniciarPortal({
    variante: opcion('variante') ?? 'normal',
    puerto: Number(opcion('puerto') ?? 0),
    certificados: ca ? { ca, cert: opcion('cert'), key: opcion('key') } : null,
  });
  process.stdout.write(`${JSON.stringify({ url: portal.url, ca: portal.ca, variante: portal.variante })}\n`);
  const terminar = async () => {
    await portal.close();
    process.exit(0);
  };
  process.on('SIGINT', terminar);
  process.on('SIGTERM', terminar);
}
