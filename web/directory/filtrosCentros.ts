import type { Centro } from './extractorDirectorio';
import { textos } from './texts';

// Local filters of a result list, stable row keys and the application mail link.

export interface FiltrosCentros {
  nombre: string;
  provincia: string;
  localidad: string;
  especialidad: string;
  soloConEmail: boolean;
}

export const filtrosVacios: Readonly<FiltrosCentros> = Object.freeze({
  nombre: '',
  provincia: '',
  localidad: '',
  especialidad: '',
  soloConEmail: false,
});

export const TAMANO_PAGINA = 20;

/** Folds case and every diacritic away, so "Ávila" and "avila" compare alike. */
export function plegarTexto(valor: string | null | undefined): string {
  return String(valor ?? '')
    .normalize('NFD')
    .replace(/\p{Diacritic}/gu, '')
    .toLocaleLowerCase('es')
    .trim();
}

export function filtrarCentros(centros: readonly Centro[], filtros: Readonly<FiltrosCentros>): Centro[] {
  const nombre = plegarTexto(filtros.nombre);
  const provincia = plegarTexto(filtros.provincia);
  const localidad = plegarTexto(filtros.localidad);
  const especialidad = plegarTexto(filtros.especialidad);
  const contiene = (valor: string | null, filtro: string) => filtro === '' || plegarTexto(valor).includes(filtro);
  return centros.filter(
    (c) =>
      contiene(c.nombre, nombre) &&
      contiene(c.provincia, provincia) &&
      contiene(c.localidad, localidad) &&
      (especialidad === '' || c.especialidades.some((e) => plegarTexto(e).includes(especialidad))) &&
      (!filtros.soloConEmail || c.email !== null),
  );
}

/** 32-bit FNV-1a over UTF-16 code units, in base 36. */
export function hashFNV1a(texto: string): string {
  let hash = 2166136261;
  for (let i = 0; i < texto.length; i += 1) {
    hash = Math.imul((hash ^ texto.charCodeAt(i)) >>> 0, 16777619) >>> 0;
  }
  return hash.toString(36);
}

export function claveCentro(centro: Centro): string {
  const partes = [centro.nombre, centro.email, centro.localidad, centro.provincia].map(plegarTexto);
  return `velm-${hashFNV1a(partes.join('|'))}`;
}

/** Keys of a list in order; a repeated key gets "-2", "-3"… on its later uses. */
export function clavesCentros(centros: readonly Centro[]): string[] {
  const usos = new Map<string, number>();
  return centros.map((c) => {
    const clave = claveCentro(c);
    const veces = (usos.get(clave) ?? 0) + 1;
    usos.set(clave, veces);
    return veces === 1 ? clave : `${clave}-${veces}`;
  });
}

const SUSTITUTO_SUELTO = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

// A numeric reference on a portal page can leave a lone surrogate in a text, and encodeURIComponent
// throws on one; UTF-8 has no form for it either, so it is written as U+FFFD.
function codificarComponente(texto: string): string {
  return encodeURIComponent(texto.replace(SUSTITUTO_SUELTO, '\uFFFD'));
}

export function enlaceCorreo(email: string): string {
  return `mailto:${codificarComponente(email)}`;
}

export function enlaceCandidatura(email: string | null | undefined, familia: string): string | null {
  if (!email) return null;
  return `${enlaceCorreo(email)}?subject=${codificarComponente(textos.asuntoCandidatura(familia))}`;
}

export function puedeBuscar(familiaSeleccionada: string, buscando: boolean): boolean {
  return familiaSeleccionada !== '' && !buscando;
}

export function siguienteVisible(visibles: number, total: number): number {
  return Math.min(visibles + TAMANO_PAGINA, total);
}
