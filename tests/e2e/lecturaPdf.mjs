// Reads a PDF file back with pdf.js (its build for Node), for the CV tests of both browser tiers
// (Chromium and the real window): the text of each page, in drawing order, and how many pictures
// the file holds (pdf.js under Node paints none, so they are counted in the file's objects).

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
