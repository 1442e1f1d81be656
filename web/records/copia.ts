import { datosProfesionalesDesdeCopia } from './datosProfesionales';
import type { EstadoTrabajo } from './estado';
import { normalizarExpedientes } from './expediente';
import { facturasDeCopia, seriesDeCopia } from './facturas';
import { esObjeto, miembroDeCopia } from './lectores';
import { perfilDesdeCopia } from './perfil';
import { notasDesde } from './carga';
import { TEXTOS_REGISTROS } from './texts';
import type { Notas } from './tipos';

// Backup file: built from the working state, and restored into a whole new working state
// before anything is committed, so a bad file changes nothing. A member of the wrong kind (a text
// where the marks map belongs) keeps the record it would have replaced.

export interface CopiaSeguridad {
  version: '1.0';
  fecha: string;
  expedientes: EstadoTrabajo['expedientes'];
  notas: EstadoTrabajo['notas'];
  expedienteActivo: string;
  perfilDocente: unknown;
  facturas: unknown[];
  seriesFacturacion: Record<string, number>;
  datosProfesionales: Record<string, unknown>;
}

/** The backup object, keys in file order. */
export function construirCopia(estado: EstadoTrabajo, ahora: Date): CopiaSeguridad {
  return {
    version: '1.0',
    fecha: ahora.toISOString(),
    expedientes: estado.expedientes,
    notas: estado.notas,
    expedienteActivo: estado.expedienteId,
    perfilDocente: estado.perfil,
    facturas: estado.facturas,
    seriesFacturacion: estado.historialSeries,
    datosProfesionales: estado.datosProfesionales,
  };
}

export function textoCopia(copia: CopiaSeguridad): string {
  return JSON.stringify(copia, null, 2);
}

/** "Morquil_backup_YYYY-MM-DD.json" by the UTC date. */
export function nombreArchivoCopia(ahora: Date): string {
  return `Morquil_backup_${ahora.toISOString().slice(0, 10)}.json`;
}

/** The backup's marks map: absent or null empties it; a member that is no map keeps the current one. */
function notasDeCopia(copia: Record<string, unknown>, actuales: Notas): Notas {
  return !Object.hasOwn(copia, 'notas') || miembroDeCopia(copia, 'notas', esObjeto) ? notasDesde(copia.notas) : actuales;
}

export type ResultadoRestauracion = { ok: true; estado: EstadoTrabajo } | { ok: false; causa: string };

/** The whole working state after restoring the backup text, or the reason it was refused. */
export function restaurarCopia(texto: string, actual: EstadoTrabajo): ResultadoRestauracion {
  let copia: unknown;
  try {
    copia = JSON.parse(texto) as unknown;
  } catch (error) {
    return { ok: false, causa: String(error) };
  }
  if (!esObjeto(copia) || !Array.isArray(copia.expedientes)) {
    return { ok: false, causa: TEXTOS_REGISTROS.formatoCopiaNoValido };
  }
  const originales: unknown[] = copia.expedientes;
  const expedientes = normalizarExpedientes(originales);
  // a list of entries none of which is a course file is a damaged backup, not an empty one
  if (originales.length > 0 && expedientes.length === 0) {
    return { ok: false, causa: TEXTOS_REGISTROS.expedientesIlegibles };
  }
  const primero = originales[0];
  const idPrimero = esObjeto(primero) && typeof primero.id === 'string' ? primero.id : '';
  const activo = typeof copia.expedienteActivo === 'string' ? copia.expedienteActivo : '';
  const facturas = facturasDeCopia(copia, actual.facturas);
  return {
    ok: true,
    estado: {
      ...actual,
      expedientes,
      notas: notasDeCopia(copia, actual.notas),
      expedienteId: activo !== '' ? activo : idPrimero,
      perfil: perfilDesdeCopia(copia, actual.perfil),
      facturas,
      historialSeries: seriesDeCopia(copia, facturas, actual.historialSeries),
      datosProfesionales: datosProfesionalesDesdeCopia(copia, actual.datosProfesionales),
      alumno: '',
      moduloId: '',
      unidadId: '',
      tipoNota: 'E1',
      seguimientoAbierto: false,
      aviso: TEXTOS_REGISTROS.copiaRestaurada,
    },
  };
}
