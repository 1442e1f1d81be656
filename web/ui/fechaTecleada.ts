// A calendar day typed as día/mes/año, the way the page shows it, and its stored ISO form.

const LARGOS = [2, 2, 4] as const;
const ISO = /^(\d{4})-(\d{2})-(\d{2})$/;
const ENTERA = /^(\d{2})\/(\d{2})\/(\d{4})$/;

/** A stored ISO day as día/mes/año; any other stored text as it stands. */
export function textoFecha(valor: string): string {
  const iso = ISO.exec(valor);
  return iso ? `${iso[3]}/${iso[2]}/${iso[1]}` : valor;
}

/**
 * The text of the field as typed, brought to día/mes/año: digits fill the day, the month and the
 * year in turn, a separator after a lone digit of the day or the month pads it ("5/3" is "05/3"),
 * anything after the year's four digits is dropped. A pasted ISO day reads as that day.
 */
export function darFormaFecha(texto: string): string {
  if (ISO.test(texto.trim())) return textoFecha(texto.trim());
  const partes: string[] = [];
  let actual = '';
  for (const letra of texto) {
    if (partes.length === LARGOS.length) break;
    if (letra >= '0' && letra <= '9') {
      actual += letra;
      if (actual.length === LARGOS[partes.length]) {
        partes.push(actual);
        actual = '';
      }
    } else if (actual !== '' && partes.length < 2) {
      partes.push(actual.padStart(2, '0'));
      actual = '';
    }
  }
  if (actual !== '') partes.push(actual);
  return partes.join('/');
}

/** The ISO day of a whole día/mes/año text that names a day of the calendar; null for any other. */
export function fechaIso(texto: string): string | null {
  const partes = ENTERA.exec(texto);
  if (!partes) return null;
  const [dia, mes, anio] = [Number(partes[1]), Number(partes[2]), Number(partes[3])];
  const fecha = new Date(Date.UTC(anio, mes - 1, dia));
  fecha.setUTCFullYear(anio); // years below 100 are not moved to the 1900s
  if (anio < 1 || fecha.getUTCMonth() !== mes - 1 || fecha.getUTCDate() !== dia) return null;
  return `${partes[3]}-${partes[2]}-${partes[1]}`;
}
