// The generated documents printed by the real Chromium: page size and one page per student.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { runnerImport } from 'vite';
import { RAIZ, abrirNavegador, construirPagina, esperarPrimeraEscritura, leerGuardado, servirDist } from './harness.mjs';

async function importar(ruta) {
  const { module } = await runnerImport(join(RAIZ, ruta), { configFile: false, root: RAIZ, logLevel: 'silent' });
  return module;
}

const { crearExpediente, crearModulo, crearUnidad, PNG_1PX } = await importar('web/documents/testing/fixturas.ts');

const ALUMNOS = ['ANA GARCÍA', 'LUIS PÉREZ', 'MARTA RUIZ'];

/** The course file as it is stored: written to local storage for the built page. */
function expedientePrueba() {
  const unidad = (i, n) => crearUnidad({ id: `uf${i}`, codigo: `UF000${i}`, nombre: `Unidad ${i}`, evaluaciones: n });
  return crearExpediente({
    id: 'EXP/E2E/1',
    nombreAula: 'Aula 1',
    certificado: 'Actividades auxiliares de comercio <&>',
    docente: 'Lucía',
    tecnicoExpediente: 'Mario',
    alumnos: ALUMNOS,
    logos: [
      { id: 'logo_1', nombre: 'uno.png', dataUrl: PNG_1PX },
      { id: 'logo_2', nombre: 'dos.png', dataUrl: PNG_1PX },
    ],
    modulos: [
      crearModulo({ id: 'mf1', codigo: 'MF1', nombre: 'Con unidades', tieneUF: true, unidadesFormativas: [unidad(1, 4), unidad(2, 2), unidad(3, 3)] }),
      crearModulo({ id: 'mf2', codigo: 'MF2', nombre: 'Sin unidades' }),
      crearModulo({ id: 'mf3', codigo: 'MF3', nombre: 'Otro', evaluacionesModulo: 2 }),
    ],
  });
}

const NOTAS = {
  'EXP/E2E/1__ANA GARCÍA__mf1__uf1': { evaluaciones: { E1: '6', E2: '7', E3: '8', E4: '9' }, examenFinal1: '7', examenFinal2: '' },
  'EXP/E2E/1__LUIS PÉREZ__mf2': { evaluaciones: { E1: '5' }, examenFinal1: '4', examenFinal2: '6' },
};

let navegador;
let carpeta;

before(async () => {
  navegador = await abrirNavegador();
  carpeta = await mkdtemp(join(tmpdir(), 'morquil-documentos-'));
});

after(async () => {
  await navegador?.cerrar();
  if (carpeta) await rm(carpeta, { recursive: true, force: true });
});

/** Prints the HTML alone, as the preview frame does, and reads the PDF back with poppler. */
async function imprimir(nombre, html) {
  const page = await navegador.context.newPage();
  try {
    await page.setContent(html, { waitUntil: 'load' });
    const ruta = join(carpeta, `${nombre}.pdf`);
    await writeFile(ruta, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    const info = execFileSync('pdfinfo', ['-f', '1', '-l', '999', ruta], { encoding: 'utf8' });
    const paginas = Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]);
    const tamanos = [...info.matchAll(/^Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => [Number(m[1]), Number(m[2])]);
    const texto = (i) => execFileSync('pdftotext', ['-f', String(i), '-l', String(i), '-layout', ruta, '-'], { encoding: 'utf8' });
    return { paginas, tamanos, texto };
  } finally {
    await page.close();
  }
}

// A4 in PostScript points; 29.7 × 21 cm is the same sheet.
const A4_APAISADO = [841.89, 595.28];
const A4_VERTICAL = [595.28, 841.89];

function esTamano(tamano, esperado) {
  return Math.abs(tamano[0] - esperado[0]) < 1.5 && Math.abs(tamano[1] - esperado[1]) < 1.5;
}

describe('documents printed to PDF', () => {
  test('the individual report gives one landscape page per student, no blank page after the last', async () => {
    const { generarInformeIndividualizado } = await importar('web/documents/informeIndividualizado.ts');
    const pdf = await imprimir('informe', generarInformeIndividualizado(expedientePrueba(), NOTAS));
    assert.equal(pdf.paginas, 3);
    assert.ok(pdf.tamanos.every((t) => esTamano(t, A4_APAISADO)), JSON.stringify(pdf.tamanos));
    ALUMNOS.forEach((alumno, i) => assert.match(pdf.texto(i + 1), new RegExp(alumno)));
    assert.match(pdf.texto(1), /Actividades auxiliares de comercio <&>/);
  });

  test("a student's marks tables line their columns up as one table of automatic widths, and a long name wraps in its column", async () => {
    const { generarInformeIndividualizado } = await importar('web/documents/informeIndividualizado.ts');
    const largo = 'Gestión administrativa y comercial del pequeño comercio '.repeat(12).trim();
    const conNombreLargo = {
      ...expedientePrueba(),
      modulos: [...expedientePrueba().modulos, crearModulo({ id: 'mf4', codigo: 'MF4', nombre: largo, evaluacionesModulo: 1 })],
    };
    const page = await navegador.context.newPage();
    try {
      for (const [expediente, ajustado] of [[expedientePrueba(), true], [conNombreLargo, false]]) {
        await page.setContent(generarInformeIndividualizado(expediente, NOTAS), { waitUntil: 'load' });
        const { filas, enUna, partidas } = await page.evaluate(() => {
          const pagina = document.querySelector('.pagina');
          const bordes = (fila) => [...fila.children].map((c) => c.getBoundingClientRect().left);
          const tablas = [...pagina.querySelectorAll('table.tabla-oficial')];
          const una = tablas[0].cloneNode(true);
          una.querySelector('colgroup').remove();
          una.style.tableLayout = 'auto';
          for (const t of tablas.slice(1)) una.tBodies[0].append(...[...t.querySelectorAll('tbody tr')].map((f) => f.cloneNode(true)));
          pagina.append(una);
          const completa = (t) => [...t.querySelectorAll('tbody tr')].filter((f) => f.children.length > 2);
          const enUna = bordes(completa(una)[0]);
          una.remove();
          // Words of the head and of the mark cells that wrap inside themselves (more than one box).
          const partidas = [...pagina.querySelectorAll('.tabla-oficial th, .tabla-oficial td:not(.mf-cell):not(.uf-cell)')].flatMap((celda) => {
            const rango = document.createRange();
            const texto = celda.firstChild;
            if (!texto || texto.nodeType !== Node.TEXT_NODE) return [];
            return [...texto.data.matchAll(/\S+/g)].filter((m) => {
              rango.setStart(texto, m.index);
              rango.setEnd(texto, m.index + m[0].length);
              return new Set([...rango.getClientRects()].map((r) => Math.round(r.top))).size > 1;
            }).map((m) => m[0]);
          });
          return { filas: tablas.flatMap((t) => completa(t).map(bordes)), enUna, partidas };
        });
        assert.deepEqual(partidas, []);
        assert.equal(new Set(filas.map(String)).size, 1, 'every row has the same columns');
        // The widths are measured without kerning: within 1 % of the table's width of automatic layout's.
        const margen = (enUna.at(-1) - enUna[0]) / 100;
        if (ajustado) filas[0].forEach((x, i) => assert.ok(Math.abs(x - enUna[i]) <= margen, `${filas[0]} against ${enUna}`));
      }
      // The long name is on several lines of its cell.
      const lineas = await page.evaluate(() => {
        const celda = [...document.querySelectorAll('td.mf-cell')].find((c) => c.textContent.startsWith('MF4'));
        const rango = document.createRange();
        rango.selectNodeContents(celda);
        return new Set([...rango.getClientRects()].map((r) => Math.round(r.top))).size;
      });
      assert.ok(lineas >= 3, `${lineas} lines`);
    } finally {
      await page.close();
    }
  });

  test('the report of a course file without students is one placeholder page', async () => {
    const { generarInformeIndividualizado } = await importar('web/documents/informeIndividualizado.ts');
    const pdf = await imprimir('informe-vacio', generarInformeIndividualizado({ ...expedientePrueba(), alumnos: [] }, {}));
    assert.equal(pdf.paginas, 1);
    assert.match(pdf.texto(1), /Alumno\/a pendiente de añadir/);
  });

  test('three students give three A4 landscape diplomas', async () => {
    const { generarDiplomas } = await importar('web/documents/diplomas.ts');
    const pdf = await imprimir('diplomas', generarDiplomas(expedientePrueba(), NOTAS, new Date(2026, 2, 3, 12)));
    assert.equal(pdf.paginas, 3);
    assert.ok(pdf.tamanos.every((t) => esTamano(t, A4_APAISADO)), JSON.stringify(pdf.tamanos));
    ALUMNOS.forEach((alumno, i) => {
      const texto = pdf.texto(i + 1);
      assert.match(texto, new RegExp(alumno));
      assert.match(texto, /3 de marzo de 2026/);
    });
  });

  test('the follow-up report is printed on A4 portrait, one page for a usual record', async () => {
    const { generarInformeSeguimiento } = await importar('web/followup/informeSeguimiento.ts');
    const s = await importar('web/followup/seguimiento.ts');
    let registro = s.conComentarios(s.seguimientoVacio(), 'Buena evolución <script>');
    registro = s.conItemActitud(registro, 'asistencia', { valoracion: '9', observaciones: 'Siempre puntual' });
    const conLogos = await imprimir('seguimiento', generarInformeSeguimiento(expedientePrueba(), 'ANA GARCÍA', registro, 'practica'));
    assert.equal(conLogos.paginas, 1);
    assert.ok(esTamano(conLogos.tamanos[0], A4_VERTICAL), JSON.stringify(conLogos.tamanos));
    assert.match(conLogos.texto(1), /Buena evolución <script>/);

    registro = s.conEntradaHistorial(registro, s.entradaHistorial(registro, 'practica', new Date(2026, 2, 5, 9)));
    const sinLogos = { ...expedientePrueba(), logos: [] };
    const conHistorial = await imprimir('seguimiento-historial', generarInformeSeguimiento(sinLogos, 'ANA GARCÍA', registro, 'aula'));
    assert.equal(conHistorial.paginas, 1);
    assert.ok(esTamano(conHistorial.tamanos[0], A4_VERTICAL), JSON.stringify(conHistorial.tamanos));
    assert.match(conHistorial.texto(1), /HISTORIAL DE SEGUIMIENTOS REALIZADOS/);
  });
});

describe('documents from the built page', () => {
  let servidor;
  let sesion;

  before(async () => {
    await construirPagina();
    servidor = await servirDist();
    sesion = await abrirNavegador({ puente: true });
    sesion.page.on('dialog', (d) => void d.accept());
    await sesion.page.goto(`${servidor.url}/app.html`);
    await esperarPrimeraEscritura(sesion.page);
    await sesion.page.evaluate(
      ([expedientes, notas]) => {
        localStorage.setItem('morquil_expedientes', expedientes);
        localStorage.setItem('morquil_notas', notas);
        localStorage.setItem('morquil_expediente_activo', 'EXP/E2E/1');
      },
      [JSON.stringify([expedientePrueba()]), JSON.stringify(NOTAS)],
    );
    await sesion.page.reload();
  });

  after(async () => {
    await sesion?.cerrar();
    await servidor?.close();
  });

  /** Opens a document from the tools menu (unfolding its group when needed) and returns the previewed HTML. */
  async function abrirDesdeMenu(entrada, titulo) {
    const page = sesion.page;
    const boton = page.getByRole('button', { name: entrada });
    if ((await boton.count()) === 0) await page.getByRole('button', { name: /Documentación/i }).first().click();
    await boton.first().click();
    await page.getByRole('heading', { name: titulo }).waitFor();
    const html = await page.locator('#vista-previa-iframe').getAttribute('srcdoc');
    await page.getByRole('button', { name: 'Cerrar' }).click();
    assert.ok(html, 'the preview frame holds the document');
    return html;
  }

  test('"Visualizar informe" previews the stored course file, one page per student', async () => {
    const html = await abrirDesdeMenu('Visualizar informe', 'Vista previa del informe individualizado');
    const pdf = await imprimir('menu-informe', html);
    assert.equal(pdf.paginas, 3);
  });

  test('"Visualizar diplomas" previews three diplomas', async () => {
    const html = await abrirDesdeMenu('Visualizar diplomas', 'Vista previa de diplomas');
    const pdf = await imprimir('menu-diplomas', html);
    assert.equal(pdf.paginas, 3);
  });

  test('4,3 and 5,3 typed into a block make exactly 5: APTO (5,00) in the summary and in the printed report', async () => {
    const page = sesion.page;
    await page.getByLabel('Módulo formativo').selectOption({ label: 'MF3 · Otro' });
    await page.getByLabel('Alumno', { exact: true }).selectOption('MARTA RUIZ');
    for (const [tipo, nota] of [
      ['E1 - Evaluación', '4,3'],
      ['Prueba final 1ª convocatoria', '5,3'],
    ]) {
      await page.getByLabel('Tipo de nota').selectOption({ label: tipo });
      await page.getByLabel('Nota', { exact: true }).fill(nota);
      await page.getByRole('button', { name: 'Guardar nota' }).click();
      await page.getByLabel('Nota', { exact: true }).and(page.locator('[value=""]')).waitFor();
    }
    assert.equal(await page.getByTestId('resultado-oficial').innerText(), 'APTO (5,00)');
    const fila = page.getByRole('row', { name: /MARTA RUIZ/ });
    assert.deepEqual(await fila.getByRole('cell').allInnerTexts(), ['4,30', '—', '4,30', '5,30', '—', '5,00', 'APTO (5,00)']);

    const pdf = await imprimir('informe-exacto', await abrirDesdeMenu('Visualizar informe', 'Vista previa del informe individualizado'));
    const pagina = pdf.texto(3).replace(/\s+/g, ' ');
    assert.match(pagina, /MARTA RUIZ/);
    assert.match(pagina, /MF3 · Otro 4,30 — 4,30 5,30 — APTO \(5,00\)/);
    assert.doesNotMatch(pagina, /NO APTO/);
  });

  test('"Imprimir / PDF" tells the desktop host the sheet each document declares, then prints the frame', async () => {
    const page = sesion.page;
    // The desktop host's message handler, as WebKit offers it to the page; the frame's print is counted.
    await page.evaluate(() => {
      window.__hojas = [];
      window.webkit = { messageHandlers: { page_setup: { postMessage: async (m) => { window.__hojas.push(JSON.parse(m)); return true; } } } };
    });
    const hojas = [];
    for (const [grupo, entrada, titulo] of [
      [/Documentación/i, 'Visualizar informe', 'Vista previa del informe individualizado'],
      [/Documentación/i, 'Visualizar diplomas', 'Vista previa de diplomas'],
      [/Utilidades/i, 'Guía rápida', 'Guía rápida de Morquil'],
    ]) {
      const boton = page.getByRole('button', { name: entrada });
      if ((await boton.count()) === 0) await page.getByRole('button', { name: grupo }).first().click();
      await boton.first().click();
      await page.getByRole('heading', { name: titulo }).waitFor();
      await page.evaluate(() => {
        const ventana = document.getElementById('vista-previa-iframe').contentWindow;
        ventana.print = () => { window.__impresos = (window.__impresos ?? 0) + 1; };
      });
      await page.getByRole('button', { name: 'Imprimir / PDF' }).click();
      hojas.push(await page.evaluate(() => window.__hojas.at(-1)));
      // WebKit's printed lengths are put right by a print-only zoom of the frame's document
      assert.equal(await page.evaluate(() => !!document.getElementById('vista-previa-iframe').contentDocument
        .getElementById('morquil-tamano-real')), true);
      await page.getByRole('button', { name: 'Cerrar' }).click();
    }
    const redondo = (h) => ({ ...h, width_mm: Math.round(h.width_mm), height_mm: Math.round(h.height_mm), margins_mm: h.margins_mm.map((m) => Math.round(m * 10) / 10) });
    assert.deepEqual(hojas.map(redondo), [
      { width_mm: 297, height_mm: 210, margins_mm: [12, 12, 12, 12], file_name: 'Informe_EXP_E2E_1' },
      { width_mm: 297, height_mm: 210, margins_mm: [8, 8, 8, 8], file_name: 'Diplomas_EXP_E2E_1' },
      { width_mm: 210, height_mm: 297, margins_mm: [14, 14, 14, 14], file_name: 'Guia_rapida' },
    ]);
    // each frame prints once the host has answered its message
    await page.waitForFunction(() => window.__impresos === 3);

    // The follow-up report is named after the student it shows.
    const ver = page.getByRole('button', { name: 'Ver alumnos', exact: true });
    if (await ver.count()) await ver.click();
    await page.getByRole('button', { name: 'Seguimiento', exact: true }).first().click();
    await page.getByRole('button', { name: 'Vista previa seguimiento' }).click();
    await page.getByRole('heading', { name: 'Vista previa seguimiento - Aula' }).waitFor();
    await page.evaluate(() => {
      document.getElementById('vista-previa-iframe').contentWindow.print = () => {};
    });
    await page.getByRole('button', { name: 'Imprimir / PDF' }).click();
    assert.equal(await page.evaluate(() => window.__hojas.at(-1).file_name), 'Seguimiento_ANA_GARCIA_EXP_E2E_1');
    await page.getByRole('button', { name: 'Cerrar' }).click();
    await page.getByRole('button', { name: 'Guardar', exact: true }).click();
    await page.evaluate(() => { delete window.webkit; });
  });

  test('a follow-up edit is stored in morquil_expedientes and survives a reload', async () => {
    const page = sesion.page;
    async function abrirSeguimiento() {
      const ver = page.getByRole('button', { name: 'Ver alumnos', exact: true });
      if ((await ver.count()) > 0) await ver.click();
      await page.getByRole('button', { name: 'Seguimiento', exact: true }).first().click();
    }
    await abrirSeguimiento();
    await page.getByLabel('Asistencia: 0-10').fill('9');
    await page.getByLabel('Valoración personal del docente').fill('Progresa <bien> & rápido');
    const leer = async () => JSON.parse((await leerGuardado(page, 'morquil_expedientes')) ?? '[]');
    let registro = (await leer())[0].seguimientos['ANA GARCÍA'];
    assert.equal(registro.comentarios, 'Progresa <bien> & rápido');
    assert.equal(registro.actitud.asistencia.valoracion, '9');

    await page.reload();
    registro = (await leer())[0].seguimientos['ANA GARCÍA'];
    assert.equal(registro.comentarios, 'Progresa <bien> & rápido');
    await abrirSeguimiento();
    assert.equal(await page.getByLabel('Valoración personal del docente').inputValue(), 'Progresa <bien> & rápido');
    assert.equal(await page.getByLabel('Asistencia: 0-10').inputValue(), '9');
  });
});
