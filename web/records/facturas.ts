import { esObjeto } from './lectores';

// Seam of the receipts and invoices: list normaliser, series counters and restore rules.
// The invoicing model fills in the per-document normaliser.

export type Factura = Record<string, unknown>;
export type ContadoresSeries = Record<string, number>;

/** Objects with a non-empty `id`, in stored order; anything that is not a list gives none. */
export function normalizarFacturas(valor: unknown): Factura[] {
  if (!Array.isArray(valor)) return [];
  return valor.filter((f): f is Factura => esObjeto(f) && typeof f.id === 'string' && f.id !== '').map((f) => ({ ...f }));
}

/** Series code: trimmed, upper-cased, only A–Z, 0–9, "_" and "-", at most ten; "R" when empty. */
export function normalizarSerie(texto: unknown = 'R'): string {
  const limpio = String(texto ?? '')
    .trim()
    .toUpperCase()
    .replace(/[^A-Z0-9_-]/g, '')
    .slice(0, 10);
  return limpio || 'R';
}

/** "R/005" gives R and 5; digits alone give R; anything else an empty series and 0. */
export function interpretarNumero(texto: unknown): { serie: string; numero: number } {
  const t = String(texto ?? '').trim().toUpperCase();
  const completo = /^([A-Z0-9_-]+)\/(\d+)$/.exec(t);
  if (completo) return { serie: completo[1] ?? '', numero: Number(completo[2]) };
  if (/^\d+$/.test(t)) return { serie: 'R', numero: Number(t) };
  return { serie: '', numero: 0 };
}

function comoNumero(valor: unknown): number {
  if (valor === null || valor === undefined || valor === '') return 0;
  const n = Number(valor);
  return Number.isFinite(n) ? n : 0;
}

/** A copy of the counters in which every series holds at least the highest number of its documents. */
export function historialDeSeries(facturas: unknown, contadores: unknown = {}): ContadoresSeries {
  const resultado: ContadoresSeries = {};
  if (esObjeto(contadores)) {
    for (const [serie, valor] of Object.entries(contadores)) resultado[serie] = valor as number;
  }
  for (const factura of normalizarFacturas(facturas)) {
    const leido = interpretarNumero(factura.numero);
    const serie = normalizarSerie(
      typeof factura.serie === 'string' && factura.serie.trim() !== '' ? factura.serie : leido.serie,
    );
    const secuencial = comoNumero(factura.numeroSecuencial);
    const numero = secuencial !== 0 ? secuencial : leido.numero;
    resultado[serie] = Math.max(comoNumero(resultado[serie]), numero);
  }
  return resultado;
}

/** The backup's own `facturas`, whatever its value; else the current ones. */
export function facturasDeCopia(copia: unknown, actuales: unknown): Factura[] {
  if (esObjeto(copia) && Object.hasOwn(copia, 'facturas')) return normalizarFacturas(copia.facturas);
  return normalizarFacturas(actuales);
}

/** Counters of the backup (or the current ones) raised to the restored documents' numbers. */
export function seriesDeCopia(copia: unknown, restauradas: unknown, actuales: unknown): ContadoresSeries {
  const base = esObjeto(copia) && Object.hasOwn(copia, 'seriesFacturacion') ? copia.seriesFacturacion : actuales;
  return historialDeSeries(restauradas, base);
}
