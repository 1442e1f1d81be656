import { etiquetaResultado, formatearNota, nombresEvaluaciones, notaFinalBloque } from '../course/calculoNotas';
import { alumnosDe, entradaNotas, logosDe } from '../records/lectores';
import type { Expediente, Notas } from '../records/tipos';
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
.tabla-oficial { width: 100%; border-collapse: collapse; table-layout: auto; }
.tabla-oficial th, .tabla-oficial td { border: 1px solid #000; padding: 3px; text-align: center; vertical-align: middle; height: 18px; word-break: break-word; overflow-wrap: anywhere; font-size: 8.5px; }
.tabla-oficial th { font-weight: 800; background: #f2f2f2; }
.tabla-oficial td.mf-cell { text-align: left; font-weight: 800; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.tabla-oficial td.uf-cell { text-align: left; padding-left: 14px; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.tabla-oficial td.resultado { white-space: pre-line; font-weight: 800; }
/* A table that follows another draws no top border: the bottom border of the one before is the line
   between them (laid over each other, the two borders fall on different pixel rows at some places). */
.tabla-oficial.siguiente { border-top-style: hidden; }
.tabla-oficial tr.medida > td, .tabla-oficial tr.medida > th { height: 0; padding-top: 0; padding-bottom: 0; border-top-style: none; border-bottom-style: none; line-height: 0; visibility: hidden; }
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

/** The class of the hidden rows that give every table of a page the same column widths. */
const MEDIDA = 'medida';

/** The three rows of the table's head; `clase` marks them as hidden measure rows. */
function filasCabeza(n: number, clase = ''): string[] {
  const tr = clase === '' ? '<tr>' : `<tr class="${clase}">`;
  const columnas = nombresEvaluaciones(n)
    .map((nombre) => `<th>${nombre}</th>`)
    .join('');
  return [
    `${tr}<th rowspan="3">${T.colModulo}</th><th colspan="${n + 1}">${T.colProceso}</th><th colspan="2">${T.colPrueba}</th><th rowspan="3">${T.colCalificacion}</th></tr>`,
    `${tr}<th colspan="${n}">${T.colResultados}</th><th rowspan="2">${T.colMedia}</th><th rowspan="2">${T.colConvocatoria1}</th><th rowspan="2">${T.colConvocatoria2}</th></tr>`,
    `${tr}${columnas}</tr>`,
  ];
}

// Each table of a student's marks ends with hidden rows of no height that hold the head and every
// text of every column, each under the class of its cells: automatic layout then gives all of the
// student's tables the same column widths, those the rows would have in one table.
function filasMedida(filas: FilaNotas[], n: number): string {
  const pila = (textos: string[]) => [...new Set(textos)].map((t) => escaparHTML(t)).join('<br>');
  const nombres = (clase: FilaNotas['clase']) => pila(filas.filter((f) => f.clase === clase).map((f) => f.nombre));
  const ultima = n + 3;
  const celdas = Array.from({ length: n + 4 }, (_, i) => {
    const columna = pila(filas.flatMap((f) => (f.celdas ? [f.celdas[i] ?? ''] : [])));
    return celdaBloque(columna, i === ultima);
  });
  return [
    ...filasCabeza(n, MEDIDA),
    `<tr class="${MEDIDA}"><td class="mf-cell">${nombres('mf-cell')}</td>${celdas.join('')}</tr>`,
    `<tr class="${MEDIDA}"><td class="uf-cell">${nombres('uf-cell')}</td><td colspan="${n + 4}"></td></tr>`,
  ].join('');
}

/** Rows that print together: a kept run never breaks; the others may break between rows. */
interface Tramo {
  filas: FilaNotas[];
  juntas: boolean;
}

// The print engine breaks a table between any two rows (even inside a row) and keeps no two rows
// together, so the marks are written as a run of tables: a module's heading row with its first unit
// and the row before it, and the head with the first row, are each a table in a block that is not
// split; the other rows follow in tables that may break.
function tramos(filas: FilaNotas[]): Tramo[] {
  const lista: Tramo[] = [];
  for (let i = 0; i < filas.length; ) {
    let fin = i;
    while (fin < filas.length - 1 && filas[fin]?.conLaSiguiente) fin += 1;
    const cadena = filas.slice(i, fin + 1);
    const juntas = cadena.length > 1 || lista.length === 0;
    const previo = lista.at(-1);
    if (!juntas && previo && !previo.juntas) previo.filas.push(...cadena);
    else if (juntas && previo && !previo.juntas) {
      // Each table lays out the hidden measure rows again: taking the row before the heading into
      // the kept table spares one table a module.
      cadena.unshift(...previo.filas.splice(-1));
      if (previo.filas.length === 0) lista.pop();
      lista.push({ filas: cadena, juntas });
    } else lista.push({ filas: cadena, juntas });
    i = fin + 1;
  }
  return lista;
}

/** The student's marks: the head and the rows of the modules, in tables that read as one. */
function tablasNotas(filas: FilaNotas[], n: number): string {
  const medida = filasMedida(filas, n);
  const lista = tramos(filas);
  if (lista.length === 0) lista.push({ filas: [], juntas: false });
  return lista
    .map((tramo, i) => {
      const cabeza = i === 0 ? `<thead>${filasCabeza(n).join('\n')}</thead>` : '';
      const tabla = `<table class="tabla-oficial${i === 0 ? '' : ' siguiente'}">${cabeza}
<tbody>
${tramo.filas.map((f) => filaHTML(f, n)).join('\n')}${medida}
</tbody>
</table>`;
      return tramo.juntas ? juntos(tabla) : tabla;
    })
    .join('\n');
}

const PIE = `<div class="pie-oficial">${T.notas.map((nota, i) => `<div><sup>${i + 1}</sup> ${nota}</div>`).join('')}</div>`;

/** The report of the course file as a complete HTML document. */
export function generarInformeIndividualizado(expediente: Expediente, notas: Notas): string {
  const n = columnasProceso(expediente);
  const alumnos = alumnosDe(expediente);
  const nombres = alumnos.length > 0 ? alumnos : [T.alumnoPendiente];
  const banda = bandaLogos(logosDe(expediente));
  const cab = cabecera(expediente);
  const paginas = nombres.map(
    (alumno) => `<div class="pagina">
${banda}
${cab}
<div class="titulo-seccion">${T.titulo}</div>
<table class="nombre-alumno"><tr><td class="label">${T.etiquetaAlumno}</td><td>${escaparHTML(alumno)}</td></tr></table>
${tablasNotas(filasModulos(expediente, notas, alumno, n), n)}
${PIE}
</div>`,
  );
  return documentoHTML(ESTILO, paginas.join(''));
}
