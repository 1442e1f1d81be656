import { etiquetaResultado, formatearNota, nombresEvaluaciones, notaFinalBloque } from '../course/calculoNotas';
import { alumnosDe, entradaNotas, logosDe } from '../records/lectores';
import type { Expediente, Notas } from '../records/tipos';
import { bandaLogos, estiloBandaLogos } from './bandaLogos';
import { claveBloque, modulosConBloques, type Bloque } from './bloques';
import { REGLAS_COLUMNAS, anchosAlumno, columnasTabla, medidasComunes, medidorNotas } from './columnasInforme';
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

/** A row of the marks tables, the same for every student: a module's heading row has no block. */
interface FilaNotas {
  clase: 'mf-cell' | 'uf-cell';
  nombre: string;
  bloque?: Bloque;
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

/** E1…EN, mean, first call, second call and the result label of the student in the block. */
function celdasBloque(expediente: Expediente, notas: Notas, alumno: string, bloque: Bloque, n: number): string[] {
  const entrada = entradaNotas(notas, claveBloque(expediente, alumno, bloque));
  const { evals, media, final } = notaFinalBloque(entrada, bloque.cantidad);
  const celdas: string[] = [];
  for (let k = 0; k < n; k += 1) celdas.push(k < evals.length ? formatearNota(evals[k]) : '');
  celdas.push(formatearNota(media), formatearNota(entrada.examenFinal1), formatearNota(entrada.examenFinal2));
  celdas.push(etiquetaResultado(final));
  return celdas;
}

function filasModulos(expediente: Expediente): FilaNotas[] {
  const filas: FilaNotas[] = [];
  for (const { modulo, porUnidades, bloques } of modulosConBloques(expediente)) {
    const nombreModulo = nombreFila(modulo.codigo, modulo.nombre, T.codigoModuloVacio);
    if (porUnidades) filas.push({ clase: 'mf-cell', nombre: nombreModulo, conLaSiguiente: true });
    for (const bloque of bloques) {
      const u = bloque.unidad;
      filas.push(
        porUnidades
          ? { clase: 'uf-cell', nombre: nombreFila(u?.codigo, u?.nombre, T.codigoUnidadVacio), bloque, conLaSiguiente: false }
          : { clase: 'mf-cell', nombre: nombreModulo, bloque, conLaSiguiente: false },
      );
    }
  }
  return filas;
}

/** A block cell; the last one of a row holds the result label. */
type CeldaBloque = (texto: string, resultado: boolean) => string;

/** Block cells written once for each text: the marks take few texts, repeated on every page. */
function celdasEscritas(): CeldaBloque {
  const escritas = [new Map<string, string>(), new Map<string, string>()] as const;
  return (texto, resultado) => {
    const mapa = escritas[resultado ? 1 : 0];
    let celda = mapa.get(texto);
    if (celda === undefined) {
      celda = resultado ? `<td class="resultado">${escaparHTML(texto)}</td>` : `<td>${escaparHTML(texto)}</td>`;
      mapa.set(texto, celda);
    }
    return celda;
  };
}

/** A row: its name cell, already written, and the student's block cells (none on a heading row). */
function filaHTML(nombre: string, celdas: string[] | undefined, n: number, celda: CeldaBloque): string {
  if (!celdas) return `<tr>${nombre}<td colspan="${n + 4}"></td></tr>`;
  let fila = `<tr>${nombre}`;
  for (let i = 0; i < celdas.length; i += 1) fila += celda(celdas[i] ?? '', i === celdas.length - 1);
  return `${fila}</tr>`;
}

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

const PIE = `<div class="pie-oficial">${T.notas.map((nota, i) => `<div><sup>${i + 1}</sup> ${nota}</div>`).join('')}</div>`;

/** The pieces of the marks tables every student's page shares. */
interface Escritos {
  /** The name cell of each row. */
  nombres: string[];
  cabeza: string;
  celda: CeldaBloque;
}

// The print engine cuts a table anywhere, even across a row, and keeps no two rows together, but it
// moves a table that must not be split whole to the next sheet: so every row is a table of its own,
// but for a module's heading, which shares one with its first unit, and the head, which shares one
// with the first row. Every table of a student takes the student's column widths, worked out once
// from the texts (a fixed layout lays each out without reading its cells).
/** The student's marks: the head and the rows in tables that read as one, the last with the footnotes. */
function tablasNotas(filas: FilaNotas[], celdas: (string[] | undefined)[], n: number, { nombres, cabeza, celda }: Escritos): string {
  const abrir = `<table class="tabla-oficial">${columnasTabla(n)}`;
  const tablas: string[] = [];
  let tabla = abrir + cabeza;
  filas.forEach((fila, i) => {
    tabla += filaHTML(nombres[i] ?? '', celdas[i], n, celda);
    if (!fila.conLaSiguiente) tablas.push(`${tabla}</table>`), (tabla = abrir);
  });
  if (tabla !== abrir || tablas.length === 0) tablas.push(`${tabla}</table>`);
  const ultima = tablas.pop() ?? '';
  return [...tablas, juntos(ultima, PIE)].join('\n');
}

/** The report of the course file as a complete HTML document. */
export function generarInformeIndividualizado(expediente: Expediente, notas: Notas): string {
  const n = columnasProceso(expediente);
  const alumnos = alumnosDe(expediente);
  const banda = bandaLogos(logosDe(expediente));
  const cab = cabecera(expediente);
  // What every student's page shares: the rows, their name cells and widths, the head and the block cells' texts.
  const filas = filasModulos(expediente);
  const escritos = {
    nombres: filas.map((f) => `<td class="${f.clase}">${escaparHTML(f.nombre)}</td>`),
    cabeza: `<thead>${filasCabeza(n)}</thead>`,
    celda: celdasEscritas(),
  };
  const comunes = medidasComunes(n, filas);
  const anchoNota = medidorNotas();
  const paginas = (alumnos.length > 0 ? alumnos : [T.alumnoPendiente]).map((alumno) => {
    const celdas = filas.map((f) => f.bloque && celdasBloque(expediente, notas, alumno, f.bloque, n));
    return `<div class="pagina" style="${anchosAlumno(celdas, n, comunes, anchoNota)}">
${banda}
${cab}
<div class="titulo-seccion">${T.titulo}</div>
<table class="nombre-alumno"><tr><td class="label">${T.etiquetaAlumno}</td><td>${escaparHTML(alumno)}</td></tr></table>
${tablasNotas(filas, celdas, n, escritos)}
</div>`;
  });
  return documentoHTML(`${ESTILO}${REGLAS_COLUMNAS}`, paginas.join(''));
}
