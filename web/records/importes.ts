import { CERO, type DecimalExacto as Decimal, decimalDeNumero, decimalExacto, potenciaDeDiez, redondearMitadArriba } from './decimalExacto';

// Amounts of receipts and invoices. Typed amounts are Spanish number texts (decimal comma, a dot
// before exactly three digits separates thousands). Money is worked out on exact decimals, scaled
// integers made from the digits, so 1,5 h × 10,35 € is 15,53 € and not the 15,52 € of doubles.

/** A Spanish amount text made plain: no blanks, no thousands dots, the first comma as the decimal point. */
function textoPlano(valor: unknown): string {
  return String(valor ?? '')
    .replace(/\s/g, '')
    .replace(/\.(?=\d{3}(?!\d))/g, '')
    .replace(',', '.');
}

function leerDecimal(valor: unknown): Decimal {
  if (typeof valor === 'number') return decimalDeNumero(valor) ?? CERO;
  return decimalExacto(textoPlano(valor)) ?? CERO;
}

function noNegativo(d: Decimal): Decimal {
  return d.digitos < 0n ? CERO : d;
}

function aCentimos(d: Decimal): bigint {
  return redondearMitadArriba(d.digitos * 100n, potenciaDeDiez(d.escala));
}

function euros(centimos: bigint): number {
  const n = Number(centimos) / 100;
  // no negative zero and nothing infinite reaches a display
  return Number.isFinite(n) && n !== 0 ? n : 0;
}

/** A typed amount as a number, or null when it reads as none (empty text, "15 %", "380 horas"). */
export function leerImporte(valor: unknown): number | null {
  if (typeof valor === 'number') return Number.isFinite(valor) ? valor : null;
  const texto = textoPlano(valor);
  return decimalExacto(texto) ? Number(texto) : null;
}

/** A typed amount as a number; texts such as "15 %" or "380 horas" read as 0. */
export function parsearImporte(valor: unknown): number {
  return leerImporte(valor) ?? 0;
}

/**
 * A stored amount as the text of its field: a number in the es-ES form, with a decimal comma and
 * no thousands dots (12,125), which `parsearImporte` reads back as the same number; a text as typed.
 */
export function textoImporte(valor: unknown): string {
  if (typeof valor === 'number') return Number.isFinite(valor) ? String(valor).replace('.', ',') : '';
  return typeof valor === 'string' ? valor : '';
}

/**
 * A stored amount as a number field of the page shows it, one that takes a decimal comma or point
 * alike: a text as the number the amount reader takes from it, with a decimal comma ("1.200", a
 * course duration's twelve hundred, shows as 1200 and not as 1,200, which the field would read
 * as 1.2), so that the field and a document made from it read the same value; a text that reads
 * as no number, and any other value, as it is.
 */
export function importeParaCampoDecimal(valor: unknown): unknown {
  if (typeof valor !== 'string') return valor;
  const plano = textoPlano(valor.trim());
  return decimalExacto(plano) ? plano.replace('.', ',') : valor;
}

export interface Calculos {
  horas: number;
  precioHora: number;
  porcentajeRetencion: number;
  subtotal: number;
  retencion: number;
  total: number;
}

interface CamposImporte {
  horas?: unknown;
  precioHora?: unknown;
  aplicarRetencion?: unknown;
  porcentajeRetencion?: unknown;
}

/** Subtotal = hours × price to cents; withholding = subtotal × percentage / 100 to cents. */
function centimosDe(factura: CamposImporte): { subtotal: bigint; retencion: bigint } {
  const h = noNegativo(leerDecimal(factura.horas));
  const p = noNegativo(leerDecimal(factura.precioHora));
  const q = factura.aplicarRetencion === true ? noNegativo(leerDecimal(factura.porcentajeRetencion)) : CERO;
  const subtotal = redondearMitadArriba(h.digitos * p.digitos * 100n, potenciaDeDiez(h.escala + p.escala));
  return { subtotal, retencion: redondearMitadArriba(subtotal * q.digitos, potenciaDeDiez(q.escala) * 100n) };
}

/** The amounts as numbers, for the stored record; the total is the difference of the two in cents. */
export function calcularImportes(factura: CamposImporte = {}): Calculos {
  const { subtotal, retencion } = centimosDe(factura);
  const aplica = factura.aplicarRetencion === true;
  return {
    horas: Math.max(0, parsearImporte(factura.horas)),
    precioHora: Math.max(0, parsearImporte(factura.precioHora)),
    porcentajeRetencion: aplica ? Math.max(0, parsearImporte(factura.porcentajeRetencion)) : 0,
    subtotal: euros(subtotal),
    retencion: euros(retencion),
    total: euros(subtotal - retencion),
  };
}

// Only the whole part goes through the number format, as an exact integer: its digit grouping is
// the es-ES one (a dot between thousands from five digits on), and no binary double stands between
// the exact cents and the text, however large the amount.
const ENTEROS_ES = new Intl.NumberFormat('es-ES', { maximumFractionDigits: 0 });

/**
 * An exact decimal in the es-ES form: decimal comma, rounded (halves up) to at most `maximo`
 * decimals, zeros after the last significant decimal dropped down to `minimo`.
 */
function textoEspanol(d: Decimal, minimo: number, maximo: number): string {
  let digitos = d.escala > maximo ? redondearMitadArriba(d.digitos, potenciaDeDiez(d.escala - maximo)) : d.digitos;
  let escala = Math.min(d.escala, maximo);
  while (escala > minimo && digitos % 10n === 0n) {
    digitos /= 10n;
    escala -= 1;
  }
  if (escala < minimo) {
    digitos *= potenciaDeDiez(minimo - escala);
    escala = minimo;
  }
  const absoluto = digitos < 0n ? -digitos : digitos;
  const base = potenciaDeDiez(escala);
  const fraccion = escala > 0 ? `,${(absoluto % base).toString().padStart(escala, '0')}` : '';
  return `${digitos < 0n ? '-' : ''}${ENTEROS_ES.format(absoluto / base)}${fraccion}`;
}

/** Exact cents as es-ES euros with two decimals, as the CLDR currency pattern writes them: 1234,50 €, 12.345,00 €. */
export function formatearCentimos(centimos: bigint): string {
  return `${textoEspanol({ digitos: centimos, escala: 2 }, 2, 2)}\u00a0€`;
}

/** An amount as es-ES euros with two decimals: 1234,50 €, 12.345,00 €, never -0,00 €. */
export function formatearEuros(valor: unknown): string {
  return formatearCentimos(aCentimos(leerDecimal(valor)));
}

/**
 * A price per hour as es-ES euros with the decimals it was given, from two up to four (12,125 €;
 * 12,50 €): a document's line then reads as the product of what it shows.
 */
export function formatearPrecio(valor: unknown): string {
  return `${textoEspanol(noNegativo(leerDecimal(valor)), 2, 4)}\u00a0€`;
}

/** Hours or a percentage as the Spanish write them, with a decimal comma and the decimals it was given: 1,5; 15. */
export function formatearCantidad(valor: unknown): string {
  return textoEspanol(noNegativo(leerDecimal(valor)), 0, Number.POSITIVE_INFINITY);
}

/** The texts of a document's line and totals, worked out from its fields and shown from the exact cents. */
export interface TextosImportes {
  horas: string;
  precioHora: string;
  porcentajeRetencion: string;
  subtotal: string;
  retencion: string;
  total: string;
}

export function textosImportes(factura: CamposImporte = {}): TextosImportes {
  const c = centimosDe(factura);
  return {
    horas: formatearCantidad(factura.horas),
    precioHora: formatearPrecio(factura.precioHora),
    porcentajeRetencion: factura.aplicarRetencion === true ? formatearCantidad(factura.porcentajeRetencion) : '0',
    subtotal: formatearCentimos(c.subtotal),
    retencion: formatearCentimos(c.retencion),
    total: formatearCentimos(c.subtotal - c.retencion),
  };
}
