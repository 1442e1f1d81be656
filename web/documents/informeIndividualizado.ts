import { etiquetaResultado, formatearNota, nombresEvaluaciones, notaFinalBloque } from '../course/calculoNotas';
import { alumnosDe, entradaNotas, logosDe } from '../records/lectores';
import type { Expediente, Notas } from '../records/tipos';
import { bandaLogos, estiloBandaLogos } from './bandaLogos';
import { claveBloque, modulosConBloques, type Bloque } from './bloques';
import { documentoHTML, textoDe as texto } from './documentoHTML';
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
.pie-oficial { margin-top: 8px; padding-top: 5px; border-top: 1px solid #999; font-size: 6.5px; line-height: 1.15; color: #222; }
.pie-oficial div { margin-bottom: 3px; }
.pie-oficial sup { font-weight: bold; }
`;

function celdaNombre(clase: 'mf-cell' | 'uf-cell', codigo: unknown, nombre: unknown, codigoVacio: string): string {
  const c = texto(codigo) === '' ? codigoVacio : texto(codigo);
  return `<td class="${clase}">${escaparHTML(c)} \u00b7 ${escaparHTML(nombre)}</td>`;
}

/** N: the most process marks of any block, at least one column. */
export function columnasProceso(expediente: Expediente): number {
  let n = 1;
  for (const { bloques } of modulosConBloques(expediente)) {
    for (const bloque of bloques) n = Math.max(n, bloque.cantidad);
  }
  return n;
}

function celdasBloque(expediente: Expediente, notas: Notas, alumno: string, bloque: Bloque, n: number): string {
  const entrada = entradaNotas(notas, claveBloque(expediente, alumno, bloque));
  const { evals, media, final } = notaFinalBloque(entrada, bloque.cantidad);
  const celdas: string[] = [];
  for (let k = 0; k < n; k += 1) {
    celdas.push(k < evals.length ? `<td>${escaparHTML(formatearNota(evals[k]))}</td>` : '<td></td>');
  }
  celdas.push(`<td>${escaparHTML(formatearNota(media))}</td>`);
  celdas.push(`<td>${escaparHTML(formatearNota(entrada.examenFinal1))}</td>`);
  celdas.push(`<td>${escaparHTML(formatearNota(entrada.examenFinal2))}</td>`);
  celdas.push(`<td class="resultado">${escaparHTML(etiquetaResultado(final))}</td>`);
  return celdas.join('');
}

function filasModulos(expediente: Expediente, notas: Notas, alumno: string, n: number): string {
  const filas: string[] = [];
  for (const { modulo, porUnidades, bloques } of modulosConBloques(expediente)) {
    if (porUnidades) {
      filas.push(`<tr>${celdaNombre('mf-cell', modulo.codigo, modulo.nombre, T.codigoModuloVacio)}<td colspan="${n + 4}"></td></tr>`);
      for (const bloque of bloques) {
        const u = bloque.unidad;
        filas.push(
          `<tr>${celdaNombre('uf-cell', u?.codigo, u?.nombre, T.codigoUnidadVacio)}${celdasBloque(expediente, notas, alumno, bloque, n)}</tr>`,
        );
      }
    } else {
      for (const bloque of bloques) {
        filas.push(
          `<tr>${celdaNombre('mf-cell', modulo.codigo, modulo.nombre, T.codigoModuloVacio)}${celdasBloque(expediente, notas, alumno, bloque, n)}</tr>`,
        );
      }
    }
  }
  return filas.join('\n');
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

function cabezaTabla(n: number): string {
  const columnas = nombresEvaluaciones(n)
    .map((nombre) => `<th>${nombre}</th>`)
    .join('');
  return `<thead>
<tr><th rowspan="3">${T.colModulo}</th><th colspan="${n + 1}">${T.colProceso}</th><th colspan="2">${T.colPrueba}</th><th rowspan="3">${T.colCalificacion}</th></tr>
<tr><th colspan="${n}">${T.colResultados}</th><th rowspan="2">${T.colMedia}</th><th rowspan="2">${T.colConvocatoria1}</th><th rowspan="2">${T.colConvocatoria2}</th></tr>
<tr>${columnas}</tr>
</thead>`;
}

const PIE = `<div class="pie-oficial">${T.notas.map((nota, i) => `<div><sup>${i + 1}</sup> ${nota}</div>`).join('')}</div>`;

/** The report of the course file as a complete HTML document. */
export function generarInformeIndividualizado(expediente: Expediente, notas: Notas): string {
  const n = columnasProceso(expediente);
  const alumnos = alumnosDe(expediente);
  const nombres = alumnos.length > 0 ? alumnos : [T.alumnoPendiente];
  const banda = bandaLogos(logosDe(expediente));
  const cab = cabecera(expediente);
  const cabeza = cabezaTabla(n);
  const paginas = nombres.map(
    (alumno) => `<div class="pagina">
${banda}
${cab}
<div class="titulo-seccion">${T.titulo}</div>
<table class="nombre-alumno"><tr><td class="label">${T.etiquetaAlumno}</td><td>${escaparHTML(alumno)}</td></tr></table>
<table class="tabla-oficial">
${cabeza}
<tbody>
${filasModulos(expediente, notas, alumno, n)}
</tbody>
</table>
${PIE}
</div>`,
  );
  return documentoHTML(ESTILO, paginas.join(''));
}
