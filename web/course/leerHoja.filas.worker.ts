import { read, utils, type WorkBook } from 'xlsx';
import type { Celda } from './importacion';

// Reads the first sheet of an xlsx, xls or csv file as plain rows. Runs inside the sheet
// worker, apart from the page, since the library has known faults with crafted files.

function empiezaPor(bytes: Uint8Array, firma: readonly number[]): boolean {
  return firma.every((b, i) => bytes[i] === b);
}

const ZIP = [0x50, 0x4b, 0x03, 0x04];
const OLE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];

/** Text of a text file: UTF-8 (a leading byte-order mark is dropped), else windows-1252. */
export function decodificarTexto(bytes: Uint8Array): string {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return new TextDecoder('windows-1252').decode(bytes);
  }
}

function libro(bytes: Uint8Array): WorkBook {
  if (empiezaPor(bytes, ZIP) || empiezaPor(bytes, OLE)) return read(bytes, { type: 'array', dense: true });
  // csv and other text sheets: decoded here, cells kept as the text they hold
  return read(decodificarTexto(bytes), { type: 'string', raw: true, dense: true });
}

function plana(valor: unknown): Celda {
  if (typeof valor === 'string' || typeof valor === 'boolean') return valor;
  if (typeof valor === 'number') return Number.isFinite(valor) ? valor : null;
  return null;
}

/** The first sheet's raw rows, no header row; empty and error cells are null. */
export function leerFilasHoja(bytes: Uint8Array): Celda[][] {
  const wb = libro(bytes);
  const nombre = wb.SheetNames[0];
  const hoja = nombre === undefined ? undefined : wb.Sheets[nombre];
  if (!hoja) return [];
  const filas: unknown = utils.sheet_to_json(hoja, { header: 1, raw: true, defval: null, blankrows: false });
  if (!Array.isArray(filas)) return [];
  return filas.map((fila: unknown) => (Array.isArray(fila) ? Array.from(fila, plana) : []));
}
