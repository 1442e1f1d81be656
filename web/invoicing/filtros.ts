import type { Factura } from '../records/facturas';
import { textoGuardado } from '../records/lectores';

// The history's filters, their option lists and its order, all worked out from the stored documents.

export interface Filtros {
  serie: string;
  ano: string;
  centro: string;
  expediente: string;
  texto: string;
}

export const FILTROS_VACIOS: Readonly<Filtros> = Object.freeze({ serie: '', ano: '', centro: '', expediente: '', texto: '' });

export type OpcionesFiltros = Record<Exclude<keyof Filtros, 'texto'>, string[]>;

const COLACION = new Intl.Collator('es');
const COLACION_NUMEROS = new Intl.Collator('es', { numeric: true });
const porCodigo = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

function distintos(valores: string[]): string[] {
  return [...new Set(valores.filter((v) => v !== ''))];
}

const centroDe = (f: Factura) => textoGuardado(f.cliente.razonSocial);
const expedienteDe = (f: Factura) => textoGuardado(f.expediente.numero);

export function opcionesFiltros(facturas: readonly Factura[]): OpcionesFiltros {
  return {
    serie: distintos(facturas.map((f) => f.serie)).sort(porCodigo),
    ano: distintos(facturas.map((f) => f.fecha.slice(0, 4)))
      .sort(porCodigo)
      .reverse(),
    centro: distintos(facturas.map(centroDe)).sort(COLACION.compare),
    expediente: distintos(facturas.map(expedienteDe)).sort(porCodigo),
  };
}

const minusculas = (t: string) => t.toLocaleLowerCase('es');

/** The documents that pass every filter; the search ignores case but not accents. */
export function filtrarFacturas(facturas: readonly Factura[], filtros: Filtros): Factura[] {
  const buscado = minusculas(filtros.texto.trim());
  return facturas.filter(
    (f) =>
      (filtros.serie === '' || f.serie === filtros.serie) &&
      (filtros.ano === '' || f.fecha.startsWith(filtros.ano)) &&
      (filtros.centro === '' || centroDe(f) === filtros.centro) &&
      (filtros.expediente === '' || expedienteDe(f) === filtros.expediente) &&
      (buscado === '' ||
        [f.numero, centroDe(f), expedienteDe(f), f.concepto, f.observaciones].some((t) => minusculas(t).includes(buscado))),
  );
}

/** Newest date first (as text, so an empty date comes last); on one date the higher number first (R/010 before R/009). */
export function ordenarFacturas(facturas: readonly Factura[]): Factura[] {
  return [...facturas].sort((a, b) => porCodigo(b.fecha, a.fecha) || COLACION_NUMEROS.compare(b.numero, a.numero));
}
