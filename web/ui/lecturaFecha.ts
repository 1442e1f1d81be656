// What a date field shows, read as a stored value: a calendar day (year-month-day) or, for a field
// of months, a month (year-month). Only a whole, real one is stored.

/** The parts a field shows; null for a part not filled in. A field of months has no day. */
export interface PartesFecha {
  dia: number | null;
  mes: number | null;
  anio: number | null;
}

export type LecturaFecha =
  | { estado: 'vacia' }
  | { estado: 'entera'; valor: string }
  /** a part is missing, or the year has fewer than four digits */
  | { estado: 'incompleta' }
  /** every part is there, but the day is not in that month (31/02) */
  | { estado: 'inexistente' };

const dos = (n: number) => String(n).padStart(2, '0');

/** The days of a month of the Gregorian calendar (years from 1000 on). */
function diasDelMes(anio: number, mes: number): number {
  return new Date(Date.UTC(anio, mes, 0)).getUTCDate();
}

export function leerPartes({ dia, mes, anio }: PartesFecha, sinDia = false): LecturaFecha {
  if (dia === null && mes === null && anio === null) return { estado: 'vacia' };
  if ((!sinDia && dia === null) || mes === null || anio === null || anio < 1000 || anio > 9999) return { estado: 'incompleta' };
  if (mes < 1 || mes > 12) return { estado: 'inexistente' };
  if (sinDia) return { estado: 'entera', valor: `${anio}-${dos(mes)}` };
  if (dia === null || dia < 1 || dia > diasDelMes(anio, mes)) return { estado: 'inexistente' };
  return { estado: 'entera', valor: `${anio}-${dos(mes)}-${dos(dia)}` };
}

const ISO_DIA = /^(\d{4})-(\d{2})-(\d{2})$/;
const ISO_MES = /^(\d{4})-(\d{2})$/;
// día/mes/año or mes/año, with "/", "-" or "." between the parts and blanks around them
const TECLEADA_DIA = /^(\d{1,2})\s*[/.-]\s*(\d{1,2})\s*[/.-]\s*(\d{1,4})$/;
const TECLEADA_MES = /^(\d{1,2})\s*[/.-]\s*(\d{1,4})$/;

/** The stored value's parts (an ISO day, or an ISO month for a field of months); null for any other text. */
export function partesDeValor(valor: string, sinDia = false): PartesFecha | null {
  const iso = (sinDia ? ISO_MES : ISO_DIA).exec(valor);
  if (!iso) return null;
  return { anio: Number(iso[1]), mes: Number(iso[2]), dia: sinDia ? null : Number(iso[3]) };
}

/**
 * The parts of a pasted text: an ISO day or día/mes/año (ISO month or mes/año for a field of
 * months), blanks around it and around its separators let through; null when it is neither.
 */
export function partesDeTexto(texto: string, sinDia = false): PartesFecha | null {
  const limpio = texto.trim();
  const iso = partesDeValor(limpio, sinDia);
  if (iso) return iso;
  if (sinDia) {
    const m = TECLEADA_MES.exec(limpio);
    return m ? { dia: null, mes: Number(m[1]), anio: Number(m[2]) } : null;
  }
  const d = TECLEADA_DIA.exec(limpio);
  return d ? { dia: Number(d[1]), mes: Number(d[2]), anio: Number(d[3]) } : null;
}
