import { type DatosProfesionales, ibanSinPalabra, normalizarDatosProfesionales } from './datosProfesionales';
import { normalizarExpediente } from './expediente';
import { type Calculos, calcularImportes } from './importes';
import { esObjeto, miembroDeCopia, textoGuardado } from './lectores';
import {
  claveNumero,
  formaNumeroValida,
  formatearNumero,
  interpretarNumero,
  MAX_SECUENCIA,
  normalizarSerie,
  numeroValido,
  secuenciaAcotada,
  secuenciaUsable,
} from './numeracion';

// Receipts and invoices: one record per issued document, made from a course file (the centre is
// the client) and the issuer data, numbered within its series. The series counters hold the
// highest number ever used per series and only grow, so a deleted number is not proposed again.

export const TIPOS_DOCUMENTO = ['RECIBO DE COLABORACIÓN', 'FACTURA'] as const;

export const TEXTO_EXENCION =
  'Enseñanza exenta de IVA. Artículo 20 Uno 9º de la Ley 37/1992, de 28 de diciembre, del Impuesto sobre el Valor Añadido.';

export const MENSAJES_FACTURA = {
  numeroNoValido: 'Indica un número válido con el formato R/001.',
  numeroDuplicado: 'Ya existe otro documento con ese número completo.',
  numeroDemasiadoAlto: `Indica un número que no pase de ${MAX_SECUENCIA} dentro de su serie.`,
  serieAgotada: (serie: string) =>
    `La serie ${serie} ya ha llegado a su último número (${serie}/${MAX_SECUENCIA}). Elige otra serie para este documento.`,
} as const;

const CAMPOS_CLIENTE = [
  'razonSocial',
  'nif',
  'direccion',
  'codigoPostal',
  'localidad',
  'provincia',
  'telefono',
  'correoResponsable',
  'nombreResponsable',
] as const;
const CAMPOS_EMISOR = ['nombre', 'nombreComercial', 'nif', 'direccion', 'codigoPostal', 'localidad', 'provincia', 'telefono', 'correo'] as const;
const CAMPOS_PAGO = ['entidad', 'iban', 'bicSwift'] as const;

/** A party copied into a document: its known fields as text, any other stored member kept. */
type Parte<C extends string> = Record<C, string> & Record<string, unknown>;

export type ExpedienteFactura = Parte<'numero' | 'curso'>;
export type ClienteFactura = Parte<(typeof CAMPOS_CLIENTE)[number]>;
export type EmisorFactura = Parte<(typeof CAMPOS_EMISOR)[number]>;
export type PagoFactura = Parte<(typeof CAMPOS_PAGO)[number]>;

export interface Factura {
  id: string;
  expedienteId: string;
  tipoDocumento: string;
  serie: string;
  numero: string;
  /** The numeric part of `numero`; empty text before the first numbering. */
  numeroSecuencial: number | '';
  fecha: string;
  concepto: string;
  observaciones: string;
  horas: string | number;
  precioHora: string | number;
  aplicarRetencion: boolean;
  porcentajeRetencion: string | number;
  expediente: ExpedienteFactura;
  cliente: ClienteFactura;
  emisor: EmisorFactura;
  pago: PagoFactura;
  textoExencion: string;
  calculos?: Calculos;
  guardadaEn?: string;
  modificadaEn?: string;
  [extra: string]: unknown;
}

export type ContadoresSeries = Record<string, number>;

const CAMPOS_TEXTO = ['id', 'expedienteId', 'tipoDocumento', 'serie', 'numero', 'fecha', 'concepto', 'observaciones', 'textoExencion'] as const;
const CAMPOS_IMPORTE = ['horas', 'precioHora', 'porcentajeRetencion'] as const;

/** Today's local calendar date as YYYY-MM-DD: a document made at 00:30 on 1 January carries the new year. */
export function fechaHoy(ahora: Date = new Date()): string {
  const dos = (n: number) => String(n).padStart(2, '0');
  return `${String(ahora.getFullYear()).padStart(4, '0')}-${dos(ahora.getMonth() + 1)}-${dos(ahora.getDate())}`;
}

function primero(...valores: unknown[]): string {
  for (const v of valores) {
    const t = textoGuardado(v);
    if (t !== '') return t;
  }
  return '';
}

/** An amount as stored: a text or a finite number; anything else as empty text. */
function importeGuardado(valor: unknown): string | number {
  return typeof valor === 'number' && Number.isFinite(valor) ? valor : textoGuardado(valor);
}

function copiaTextos<C extends string>(campos: readonly C[], origen: Record<string, unknown>): Record<C, string> {
  return Object.fromEntries(campos.map((c) => [c, textoGuardado(origen[c])])) as Record<C, string>;
}

/** A new document from a course file and the issuer data: not numbered, without `id`. */
export function crearFactura(expediente: unknown = {}, datos: unknown = {}, ahora: Date = new Date()): Factura {
  const curso = normalizarExpediente(esObjeto(expediente) ? expediente : {});
  const facturacion: Record<string, unknown> = esObjeto(curso.datosFacturacion) ? curso.datosFacturacion : {};
  const emisor: DatosProfesionales = normalizarDatosProfesionales(datos);
  return {
    id: '',
    expedienteId: textoGuardado(curso.id),
    tipoDocumento: TIPOS_DOCUMENTO[0],
    serie: 'R',
    numero: '',
    numeroSecuencial: '',
    fecha: fechaHoy(ahora),
    concepto: primero(facturacion.conceptoHabitual, curso.certificado, curso.nombreAula),
    observaciones: '',
    horas: importeGuardado(facturacion.horasTotales),
    precioHora: importeGuardado(facturacion.precioHora),
    aplicarRetencion: true,
    porcentajeRetencion: '15',
    expediente: { numero: textoGuardado(curso.id), curso: primero(curso.certificado, curso.nombreAula) },
    cliente: { ...copiaTextos(CAMPOS_CLIENTE, facturacion), razonSocial: primero(facturacion.razonSocial, curso.centro) },
    emisor: {
      ...copiaTextos(CAMPOS_EMISOR, emisor),
      nombre: [emisor.nombre, emisor.apellidos]
        .map((t) => textoGuardado(t).trim())
        .filter((t) => t !== '')
        .join(' '),
    },
    pago: { entidad: textoGuardado(emisor.entidadBancaria), iban: textoGuardado(emisor.iban), bicSwift: textoGuardado(emisor.bicSwift) },
    textoExencion: TEXTO_EXENCION,
  };
}

/**
 * A document's sequence: its `numeroSecuencial` when that is an exact number other than 0, else
 * the number of its `numero`, held at the last number a series can issue when it is above it; 0
 * when neither is a number.
 */
function secuenciaDe(numeroSecuencial: unknown, numero: unknown): number {
  return secuenciaUsable(numeroSecuencial) || secuenciaAcotada(interpretarNumero(numero).numero) || 0;
}

/** One party of a stored document over its empty record, its known fields read as text. */
function parte<C extends string>(campos: readonly C[], guardada: unknown): Parte<C> {
  const origen = esObjeto(guardada) ? guardada : {};
  return { ...origen, ...copiaTextos(campos, origen) };
}

/**
 * A stored document over the defaults of a new one; unknown fields stay. Fields of the wrong type
 * are read as text (a `numero` that is a number), `calculos` that are not an object count as absent.
 */
export function normalizarFactura(guardada: unknown = {}, ahora: Date = new Date()): Factura {
  const origen = esObjeto(guardada) ? guardada : {};
  const base = crearFactura({}, {}, ahora);
  const f: Factura = { ...base, ...origen } as Factura;
  for (const campo of CAMPOS_TEXTO) f[campo] = Object.hasOwn(origen, campo) ? textoGuardado(origen[campo]) : base[campo];
  for (const campo of CAMPOS_IMPORTE) f[campo] = Object.hasOwn(origen, campo) ? importeGuardado(origen[campo]) : base[campo];
  // a stored value that is not true or false (a text such as "no") switches the withholding off
  f.aplicarRetencion = Object.hasOwn(origen, 'aplicarRetencion') ? origen.aplicarRetencion === true : base.aplicarRetencion;
  f.serie = interpretarNumero(f.numero).serie || f.serie || 'R';
  f.numeroSecuencial = secuenciaDe(origen.numeroSecuencial, f.numero) || '';
  f.expediente = parte(['numero', 'curso'] as const, origen.expediente);
  f.cliente = parte(CAMPOS_CLIENTE, origen.cliente);
  f.emisor = parte(CAMPOS_EMISOR, origen.emisor);
  f.pago = parte(CAMPOS_PAGO, origen.pago);
  f.pago.iban = ibanSinPalabra(f.pago.iban);
  f.calculos = esObjeto(origen.calculos) ? (origen.calculos as unknown as Calculos) : calcularImportes(f);
  return f;
}

/** The stored documents with a non-empty `id`, in stored order, each normalised; anything but a list gives none. */
export function normalizarFacturas(valor: unknown): Factura[] {
  if (!Array.isArray(valor)) return [];
  const ahora = new Date();
  return valor.filter((f) => esObjeto(f) && textoGuardado(f.id) !== '').map((f) => normalizarFactura(f, ahora));
}

function contador(valor: unknown): number {
  return secuenciaAcotada(valor) ?? 0;
}

/**
 * The counters that can be counted on, as numbers, one above the last number a series can issue
 * held at it (never dropped: the series would start again); one that is not a whole number (-1,
 * 2.5, "raro", or a map that is not an object) counts as absent.
 */
function contadoresUsables(contadores: unknown): ContadoresSeries {
  if (!esObjeto(contadores)) return {};
  return Object.fromEntries(
    Object.entries(contadores).flatMap(([serie, valor]) => {
      const n = secuenciaAcotada(valor);
      return n === null ? [] : [[serie, n]];
    }),
  );
}

/** A copy of the counters in which every series holds at least the highest number of its documents. */
export function historialDeSeries(facturas: unknown, contadores: unknown = {}): ContadoresSeries {
  const resultado = contadoresUsables(contadores);
  for (const factura of normalizarFacturas(facturas)) {
    const serie = normalizarSerie(factura.serie.trim() !== '' ? factura.serie : interpretarNumero(factura.numero).serie);
    const numero = secuenciaDe(factura.numeroSecuencial, factura.numero);
    if (numero === 0) continue;
    resultado[serie] = Math.max(contador(resultado[serie]), numero);
  }
  return resultado;
}

function ultimoUsado(facturas: unknown, serie: string, contadores: unknown): number {
  return contador(historialDeSeries(facturas, contadores)[serie]);
}

/** True when the series has used its last number: no new document can be numbered in it. */
export function serieAgotada(facturas: unknown, serie: unknown, contadores: unknown): boolean {
  return ultimoUsado(facturas, normalizarSerie(serie), contadores) >= MAX_SECUENCIA;
}

/**
 * The next full number of a series: one above the highest ever used, never a gap left by a
 * deletion; empty once the series has used its last number (`serieAgotada`).
 */
export function siguienteNumero(facturas: unknown, serie: unknown, contadores: unknown): string {
  const s = normalizarSerie(serie);
  const ultimo = ultimoUsado(facturas, s, contadores);
  return ultimo >= MAX_SECUENCIA ? '' : formatearNumero(s, ultimo + 1);
}

/** True when a document other than the one with `id` has that full number (R/07 and R/007 differ). */
export function numeroDuplicado(facturas: unknown, numero: unknown, id: unknown = ''): boolean {
  const buscado = claveNumero(numero);
  return normalizarFacturas(facturas).some((f) => f.id !== id && claveNumero(f.numero) === buscado);
}

/** "factura_", the time in milliseconds, "_" and six random base-36 characters. */
export function crearIdFactura(ahora: Date, azar: () => number = Math.random): string {
  const aleatorio = Array.from({ length: 6 }, () => Math.floor(azar() * 36).toString(36)).join('');
  return `factura_${ahora.getTime()}_${aleatorio}`;
}

export type ResultadoGuardarFactura =
  | { ok: true; factura: Factura; facturas: Factura[]; historialSeries: ContadoresSeries }
  | { ok: false; mensaje: string };

/** The saved document, the new list and the raised counters; nothing is stored here. */
export function guardarFactura(
  facturas: unknown,
  factura: Factura,
  contadores: unknown,
  ahora: Date = new Date(),
  azar: () => number = Math.random,
): ResultadoGuardarFactura {
  if (!numeroValido(factura.numero)) {
    const mensaje = formaNumeroValida(factura.numero) ? MENSAJES_FACTURA.numeroDemasiadoAlto : MENSAJES_FACTURA.numeroNoValido;
    return { ok: false, mensaje };
  }
  if (numeroDuplicado(facturas, factura.numero, factura.id)) return { ok: false, mensaje: MENSAJES_FACTURA.numeroDuplicado };
  const momento = ahora.toISOString();
  const serie = normalizarSerie(interpretarNumero(factura.numero).serie || factura.serie);
  const secuencia = secuenciaDe(factura.numeroSecuencial, factura.numero);
  const guardada: Factura = {
    ...normalizarFactura(factura, ahora),
    serie,
    numeroSecuencial: secuencia,
    numero: claveNumero(factura.numero),
    calculos: calcularImportes(factura),
    id: textoGuardado(factura.id) || crearIdFactura(ahora, azar),
    guardadaEn: textoGuardado(factura.guardadaEn) || momento,
    modificadaEn: momento,
  };
  const anteriores = normalizarFacturas(facturas);
  const posicion = anteriores.findIndex((f) => f.id === guardada.id);
  const lista = posicion >= 0 ? anteriores.map((f, i) => (i === posicion ? guardada : f)) : [guardada, ...anteriores];
  const historialSeries = historialDeSeries(anteriores, contadores);
  historialSeries[serie] = Math.max(contador(historialSeries[serie]), secuencia);
  return { ok: true, factura: guardada, facturas: lista, historialSeries };
}

/** The backup's own `facturas` (null: none); else, or when it is no list, the current ones. */
export function facturasDeCopia(copia: unknown, actuales: unknown): Factura[] {
  if (miembroDeCopia(copia, 'facturas', Array.isArray)) return normalizarFacturas(copia.facturas);
  return normalizarFacturas(actuales);
}

/**
 * The counters after a restore: per series the largest of the current counter, the backup's and
 * the restored documents' numbers, so an older backup never brings back numbers already issued.
 */
export function seriesDeCopia(copia: unknown, restauradas: unknown, actuales: unknown): ContadoresSeries {
  const base = contadoresUsables(actuales);
  const guardados = contadoresUsables(esObjeto(copia) ? copia.seriesFacturacion : undefined);
  for (const [serie, valor] of Object.entries(guardados)) base[serie] = Math.max(contador(base[serie]), valor);
  return historialDeSeries(restauradas, base);
}
