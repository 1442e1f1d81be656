import { esObjeto } from '../../records/lectores';

// Readers over a profile or a record, so that a member of the wrong shape (an edited backup)
// reads as empty instead of breaking the CV.

export type RegistroPerfil = Record<string, unknown>;

/** The object member of a profile or record; anything else reads as an empty object. */
export function objetoDe(origen: unknown, miembro: string): RegistroPerfil {
  const valor = esObjeto(origen) ? origen[miembro] : undefined;
  return esObjeto(valor) ? valor : {};
}

/** The list member of a profile; only its object elements count. */
export function listaDe(origen: unknown, miembro: string): RegistroPerfil[] {
  const valor = esObjeto(origen) ? origen[miembro] : undefined;
  return Array.isArray(valor) ? valor.filter(esObjeto) : [];
}

/** A record's id as text; records without one give an empty id. */
export function idDe(registro: RegistroPerfil): string {
  return typeof registro.id === 'string' ? registro.id : '';
}
