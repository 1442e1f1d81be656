// A stand-in for the host's `velm_request`, run in the test process, for page tests outside the host:
// one cookie jar per session id, routes resolved against the portal's origin and refused elsewhere,
// redirects followed only within it, statuses outside 2xx and time-outs turned into the host's Spanish
// messages, bodies decoded from windows-1252 unless a byte-order mark says otherwise.
//
//   const velm = crearTransporte({ origen: portal.url, ca: portal.caPem });
//   sesion.manejar('velm_request', velm);       // with the e2e harness's fake bridge

import { STATUS_CODES } from 'node:http';
import { request } from 'node:https';

const USER_AGENT = 'Morquil/1.1 (investigacion de directorio publico; contacto: proyecto Morquil)';

function decodificar(bytes) {
  if (bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) {
    return new TextDecoder('utf-8').decode(bytes.subarray(3));
  }
  if (bytes.length >= 2 && bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder('utf-16le').decode(bytes.subarray(2));
  if (bytes.length >= 2 && bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder('utf-16be').decode(bytes.subarray(2));
  return new TextDecoder('windows-1252').decode(bytes);
}

/** Minimal cookie jar: name=value pairs, sent back on every later request of the session. */
function guardarCookies(tarro, cabeceras) {
  for (const linea of [].concat(cabeceras['set-cookie'] ?? [])) {
    const [par] = linea.split(';');
    const igual = par.indexOf('=');
    if (igual > 0) tarro.set(par.slice(0, igual).trim(), par.slice(igual + 1).trim());
  }
}

export function crearTransporte({ origen, ca, tiempoMaximoMs = 30_000 }) {
  const base = new URL(origen);
  const tarros = new Map();

  const una = (url, method, body, tarro, limite) =>
    new Promise((ok, mal) => {
      const cabeceras = { 'User-Agent': USER_AGENT, Accept: '*/*' };
      if (tarro.size > 0) cabeceras.Cookie = [...tarro].map(([k, v]) => `${k}=${v}`).join('; ');
      if (method === 'POST') {
        cabeceras['Content-Type'] = 'application/x-www-form-urlencoded';
        cabeceras['Content-Length'] = Buffer.byteLength(body ?? '');
      }
      const peticion = request(url, { method, headers: cabeceras, ca, agent: false }, (respuesta) => {
        const trozos = [];
        respuesta.on('data', (t) => trozos.push(t));
        respuesta.on('end', () => ok({ respuesta, cuerpo: Buffer.concat(trozos) }));
        respuesta.on('error', (e) => mal(`No se pudo leer la respuesta VELM: ${e.message}`));
      });
      const reloj = setTimeout(() => {
        peticion.destroy();
        mal('Timeout al consultar la fuente oficial VELM.');
      }, Math.max(0, limite - Date.now()));
      peticion.on('close', () => clearTimeout(reloj));
      peticion.on('error', (e) => mal(`Error de conexión con la fuente oficial VELM: ${e.message}`));
      peticion.end(method === 'POST' ? (body ?? '') : undefined);
    });

  return async function velm_request({ sessionId, ruta, method, body = null }) {
    let url;
    try {
      url = new URL(ruta, base);
    } catch (e) {
      throw `Ruta VELM no válida: ${e.message}`;
    }
    if (url.origin !== base.origin) throw 'El transporte solo permite consultar la fuente oficial VELM.';
    if (!tarros.has(sessionId)) tarros.set(sessionId, new Map());
    const tarro = tarros.get(sessionId);
    if (method !== 'GET' && method !== 'POST') throw 'Método HTTP no permitido.';

    const limite = Date.now() + tiempoMaximoMs;
    let metodo = method;
    let cuerpoPeticion = body;
    for (let saltos = 0; ; saltos += 1) {
      const { respuesta, cuerpo } = await una(url, metodo, cuerpoPeticion, tarro, limite);
      guardarCookies(tarro, respuesta.headers);
      const estado = respuesta.statusCode ?? 0;
      const destino = respuesta.headers.location ? new URL(respuesta.headers.location, url) : null;
      if (estado >= 300 && estado < 400 && destino && destino.origin === base.origin) {
        if (saltos >= 9) throw 'Error de conexión con la fuente oficial VELM: demasiadas redirecciones';
        url = destino;
        if (estado !== 307 && estado !== 308) {
          metodo = 'GET';
          cuerpoPeticion = null;
        }
        continue;
      }
      if (estado < 200 || estado > 299) {
        throw `La fuente oficial respondió con HTTP ${estado} ${STATUS_CODES[estado] ?? '<unknown status code>'}.`;
      }
      return decodificar(cuerpo);
    }
  };
}
