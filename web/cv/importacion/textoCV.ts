import { clase, sinFinal } from './recortes';
import type { CategoriaImportacion } from './tiposImportacion';

// Text forms of the CV analysis: comparison form, word overlap, line normalisation, the
// preparation of the whole text and its division at the section headings.

/** Lower case, no accents, runs of anything but a-z and 0-9 as one space. */
export function normalizarComparacion(texto: string): string {
  return texto
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, ' ')
    .trim();
}

/** The distinct words of a text's comparison form. */
export function palabrasComparacion(texto: string): Set<string> {
  const forma = normalizarComparacion(texto);
  return new Set(forma === '' ? [] : forma.split(' '));
}

/** Words in both texts over the size of the larger word set; 0 when either has none. */
export function similitudPalabras(a: string, b: string): number {
  return similitudConjuntos(palabrasComparacion(a), palabrasComparacion(b));
}

export function similitudConjuntos(a: ReadonlySet<string>, b: ReadonlySet<string>): number {
  if (a.size === 0 || b.size === 0) return 0;
  // the smaller set is walked, so that a huge set costs nothing against many small ones
  const [menor, mayor] = a.size <= b.size ? [a, b] : [b, a];
  let comunes = 0;
  for (const p of menor) if (mayor.has(p)) comunes += 1;
  return comunes / mayor.size;
}

/** At most the share of the smaller set in the larger one: what two sets of these sizes can reach. */
export function similitudPosible(a: ReadonlySet<string>, b: ReadonlySet<string>): number {
  return a.size === 0 || b.size === 0 ? 0 : Math.min(a.size, b.size) / Math.max(a.size, b.size);
}

const VINETA = /^\s*(?:[•●▪◦►✓✔]|[-–—*])\s+/;

export function normalizarLinea(linea: string): string {
  return linea.replace(/\u00a0/g, ' ').replace(VINETA, '• ').replace(/\s+/g, ' ').trim();
}

const NUMERO_PAGINA = /^p[aá]gina\s+\d+\s+de\s+\d+$/i;

/** Normalised lines without page numbers and without a line repeated right below itself. */
export function prepararTextoCV(texto: string): string[] {
  const lineas = texto.replace(/\r/g, '').split('\n').map(normalizarLinea);
  const resultado: string[] = [];
  let anterior = '';
  for (const linea of lineas) {
    if (NUMERO_PAGINA.test(linea)) continue;
    if (linea === '') {
      anterior = '';
      resultado.push(linea);
      continue;
    }
    const forma = normalizarComparacion(linea);
    if (forma.length > 3 && forma === anterior) continue;
    anterior = forma;
    resultado.push(linea);
  }
  return resultado;
}

type CategoriaSeccion = Exclude<CategoriaImportacion, 'informacion'>;

export const encabezadosCV: Readonly<Record<CategoriaSeccion, readonly string[]>> = {
  docencia: ['experiencia docente', 'docencia', 'formacion impartida', 'cursos impartidos'],
  laboral: ['experiencia profesional', 'experiencia laboral', 'trayectoria profesional', 'empleo'],
  educacion: ['educacion', 'formacion academica', 'estudios', 'titulaciones', 'formacion reglada'],
  especializacion: ['formacion', 'formacion complementaria', 'cursos', 'certificaciones', 'acreditaciones'],
  idiomas: ['idiomas', 'lenguas'],
  habilidades: [
    'competencias',
    'habilidades',
    'aptitudes',
    'competencias digitales',
    'capacidades y aptitudes personales',
  ],
  proyectos: ['proyectos', 'logros', 'proyectos y logros'],
  otros: ['otros datos', 'informacion adicional', 'permisos', 'intereses', 'datos adicionales'],
  perfil: ['perfil profesional', 'perfil', 'acerca de mi', 'sobre mi', 'objetivo profesional'],
};

const categoriaDeEncabezado: ReadonlyMap<string, CategoriaSeccion> = new Map(
  Object.entries(encabezadosCV).flatMap(([categoria, textos]) =>
    textos.map((t) => [t, categoria as CategoriaSeccion] as const),
  ),
);

const FINAL_ENCABEZADO = clase(/[:|]/);

/** The section a heading line opens, or null for an ordinary line. */
export function detectarEncabezado(linea: string): CategoriaSeccion | null {
  const forma = normalizarComparacion(sinFinal(linea, FINAL_ENCABEZADO));
  if (forma.length > 55) return null;
  return categoriaDeEncabezado.get(forma) ?? null;
}

export type SeccionesCV = Readonly<Partial<Record<CategoriaSeccion | 'cabecera', readonly string[]>>>;

/** The lines under each heading; those above the first heading form `cabecera`. */
export function dividirSeccionesCV(lineas: readonly string[]): SeccionesCV {
  const secciones: Partial<Record<CategoriaSeccion | 'cabecera', string[]>> = { cabecera: [] };
  let actual: CategoriaSeccion | 'cabecera' = 'cabecera';
  for (const cruda of lineas) {
    const linea = normalizarLinea(cruda);
    const encabezado = detectarEncabezado(linea);
    if (encabezado) {
      actual = encabezado;
      secciones[actual] ??= [];
      continue;
    }
    (secciones[actual] ??= []).push(linea);
  }
  return secciones;
}
