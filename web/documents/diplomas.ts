import { calcularMedia, formatearNota, notaFinalBloque, type NotaCalculada } from '../course/calculoNotas';
import { alumnosDe, entradaNotas } from '../records/lectores';
import type { Expediente, Notas } from '../records/tipos';
import { claveBloque, modulosConBloques } from './bloques';
import { documentoHTML, textoDe as texto } from './documentoHTML';
import { escaparHTML } from './escaparHTML';
import { TEXTOS_DIPLOMA as T } from './texts';

// Certificates of excellence: one A4 landscape page per student.

const ESTILO = `
@page { size: A4 landscape; margin: 8mm; }
html, body { margin: 0; padding: 0; font-family: Georgia, "Times New Roman", serif; background: #faf4e6; color: #2b1604; }
.diploma { width: 100%; height: 194mm; box-sizing: border-box; background: #faf4e6; overflow: hidden; page-break-after: always; break-after: page; }
.diploma:last-child { page-break-after: auto; break-after: auto; }
.marco { width: 100%; height: 100%; box-sizing: border-box; border: 8px double #d89b1e; box-shadow: inset 0 0 0 2px #f0d48a; padding: 16px 36px; text-align: center; position: relative; background: linear-gradient(to bottom, #fffdf8, #f8f0dc); overflow: hidden; }
.ornamento { color: #c9971a; font-size: 22px; letter-spacing: 8px; margin-bottom: 8px; }
h1 { font-size: 70px; letter-spacing: 12px; margin: 4px 0 0 0; color: #2d1804; text-transform: uppercase; }
h2 { font-size: 24px; letter-spacing: 4px; margin: -8px 0 16px 0; color: #4b2d0a; }
.intro { font-size: 19px; margin: 6px 0; }
.nombre { font-size: 50px; font-style: italic; font-family: "Brush Script MT", cursive; color: #7b4d00; width: 85%; margin: 14px auto; }
.texto, .mensaje, .nota { font-size: 18px; line-height: 1.25; max-width: 920px; margin: 6px auto; }
.curso { font-size: 21px; font-weight: bold; max-width: 900px; margin: 7px auto; }
.frase { font-size: 19px; font-weight: bold; max-width: 900px; margin: 10px auto; }
.firmas { display: flex; justify-content: space-around; margin-top: 14px; font-size: 18px; font-style: italic; }
.linea { border-bottom: 2px solid #d89412; width: 230px; margin-bottom: 5px; }
.firmas p { margin: 0; }
.fecha { position: absolute; bottom: 12px; left: 0; right: 0; font-size: 16px; }
@media print { html, body, .diploma, .marco { -webkit-print-color-adjust: exact; print-color-adjust: exact; } }
`;

/** Exact mean of the student's block finals; blocks without a final are left out, empty text when none has one. */
export function notaMediaAlumno(expediente: Expediente, notas: Notas, alumno: string): NotaCalculada {
  const finales = modulosConBloques(expediente).flatMap(({ bloques }) =>
    bloques.map((bloque) => notaFinalBloque(entradaNotas(notas, claveBloque(expediente, alumno, bloque)), bloque.cantidad).final),
  );
  return calcularMedia(finales);
}

/** Index of the message and the quotation: the sum of the name's UTF-16 code units, modulo 20. */
export function indiceReconocimiento(nombre: string): number {
  let suma = 0;
  for (let i = 0; i < nombre.length; i += 1) suma += nombre.charCodeAt(i);
  return suma % T.mensajes.length;
}

const FORMATO_FECHA_LARGA = new Intl.DateTimeFormat('es-ES', { day: 'numeric', month: 'long', year: 'numeric' });

/** The date in the long es-ES form, "3 de marzo de 2026". */
export function fechaLarga(fecha: Date): string {
  return FORMATO_FECHA_LARGA.format(fecha);
}

function o(valor: unknown, alternativa: string): string {
  const t = texto(valor);
  return t === '' ? alternativa : t;
}

const ORNAMENTO = Array.from({ length: 10 }, () => T.estrella).join(' ');

/** The diplomas of the course file as a complete HTML document; hoy is the date of issue. */
export function generarDiplomas(expediente: Expediente, notas: Notas, hoy: Date = new Date()): string {
  const fecha = fechaLarga(hoy);
  const lugar = `${escaparHTML(o(expediente.localidad, T.localidadVacia))}, ${escaparHTML(fecha)}`;
  const docente = escaparHTML(o(expediente.docente, T.docenteVacio));
  const tecnico = escaparHTML(o(expediente.tecnicoExpediente, T.tecnicoVacio));
  const curso = escaparHTML(expediente.certificado);
  const secciones = alumnosDe(expediente).map((alumno) => {
    const i = indiceReconocimiento(alumno);
    const media = formatearNota(notaMediaAlumno(expediente, notas, alumno));
    return `<section class="diploma"><div class="marco">
<div class="ornamento superior">${ORNAMENTO}</div>
<h1>${T.titulo}</h1>
<h2>${T.subtitulo}</h2>
<p class="intro">${T.intro}</p>
<div class="nombre">${escaparHTML(alumno)}</div>
<p class="texto">${T.texto}</p>
<div class="curso">${curso}</div>
<p class="nota">${T.nota}<strong>${escaparHTML(media)}</strong></p>
<p class="mensaje">${escaparHTML(T.mensajes[i])}</p>
<p class="frase">"${escaparHTML(T.frases[i])}"</p>
<div class="firmas"><div><div class="linea"></div><p>${T.docente}${docente}</p></div><div><div class="linea"></div><p>${T.tecnico}${tecnico}</p></div></div>
<div class="fecha">${lugar}</div>
<div class="ornamento inferior">${ORNAMENTO}</div>
</div></section>`;
  });
  return documentoHTML(ESTILO, secciones.join(''));
}
