import { crearIdRegistro } from '../../records/perfil';
import {
  type Propuesta,
  bloqueEstudio,
  bloqueExperiencia,
  bloqueIdioma,
  bloqueInformacion,
  bloqueOtros,
  bloqueProyecto,
  bloquesHabilidad,
} from './bloquesCV';
import { dividirEntradas } from './entradasCV';
import { errorLimite } from './errorExtraccion';
import { ADVERTENCIA_DUDOSOS } from './texts';
import {
  dividirSeccionesCV,
  normalizarComparacion,
  palabrasComparacion,
  prepararTextoCV,
  similitudConjuntos,
  similitudPosible,
} from './textoCV';
import type { ArchivoCV, BloqueImportacionCV, ResultadoImportacionCV } from './tiposImportacion';

// Reads a CV's text into import blocks with fixed heuristics. Nothing here fails on odd text:
// what it cannot place ends in the header or in an entry's description.

/** More blocks than any real CV holds; the near-duplicate pass compares every pair. */
export const LIMITE_BLOQUES = 1000;

function propuestas(texto: string): Propuesta[] {
  const secciones = dividirSeccionesCV(prepararTextoCV(texto));
  const noVacias = (lineas: readonly string[] = []) => lineas.filter((l) => l !== '');
  const informacion = bloqueInformacion(secciones.cabecera ?? [], texto);
  const perfil = noVacias(secciones.perfil);
  const otros = bloqueOtros(secciones.otros ?? []);
  return [
    ...(informacion ? [informacion] : []),
    ...dividirEntradas(secciones.docencia ?? []).map((e) => bloqueExperiencia(e, 'docencia')),
    ...dividirEntradas(secciones.laboral ?? []).map((e) => bloqueExperiencia(e, 'laboral')),
    ...dividirEntradas(secciones.educacion ?? []).map((e) => bloqueEstudio(e, 'educacion')),
    ...dividirEntradas(secciones.especializacion ?? []).map((e) => bloqueEstudio(e, 'especializacion')),
    ...noVacias(secciones.idiomas).map(bloqueIdioma),
    ...bloquesHabilidad(secciones.habilidades ?? []),
    ...(perfil.length > 0
      ? [{ categoria: 'perfil', datos: { resumenProfesional: perfil.join('\n') }, origenTexto: perfil.join('\n'), dudoso: false } as const]
      : []),
    ...dividirEntradas(secciones.proyectos ?? []).map(bloqueProyecto),
    ...(otros ? [otros] : []),
  ];
}

function primerTexto(datos: Propuesta['datos'], campos: readonly string[]): string {
  for (const c of campos) {
    const v = datos[c];
    if (typeof v === 'string' && v !== '') return v;
  }
  return '';
}

function claveCasiDuplicado(p: Propuesta): string {
  const nombre = primerTexto(p.datos, ['empresa', 'entidad', 'centro', 'idioma', 'nombre', 'titulo']);
  const puesto = primerTexto(p.datos, ['puesto', 'titulacion']);
  return [p.categoria, nombre, puesto, p.datos.fechaInicio ?? '', p.datos.fechaFin ?? ''].join(' ');
}

/**
 * What a block must share with an earlier one to be read as its repeat: the category, the company,
 * centre or entity it names, and its dates. Two entries at two centres, or in other years, are two
 * entries however alike their words.
 */
function grupoCasiDuplicado(p: Propuesta): string {
  const entidad = normalizarComparacion(primerTexto(p.datos, ['empresa', 'entidad', 'centro']));
  return [p.categoria, entidad, p.datos.fechaInicio ?? '', p.datos.fechaFin ?? ''].join('\u0000');
}

/** The words a block names besides its entity and dates: its name or title and its position. */
function palabrasNombradas(p: Propuesta): Set<string> {
  return palabrasComparacion(
    `${primerTexto(p.datos, ['idioma', 'nombre', 'titulo'])} ${primerTexto(p.datos, ['puesto', 'titulacion'])}`,
  );
}

const contenidas = (a: ReadonlySet<string>, b: ReadonlySet<string>): boolean => [...a].every((p) => b.has(p));

const UMBRAL_CASI = 0.65;

interface FormaCasi {
  readonly clave: Set<string>;
  readonly nombradas: Set<string>;
}

/**
 * Drops a block that repeats an earlier one, kept or not: the same category, entity and dates, a
 * key overlap of 0.65 or more, and a name and position that add no word to the earlier one's or
 * hold all of its words ("Excel" and "Excel avanzado"; not the courses 1 and 2 of one centre).
 */
export function quitarCasiDuplicados<T extends Propuesta>(bloques: readonly T[]): T[] {
  const anteriores = new Map<string, FormaCasi[]>();
  return bloques.filter((b) => {
    const forma = { clave: palabrasComparacion(claveCasiDuplicado(b)), nombradas: palabrasNombradas(b) };
    const grupo = grupoCasiDuplicado(b);
    let mismas = anteriores.get(grupo);
    if (!mismas) anteriores.set(grupo, (mismas = []));
    // each comparison walks the smaller key only, and keys of very different sizes are not walked
    const repetido = mismas.some(
      (a) =>
        similitudPosible(a.clave, forma.clave) >= UMBRAL_CASI &&
        similitudConjuntos(a.clave, forma.clave) >= UMBRAL_CASI &&
        (contenidas(a.nombradas, forma.nombradas) || contenidas(forma.nombradas, a.nombradas)),
    );
    mismas.push(forma);
    return !repetido;
  });
}

export function analizarCV(texto: string, archivo: ArchivoCV = {}): ResultadoImportacionCV {
  const hechas = propuestas(texto);
  if (hechas.length > LIMITE_BLOQUES) throw errorLimite('elementos');
  const bloques: BloqueImportacionCV[] = quitarCasiDuplicados(hechas).map((p) => ({
    id: crearIdRegistro(`import_${p.categoria}`),
    categoria: p.categoria,
    incluido: true,
    dudoso: p.dudoso,
    origenTexto: p.origenTexto,
    datos: p.datos,
    decisiones: {},
    accion: 'anadir',
  }));
  return { archivo, bloques, advertencias: bloques.some((b) => b.dudoso) ? [ADVERTENCIA_DUDOSOS] : [] };
}

export interface ConteoBloques {
  readonly datosPersonales: number;
  readonly experiencias: number;
  readonly titulaciones: number;
  readonly cursos: number;
  readonly idiomas: number;
  readonly habilidades: number;
  readonly otros: number;
}

const CONTADORES: Readonly<Record<keyof ConteoBloques, readonly string[]>> = {
  datosPersonales: ['informacion'],
  experiencias: ['docencia', 'laboral'],
  titulaciones: ['educacion'],
  cursos: ['especializacion'],
  idiomas: ['idiomas'],
  habilidades: ['habilidades'],
  otros: ['perfil', 'proyectos', 'otros'],
};

export function contarBloques(resultado: ResultadoImportacionCV): ConteoBloques {
  const cuenta = (categorias: readonly string[]) => resultado.bloques.filter((b) => categorias.includes(b.categoria)).length;
  return {
    datosPersonales: cuenta(CONTADORES.datosPersonales),
    experiencias: cuenta(CONTADORES.experiencias),
    titulaciones: cuenta(CONTADORES.titulaciones),
    cursos: cuenta(CONTADORES.cursos),
    idiomas: cuenta(CONTADORES.idiomas),
    habilidades: cuenta(CONTADORES.habilidades),
    otros: cuenta(CONTADORES.otros),
  };
}
