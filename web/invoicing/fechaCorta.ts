const FORMATO = new Intl.DateTimeFormat('es-ES', { day: 'numeric', month: 'numeric', year: 'numeric' });

/** A stored YYYY-MM-DD day in the es-ES short form (5/3/2024), read at 12:00 local time; empty when it is no date. */
export function fechaCorta(fecha: unknown): string {
  const partes = typeof fecha === 'string' ? /^(\d{4})-(\d{2})-(\d{2})$/.exec(fecha) : null;
  if (!partes) return '';
  const [ano, mes, dia] = [Number(partes[1]), Number(partes[2]), Number(partes[3])];
  const dia12 = new Date(ano, mes - 1, dia, 12);
  // 2024-02-31 is no day: the date object would move it into March
  if (dia12.getFullYear() !== ano || dia12.getMonth() !== mes - 1 || dia12.getDate() !== dia) return '';
  return FORMATO.format(dia12);
}
