import { controlNifCorrecto, ibanCorrecto } from './controlIdentificadores';
import { esObjeto, miembroDeCopia } from './lectores';
import { AVISOS_DATOS_PROFESIONALES } from './texts';

export { AVISOS_DATOS_PROFESIONALES } from './texts';

// The issuer and bank data: who issues the receipts and invoices and where they are paid.
// Format checks only warn, so documents and accounts of other countries can be entered.

export const CAMPOS_DATOS_PROFESIONALES = [
  'nombre',
  'apellidos',
  'nif',
  'direccion',
  'codigoPostal',
  'localidad',
  'provincia',
  'telefono',
  'correo',
  'entidadBancaria',
  'iban',
  'bicSwift',
  'nombreComercial',
] as const;

export type CampoDatosProfesionales = (typeof CAMPOS_DATOS_PROFESIONALES)[number];

/** Stored values are kept as they are (a backup may hold a number or null); read them with `textoDato`. */
export type DatosProfesionales = Record<string, unknown>;

export const datosProfesionalesVacios: Readonly<Record<CampoDatosProfesionales, string>> = Object.freeze(
  Object.fromEntries(CAMPOS_DATOS_PROFESIONALES.map((campo) => [campo, ''])) as Record<CampoDatosProfesionales, string>,
);

/** Required fields in the order their display names are listed. */
export const NOMBRES_OBLIGATORIOS = [
  ['nombre', 'nombre'],
  ['apellidos', 'apellidos'],
  ['nif', 'DNI/NIF'],
  ['direccion', 'dirección'],
  ['codigoPostal', 'código postal'],
  ['localidad', 'localidad'],
  ['provincia', 'provincia'],
  ['entidadBancaria', 'entidad bancaria'],
  ['iban', 'IBAN'],
] as const satisfies readonly (readonly [CampoDatosProfesionales, string])[];

export const IBAN_SIN_CONFIGURAR = 'Sin configurar';

export interface ValidacionDatosProfesionales {
  avisos: string[];
  faltantes: string[];
  completo: boolean;
}

/**
 * A stored value as text: texts as they are, numbers and booleans in their text form, anything
 * else (null, a list, an object) as empty, so an input stays controlled and nothing throws.
 */
export function textoDato(valor: unknown): string {
  if (typeof valor === 'string') return valor;
  if (typeof valor === 'number' || typeof valor === 'boolean' || typeof valor === 'bigint') return String(valor);
  return '';
}

/** An IBAN as typed, without the word "IBAN" that banks print before it ("IBAN ES91 2100…", "IBAN: ES91…"). */
export function ibanSinPalabra(iban: string): string {
  return iban.replace(/^\s*IBAN[\s:]+/i, '');
}

/**
 * The empty record with every given member laid over it; absent, null or odd values give the
 * empty record. An IBAN is kept without a leading word "IBAN", which documents would print twice.
 */
export function normalizarDatosProfesionales(valor: unknown = {}): DatosProfesionales {
  if (!esObjeto(valor)) return { ...datosProfesionalesVacios };
  const datos: DatosProfesionales = { ...datosProfesionalesVacios, ...valor };
  return typeof datos.iban === 'string' ? { ...datos, iban: ibanSinPalabra(datos.iban) } : datos;
}

const NIF = /^[A-Z0-9]{5,20}$/i;
const CORREO = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const IBAN = /^[A-Z]{2}[0-9A-Z]{10,32}$/;

/** The IBAN as checked: without blanks, upper-cased, and without the word "IBAN" that banks print before it. */
function ibanParaComprobar(valor: unknown): string {
  return ibanSinPalabra(textoDato(valor))
    .replace(/\s/g, '')
    .toUpperCase();
}

/**
 * Warnings (NIF, e-mail, IBAN), the display names of the empty required fields, and completeness.
 * A NIF or IBAN of the right form is also checked by its control characters: a Spanish DNI, NIE or
 * CIF by its letter or digit, an IBAN of any country by its check digits.
 */
export function validarDatosProfesionales(datos: unknown = {}): ValidacionDatosProfesionales {
  const d = normalizarDatosProfesionales(datos);
  const avisos: string[] = [];
  const nif = textoDato(d.nif).replace(/[\s.-]/g, '');
  if (nif !== '' && !NIF.test(nif)) avisos.push(AVISOS_DATOS_PROFESIONALES.nif);
  else if (nif !== '' && controlNifCorrecto(nif.toUpperCase()) === false) avisos.push(AVISOS_DATOS_PROFESIONALES.nifControl);
  const correo = textoDato(d.correo).trim();
  if (correo !== '' && !CORREO.test(correo)) avisos.push(AVISOS_DATOS_PROFESIONALES.correo);
  const iban = ibanParaComprobar(d.iban);
  if (iban !== '' && !IBAN.test(iban)) avisos.push(AVISOS_DATOS_PROFESIONALES.iban);
  else if (iban !== '' && !ibanCorrecto(iban)) avisos.push(AVISOS_DATOS_PROFESIONALES.ibanControl);
  const faltantes = NOMBRES_OBLIGATORIOS.filter(([campo]) => textoDato(d[campo]).trim() === '').map(([, nombre]) => nombre);
  return { avisos, faltantes, completo: faltantes.length === 0 };
}

/** The IBAN for overviews: its first characters and its last four, the rest hidden. */
export function enmascararIban(iban: unknown = ''): string {
  const limpio = ibanSinPalabra(textoDato(iban)).replace(/\s/g, '').toUpperCase();
  if (limpio === '') return IBAN_SIN_CONFIGURAR;
  if (limpio.length <= 8) return `${limpio.slice(0, 2)}••••`;
  return `${limpio.slice(0, 4)} •••• •••• •••• ${limpio.slice(-4)}`;
}

/** The backup's own `datosProfesionales` (null: the empty record); else, or when it is no object, the current record. */
export function datosProfesionalesDesdeCopia(copia: unknown, actual: unknown = {}): DatosProfesionales {
  if (miembroDeCopia(copia, 'datosProfesionales', esObjeto)) {
    return normalizarDatosProfesionales(copia.datosProfesionales);
  }
  return normalizarDatosProfesionales(actual);
}
