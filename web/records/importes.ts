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

/** A typed amount as a number; texts such as "15 %" or "380 horas" read as 0. */
export function parsearImporte(valor: unknown): number {
  if (typeof valor === 'number') return Number.isFinite(valor) ? valor : 0;
  const texto = textoPlano(valor);
  return decimalExacto(texto) ? Number(texto) : 0;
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

/** Subtotal = hours × price to cents; withholding = subtotal × percentage / 100 to cents; total = the difference. */
export function calcularImportes(factura: CamposImporte = {}): Calculos {
  const h = noNegativo(leerDecimal(factura.horas));
  const p = noNegativo(leerDecimal(factura.precioHora));
  const aplica = factura.aplicarRetencion === true;
  const q = aplica ? noNegativo(leerDecimal(factura.porcentajeRetencion)) : CERO;
  const subtotal = redondearMitadArriba(h.digitos * p.digitos * 100n, potenciaDeDiez(h.escala + p.escala));
  const retencion = redondearMitadArriba(subtotal * q.digitos, potenciaDeDiez(q.escala) * 100n);
  return {
    horas: Math.max(0, parsearImporte(factura.horas)),
    precioHora: Math.max(0, parsearImporte(factura.precioHora)),
    porcentajeRetencion: aplica ? Math.max(0, parsearImporte(factura.porcentajeRetencion)) : 0,
    subtotal: euros(subtotal),
    retencion: euros(retencion),
    total: euros(subtotal - retencion),
  };
}

const FORMATO_EUROS = new Intl.NumberFormat('es-ES', {
  style: 'currency',
  currency: 'EUR',
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

/** An amount as es-ES euros with two decimals: 1234,50 €, 12.345,00 €, never -0,00 €. */
export function formatearEuros(valor: unknown): string {
  return FORMATO_EUROS.format(euros(aCentimos(leerDecimal(valor))));
}
