// Reads a PDF file back with pdf.js (its build for Node), for the CV tests of both browser tiers
// (Chromium and the real window): the text of each page, in drawing order, and how many pictures
// the file holds (pdf.js under Node paints none, so they are counted in the file's objects).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';

// Node 20 lacks Promise.withResolvers, which pdf.js 6 calls
Promise.withResolvers ??= function withResolvers() {
  let resolve;
  let reject;
  const promise = new Promise((si, no) => {
    resolve = si;
    reject = no;
  });
  return { promise, resolve, reject };
};
// nor ArrayBuffer's transferToFixedLength, which its image decoding calls (without it pdf.js stops
// reading a page's drawing operations at the first picture)
ArrayBuffer.prototype.transferToFixedLength ??= function transferToFixedLength(largo = this.byteLength) {
  const copia = new ArrayBuffer(largo);
  new Uint8Array(copia).set(new Uint8Array(this, 0, Math.min(largo, this.byteLength)));
  return copia;
};

const MM_POR_PUNTO = 25.4 / 72;

/**
 * { paginas: [{ textos: string[] }], imagenes, fotos, dibujadas } of the PDF at `ruta` (or its bytes):
 * `fotos` the pixel size of each picture (from its dictionary), `dibujadas` the box each picture is
 * painted in, in millimetres (from the page's drawing operations as pdf.js reads them).
 */
export async function leerPdf(rutaOBytes) {
  const pdfjs = await import('pdfjs-dist/legacy/build/pdf.mjs');
  const datos = typeof rutaOBytes === 'string' ? new Uint8Array(await readFile(rutaOBytes)) : rutaOBytes;
  // pdf.js takes over the buffer it reads
  const carga = pdfjs.getDocument({ data: datos.slice(), verbosity: 0 });
  const documento = await carga.promise;
  const paginas = [];
  const dibujadas = [];
  for (let n = 1; n <= documento.numPages; n += 1) {
    const pagina = await documento.getPage(n);
    paginas.push({ textos: (await pagina.getTextContent()).items.map((i) => i.str).filter(Boolean) });
    const { fnArray, argsArray } = await pagina.getOperatorList();
    let matriz = null;
    fnArray.forEach((operacion, i) => {
      if (operacion === pdfjs.OPS.transform) matriz = argsArray[i];
      // an image is painted in the unit square of the matrix set just before it
      if (operacion === pdfjs.OPS.paintImageXObject && matriz) {
        dibujadas.push({ ancho: Math.hypot(matriz[0], matriz[1]) * MM_POR_PUNTO, alto: Math.hypot(matriz[2], matriz[3]) * MM_POR_PUNTO });
      }
    });
  }
  await carga.destroy();
  const bytes = Buffer.from(datos).toString('latin1');
  const imagenes = bytes.match(/\/Subtype\s*\/Image\b/g)?.length ?? 0;
  const fotos = [...bytes.matchAll(/\/Subtype\s*\/Image\s*\/Width\s+(\d+)\s*\/Height\s+(\d+)/g)].map((m) => ({ ancho: Number(m[1]), alto: Number(m[2]) }));
  return { paginas, imagenes, fotos, dibujadas };
}

const ENTIDADES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

/**
 * Each page's lines of the PDF at `ruta` as poppler's pdftotext reads its words: the words of one
 * baseline from left to right, each with its letters in the order they are drawn, joined by a space.
 * That is the line as it shows, left to right, whatever direction its letters read in.
 */
export function lineasDibujadas(ruta) {
  const xml = execFileSync('pdftotext', ['-bbox', ruta, '-'], { encoding: 'utf8' });
  return xml.split('<page ').slice(1).map((pagina) => {
    const porLinea = new Map();
    for (const [, x, y, texto] of pagina.matchAll(/<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<\/word>/g)) {
      const clave = Number(y).toFixed(1);
      if (!porLinea.has(clave)) porLinea.set(clave, []);
      porLinea.get(clave).push({ x: Number(x), texto: texto.replace(/&(\w+);/g, (_, e) => ENTIDADES[e]) });
    }
    return [...porLinea.values()].map((palabras) => palabras.sort((a, b) => a.x - b.x).map((p) => p.texto).join(' '));
  });
}

/** Lines mixing Hebrew with Latin words, digits, brackets and points, as typed. */
export const LINEAS_MIXTAS = [
  'יוסי לוי — director, 600 000 000',
  'Ana Pérez enseña hebreo: שלום',
  'כהן (אבג) 2019',
  'Curso de hebreo (עברית) 2024–2025',
  'טלפון 600 000 000',
  // shin with qamats and shin dot, lamed, vav with holam, final mem
  '\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD, Ana',
];

/** A profile whose name is Hebrew and whose summary holds the mixed lines, one to a line. */
export function perfilLineasMixtas() {
  return {
    informacionPersonal: { nombre: 'יוסי', apellidos: 'לוי', correo: 'y@x.es' },
    perfilProfesional: { titularProfesional: 'Docente', resumenProfesional: LINEAS_MIXTAS.join('\n') },
  };
}

/**
 * A script body for the page at the wizard's preview: each line of the preview's texts as the
 * browser lays it out, its letters from left to right. Each line is laid out again beside the
 * preview, in the same direction, with each letter (and the marks on it) in an element of its own,
 * whose place the browser tells exactly; a box asked for one letter of the preview's own text is
 * placed at the edge of its run by WebKit.
 */
export const LINEAS_DE_LA_VISTA_PREVIA = String.raw`
const lineas = [];
for (const elemento of document.querySelectorAll('article h3, article p')) {
  for (const linea of elemento.textContent.split('\n')) {
    const caja = document.createElement('div');
    caja.style.cssText = 'position: absolute; left: 0; top: 0; white-space: pre; direction: ' + getComputedStyle(elemento).direction;
    for (const letra of linea) {
      if (/\p{M}/u.test(letra) && caja.lastChild) caja.lastChild.textContent += letra;
      else caja.append(Object.assign(document.createElement('span'), { textContent: letra }));
    }
    document.body.append(caja);
    const letras = [...caja.children].map((s) => ({ texto: s.textContent, x: s.getBoundingClientRect().left }));
    caja.remove();
    if (letras.length) lineas.push(letras.sort((a, b) => a.x - b.x).map((l) => l.texto).join(''));
  }
}
return lineas;`;

// a bracket and its mirror, alike: the preview's text keeps the code point the browser mirrors; and
// no spaces, which WebKit places at the edge of a right-to-left run when asked for a space's box alone
const sinEspejo = (texto) => texto.replace(/[()]/g, '()').replace(/\s+/g, '');
const mismasLetras = (a, b) => [...sinEspejo(a)].sort().join('') === [...sinEspejo(b)].sort().join('');

/**
 * Asserts that each of the typed lines is drawn in the PDF's lines (lineasDibujadas) in the order
 * the preview's lines (LINEAS_DE_LA_VISTA_PREVIA) show its letters in, brackets aside.
 */
export function compararConVistaPrevia(tecleadas, vistaPrevia, lineasPdf) {
  for (const linea of tecleadas) {
    const vistas = vistaPrevia.filter((v) => mismasLetras(v, linea));
    assert.equal(vistas.length, 1, `${linea}: ${vistaPrevia.join(' | ')}`);
    const [vista] = vistas;
    assert.ok(lineasPdf.some((l) => sinEspejo(l) === sinEspejo(vista)), `${linea} shows as ${vista}; the PDF: ${lineasPdf.join(' | ')}`);
  }
}

// A profile for the CV tests, stored as the page stores it. Its photo, a 4:3 landscape picture, is
// made in the page (FOTO_EN_PAGINA resolves with a PNG data URL) so that the page's own decoder has
// to read it: a centred amber square on indigo, with a red band at each side edge that the crop to
// the photo box cuts away.
export const FOTO_4_3 = { ancho: 400, alto: 300 };
export const FOTO_EN_PAGINA = String.raw`
const lienzo = document.createElement('canvas');
lienzo.width = 400;
lienzo.height = 300;
const g = lienzo.getContext('2d');
g.fillStyle = '#4f46e5';
g.fillRect(0, 0, 400, 300);
g.fillStyle = '#dc2626';
g.fillRect(0, 0, 40, 300);
g.fillRect(360, 0, 40, 300);
g.fillStyle = '#f59e0b';
g.beginPath();
g.arc(200, 150, 100, 0, 2 * Math.PI);
g.fill();
return lienzo.toDataURL('image/png');
`;

/** True when a drawn picture fills the CV's 26 × 32 mm box with the proportions of its pixels. */
export function fotoSinDeformar(foto, dibujada) {
  return Math.abs(dibujada.ancho - 26) < 0.05 && Math.abs(dibujada.alto - 32) < 0.05 && Math.abs(foto.ancho / foto.alto - 26 / 32) < 1 / foto.alto;
}

export function perfilCV(foto) {
  const docente = (id, curso, extra = {}) => ({
    id,
    entidad: `Centro ${id}`,
    puesto: 'Formadora',
    cursoEspecialidad: curso,
    fechaInicio: '2019-09',
    actualmente: id === 'd1',
    fechaFin: id === 'd1' ? '' : '2021-06',
    localidad: 'Sevilla',
    descripcion: 'Programación, impartición y evaluación del módulo. '.repeat(8),
    ...extra,
  });
  return {
    informacionPersonal: {
      nombre: 'José Luis',
      apellidos: 'García-Núñez',
      telefono: '600 000 000',
      correo: 'jl@example.com',
      localidad: 'Sevilla',
      provincia: 'Sevilla',
      foto,
    },
    perfilProfesional: {
      titularProfesional: 'Docente de formación profesional para el empleo',
      resumenProfesional: 'Quince años formando a personas adultas.',
    },
    experienciaDocente: [
      docente('d1', 'Docencia de la formación profesional para el empleo'),
      docente('d2', 'Gestión administrativa'),
      docente('d3', 'Ofimática', { entidad: 'Politechnika Łódzka' }),
      ...Array.from({ length: 8 }, (_, i) => docente(`e${i}`, `Curso ${i}`)),
    ],
    educacion: [{ id: 'ed1', titulacion: 'Grado en Pedagogía', centro: 'Universidad de Sevilla' }],
    idiomas: [{ id: 'i1', idioma: 'Inglés', comprensionAuditiva: 'B2', comprensionLectora: 'C1' }],
    otrosDatos: { permisosConduccion: 'B' },
  };
}
