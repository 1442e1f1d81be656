import { mensajesExtractor } from './texts';

// Reads the portal's public directory of training centres by driving its own search form, one page at
// a time, through the client the caller gives. The form's state lives in the portal's cookies, so every
// request of one operation goes through that one client. Pages are scanned as text; no DOM is built.

export const fuenteDirectorio = Object.freeze({
  fuente: 'VELM',
  directorio: '/formacion/jsp/listadoCentroformacion.jsp',
  seleccionarFamilia: '/formacion/SelectFamilia.do',
  familiasEsperadas: 28,
} as const);

/** Answers with the page text, or rejects with the transport's message. */
export interface ClientePortal {
  get(ruta: string): Promise<string>;
  post(ruta: string, campos: Readonly<Record<string, string>>): Promise<string>;
}

export interface OpcionesExtractor {
  client: ClientePortal;
}

export interface Familia {
  id: number;
  nombre: string;
}

export interface Centro {
  nombre: string | null;
  email: string | null;
  telefono: string | null;
  fax: string | null;
  direccion: string | null;
  codigoPostal: string | null;
  localidad: string | null;
  provincia: string | null;
  numeroEspecialidades: number | null;
  especialidades: string[];
}

export interface CentroIncompleto {
  indice: number;
  faltantes: CampoObligatorio[];
}

export type CampoObligatorio = 'nombre' | 'direccion' | 'localidad' | 'provincia';

export interface Diagnostico {
  duplicados: number[][];
  correosCompartidos: { email: string; indices: number[] }[];
  sinEmail: number[];
  incompletos: CentroIncompleto[];
  advertencias: string[];
}

export interface ResultadoBusqueda {
  fuente: typeof fuenteDirectorio.fuente;
  familia: Familia;
  totalDeclarado: number | null;
  totalExtraido: number;
  centros: Centro[];
  diagnostico: Diagnostico;
}

/** A portal page that breaks what this module expects of it. */
export class VelmError extends Error {
  override name = 'VelmError';
}

// ---------------------------------------------------------------------------------------------
// Text cleaning

const ENTIDADES: Readonly<Record<string, string>> = Object.freeze({
  amp: '&',
  apos: "'",
  gt: '>',
  lt: '<',
  nbsp: ' ',
  quot: '"',
  aacute: 'á',
  eacute: 'é',
  iacute: 'í',
  oacute: 'ó',
  uacute: 'ú',
  Aacute: 'Á',
  Eacute: 'É',
  Iacute: 'Í',
  Oacute: 'Ó',
  Uacute: 'Ú',
  ntilde: 'ñ',
  Ntilde: 'Ñ',
  uuml: 'ü',
  Uuml: 'Ü',
});

const MAYOR_PUNTO_CODIGO = 0x10ffff;

function caracter(codigo: number, referencia: string): string {
  if (!(codigo <= MAYOR_PUNTO_CODIGO)) {
    throw new VelmError(mensajesExtractor.referenciaFueraDeRango(referencia.slice(0, 24)));
  }
  return String.fromCodePoint(codigo);
}

/** Hexadecimal, then decimal, then named references; each pass runs once over the whole text. */
export function decodificarEntidades(texto: string): string {
  return texto
    .replace(/&#[xX]([0-9a-fA-F]+);/g, (ref, hex: string) => caracter(parseInt(hex, 16), ref))
    .replace(/&#(\d+);/g, (ref, dec: string) => caracter(parseInt(dec, 10), ref))
    .replace(/&([a-zA-Z]+);/g, (ref, nombre: string) =>
      Object.hasOwn(ENTIDADES, nombre) ? (ENTIDADES[nombre] ?? ref) : ref,
    );
}

/** The visible text of a fragment of markup: null when absent, empty or exactly "0". */
export function textoPlano(valor: string | null | undefined): string | null {
  if (valor === null || valor === undefined) return null;
  const texto = decodificarEntidades(valor)
    .replace(/<br\s*\/?>/gi, '\n')
    .replace(/<[^>]+>/g, ' ')
    .replace(/\r/g, '')
    .replace(/[ \t\f\v]+/g, ' ')
    .replace(/ *\n */g, '\n')
    .replace(/\n+/g, '\n')
    .trim();
  return texto === '' || texto === '0' ? null : texto;
}

// ---------------------------------------------------------------------------------------------
// Field normalisers

export function normalizarEmail(valor: string | null | undefined): string | null {
  const texto = textoPlano(valor);
  if (texto === null) return null;
  const correo = texto.replace(/\s/g, '').toLowerCase();
  return /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(correo) ? correo : null;
}

export function normalizarTelefono(valor: string | null | undefined): string | null {
  const texto = textoPlano(valor);
  if (texto === null) return null;
  const digitos = texto.replace(/\D/g, '');
  if (digitos === '' || /^0+$/.test(digitos)) return null;
  return texto.startsWith('+') ? `+${digitos}` : digitos;
}

export function normalizarCodigoPostal(valor: string | null | undefined): string | null {
  const texto = textoPlano(valor);
  if (texto === null) return null;
  const digitos = texto.replace(/\D/g, '');
  if (digitos === '' || digitos.length > 5) return null;
  return digitos.padStart(5, '0');
}

/** 0 for a missing badge or one reading 0, the number for a whole number, null for anything else. */
function normalizarNumeroEspecialidades(valor: string | null | undefined): number | null {
  const texto = textoPlano(valor);
  if (texto === null) return 0;
  return /^\d+$/.test(texto) ? Number(texto) : null;
}

/** The raw values read from one card, before cleaning. */
export interface CentroBruto {
  nombre?: string | null;
  email?: string | null;
  telefono?: string | null;
  fax?: string | null;
  direccion?: string | null;
  codigoPostal?: string | null;
  localidad?: string | null;
  provincia?: string | null;
  numeroEspecialidades?: string | null;
  especialidades?: readonly string[];
}

export function normalizarCentro(bruto: CentroBruto): Centro {
  return {
    nombre: textoPlano(bruto.nombre),
    email: normalizarEmail(bruto.email),
    telefono: normalizarTelefono(bruto.telefono),
    fax: normalizarTelefono(bruto.fax),
    direccion: textoPlano(bruto.direccion),
    codigoPostal: normalizarCodigoPostal(bruto.codigoPostal),
    localidad: textoPlano(bruto.localidad),
    provincia: textoPlano(bruto.provincia),
    numeroEspecialidades: normalizarNumeroEspecialidades(bruto.numeroEspecialidades),
    especialidades: (bruto.especialidades ?? [])
      .map((item) => textoPlano(item))
      .filter((item): item is string => item !== null),
  };
}

// ---------------------------------------------------------------------------------------------
// Page parsers

function escaparPatron(texto: string): string {
  return texto.replace(/[.*+?^${}()|[\]\\/-]/g, '\\$&');
}

export function accionFormulario(pagina: string): string {
  const m = /<form\s+name="centrosForm"\s+method="post"\s+action="([^"]+)"/i.exec(pagina);
  if (!m?.[1]) throw new VelmError(mensajesExtractor.sinFormulario);
  return decodificarEntidades(m[1]);
}

/** The link to page `n` of a paged list ("…d-<id>-p=n…"), entities decoded, or null. */
export function enlacePagina(pagina: string, n: number): string | null {
  const prueba = new RegExp(`(?:\\?|&amp;)d-[^=]+-p=${n}(?:&|$)`);
  for (const m of pagina.matchAll(/href="([^"]+)"/gi)) {
    const valor = m[1] ?? '';
    if (prueba.test(valor)) return decodificarEntidades(valor);
  }
  return null;
}

export function extraerFamilias(pagina: string): Familia[] {
  const familias: Familia[] = [];
  const patron = /href="([^"]*SelectFamilia\.do\?[^"]*familia\.nident=(\d+)[^"]*)"[^>]*>([\s\S]*?)<\/a>/gi;
  for (const m of pagina.matchAll(patron)) {
    const nombre = textoPlano(m[3]);
    if (nombre !== null) familias.push({ id: Number(m[2]), nombre });
  }
  return familias;
}

export function leerTotalDeclarado(pagina: string): number | null {
  const m = /<input\s+id="totales"[^>]*value="(\d+)"/i.exec(pagina);
  return m?.[1] === undefined ? null : Number(m[1]);
}

/** The speciality list of each card number, from the modal boxes of the result page. */
export function extraerEspecialidades(pagina: string): Map<number, string[]> {
  const listas = new Map<number, string[]>();
  const patron =
    /<div\s+class="modal fade"\s+id="modal_(\d+)"[\s\S]*?<div class="modal-body">([\s\S]*?)<div class="modal-footer">/gi;
  for (const m of pagina.matchAll(patron)) {
    const items: string[] = [];
    for (const li of (m[2] ?? '').matchAll(/<li>([\s\S]*?)<\/li>/gi)) {
      const texto = textoPlano(li[1]);
      if (texto !== null) items.push(texto);
    }
    listas.set(Number(m[1]), items);
  }
  return listas;
}

/**
 * The value under a bold label: up to the next label when one is given, else up to the end of its
 * line (the next br or closing div). Labels are matched literally, entities included.
 */
export function campoEtiquetado(tarjeta: string, etiqueta: string, siguiente?: string): string | null {
  const fin = siguiente === undefined ? '<br\\s*\\/?>|<\\/div>' : `<b>\\s*${escaparPatron(siguiente)}`;
  const patron = new RegExp(
    `<b>\\s*${escaparPatron(etiqueta)}\\s*<\\/b>\\s*<br\\s*\\/?>\\s*([\\s\\S]*?)(?=${fin})`,
    'i',
  );
  const m = patron.exec(tarjeta);
  return m ? textoPlano(m[1]) : null;
}

const ETIQUETAS = {
  direccion: 'Direcci&oacute;n',
  codigoPostal: 'C&oacute;digo postal',
  // The portal's own spelling.
  provincia: 'Provinica',
  localidad: 'Localidad',
  telefono: 'Tel&eacute;fono',
  email: 'Email',
} as const;

function telefonoYFax(tarjeta: string): [string | null, string | null] {
  const m = /<b>\s*Tel[^<]*&nbsp;[\s\S]*?Fax\s*<\/b>\s*<br\s*\/?>\s*([\s\S]*?)<br\s*\/?>/i.exec(tarjeta);
  if (!m) return [null, null];
  const piezas = decodificarEntidades(m[1] ?? '')
    .replace(/<[^>]+>/g, ' ')
    .trim()
    .split(/\s{2,}|\n|\u00a0+/)
    .map((p) => p.trim())
    .filter((p) => p !== '');
  return [piezas[0] ?? null, piezas[1] ?? null];
}

function leerTarjeta(tarjeta: string, especialidades: readonly string[]): Centro {
  const nombre = /<div class="font-weight-bold">\s*([\s\S]*?)\s*<\/div>/i.exec(tarjeta);
  const insignias = [...tarjeta.matchAll(/<span[^>]*class="badge[^"]*"[^>]*>([\s\S]*?)<\/span>/gi)];
  const [telefono, fax] = telefonoYFax(tarjeta);
  return normalizarCentro({
    nombre: nombre?.[1] ?? null,
    direccion: campoEtiquetado(tarjeta, ETIQUETAS.direccion, ETIQUETAS.codigoPostal),
    codigoPostal: campoEtiquetado(tarjeta, ETIQUETAS.codigoPostal, ETIQUETAS.provincia),
    provincia: campoEtiquetado(tarjeta, ETIQUETAS.provincia, ETIQUETAS.localidad),
    localidad: campoEtiquetado(tarjeta, ETIQUETAS.localidad, ETIQUETAS.telefono),
    email: campoEtiquetado(tarjeta, ETIQUETAS.email),
    telefono,
    fax,
    numeroEspecialidades: textoPlano(insignias[1]?.[1]),
    especialidades,
  });
}

export function extraerCentros(pagina: string): Centro[] {
  const especialidades = extraerEspecialidades(pagina);
  const inicios = [...pagina.matchAll(/<div\s+id="ficha_(\d+)"/gi)];
  return inicios.map((inicio, i) => {
    const desde = inicio.index;
    const siguiente = inicios[i + 1];
    let hasta: number;
    if (siguiente) {
      hasta = siguiente.index;
    } else {
      const modal = pagina.indexOf('<!-- MODAL', desde);
      hasta = modal === -1 ? pagina.length : modal;
    }
    return leerTarjeta(pagina.slice(desde, hasta), especialidades.get(Number(inicio[1])) ?? []);
  });
}

// ---------------------------------------------------------------------------------------------
// Diagnosis

const CAMPOS_OBLIGATORIOS: readonly CampoObligatorio[] = ['nombre', 'direccion', 'localidad', 'provincia'];

function agrupar<K>(claves: readonly (K | null)[]): Map<K, number[]> {
  const grupos = new Map<K, number[]>();
  claves.forEach((clave, indice) => {
    if (clave === null) return;
    const grupo = grupos.get(clave);
    if (grupo) grupo.push(indice);
    else grupos.set(clave, [indice]);
  });
  return grupos;
}

export function diagnosticarCentros(centros: readonly Centro[], totalDeclarado: number | null): Diagnostico {
  const minusculas = (v: string | null) => (v ?? '').toLocaleLowerCase('es');
  const claves = centros.map((c) =>
    [c.nombre, c.direccion, c.codigoPostal, c.localidad].map(minusculas).join('|'),
  );
  const duplicados = [...agrupar(claves).values()].filter((g) => g.length >= 2);
  const correosCompartidos = [...agrupar(centros.map((c) => c.email))]
    .filter(([, indices]) => indices.length >= 2)
    .map(([email, indices]) => ({ email, indices }));
  const sinEmail = centros.flatMap((c, i) => (c.email === null ? [i] : []));
  const incompletos = centros.flatMap((c, indice) => {
    const faltantes = CAMPOS_OBLIGATORIOS.filter((campo) => c[campo] === null);
    return faltantes.length > 0 ? [{ indice, faltantes }] : [];
  });
  const advertencias: string[] = [];
  if (totalDeclarado !== centros.length) {
    advertencias.push(mensajesExtractor.totalNoCoincide(totalDeclarado, centros.length));
  }
  centros.forEach((c, i) => {
    if (c.numeroEspecialidades !== c.especialidades.length) {
      advertencias.push(
        mensajesExtractor.especialidadesNoCoinciden(i + 1, c.numeroEspecialidades, c.especialidades.length),
      );
    }
  });
  return { duplicados, correosCompartidos, sinEmail, incompletos, advertencias };
}

// ---------------------------------------------------------------------------------------------
// Request flows

/** Opens the search form and asks for the family list; answers the first page of that list. */
export async function abrirFormularioCentros(client: ClientePortal): Promise<string> {
  const formulario = await client.get(fuenteDirectorio.directorio);
  return client.post(accionFormulario(formulario), { metodo: 'Familia' });
}

/** The 28 families in the portal's order. Two or three requests. */
export async function obtenerFamilias({ client }: OpcionesExtractor): Promise<Familia[]> {
  const primera = await abrirFormularioCentros(client);
  const paginas = [primera];
  const enlace = enlacePagina(primera, 2);
  if (enlace !== null) paginas.push(await client.get(enlace));

  const posicion = new Map<number, number>();
  const familias: Familia[] = [];
  for (const familia of paginas.flatMap(extraerFamilias)) {
    const donde = posicion.get(familia.id);
    if (donde === undefined) {
      posicion.set(familia.id, familias.length);
      familias.push(familia);
    } else {
      familias[donde] = familia;
    }
  }
  if (familias.length !== fuenteDirectorio.familiasEsperadas) {
    throw new VelmError(mensajesExtractor.familiasEsperadas(fuenteDirectorio.familiasEsperadas, familias.length));
  }
  return familias;
}

/** The centres of one family from the first result page. Seven or eight requests, one after another. */
export async function consultarCentrosFamilia(
  familiaId: number | string,
  opciones: OpcionesExtractor,
): Promise<ResultadoBusqueda> {
  const id = Number(familiaId);
  if (!Number.isInteger(id) || id <= 0) throw new TypeError(mensajesExtractor.familiaNoValida);
  const { client } = opciones;

  const familias = await obtenerFamilias(opciones);
  const familia = familias.find((f) => f.id === id);
  if (!familia) throw new VelmError(mensajesExtractor.familiaInexistente(id));

  await abrirFormularioCentros(client);
  await client.get(
    `${fuenteDirectorio.seleccionarFamilia}?beanfamilia=objetoActual.familia&familia.nident=${id}&metodo=selecFamilia`,
  );
  const formulario = await client.get(fuenteDirectorio.directorio);
  const resultado = await client.post(accionFormulario(formulario), { metodo: 'Buscar Centros' });

  const totalDeclarado = leerTotalDeclarado(resultado);
  const centros = extraerCentros(resultado);
  return {
    fuente: fuenteDirectorio.fuente,
    familia: { ...familia },
    totalDeclarado,
    totalExtraido: centros.length,
    centros,
    diagnostico: diagnosticarCentros(centros, totalDeclarado),
  };
}
