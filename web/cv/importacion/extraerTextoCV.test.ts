import { ErrorExtraccionCV } from './errorExtraccion';
import { extraerTextoCV, LIMITE_PAGINAS, LIMITE_TAMANO, LIMITE_TEXTO, type LectoresCV } from './extraerTextoCV';
import JSZip from 'jszip';
import mammoth from 'mammoth';
import { archivoDe, crearDocx, declararTamano } from './testing/fixturasCV';
import { leerTextoDocx } from './leerDocx.texto.worker';
import type { ElementoTextoPdf } from './leerPdf';
import { partesDeclaradas } from './partesDeclaradas';
import { ERRORES_EXTRACCION, ERRORES_LIMITE } from './texts';
import { vigilar } from './vigilancia';

// The DOCX reader runs here as the worker runs it; pdf.js runs in the browser tiers, so a fake
// document stands in for it and the page loop, progress and checks are tested against it.

const linea = (str: string): ElementoTextoPdf => ({ str, hasEOL: true });

function lectores(paginas: readonly (readonly ElementoTextoPdf[])[], cerrado: string[] = []): LectoresCV {
  return {
    docx: (bytes, _senal, alProgreso) => leerTextoDocx(bytes, undefined, alProgreso),
    abrirPdf: async () => ({
      paginas: paginas.length,
      elementos: async (n) => paginas[n - 1] ?? [],
      cerrar: () => cerrado.push('cerrado'),
    }),
  };
}

const pdf = (nombre = 'cv.pdf') => archivoDe(nombre, '%PDF-1.7');

async function fallo(promesa: Promise<unknown>): Promise<{ tipo?: string; message: string }> {
  try {
    await promesa;
  } catch (error) {
    if (error instanceof ErrorExtraccionCV) return { tipo: error.tipo, message: error.message };
    if (error instanceof Error) return { message: error.message };
  }
  throw new Error('no falló');
}

describe('extraerTextoCV', () => {
  it.each(['cv.doc', 'cv.odt', 'cv', 'cv.txt'])('refuses %j before reading it', async (nombre) => {
    const progreso: number[] = [];
    const e = await fallo(extraerTextoCV(archivoDe(nombre, 'x'), (p) => progreso.push(p), { lectores: lectores([]) }));
    expect(e).toEqual({ tipo: 'formato_no_compatible', message: ERRORES_EXTRACCION.formato_no_compatible });
    expect(progreso).toEqual([]);
  });

  it('reads a DOCX named in upper case with the reader warnings, paragraphs apart', async () => {
    const bytes = await crearDocx(['Ana López', 'Idiomas', 'Inglés <b>C1</b>'], { estiloIndefinido: true });
    const progreso: number[] = [];
    const r = await extraerTextoCV(archivoDe('cv.DOCX', bytes), (p) => progreso.push(p), { lectores: lectores([]) });
    expect(r.texto).toBe('Ana López\n\nIdiomas\n\nInglés <b>C1</b>\n\n');
    expect(r.advertencias.length).toBeGreaterThan(0);
    expect(r.advertencias.join(' ')).toContain('Inexistente');
    expect(r.archivo).toEqual({ nombre: 'cv.DOCX', tipo: 'DOCX', tamano: bytes.length });
    // the unpacking of its three parts moves the bar on to 70
    expect([...progreso.slice(0, 2), ...progreso.slice(-2)]).toEqual([10, 20, 70, 75]);
  });

  it('passes on the DOCX reader failure and refuses a DOCX without text', async () => {
    const sinParte = await fallo(extraerTextoCV(archivoDe('cv.docx', await crearDocx([], { sinDocumento: true })), undefined, { lectores: lectores([]) }));
    expect(sinParte.tipo).toBeUndefined();
    expect(sinParte.message).toMatch(/main document part/);
    const vacio = await fallo(extraerTextoCV(archivoDe('cv.docx', await crearDocx(['  '])), undefined, { lectores: lectores([]) }));
    expect(vacio.tipo).toBe('sin_texto');
    const basura = await fallo(extraerTextoCV(archivoDe('cv.docx', 'no es un zip'), undefined, { lectores: lectores([]) }));
    expect(basura.tipo).toBeUndefined();
  });

  it('refuses at once a DOCX whose markup could not hold a CV within the text bound', async () => {
    // 420,000 paragraphs of one word: some 30 MB of markup in a package of a few hundred KB
    const bytes = await crearDocx(Array.from({ length: 420_000 }, () => 'Soldadura'));
    const desempaquetar = vi.spyOn(JSZip, 'loadAsync');
    const progreso: number[] = [];
    const e = await fallo(extraerTextoCV(archivoDe('cv.docx', bytes), (p) => progreso.push(p), { lectores: lectores([]) }));
    expect(e).toEqual({ tipo: 'limite_superado', message: ERRORES_LIMITE.texto });
    expect(progreso).toEqual([10, 20]);
    expect(desempaquetar).not.toHaveBeenCalled();
    desempaquetar.mockRestore();
  });

  it('moves the progress while the parts of a DOCX are unpacked', async () => {
    const foto = new Uint8Array(2_000_000);
    for (let i = 0, s = 1; i < foto.length; i += 1) foto[i] = (s = (Math.imul(s, 1103515245) + 12345) >>> 0) >>> 24;
    const bytes = await crearDocx(['Ana López'], { partes: { 'word/media/foto.bin': foto } });
    const progreso: number[] = [];
    await extraerTextoCV(archivoDe('cv.docx', bytes), (p) => progreso.push(p), { lectores: lectores([]) });
    const durante = progreso.slice(2, -1);
    expect(progreso.slice(0, 2)).toEqual([10, 20]);
    expect(progreso.at(-1)).toBe(75);
    expect(durante.length).toBeGreaterThan(10);
    expect(durante.every((p, i) => p > (durante[i - 1] ?? 20) && p <= 70)).toBe(true);
  });
  it('joins PDF pages with a blank line, one line per text item, and reports each page', async () => {
    const paginas = Array.from({ length: 5 }, (_, i) => [linea(`Página ${i + 1}`), { str: 'Ana', hasEOL: false }, linea('López')]);
    const progreso: number[] = [];
    const cerrado: string[] = [];
    const r = await extraerTextoCV(pdf(), (p) => progreso.push(p), { lectores: lectores(paginas, cerrado) });
    expect(r.texto.split('\n\n')).toEqual(Array.from({ length: 5 }, (_, i) => `Página ${i + 1}\nAna López`));
    expect(progreso).toEqual([10, 20, 14, 28, 42, 56, 70, 75]);
    expect(r).toMatchObject({ advertencias: [], archivo: { tipo: 'PDF' } });
    expect(cerrado).toEqual(['cerrado']);
  });

  it.each([
    ['only "Página 1"', [[linea('Página 1')]], 'pdf_escaneado'],
    ['nothing at all', [[]], 'pdf_escaneado'],
    ['too many pages', Array.from({ length: LIMITE_PAGINAS + 1 }, () => [linea('x')]), 'limite_superado'],
    ['too much text', [[linea('x'.repeat(LIMITE_TEXTO))], [linea('y')]], 'limite_superado'],
  ])('refuses a PDF with %s and closes it', async (_, paginas, tipo) => {
    const cerrado: string[] = [];
    expect((await fallo(extraerTextoCV(pdf(), undefined, { lectores: lectores(paginas, cerrado) }))).tipo).toBe(tipo);
    expect(cerrado).toEqual(['cerrado']);
  });

  it('refuses a file over the size limit before reading it', async () => {
    const grande = { name: 'cv.pdf', size: LIMITE_TAMANO + 1, arrayBuffer: () => Promise.reject(new Error('leído')) };
    expect(await fallo(extraerTextoCV(grande, undefined, { lectores: lectores([]) }))).toEqual({
      tipo: 'limite_superado',
      message: ERRORES_LIMITE.tamano,
    });
  });
});

describe('DOCX package bounds', () => {
  const limites = { descomprimido: 100_000, xml: 50_000 };
  const texto = () => crearDocx(['a'.repeat(60_000)]);
  const conFoto = () => crearDocx(['a'], { partes: { 'word/media/foto.png': new Uint8Array(120_000) } });
  it.each([
    ['declares more markup than its bound', texto, 'texto', false],
    ['declares more than the bound of all parts', conFoto, 'descomprimido', false],
    ['declares a small markup part that inflates past its bound', async () => declararTamano(await texto(), 'word/document.xml', 10), 'texto', true],
    ['declares a small image that inflates past the bound of all parts', async () => declararTamano(await conFoto(), 'word/media/foto.png', 10), 'descomprimido', true],
  ] as const)('refuses a package that %s before its text is read', async (_, crear, limite, desempaquetado) => {
    const bytes = await crear();
    const desempaquetar = vi.spyOn(JSZip, 'loadAsync');
    const leer = vi.spyOn(mammoth, 'extractRawText');
    expect(await fallo(leerTextoDocx(bytes.buffer, limites))).toEqual({ tipo: 'limite_superado', message: ERRORES_LIMITE[limite] });
    expect(desempaquetar).toHaveBeenCalledTimes(desempaquetado ? 1 : 0);
    expect(leer).not.toHaveBeenCalled();
    vi.restoreAllMocks();
  });

  it('reads the parts a package declares without inflating them', async () => {
    const bytes = await crearDocx(['Ana'], { partes: { 'word/media/foto.png': new Uint8Array(5000) } });
    const partes = partesDeclaradas(declararTamano(bytes, 'word/media/foto.png', 7));
    expect(partes.map((p) => p.nombre).sort()).toEqual(['[Content_Types].xml', '_rels/.rels', 'word/document.xml', 'word/media/foto.png']);
    expect(partes.find((p) => p.nombre === 'word/media/foto.png')?.tamano).toBe(7);
    expect(() => partesDeclaradas(new TextEncoder().encode('no es un zip'))).toThrow();
  });
});

describe('vigilar', () => {
  it('ends the reader and rejects when the import is left or the time runs out', async () => {
    const fin: string[] = [];
    const control = new AbortController();
    const v = vigilar(() => fin.push('abortado'), control.signal);
    const espera = v.esperar(new Promise(() => {}));
    control.abort();
    await expect(espera).rejects.toMatchObject({ name: 'AbortError' });
    v.terminar();
    const t = vigilar(() => fin.push('tiempo'), undefined, 5);
    await expect(t.esperar(new Promise(() => {}))).rejects.toThrow(ERRORES_LIMITE.tiempo);
    expect(fin).toEqual(['abortado', 'tiempo']);
  });
});
