import { esLineaFecha, esSoloFecha, fechasEntrada } from './fechasCV';
import {
  detectarPuestoEmpresa,
  limpiarLinea,
  palabrasCuentaPropia,
  palabrasDocencia,
  quitarRepetidas,
  separarFunciones,
} from './entradasCV';
import { clase, sinExtremos } from './recortes';
import type { CategoriaImportacion, DatosImportados } from './tiposImportacion';

// One proposal per detected item. Each builder gives the block's category, its data, its
// source lines and whether it needs review; the analysis adds the id and the defaults.

export interface Propuesta {
  readonly categoria: CategoriaImportacion;
  readonly datos: DatosImportados;
  readonly origenTexto: string;
  readonly dudoso: boolean;
}

const noVacias = (lineas: readonly string[]): string[] => lineas.filter((l) => l !== '');

// The local part is read from the start of its run of allowed characters only: a match can
// start nowhere else, and a long run without an at sign is then passed over in one go.
const CORREO = /(?<![\w.+-])[\w.+-]+@[\w.-]+\.[a-z]{2,}/i;
// Nine to fifteen digits with short runs of separators between them, on one line: whatever
// follows the last digit (a line feed, a rule of dashes) is no part of the number.
const TELEFONO = /\+?\d(?:(?:[^\S\r\n]|[().-]){0,3}\d){8,14}/;
const LINKEDIN = /https?:\/\/(?:www\.)?linkedin\.com\/[^\s)]+/i;
const DIRECCION_WEB = /https?:\/\/[^\s)]+/gi;

export function bloqueInformacion(cabecera: readonly string[], texto: string): Propuesta | null {
  const lineas = noVacias(cabecera);
  const correo = CORREO.exec(texto)?.[0] ?? '';
  const telefono = TELEFONO.exec(texto)?.[0] ?? '';
  const linkedin = LINKEDIN.exec(texto)?.[0] ?? '';
  const webPortfolio = [...texto.matchAll(DIRECCION_WEB)].map((m) => m[0]).find((d) => d !== linkedin) ?? '';
  const lineaNombre = lineas.find(
    (l) => !l.includes('@') && !/^https?:/i.test(l) && !/(curriculum|currículum|vitae|cv)/i.test(l),
  );
  const partes = lineaNombre?.split(/\s+/) ?? [];
  const [nombre, apellidos] = partes.length >= 2 ? [partes[0] ?? '', partes.slice(1).join(' ')] : ['', ''];
  const datos = { nombre, apellidos, correo, telefono, linkedin, webPortfolio };
  if (Object.values(datos).every((v) => v === '')) return null;
  return {
    categoria: 'informacion',
    datos,
    origenTexto: lineas.slice(0, 8).join('\n'),
    dudoso: lineaNombre === undefined || (correo === '' && telefono === ''),
  };
}

const CURSO = /\b(curso|certificado|especialidad|m[oó]dulo)\b/i;

function sectorCuentaPropia(empresa: string, restantes: readonly string[]): string {
  return [empresa, ...restantes]
    .flatMap((l) => l.replace(/^•/, '').split(/[;,]/))
    .map((p) => p.trim())
    .filter((p) => p !== '' && p.length < 80)
    .join(', ');
}

export function bloqueExperiencia(entrada: readonly string[], seccion: 'docencia' | 'laboral'): Propuesta {
  const fechas = fechasEntrada(entrada);
  const detectado = detectarPuestoEmpresa(entrada);
  const restantes = quitarRepetidas(
    entrada
      .map(limpiarLinea)
      .filter((l) => l !== '' && !detectado.consumidas.has(l) && !/^empresa\s*:/i.test(l)),
  );
  const { funciones, descripcion } = separarFunciones(restantes);
  const todo = entrada.join('\n');
  const docente = seccion === 'docencia' || palabrasDocencia.test(todo);
  const cuentaPropia = palabrasCuentaPropia.test(todo);
  const empresa = cuentaPropia ? 'Cuenta propia' : detectado.empresa;
  const puesto =
    cuentaPropia && (detectado.puesto === '' || esLineaFecha(detectado.puesto)) ? 'Gestión de empresas' : detectado.puesto;
  const comun = { puesto, ...fechas, descripcion, funciones };
  const datos = docente
    ? { entidad: empresa, cursoEspecialidad: restantes.find((l) => CURSO.test(l)) ?? '', ...comun }
    : { empresa, sector: cuentaPropia ? sectorCuentaPropia(detectado.empresa, restantes) : '', ...comun };
  return {
    categoria: docente ? 'docencia' : 'laboral',
    datos: ordenar(datos, docente ? CAMPOS_DOCENCIA : CAMPOS_LABORAL),
    origenTexto: entrada.join('\n'),
    dudoso: puesto === '' || empresa === '',
  };
}

const CAMPOS_DOCENCIA = ['entidad', 'puesto', 'cursoEspecialidad', 'fechaInicio', 'fechaFin', 'actualmente', 'descripcion', 'funciones'];
const CAMPOS_LABORAL = ['empresa', 'puesto', 'sector', 'fechaInicio', 'fechaFin', 'actualmente', 'descripcion', 'funciones'];

// Field order matters to the review card's title and to the per-field merge.
function ordenar(datos: Readonly<Record<string, string | boolean>>, campos: readonly string[]): DatosImportados {
  return Object.fromEntries(campos.map((c) => [c, datos[c] ?? '']));
}

export function bloqueEstudio(entrada: readonly string[], categoria: 'educacion' | 'especializacion'): Propuesta {
  const [primera = '', segunda = '', ...otras] = noVacias(entrada.map(limpiarLinea));
  // a line that only gives the dates has been read into them
  const resto = otras.filter((l) => !esSoloFecha(l));
  const nombres = categoria === 'educacion' ? (['titulacion', 'centro'] as const) : (['nombre', 'entidad'] as const);
  const fechas = fechasEntrada(entrada);
  return {
    categoria,
    datos: { [nombres[0]]: primera, [nombres[1]]: segunda, ...fechas, observaciones: resto.join('\n') },
    origenTexto: entrada.join('\n'),
    dudoso: primera === '',
  };
}

const NIVEL = /\b(A1|A2|B1|B2|C1|C2)\b/i;
const SEPARADOR_IDIOMA = clase(/[\s,:;-]/);

export function bloqueIdioma(linea: string): Propuesta {
  const fuente = linea.replace(/^•\s*/, '');
  const nativo = /\b(lengua|idioma)\s+materna\b|\bnativ[oa]\b/i.test(fuente);
  const nivel = nativo ? 'Nativo' : (NIVEL.exec(fuente)?.[0]?.toUpperCase() ?? '');
  const sinNiveles = fuente.replace(/\b(A1|A2|B1|B2|C1|C2|Nativo)\b/gi, '').replace(/\b(lengua|idioma)\s+materna\b/gi, '');
  const idioma = sinExtremos(sinNiveles, SEPARADOR_IDIOMA).split(/[,;:]/)[0]?.trim() ?? '';
  return {
    categoria: 'idiomas',
    datos: {
      idioma,
      lenguaMaterna: nativo,
      comprensionAuditiva: nivel,
      comprensionLectora: nivel,
      produccionOral: nivel,
      interaccionOral: nivel,
      expresionEscrita: nivel,
    },
    origenTexto: fuente,
    dudoso: idioma === '' || nivel === '',
  };
}

export function bloquesHabilidad(seccion: readonly string[]): Propuesta[] {
  return seccion
    .flatMap((l) => l.split(/[,;•]/))
    .map((p) => p.trim())
    .filter((p) => p !== '')
    .map((nombre) => ({
      categoria: 'habilidades',
      datos: { categoria: 'Personales', nombre, nivel: '', descripcion: '' },
      origenTexto: nombre,
      dudoso: false,
    }));
}

export function bloqueProyecto(entrada: readonly string[]): Propuesta {
  const [titulo = '', ...resto] = entrada;
  return {
    categoria: 'proyectos',
    datos: { titulo, descripcion: resto.join('\n') },
    origenTexto: entrada.join('\n'),
    dudoso: titulo === '',
  };
}

const CODIGO_PERMISO = /\b(?:AM|A[12]?|B(?:\+E)?|C(?:1|\+E)?|D(?:1|\+E)?)\b/gi;

function permisos(linea: string | undefined): string {
  if (linea === undefined) return '';
  const dosPuntos = linea.indexOf(':');
  const parte = dosPuntos < 0 ? linea : linea.slice(dosPuntos + 1);
  const codigos = [...parte.matchAll(CODIGO_PERMISO)].map((m) => m[0].toUpperCase());
  return [...new Set(codigos)].join(', ');
}

export function bloqueOtros(seccion: readonly string[]): Propuesta | null {
  const lineas = noVacias(seccion);
  if (lineas.length === 0) return null;
  const primera = (patron: RegExp) => lineas.findIndex((l) => patron.test(l));
  const permiso = primera(/permisos?|carn[eé]s?|conducci[oó]n/i);
  const vehiculo = primera(/(?:veh[ií]culo|coche)\s+propio/i);
  const movilidad = primera(/movilidad|disponibilidad\s+geogr[aá]fica/i);
  const viaje = primera(/disponibilidad\s+(?:para\s+)?viajar/i);
  const incorporacion = primera(/incorporaci[oó]n|incorporarse/i);
  const linea = (i: number): string => (i < 0 ? '' : (lineas[i] ?? '').trim());
  const apartadas = new Set([permiso, vehiculo, movilidad, viaje, incorporacion]);
  const adicional = [...lineas.filter((_, i) => !apartadas.has(i)), linea(movilidad), linea(vehiculo)];
  const textoViaje = linea(viaje);
  return {
    categoria: 'otros',
    datos: {
      permisosConduccion: permisos(permiso < 0 ? undefined : lineas[permiso]),
      disponibilidadViajar: textoViaje === '' ? '' : /no\s+dispon/i.test(textoViaje) ? 'No' : 'Sí',
      disponibilidadIncorporacion: linea(incorporacion),
      informacionAdicional: adicional.filter((l) => l !== '').join('\n'),
    },
    origenTexto: lineas.join('\n'),
    dudoso: false,
  };
}
