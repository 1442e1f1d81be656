import { esObjeto } from './lectores';

// Seam of the issuer and bank data: the empty record, its normaliser and its restore rule.

export type DatosProfesionales = Record<string, unknown>;

export const datosProfesionalesVacios = Object.freeze({
  nombre: '',
  apellidos: '',
  nif: '',
  direccion: '',
  codigoPostal: '',
  localidad: '',
  provincia: '',
  telefono: '',
  correo: '',
  entidadBancaria: '',
  iban: '',
  bicSwift: '',
  nombreComercial: '',
});

/** The empty record with every given member laid over it; absent or odd values give the empty record. */
export function normalizarDatosProfesionales(valor: unknown = {}): DatosProfesionales {
  return esObjeto(valor) ? { ...datosProfesionalesVacios, ...valor } : { ...datosProfesionalesVacios };
}

/** The backup's own `datosProfesionales`, whatever its value; else the current record. */
export function datosProfesionalesDesdeCopia(copia: unknown, actual: unknown = {}): DatosProfesionales {
  if (esObjeto(copia) && Object.hasOwn(copia, 'datosProfesionales')) {
    return normalizarDatosProfesionales(copia.datosProfesionales);
  }
  return normalizarDatosProfesionales(actual);
}
