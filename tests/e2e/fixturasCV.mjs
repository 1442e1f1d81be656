// CV files made by the tests themselves, for the browser and real-window tiers and the benchmark:
// a PDF drawn with jsPDF (one text call per line, so one text item per line) and a DOCX packed
// with JSZip (one paragraph per line).
import JSZip from 'jszip';
import { jsPDF } from 'jspdf';

export const LINEAS_CV = [
  'Lucía Ortega Ruiz',
  'lucia.ortega@correo.example · 600 111 222',
  'Experiencia docente',
  'Formadora | Academia Norte',
  '2018 - Actualidad',
  '- Cursos de ofimática para el empleo',
  'Idiomas',
  'Inglés B2',
  'Habilidades',
  'Trabajo en equipo, Moodle',
];

/** A PDF whose pages hold the given lines, one text call per line; `clave` encrypts it. */
export function crearPdf(paginas = [LINEAS_CV], { clave } = {}) {
  const cifrado = clave ? { encryption: { userPassword: clave, ownerPassword: `${clave}-propietario`, userPermissions: ['print'] } } : {};
  const doc = new jsPDF({ unit: 'mm', format: 'a4', ...cifrado });
  paginas.forEach((lineas, i) => {
    if (i > 0) doc.addPage();
    lineas.forEach((linea, j) => doc.text(linea, 20, 20 + j * 8));
  });
  return Buffer.from(doc.output('arraybuffer'));
}

/** A five-page CV: the sample CV spread over pages, each with a page number line. */
export function crearPdfCincoPaginas() {
  const extra = (n) => [`Página ${n} de 5`, 'Experiencia laboral', `Técnica de sistemas | Empresa ${n}`, `${2000 + n} - ${2001 + n}`, `- Mantenimiento de equipos ${n}`];
  return crearPdf([LINEAS_CV, ...[2, 3, 4, 5].map(extra)]);
}

const TIPOS = `<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>`;
const RELACIONES = `<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>`;
const escapar = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

/** A DOCX of one paragraph per line; `partes` adds further parts by name (a photo, say). */
export async function crearDocx(lineas = LINEAS_CV, { partes = {} } = {}) {
  const zip = new JSZip();
  zip.file('[Content_Types].xml', TIPOS);
  zip.file('_rels/.rels', RELACIONES);
  const cuerpo = lineas.map((l) => `<w:p><w:r><w:t xml:space="preserve">${escapar(l)}</w:t></w:r></w:p>`).join('');
  zip.file(
    'word/document.xml',
    `<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>${cuerpo}</w:body></w:document>`,
  );
  for (const [nombre, contenido] of Object.entries(partes)) zip.file(nombre, contenido);
  return zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });
}

/** A DOCX of a few hundred KB whose document part inflates to about `megas` MB of markup. */
export function crearDocxHinchado(megas = 46) {
  const parrafo = 'Docente de soldadura en el Centro Integrado de Formación Profesional. ';
  return crearDocx(Array.from({ length: Math.ceil((megas * 1e6) / (parrafo.length + 60)) }, () => parrafo));
}

/** `bytes` that deflate does not shrink, as the photos of a CV. */
export function bytesSinComprimir(bytes, semilla = 1) {
  const datos = Buffer.alloc(bytes);
  let s = semilla;
  for (let i = 0; i < bytes; i += 1) {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    datos[i] = s >>> 24;
  }
  return datos;
}

/** 900 courses of one trade at seven centres over twenty years, and two entries at two centres in the same years. */
export const LINEAS_DOCENCIA_REPETITIVA = [
  'Experiencia docente',
  'Profesor | Academia Sol',
  '2015 - 2018',
  'Tutor | Colegio Luna',
  '2015 - 2018',
  ...Array.from({ length: 900 }, (_, n) => [
    `Docente del curso número ${n + 1} de Soldadura`,
    `Centro Integrado ${(n % 7) + 1}`,
    `${2000 + (n % 20)} - ${2001 + (n % 20)}`,
  ]).flat(),
];

// A JPEG as a scanner writes it, as far as a PDF reader that only takes the text sees: the
// markers that give its size, then `bytes` of entropy-coded data (never 0xFF, so no marker).
function jpegDeEscaneo(bytes, semilla) {
  const cabecera = Buffer.from([
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
    0xff, 0xc0, 0x00, 0x11, 0x08, 0x0d, 0xb0, 0x09, 0xb0, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01,
    0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00,
  ]);
  const datos = Buffer.alloc(bytes);
  let s = semilla;
  for (let i = 0; i < bytes; i += 1) {
    s = (s * 1103515245 + 12345) >>> 0;
    datos[i] = (s >>> 24) % 0xff;
  }
  return Buffer.concat([cabecera, datos, Buffer.from([0xff, 0xd9])]);
}

/**
 * The PDF teachers send: the sample CV on its first page, then `escaneadas` pages that each hold
 * one scanned certificate of `bytesPorPagina` and no text.
 */
export function crearPdfConEscaneos(escaneadas, bytesPorPagina) {
  const doc = new jsPDF({ unit: 'mm', format: 'a4', compress: false });
  LINEAS_CV.forEach((linea, j) => doc.text(linea, 20, 20 + j * 8));
  for (let i = 0; i < escaneadas; i += 1) {
    doc.addPage();
    doc.addImage(new Uint8Array(jpegDeEscaneo(bytesPorPagina, i + 1)), 'JPEG', 0, 0, 210, 297, `escaneo${i}`, 'NONE');
  }
  return Buffer.from(doc.output('arraybuffer'));
}
