import { CLAVES } from './claves';
import { type Almacen, type ResultadoEscritura, almacenLocal, escribirTexto, leerJSON } from './almacen';
import { esObjeto } from './lectores';

// Seam of the teacher profile: its loader, writer and restore rule. The profile screen's
// module fills in the full record; until then a stored profile is kept as it is.

export type PerfilDocente = Record<string, unknown>;

export function perfilVacio(): PerfilDocente {
  return {};
}

export function normalizarPerfil(valor: unknown): PerfilDocente {
  return esObjeto(valor) ? { ...perfilVacio(), ...valor } : perfilVacio();
}

/** The stored profile, normalised; the empty profile when absent or unreadable. */
export function cargarPerfil(almacen: Almacen | null = almacenLocal()): PerfilDocente {
  return normalizarPerfil(leerJSON(CLAVES.perfilDocente, almacen));
}

/** Normalises and writes the profile. */
export function guardarPerfil(perfil: unknown, almacen: Almacen | null = almacenLocal()): ResultadoEscritura {
  return escribirTexto(CLAVES.perfilDocente, JSON.stringify(normalizarPerfil(perfil)), almacen);
}

/** The backup's own `perfilDocente`, whatever its value (null: the empty profile); else the current one. */
export function perfilDesdeCopia(copia: unknown, actual: unknown): PerfilDocente {
  if (esObjeto(copia) && Object.hasOwn(copia, 'perfilDocente')) return normalizarPerfil(copia.perfilDocente);
  return normalizarPerfil(actual);
}
