import type { EntradaNotas, Expediente, Modulo, Notas, UnidadFormativa } from './tipos';

// Safe readers for stored values: a field of the wrong shape reads as empty instead of
// breaking the screen that uses it. They never change what they are given.

export function esObjeto(valor: unknown): valor is Record<string, unknown> {
  return typeof valor === 'object' && valor !== null && !Array.isArray(valor);
}

/**
 * True when a backup holds the member itself, either of the kind it must be or null (which
 * clears the record); a member of another kind (a text where a list belongs) counts as absent, so
 * that the record it would replace is kept.
 */
export function miembroDeCopia(copia: unknown, clave: string, esDeSuTipo: (valor: unknown) => boolean): copia is Record<string, unknown> {
  if (!esObjeto(copia) || !Object.hasOwn(copia, clave)) return false;
  const valor = copia[clave];
  return valor === null || esDeSuTipo(valor);
}

/** A stored text, or a finite number as text; anything else reads as empty. */
export function textoGuardado(valor: unknown): string {
  if (typeof valor === 'string') return valor;
  if (typeof valor === 'number' && Number.isFinite(valor)) return String(valor);
  return '';
}

/** The students of a course file; a missing or odd list reads as none. */
export function alumnosDe(expediente: Expediente | null | undefined): string[] {
  const alumnos: unknown = expediente?.alumnos;
  return Array.isArray(alumnos) ? alumnos.filter((a): a is string => typeof a === 'string') : [];
}

/** The modules of a course file; entries that are not objects are skipped. */
export function modulosDe(expediente: Expediente | null | undefined): Modulo[] {
  const modulos: unknown = expediente?.modulos;
  return Array.isArray(modulos) ? modulos.filter((m): m is Modulo => esObjeto(m)) : [];
}

/** The training units of a module; entries that are not objects are skipped. */
export function unidadesDe(modulo: Modulo | null | undefined): UnidadFormativa[] {
  const unidades: unknown = modulo?.unidadesFormativas;
  return Array.isArray(unidades) ? unidades.filter((u): u is UnidadFormativa => esObjeto(u)) : [];
}

/** The logos of a course file; entries that are not objects are skipped. */
export function logosDe(expediente: Expediente | null | undefined): Expediente['logos'] {
  const logos: unknown = expediente?.logos;
  return Array.isArray(logos) ? logos.filter((l): l is Expediente['logos'][number] => esObjeto(l)) : [];
}

/**
 * A stored picture's source when it is an inline image (`data:image/…`), else empty. The page has
 * no content policy: any other address (a restored backup may hold one) would be fetched from
 * wherever it points.
 */
export function imagenEnLinea(fuente: unknown): string {
  return typeof fuente === 'string' && /^data:image\//i.test(fuente.trimStart()) ? fuente.trimStart() : '';
}

/** The follow-up map of a course file; anything but an object reads as empty. */
export function seguimientosDe(expediente: Expediente | null | undefined): Expediente['seguimientos'] {
  const seguimientos: unknown = expediente?.seguimientos;
  return esObjeto(seguimientos) ? (seguimientos as Expediente['seguimientos']) : {};
}

/** A fresh empty marks entry. */
export function entradaNotasVacia(): EntradaNotas {
  return { evaluaciones: {}, examenFinal1: '', examenFinal2: '' };
}

/** The marks entry at a key, read field by field; absent or odd entries read as the empty entry. */
export function entradaNotas(notas: Notas | null | undefined, clave: string): EntradaNotas {
  if (!clave || !esObjeto(notas) || !Object.hasOwn(notas, clave)) return entradaNotasVacia();
  const entrada: unknown = notas[clave];
  if (!esObjeto(entrada)) return entradaNotasVacia();
  const evaluaciones: Record<string, string> = {};
  if (esObjeto(entrada.evaluaciones)) {
    for (const [nombre, valor] of Object.entries(entrada.evaluaciones)) evaluaciones[nombre] = textoGuardado(valor);
  }
  return { evaluaciones, examenFinal1: textoGuardado(entrada.examenFinal1), examenFinal2: textoGuardado(entrada.examenFinal2) };
}
