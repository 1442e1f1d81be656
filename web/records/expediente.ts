import { esObjeto } from './lectores';
import type { DatosFacturacion, Expediente } from './tipos';

// The course-file record and its loader.

export const datosFacturacionVacios: Readonly<DatosFacturacion> = Object.freeze({
  razonSocial: '',
  nif: '',
  direccion: '',
  codigoPostal: '',
  localidad: '',
  provincia: '',
  telefono: '',
  correoResponsable: '',
  nombreResponsable: '',
  horasTotales: '',
  precioHora: '',
  conceptoHabitual: '',
});

export const expedienteVacio: Readonly<Expediente> = Object.freeze({
  id: '',
  nombreAula: '',
  certificado: '',
  duracion: '',
  fechas: '',
  centro: '',
  direccion: '',
  localidad: '',
  provincia: '',
  docente: '',
  tecnicoExpediente: '',
  archivado: false,
  fechaArchivado: null,
  alumnos: Object.freeze([]) as unknown as string[],
  seguimientos: Object.freeze({}) as Expediente['seguimientos'],
  logos: Object.freeze([]) as unknown as Expediente['logos'],
  modulos: Object.freeze([]) as unknown as Expediente['modulos'],
  datosFacturacion: datosFacturacionVacios as DatosFacturacion,
});

/** A fresh empty course file whose lists and maps may be changed by the caller's copies. */
export function crearExpedienteVacio(): Expediente {
  return {
    ...expedienteVacio,
    alumnos: [],
    seguimientos: {},
    logos: [],
    modulos: [],
    datosFacturacion: { ...datosFacturacionVacios },
  };
}

function campoTexto(registro: Record<string, unknown>, campo: string): string | number {
  const valor = registro[campo];
  return typeof valor === 'string' || typeof valor === 'number' ? valor : '';
}

/**
 * Every field passes unchanged; only the billing data is rebuilt: empty fields, the centre's
 * name, address, town, province and duration as fallbacks, then every stored billing field over them.
 */
export function normalizarExpediente(registro: Expediente | Record<string, unknown>): Expediente {
  const r = registro as Record<string, unknown>;
  const guardados = esObjeto(r.datosFacturacion) ? r.datosFacturacion : {};
  const datosFacturacion: DatosFacturacion = {
    ...datosFacturacionVacios,
    razonSocial: String(campoTexto(r, 'centro')),
    direccion: String(campoTexto(r, 'direccion')),
    localidad: String(campoTexto(r, 'localidad')),
    provincia: String(campoTexto(r, 'provincia')),
    horasTotales: campoTexto(r, 'duracion'),
    ...guardados,
  };
  return { ...(r as Expediente), datosFacturacion };
}

/** The objects with a non-empty text `id`, in order, each normalised; anything else gives none. */
export function normalizarExpedientes(valor: unknown): Expediente[] {
  if (!Array.isArray(valor)) return [];
  return valor
    .filter((e): e is Record<string, unknown> => esObjeto(e) && typeof e.id === 'string' && e.id !== '')
    .map((e) => normalizarExpediente(e));
}
