import { modulosDe, unidadesDe } from '../records/lectores';
import { claveNotas } from '../records/seleccion';
import type { Expediente, Notas } from '../records/tipos';

// Marks keys join course-file id, student, module id and unit id with "__", unescaped. Since ids
// and names may hold "__" themselves, a key is taken as this course file's only when the parts
// after the student are exactly one of its module (and unit) ids.

/** The endings "__mf…" and "__mf…__uf…" that the blocks of the course file give a key. */
function finalesDeBloque(expediente: Expediente): string[] {
  const finales: string[] = [];
  for (const modulo of modulosDe(expediente)) {
    finales.push(`__${modulo.id}`);
    for (const unidad of unidadesDe(modulo)) finales.push(`__${modulo.id}__${unidad.id}`);
  }
  return finales;
}

/** The student part of a key of this course file under the given id, or null when it is not one. */
function alumnoDeClave(clave: string, expedienteId: string, finales: readonly string[]): string | null {
  const prefijo = `${expedienteId}__`;
  if (!clave.startsWith(prefijo)) return null;
  const resto = clave.slice(prefijo.length);
  for (const final of finales) {
    if (resto.length > final.length && resto.endsWith(final)) return resto.slice(0, -final.length);
  }
  return null;
}

/** The map without the keys that `quitar` picks; the same map when it picks none. */
function sinClaves(notas: Notas, quitar: (clave: string) => boolean): Notas {
  const resultado: Notas = {};
  let cambiado = false;
  for (const [clave, entrada] of Object.entries(notas)) {
    if (quitar(clave)) cambiado = true;
    else resultado[clave] = entrada;
  }
  return cambiado ? resultado : notas;
}

/** Every marks key the student has, or may have, in the blocks of the course file. */
export function clavesDeAlumno(expediente: Expediente, alumno: string): string[] {
  const claves: string[] = [];
  for (const modulo of modulosDe(expediente)) {
    claves.push(claveNotas(expediente.id, alumno, modulo.id));
    for (const unidad of unidadesDe(modulo)) claves.push(claveNotas(expediente.id, alumno, modulo.id, unidad.id));
  }
  return claves;
}

/** True when some block of the course file holds marks under the student's name. */
export function tieneNotas(notas: Notas, expediente: Expediente, alumno: string): boolean {
  return clavesDeAlumno(expediente, alumno).some((clave) => Object.hasOwn(notas, clave));
}

/** Moves the student's entries of this course file to the new name; nothing else moves. */
export function moverNotasAlumno(notas: Notas, expediente: Expediente, viejo: string, nuevo: string): Notas {
  if (viejo === nuevo) return notas;
  const destinos = clavesDeAlumno(expediente, nuevo);
  const resultado: Notas = { ...notas };
  let cambiado = false;
  clavesDeAlumno(expediente, viejo).forEach((origen, i) => {
    if (!Object.hasOwn(notas, origen)) return;
    const entrada = notas[origen];
    const destino = destinos[i];
    delete resultado[origen];
    if (entrada !== undefined && destino !== undefined) resultado[destino] = entrada;
    cambiado = true;
  });
  return cambiado ? resultado : notas;
}

/**
 * Moves every entry of the course file (any student, including removed ones) to the new id.
 * Keys that read as entries of another course file whose id begins with this one's are left alone.
 */
export function moverNotasExpediente(
  notas: Notas,
  expediente: Expediente,
  nuevoId: string,
  otros: readonly Expediente[] = [],
): Notas {
  const viejoId = expediente.id;
  if (viejoId === nuevoId) return notas;
  const finales = finalesDeBloque(expediente);
  const rivales = otros
    .filter((otro) => otro !== expediente && otro.id !== viejoId && otro.id.startsWith(`${viejoId}__`))
    .map((otro) => ({ id: otro.id, finales: finalesDeBloque(otro) }));
  const resultado: Notas = {};
  let cambiado = false;
  for (const [clave, entrada] of Object.entries(notas)) {
    const alumno = alumnoDeClave(clave, viejoId, finales);
    const ajena = rivales.some((r) => alumnoDeClave(clave, r.id, r.finales) !== null);
    if (alumno === null || ajena) {
      if (!Object.hasOwn(resultado, clave)) resultado[clave] = entrada;
      continue;
    }
    resultado[`${nuevoId}__${clave.slice(viejoId.length + 2)}`] = entrada;
    cambiado = true;
  }
  return cambiado ? resultado : notas;
}

/**
 * Removes every entry of the course file: any student (removed ones too) and any block (removed
 * ones too). A key that another course file's id may also begin (ids holding "__", one the start
 * of the other) goes only when the blocks of this course file read it and those of the other don't.
 */
export function quitarNotasExpediente(notas: Notas, expediente: Expediente, otros: readonly Expediente[] = []): Notas {
  const prefijo = `${expediente.id}__`;
  const finales = finalesDeBloque(expediente);
  const vecinos = otros
    .filter((otro) => otro !== expediente && otro.id !== expediente.id)
    .filter((otro) => otro.id.startsWith(prefijo) || prefijo.startsWith(`${otro.id}__`))
    .map((otro) => ({ id: otro.id, finales: finalesDeBloque(otro) }));
  const esSuya = (clave: string): boolean => {
    if (!clave.startsWith(prefijo)) return false;
    const dudosos = vecinos.filter((v) => clave.startsWith(`${v.id}__`));
    if (dudosos.length === 0) return true;
    return alumnoDeClave(clave, expediente.id, finales) !== null && dudosos.every((v) => alumnoDeClave(clave, v.id, v.finales) === null);
  };
  return sinClaves(notas, esSuya);
}

/**
 * Removes the entries of one module of the course file, for any student: the module's own
 * entries and those of any of its units, including units removed earlier.
 */
export function quitarNotasModulo(notas: Notas, expediente: Expediente, moduloId: string): Notas {
  const modulo = modulosDe(expediente).find((m) => m.id === moduloId);
  if (!modulo) return notas;
  const prefijo = `${expediente.id}__`;
  const propio = `__${modulo.id}`;
  const deUnidad = `__${modulo.id}__`;
  const esDelModulo = (clave: string): boolean => {
    if (!clave.startsWith(prefijo)) return false;
    const resto = clave.slice(prefijo.length);
    if (resto.length > propio.length && resto.endsWith(propio)) return true;
    const corte = resto.lastIndexOf(deUnidad);
    if (corte <= 0) return false;
    const unidad = resto.slice(corte + deUnidad.length);
    return unidad !== '' && !unidad.includes('__');
  };
  return sinClaves(notas, esDelModulo);
}
