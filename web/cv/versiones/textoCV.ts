import { TEXTOS_DOCUMENTO_CV as T } from './texts';
import type { ConfiguracionCV } from './versionesCV';

// Text rules of the CV document.

/** The value as trimmed text; nothing (or an object) gives an empty text. */
export function limpiarTexto(valor: unknown): string {
  if (typeof valor === 'string') return valor.trim();
  if (typeof valor === 'number' || typeof valor === 'boolean') return String(valor).trim();
  return '';
}

/** The cleaned values that are not empty, joined with the separator. */
export function unirTextos(valores: readonly unknown[], separador: string = T.separador): string {
  return valores
    .map(limpiarTexto)
    .filter((v) => v !== '')
    .join(separador);
}

/** Start and end (or "Actualidad") of a record, as stored. */
export function periodoRegistro(registro: Record<string, unknown>): string {
  const fin = registro.actualmente === true || registro.enCurso === true ? T.actualidad : registro.fechaFin;
  return unirTextos([registro.fechaInicio, fin], T.separadorPeriodo);
}

/** The cleaned text, cut at a word boundary to the limit with "…" when it is longer. */
export function recortarTexto(valor: unknown, limite: number): string {
  const limpio = limpiarTexto(valor);
  // counted in code points, so that a cut never halves an emoji or another pair of surrogates
  const puntos = [...limpio];
  if (puntos.length <= limite) return limpio;
  const cortado = puntos.slice(0, limite).join('');
  const sinUltimaPalabra = cortado.replace(/\s+\S*$/u, '');
  return `${sinUltimaPalabra}…`;
}

/** The version's own text for a section and key (even an empty one), else the default; cleaned. */
export function textoEfectivo(version: ConfiguracionCV, seccion: string, clave: string, defecto: unknown): string {
  const textos = version.textosPersonalizados;
  const nombre = `${seccion}:${clave}`;
  return limpiarTexto(Object.hasOwn(textos, nombre) ? textos[nombre] : defecto);
}
