import { bandaLogos, estiloBandaLogos } from '../documents/bandaLogos';
import { documentoHTML, juntos, textoDe as texto } from '../documents/documentoHTML';
import { escaparHTML } from '../documents/escaparHTML';
import { esObjeto, logosDe } from '../records/lectores';
import type { Expediente, Seguimiento } from '../records/tipos';
import { textoDecimal } from '../ui/decimal';
import {
  FILAS_GRUPO,
  ITEMS_ACTITUD,
  TEXTOS_INFORME_SEGUIMIENTO as T,
  TEXTOS_SEGUIMIENTO,
  nombreTipo,
  type TipoSeguimiento,
} from './texts';

// The follow-up report of one student: one A4 portrait document.

const ESTILO = `
@page { size: A4 portrait; margin: 1.4cm; }
body { font-family: Arial, Helvetica, sans-serif; color: #000; font-size: 11px; margin: 0; }
.pagina { width: 100%; min-height: 100vh; box-sizing: border-box; }
${estiloBandaLogos(18)}
.titulo-informe { font-size: 15px; text-align: center; margin: 14px 0; text-transform: uppercase; }
.bloque-datos { border: 1px solid #000; margin-bottom: 14px; }
.titulo-bloque { background: #e5e5e5; font-weight: bold; padding: 7px; border-bottom: 1px solid #000; text-transform: uppercase; }
.dato { padding: 7px; border-bottom: 1px solid #000; }
.dato:last-child { border-bottom: none; }
.dato .label { font-weight: bold; }
.comentario { padding: 10px; min-height: 120px; box-sizing: border-box; }
table { width: 100%; border-collapse: collapse; margin-bottom: 14px; }
th, td { border: 1px solid #000; padding: 7px; vertical-align: top; }
th { background: #e5e5e5; text-transform: uppercase; font-size: 10px; }
.centro { text-align: center; font-weight: bold; width: 90px; }
.col-observaciones { width: 55%; }
.bloque-datos table { margin-bottom: 0; border-style: hidden; }
.historial { table-layout: fixed; }
.historial td { overflow-wrap: anywhere; }
.bloque-datos table.historial-siguientes { border-top-style: none; }
tr { break-inside: avoid; page-break-inside: avoid; }
@media print { * { -webkit-print-color-adjust: exact; print-color-adjust: exact; } }
`;

function leer(objeto: unknown, campo: string): unknown {
  return esObjeto(objeto) ? objeto[campo] : undefined;
}

/** A table value: the stored text unchanged, "—" when absent or empty. */
function celda(valor: unknown): string {
  const t = texto(valor);
  return escaparHTML(t === '' ? T.vacio : t);
}

function dato(etiqueta: string, valor: unknown): string {
  return `<div class="dato"><span class="label">${etiqueta}</span> ${escaparHTML(valor)}</div>`;
}

/**
 * A table of rated rows: label, rating or judgement, notes. A rating is kept as the number field
 * gave it, with a decimal point; it prints with its digits as typed and the Spanish comma (8,5).
 * A judgement is not a number and prints unchanged.
 */
function tablaValoraciones(titulo: string, filas: readonly [etiqueta: string, valor: unknown, notas: unknown][]): string {
  const cuerpo = filas
    .map(([etiqueta, valor, notas]) => `<tr><td>${etiqueta}</td><td class="centro">${celda(textoDecimal(texto(valor)))}</td><td>${celda(notas)}</td></tr>`)
    .join('');
  return `<table><thead><tr><th>${titulo}</th><th class="centro">${T.valoracion}</th><th class="col-observaciones">${T.observaciones}</th></tr></thead><tbody>${cuerpo}</tbody></table>`;
}

function tablaGrupo(titulo: string, grupo: unknown): string {
  return tablaValoraciones(
    titulo,
    FILAS_GRUPO.map((f) => [f.etiqueta, leer(grupo, f.campo), leer(grupo, f.notas)]),
  );
}

// The history may run over pages: its title, the table's head and the first row print together,
// and the further rows follow in a table of the same fixed columns, which may break between rows.
function bloqueHistorial(historial: unknown): string {
  if (!Array.isArray(historial) || historial.length === 0) return '';
  const filas = historial.map((entrada: unknown) => {
    const comentarios = texto(leer(entrada, 'comentarios'));
    return `<tr><td class="centro">${celda(leer(entrada, 'fecha'))}</td><td class="centro">${nombreTipo(leer(entrada, 'tipo'))}</td><td>${escaparHTML(comentarios === '' ? T.sinComentarios : comentarios)}</td></tr>`;
  });
  const [primera, ...siguientes] = filas;
  const cabeza = `<div class="titulo-bloque">${T.historial}</div><table class="historial"><thead><tr><th class="centro">${T.fecha}</th><th class="centro">${T.tipo}</th><th>${T.resumen}</th></tr></thead><tbody>${primera}</tbody></table>`;
  const resto = siguientes.length > 0 ? `<table class="historial historial-siguientes"><tbody>${siguientes.join('')}</tbody></table>` : '';
  return `<div class="bloque-datos">${juntos(cabeza)}${resto}</div>`;
}

/** The follow-up report of a student as a complete HTML document. */
export function generarInformeSeguimiento(
  expediente: Expediente,
  alumno: string,
  registro: Partial<Seguimiento> | null | undefined,
  tipo: TipoSeguimiento = 'aula',
): string {
  const actitud = registro?.actitud;
  const tablaActitud = tablaValoraciones(
    TEXTOS_SEGUIMIENTO.seccionActitud,
    ITEMS_ACTITUD.map(({ clave, informe }) => {
      const item = leer(actitud, clave);
      return [informe, leer(item, 'valoracion'), leer(item, 'observaciones')];
    }),
  );
  const comentarios = texto(registro?.comentarios);
  return documentoHTML(
    ESTILO,
    `<div class="pagina">
${bandaLogos(logosDe(expediente))}
${juntos(`<div class="bloque-datos"><div class="titulo-bloque">${T.datosCurso}</div>${dato(T.curso, expediente.certificado)}${dato(T.numeroCurso, expediente.id)}${dato(T.centro, expediente.centro)}${dato(T.fechas, expediente.fechas)}</div>`)}
${juntos(`<div class="bloque-datos"><div class="titulo-bloque">${T.datosAlumno}</div>${dato(T.nombre, alumno)}</div>`)}
${juntos(`<h1 class="titulo-informe">${T.encabezado} ${nombreTipo(tipo)}</h1>`, tablaActitud)}
${juntos(tablaGrupo(TEXTOS_SEGUIMIENTO.seccionEquipo, registro?.equipo))}
${juntos(tablaGrupo(TEXTOS_SEGUIMIENTO.seccionIndividual, registro?.individual))}
${juntos(`<div class="bloque-datos"><div class="titulo-bloque">${TEXTOS_SEGUIMIENTO.seccionComentarios}</div><div class="comentario">${escaparHTML(comentarios === '' ? T.sinObservaciones : comentarios)}</div></div>`)}
${bloqueHistorial(registro?.historial)}
</div>`,
  );
}
