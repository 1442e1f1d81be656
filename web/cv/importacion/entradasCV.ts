import { esLineaFecha, patronRango } from './fechasCV';
import { IndicePatrones, IndiceSubcadenas } from './indiceFormas';
import { clase, sinExtremos } from './recortes';
import { normalizarComparacion, normalizarLinea } from './textoCV';

// The entries of a list section and what each entry says: position and company, duties and
// description.

export const palabrasPuesto =
  /\b(docente|profesor|formador|tutor|técnic[oa]|responsable|director|gerente|administrativ[oa]|consultor|asesor|coordinador|operari[oa]|comercial|autónom[oa]|empresari[oa]|puesto)\b/i;
export const palabrasDocencia =
  /\b(docen|profesor|formador|tutor|impart|alumn|enseñ|curso|certificado de profesionalidad|formaci[oó]n para el empleo|teleformaci[oó]n)\w*/i;
export const palabrasCuentaPropia = /\b(aut[oó]nom[oa]|cuenta propia|freelance|empresari[oa])\b/i;

const SEPARADOR_ENTRADA = clase(/[-,|·\s]/);

/** A line without its first range, empty parentheses and the separators at its ends. */
export function limpiarLinea(linea: string): string {
  return sinExtremos(normalizarLinea(linea.replace(patronRango, '').replace(/\(\s*\)/g, '')), SEPARADOR_ENTRADA);
}

function esLineaTitulo(linea: string): boolean {
  return linea.length < 90 && !/^[-•]/.test(linea) && !/[.:;]$/.test(linea) && !esLineaFecha(linea);
}

/** Splits a section at its date lines; up to three title lines above a date join its entry. */
export function dividirEntradas(seccion: readonly string[]): string[][] {
  const lineas = seccion.filter((l) => l.trim() !== '');
  if (lineas.length === 0) return [];
  const fechas = lineas.flatMap((l, i) => (esLineaFecha(l) ? [i] : []));
  if (fechas.length <= 1) return [lineas];
  const inicios = [0];
  for (const d of fechas.slice(1)) {
    let inicio = d;
    while (inicio > 0 && d - inicio <= 2 && esLineaTitulo(lineas[inicio - 1] ?? '')) inicio -= 1;
    inicios.push(inicio);
  }
  return inicios.map((inicio, i) => lineas.slice(inicio, inicios[i + 1] ?? lineas.length));
}

export interface PuestoEmpresa {
  readonly puesto: string;
  readonly empresa: string;
  readonly consumidas: ReadonlySet<string>;
}

const EMPRESA = /^empresa\s*:/i;
const OFICIOS = /\b(operador|jefe|técnic[oa]|traductor|electricista|vigilante|personal)\b[^,.(]*/i;

function desdeLineaEmpresa(linea: string): PuestoEmpresa {
  const empresa = (/^empresa\s*:\s*([^;,]+)/i.exec(linea)?.[1] ?? '').trim();
  const como = /\bcomo\s+([^,.(]+)/i.exec(linea)?.[1]?.trim();
  const puesto = como ?? OFICIOS.exec(linea)?.[0]?.trim() ?? '';
  return { puesto, empresa, consumidas: new Set([linea]) };
}

export function detectarPuestoEmpresa(entrada: readonly string[]): PuestoEmpresa {
  const candidatas = entrada
    .map(limpiarLinea)
    .filter((l) => l !== '' && !l.startsWith('•'))
    .slice(0, 3);
  const conEmpresa = candidatas.find((l) => EMPRESA.test(l));
  if (conEmpresa !== undefined) return desdeLineaEmpresa(conEmpresa);
  const partes = (candidatas[0] ?? '').split(/\s+(?:\||·|@)\s+/).filter((p) => p !== '');
  const todas = partes.length >= 2 ? [...partes, ...candidatas.slice(1)] : candidatas;
  const puesto = todas.find((l) => palabrasPuesto.test(l)) ?? todas[0] ?? '';
  const empresa = todas.find((l) => l !== puesto) ?? '';
  return { puesto, empresa, consumidas: new Set([puesto, empresa]) };
}

/** Drops lines with no words, seen before, or (when long) inside or around one kept. */
export function quitarRepetidas(lineas: readonly string[]): string[] {
  const vistas = new Set<string>();
  const dentroDe = new IndiceSubcadenas();
  const alrededorDe = new IndicePatrones();
  return lineas.filter((linea) => {
    const forma = normalizarComparacion(linea);
    const repetida =
      forma === '' ||
      vistas.has(forma) ||
      (forma.length > 25 && (dentroDe.contiene(forma) || alrededorDe.algunaDentro(forma)));
    if (!repetida) {
      vistas.add(forma);
      // only a kept form longer than 25 characters can hold a candidate that is tested
      if (forma.length > 25) dentroDe.anadir(forma);
      alrededorDe.anadir(forma);
    }
    return !repetida;
  });
}

const PREFIJO_FUNCION = /^(?:•|(?:funciones|responsabilidades|actividades|tareas)\s*:)\s*/i;

/** Bulleted or labelled lines become "- " duties; the other lines are the description. */
export function separarFunciones(lineas: readonly string[]): { funciones: string; descripcion: string } {
  const funciones: string[] = [];
  const descripcion: string[] = [];
  for (const linea of lineas) {
    const prefijo = PREFIJO_FUNCION.exec(linea);
    if (prefijo) {
      const resto = linea.slice(prefijo[0].length);
      if (resto !== '') funciones.push(`- ${resto}`);
    } else if (linea !== '') {
      descripcion.push(linea);
    }
  }
  return { funciones: funciones.join('\n'), descripcion: descripcion.join('\n') };
}
