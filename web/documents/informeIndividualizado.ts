import { etiquetaResultado, formatearNota, nombresEvaluaciones, notaFinalBloque } from '../course/calculoNotas';
import { alumnosDe, entradaNotas, logosDe } from '../records/lectores';
import type { Expediente, Notas } from '../records/tipos';
import { repartirAnchos, type Medida, type MedidaAbarcada } from './anchosColumnas';
import { anchoTexto } from './anchosLetra';
import { bandaLogos, estiloBandaLogos } from './bandaLogos';
import { claveBloque, modulosConBloques, type Bloque } from './bloques';
import { documentoHTML, juntos, textoDe as texto } from './documentoHTML';
import { escaparHTML } from './escaparHTML';
import { TEXTOS_INFORME as T } from './texts';

// The individual marks report: one landscape page per student with every block of the course file.

const ESTILO = `
@page { size: 29.7cm 21cm; margin: 1.2cm; }
body { font-family: Arial, Helvetica, sans-serif; font-size: 10px; color: #000; margin: 0; }
.pagina { width: 100%; display: block; page-break-after: always; break-after: page; page-break-inside: avoid; break-inside: avoid; }
@media print { .pagina:last-child { page-break-after: auto; break-after: auto; } }
${estiloBandaLogos(12)}
.cabecera-superior { margin-bottom: 8px; line-height: 1.25; }
.titulo-principal { font-weight: bold; font-size: 13px; text-transform: uppercase; margin-bottom: 6px; }
.linea-cabecera { width: 100%; margin-bottom: 2px; }
.label-cabecera { font-weight: bold; font-size: 11px; white-space: nowrap; margin-right: 4px; }
.valor-cabecera, .valor-corto, .valor-medio { display: inline; }
.separador-cabecera { display: inline-block; width: 14px; }
.titulo-seccion { text-align: left; font-weight: 800; font-size: 13px; text-transform: uppercase; margin: 14px 0 8px 0; }
.nombre-alumno { width: 100%; border-collapse: collapse; margin-bottom: 8px; }
.nombre-alumno td { border: 1px solid #000; padding: 6px; height: 20px; }
.nombre-alumno td.label { width: 230px; font-weight: bold; background: #f2f2f2; }
/* Separate borders, each cell drawing its right and bottom ones (collapsed borders cost the print
   engine twice the layout time). A table after another draws no top border: the bottom border of the
   one before is the line between them (laid over each other, the two fall on different pixel rows at
   some joins and print as a double line). */
.tabla-oficial { width: 100%; border-collapse: separate; border-spacing: 0; table-layout: fixed; break-inside: avoid; page-break-inside: avoid; border: 0 solid #000; border-width: 1px 0 0 1px; }
.tabla-oficial + .tabla-oficial, .tabla-oficial + .juntos > .tabla-oficial { border-top-width: 0; }
.tabla-oficial th, .tabla-oficial td { border: 0 solid #000; border-width: 0 1px 1px 0; padding: 3px; text-align: center; vertical-align: middle; height: 18px; word-break: break-word; overflow-wrap: anywhere; font-size: 8.5px; }
.tabla-oficial th { font-weight: 800; background: #f2f2f2; }
.tabla-oficial td.mf-cell { text-align: left; font-weight: 800; }
.tabla-oficial td.uf-cell { text-align: left; padding-left: 14px; }
.tabla-oficial td.resultado { white-space: pre-line; font-weight: 800; }
.pie-oficial { margin-top: 8px; padding-top: 5px; border-top: 1px solid #999; font-size: 6.5px; line-height: 1.15; color: #222; }
.pie-oficial div { margin-bottom: 3px; }
.pie-oficial sup { font-weight: bold; }
`;

/** A row of the marks table as texts: a heading row has no block cells. */
interface FilaNotas {
  clase: 'mf-cell' | 'uf-cell';
  nombre: string;
  /** E1…EN, mean, first call, second call and the result label; absent on a module's heading row. */
  celdas?: string[];
  /** The row must print on the page of the row after it (a module's heading row). */
  conLaSiguiente: boolean;
}

function nombreFila(codigo: unknown, nombre: unknown, codigoVacio: string): string {
  const c = texto(codigo) === '' ? codigoVacio : texto(codigo);
  return `${c} \u00b7 ${texto(nombre)}`;
}

/** N: the most process marks of any block, at least one column. */
export function columnasProceso(expediente: Expediente): number {
  let n = 1;
  for (const { bloques } of modulosConBloques(expediente)) {
    for (const bloque of bloques) n = Math.max(n, bloque.cantidad);
  }
  return n;
}

function celdasBloque(expediente: Expediente, notas: Notas, alumno: string, bloque: Bloque, n: number): string[] {
  const entrada = entradaNotas(notas, claveBloque(expediente, alumno, bloque));
  const { evals, media, final } = notaFinalBloque(entrada, bloque.cantidad);
  const celdas: string[] = [];
  for (let k = 0; k < n; k += 1) celdas.push(k < evals.length ? formatearNota(evals[k]) : '');
  celdas.push(formatearNota(media), formatearNota(entrada.examenFinal1), formatearNota(entrada.examenFinal2));
  celdas.push(etiquetaResultado(final));
  return celdas;
}

function filasModulos(expediente: Expediente, notas: Notas, alumno: string, n: number): FilaNotas[] {
  const filas: FilaNotas[] = [];
  for (const { modulo, porUnidades, bloques } of modulosConBloques(expediente)) {
    const nombreModulo = nombreFila(modulo.codigo, modulo.nombre, T.codigoModuloVacio);
    if (porUnidades) filas.push({ clase: 'mf-cell', nombre: nombreModulo, conLaSiguiente: true });
    for (const bloque of bloques) {
      const celdas = celdasBloque(expediente, notas, alumno, bloque, n);
      const u = bloque.unidad;
      filas.push(
        porUnidades
          ? { clase: 'uf-cell', nombre: nombreFila(u?.codigo, u?.nombre, T.codigoUnidadVacio), celdas, conLaSiguiente: false }
          : { clase: 'mf-cell', nombre: nombreModulo, celdas, conLaSiguiente: false },
      );
    }
  }
  return filas;
}

/** A block cell, its content already escaped; the last one holds the result label. */
function celdaBloque(contenido: string, resultado: boolean): string {
  return resultado ? `<td class="resultado">${contenido}</td>` : `<td>${contenido}</td>`;
}

function filaHTML(fila: FilaNotas, n: number): string {
  const nombre = `<td class="${fila.clase}">${escaparHTML(fila.nombre)}</td>`;
  if (!fila.celdas) return `<tr>${nombre}<td colspan="${n + 4}"></td></tr>`;
  const ultima = fila.celdas.length - 1;
  const celdas = fila.celdas.map((c, i) => celdaBloque(escaparHTML(c), i === ultima));
  return `<tr>${nombre}${celdas.join('')}</tr>`;
}

// The print face's measures of a marks cell: its text at 8.5 px, its padding and its share of the
// collapsed borders, and a pixel more, so that a text measured without kerning never wraps.
const LETRA_PX = 8.5;
const MARGENES_CELDA = 3 + 3 + 1 + 1;
const SANGRIA_UNIDAD = 14 - 3;
/** The sheet's width between its margins in CSS px: 29.7 cm less twice 1.2 cm, at 96 px an inch. */
const ANCHO_IMPRESO_PX = ((29.7 - 2 * 1.2) / 2.54) * 96;

/** The measure of a cell's text; the lines of a text that may not wrap are kept whole. */
function medida(contenido: string, negrita: boolean, partible: boolean, sangria = 0): Medida {
  const ancho = (t: string) => anchoTexto(t, negrita, LETRA_PX) + MARGENES_CELDA + sangria;
  const max = Math.max(...contenido.split('\n').map(ancho));
  return { min: partible ? Math.max(...contenido.split(/\s+/).map(ancho)) : max, max };
}

/** The measures every page shares: the head's, and the names' (each page lists the same modules and units). */
function medidasComunes(n: number, filas: FilaNotas[]): { columnas: Medida[]; abarcadas: MedidaAbarcada[] } {
  const cabeza = (t: string) => medida(t, true, true);
  const columnas = [T.colModulo, ...nombresEvaluaciones(n), T.colMedia, T.colConvocatoria1, T.colConvocatoria2, T.colCalificacion].map(cabeza);
  for (const { clase, nombre } of filas) {
    const unidad = clase === 'uf-cell';
    columnas[0] = juntar(columnas[0], medida(nombre, !unidad, true, unidad ? SANGRIA_UNIDAD : 0));
  }
  const abarcada = (t: string, desde: number, hasta: number) => ({ ...cabeza(t), desde, hasta });
  return {
    columnas,
    abarcadas: [abarcada(T.colProceso, 1, n + 2), abarcada(T.colResultados, 1, n + 1), abarcada(T.colPrueba, n + 2, n + 4)],
  };
}

const juntar = (a: Medida | undefined, b: Medida): Medida => (a ? { min: Math.max(a.min, b.min), max: Math.max(a.max, b.max) } : b);

/** The width of a mark cell's text, which never wraps; the few texts of the marks are measured once. */
function medidorNotas(): (texto: string, negrita: boolean) => number {
  const medidos = [new Map<string, number>(), new Map<string, number>()] as const;
  return (texto, negrita) => {
    const mapa = medidos[negrita ? 1 : 0];
    let ancho = mapa.get(texto);
    if (ancho === undefined) mapa.set(texto, (ancho = medida(texto, negrita, false).max));
    return ancho;
  };
}

/** The shares of the sheet's width of the student's columns, as the properties the column rules read. */
function anchosAlumno(filas: FilaNotas[], n: number, comunes: ReturnType<typeof medidasComunes>, anchoNota: ReturnType<typeof medidorNotas>): string {
  const notas = comunes.columnas.map(() => 0);
  for (const { celdas } of filas) {
    if (!celdas) continue;
    for (let i = 0; i < celdas.length; i += 1) notas[i + 1] = Math.max(notas[i + 1] ?? 0, anchoNota(celdas[i] ?? '', i === celdas.length - 1));
  }
  const columnas = comunes.columnas.map((c, j) => juntar(c, { min: notas[j] ?? 0, max: notas[j] ?? 0 }));
  // The process marks' columns are one width, that of the widest, as one element gives it to them.
  columnas.fill(columnas.slice(1, n + 1).reduce(juntar), 1, n + 1);
  const partes = repartirAnchos(columnas, comunes.abarcadas, ANCHO_IMPRESO_PX);
  return [0, 1, n + 1, n + 2, n + 3, n + 4].map((j, k) => `--c${k + 1}:${(partes[j] ?? 0).toFixed(2)}%`).join(';');
}

/** Each column of the marks tables takes its share from the student's page (the process marks' under one element). */
const REGLAS_COLUMNAS = Array.from({ length: 6 }, (_, j) => `.tabla-oficial col:nth-child(${j + 1}) { width: var(--c${j + 1}); }`).join('\n');

function par(etiqueta: string, valor: unknown, clase: 'valor-cabecera' | 'valor-corto' | 'valor-medio'): string {
  return `<span class="label-cabecera">${etiqueta}</span><span class="${clase}">${escaparHTML(valor)}</span>`;
}

const SEPARADOR = '<span class="separador-cabecera"></span>';

function cabecera(e: Expediente): string {
  const lineas = [
    par(T.expediente, e.id, 'valor-cabecera'),
    par(T.certificado, e.certificado, 'valor-cabecera'),
    par(T.duracion, e.duracion, 'valor-corto') + SEPARADOR + par(T.fechas, e.fechas, 'valor-cabecera'),
    par(T.centro, e.centro, 'valor-cabecera'),
    par(T.direccion, e.direccion, 'valor-medio') +
      SEPARADOR +
      par(T.localidad, e.localidad, 'valor-corto') +
      SEPARADOR +
      par(T.provincia, e.provincia, 'valor-cabecera'),
  ];
  return `<div class="cabecera-superior"><div class="titulo-principal">${T.titulo}</div>${lineas
    .map((l) => `<div class="linea-cabecera">${l}</div>`)
    .join('')}</div>`;
}

/** The three rows of the table's head. */
function filasCabeza(n: number): string {
  const columnas = nombresEvaluaciones(n)
    .map((nombre) => `<th>${nombre}</th>`)
    .join('');
  return [
    `<tr><th rowspan="3">${T.colModulo}</th><th colspan="${n + 1}">${T.colProceso}</th><th colspan="2">${T.colPrueba}</th><th rowspan="3">${T.colCalificacion}</th></tr>`,
    `<tr><th colspan="${n}">${T.colResultados}</th><th rowspan="2">${T.colMedia}</th><th rowspan="2">${T.colConvocatoria1}</th><th rowspan="2">${T.colConvocatoria2}</th></tr>`,
    `<tr>${columnas}</tr>`,
  ].join('\n');
}

// The print engine cuts a table anywhere, even across a row, and keeps no two rows together, but it
// moves a table that must not be split whole to the next sheet: so every row is a table of its own,
// but for a module's heading, which shares one with its first unit, and the head, which shares one
// with the first row. Every table of a student takes the student's column widths, worked out once
// from the texts (a fixed layout lays each out without reading its cells).
const PIE = `<div class="pie-oficial">${T.notas.map((nota, i) => `<div><sup>${i + 1}</sup> ${nota}</div>`).join('')}</div>`;

/** What every student's tables open with: the columns, and the head of the first. */
function marcoTablas(n: number): { columnas: string; cabeza: string } {
  return { columnas: `<colgroup><col><col span="${n}"><col><col><col><col></colgroup>`, cabeza: `<thead>${filasCabeza(n)}</thead>` };
}

/** The student's marks: the head and the rows of the modules in tables that read as one, the last with the footnotes. */
function tablasNotas(filas: FilaNotas[], n: number, { columnas, cabeza }: ReturnType<typeof marcoTablas>): string {
  const abrir = `<table class="tabla-oficial">${columnas}`;
  const tablas: string[] = [];
  let tabla = abrir + cabeza;
  for (const fila of filas) {
    tabla += filaHTML(fila, n);
    if (!fila.conLaSiguiente) tablas.push(`${tabla}</table>`), (tabla = abrir);
  }
  if (tabla !== abrir || tablas.length === 0) tablas.push(`${tabla}</table>`);
  const ultima = tablas.pop() ?? '';
  return [...tablas, juntos(ultima, PIE)].join('\n');
}

/** The report of the course file as a complete HTML document. */
export function generarInformeIndividualizado(expediente: Expediente, notas: Notas): string {
  const n = columnasProceso(expediente);
  const alumnos = alumnosDe(expediente);
  const nombres = alumnos.length > 0 ? alumnos : [T.alumnoPendiente];
  const banda = bandaLogos(logosDe(expediente));
  const cab = cabecera(expediente);
  const anchoNota = medidorNotas();
  const tablas = marcoTablas(n);
  let comunes: ReturnType<typeof medidasComunes> | undefined;
  const paginas = nombres.map((alumno) => {
    const filas = filasModulos(expediente, notas, alumno, n);
    comunes ??= medidasComunes(n, filas);
    return `<div class="pagina" style="${anchosAlumno(filas, n, comunes, anchoNota)}">
${banda}
${cab}
<div class="titulo-seccion">${T.titulo}</div>
<table class="nombre-alumno"><tr><td class="label">${T.etiquetaAlumno}</td><td>${escaparHTML(alumno)}</td></tr></table>
${tablasNotas(filas, n, tablas)}
</div>`;
  });
  return documentoHTML(`${ESTILO}${REGLAS_COLUMNAS}`, paginas.join(''));
}
