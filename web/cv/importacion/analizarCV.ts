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
import { dividirSeccionesCV, palabrasComparacion, prepararTextoCV, similitudConjuntos, similitudPosible } from './textoCV';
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

const UMBRAL_CASI = 0.65;

/** Drops a block that overlaps by 0.65 or more with any earlier one of its category, kept or not. */
export function quitarCasiDuplicados<T extends Propuesta>(bloques: readonly T[]): T[] {
  const anteriores = new Map<string, Set<string>[]>();
  return bloques.filter((b) => {
    const clave = palabrasComparacion(claveCasiDuplicado(b));
    let mismas = anteriores.get(b.categoria);
    if (!mismas) anteriores.set(b.categoria, (mismas = []));
    // each comparison walks the smaller key only, and keys of very different sizes are not walked
    const repetido = mismas.some((a) => similitudPosible(a, clave) >= UMBRAL_CASI && similitudConjuntos(a, clave) >= UMBRAL_CASI);
    mismas.push(clave);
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
