// CV versions in the real window: the whole wizard on a stored profile with a photo, the PDF that
// WebKit downloads into the Downloads folder read back, then the saved version renamed through
// the program's text prompt (typed with xdotool) and deleted through the native question; and one
// export of a CV with a Romanian and Polish name, a 4:3 photo, a long summary and Word's bullets,
// read back and drawn as pictures (pdftoppm) for a look; and lines mixing Hebrew with Latin words,
// digits, brackets and points, read back with pdftotext in the order WebKit's preview shows them.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';
import { FOTO_EN_PAGINA, LINEAS_DE_LA_VISTA_PREVIA, LINEAS_MIXTAS, compararConVistaPrevia, fotoSinDeformar, leerPdf, lineasDibujadas, perfilCV, perfilLineasMixtas } from '../e2e/lecturaPdf.mjs';
import { EXECUTABLE, freshHome } from '../host-e2e/driver.mjs';
import { CAPTURAS, SIN_XDOTOOL, abrirHerramienta, abrirHost, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const RAIZ = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

const cargas = (host) => host.events.filter((e) => e.event === 'load-finished' && e.uri.endsWith('/app.html')).length;

/** True once the page's script is held by a dialog: a trivial evaluation gets no answer. */
async function paginaDetenida(host) {
  const respuesta = host.eval('return 1').then(() => false, () => false);
  return Promise.race([respuesta, new Promise((r) => setTimeout(() => r(true), 400))]);
}

/** Presses a button in a call that does not wait: the page stays held by the dialog it opens. */
function pulsarSinEsperar(host, texto) {
  return host.evalLater(`[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === ${JSON.stringify(texto)}).click(); return true`);
}

/** The PDF once the web view has written it whole into the Downloads folder. */
function pdfDescargado(host, ruta) {
  return host.until(async () => {
    if (!existsSync(ruta) || statSync(ruta).size === 0) return null;
    try {
      return await leerPdf(ruta);
    } catch {
      return null;
    }
  }, 'the downloaded PDF');
}

async function guardarPerfilYAbrir(host, perfil) {
  const antes = cargas(host);
  await host.eval(`localStorage.setItem('morquil_perfil_docente', ${JSON.stringify(JSON.stringify(perfil))}); location.reload(); return true`);
  await host.until(() => cargas(host) > antes, 'the page loaded again');
  await esperarShell(host);
  await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
  await esperarTexto(host, 'Progreso del perfil');
}

const TITULOS = ['PERFIL PROFESIONAL', 'EXPERIENCIA DOCENTE', 'EXPERIENCIA LABORAL', 'EDUCACIÓN', 'FORMACIÓN COMPLEMENTARIA', 'IDIOMAS', 'HABILIDADES', 'PROYECTOS Y LOGROS', 'OTROS DATOS'];

async function pasoSiguiente(host, numero) {
  await enPagina(host, "pulsar('Siguiente'); return true");
  await esperarTexto(host, `Paso ${numero} de 5`);
}

describe('CV versions in the real window', () => {
  test('the wizard downloads a CV that reads back; the version is renamed and deleted through the dialogs', async () => {
    const host = await abrirHost(freshHome());
    try {
      await esperarShell(host);
      const foto = await host.eval(FOTO_EN_PAGINA);
      await guardarPerfilYAbrir(host, perfilCV(foto));

      await enPagina(host, "pulsar('Generar CV'); return true");
      await esperarTexto(host, 'Generar CV Docente');
      await enPagina(host, "rellenar('Nombre de esta versión del CV', 'CV Madrid'); rellenar('Puesto u objetivo al que se dirige', 'Tutora de teleformación'); return true");
      await esperar(host, "return campo('Nombre de esta versión del CV').value === 'CV Madrid'", 'the typed name');
      assert.equal(await enPagina(host, "return campo('Incluir fotografía').checked"), true);
      await pasoSiguiente(host, 2);
      await enPagina(host, "campo('Idiomas').click(); return true");
      await pasoSiguiente(host, 3);
      await enPagina(host, `
        const tarjeta = todos('[role=group]').find((g) => g.getAttribute('aria-label').startsWith('Gestión administrativa'));
        tarjeta.querySelector('input[type=checkbox]').click();
        return true`);
      await esperarTexto(host, '10 seleccionados');
      await pasoSiguiente(host, 4);
      await enPagina(host, "todos('label').find((l) => textoDe(l).startsWith('Docente moderno')).querySelector('input').click(); return true");
      await pasoSiguiente(host, 5);
      await esperarTexto(host, 'Página 1 de');

      await enPagina(host, "pulsar('Exportar PDF'); return true");
      const { path: ruta } = await host.event((e) => e.event === 'download');
      assert.equal(ruta, join(host.env.HOME, 'Downloads', 'CV_Jose_Luis_Garcia-Nunez_Docente.pdf'));
      await esperarTexto(host, 'PDF generado: CV_Jose_Luis_Garcia-Nunez_Docente.pdf');
      const pdf = await pdfDescargado(host, ruta);
      const textos = pdf.paginas.flatMap((p) => p.textos);
      assert.deepEqual(
        textos.filter((t) => /^[A-ZÁÉÍÓÚ ]+$/.test(t) && t.length > 5),
        ['PERFIL PROFESIONAL', 'EXPERIENCIA DOCENTE', 'EDUCACIÓN', 'OTROS DATOS'],
      );
      assert.deepEqual(pdf.paginas.map((p) => p.textos.at(-1)), pdf.paginas.map((_, i) => `Página ${i + 1} de ${pdf.paginas.length}`));
      assert.equal(pdf.imagenes, 1, 'the photo, decoded and re-encoded by WebKit');
      assert.ok(textos.includes('José Luis García-Núñez'));
      assert.ok(textos.some((t) => t.includes('Politechnika Łódzka')));
      assert.ok(fotoSinDeformar(pdf.fotos[0], pdf.dibujadas[0]), JSON.stringify(pdf));
      assert.ok(!textos.some((t) => t.includes('Gestión administrativa')));

      await enPagina(host, "pulsar('Volver al perfil'); return true");
      await esperarTexto(host, 'Docente moderno · Completo · Actualizado');

      // exported again from the list, in the same window, with the library and the font already loaded
      const descargas = () => host.events.filter((e) => e.event === 'download');
      const hechas = descargas().length;
      await enPagina(host, "pulsar('Exportar'); return true");
      const { path: otraRuta } = await host.until(() => descargas()[hechas], 'the second download');
      assert.equal(otraRuta, join(host.env.HOME, 'Downloads', 'CV_Jose_Luis_Garcia-Nunez_Docente (1).pdf'));
      const otra = await pdfDescargado(host, otraRuta);
      assert.deepEqual(otra.paginas, pdf.paginas);
      assert.equal(otra.imagenes, 1);
      // the message names the file written, not the one proposed
      await esperarTexto(host, `PDF generado: CV_Jose_Luis_Garcia-Nunez_Docente (1).pdf, en la carpeta ${join(host.env.HOME, 'Downloads')}`);

      if (!SIN_XDOTOOL) {
        const renombrado = pulsarSinEsperar(host, 'Renombrar');
        await host.until(() => paginaDetenida(host), 'the text prompt');
        const [caja] = await host.until(async () => {
          const cajas = await host.dialogs();
          return cajas.length ? cajas : null;
        }, 'the prompt box');
        // the program's own box, not the web view's "JavaScript - morquil://…" with English buttons
        assert.deepEqual(
          { title: caja.title, buttons: caja.buttons, text: caja.text, modal: caja.modal },
          { title: 'Morquil', buttons: 'OkCancel', text: 'CV Madrid', modal: true },
        );
        // keys typed into the window go to its modal box, whose field holds the focus
        const ventana = spawnSync('xdotool', ['search', '--name', '^Morquil$'], { encoding: 'utf8' }).stdout.trim().split('\n')[0];
        spawnSync('xdotool', ['windowfocus', '--sync', ventana]);
        spawnSync('xdotool', ['key', '--clearmodifiers', 'ctrl+a']);
        spawnSync('xdotool', ['type', '--delay', '20', 'CV Sevilla']);
        spawnSync('xdotool', ['key', 'Return']);
        await renombrado;
        await esperarTexto(host, 'Versión renombrada');
      }
      const nombre = SIN_XDOTOOL ? 'CV Madrid' : 'CV Sevilla';
      const guardadas = () => enPagina(host, "return JSON.parse(leerGuardado('morquil_perfil_docente')).curriculums.map((v) => v.nombre)");
      assert.deepEqual(await guardadas(), [nombre]);

      const eliminado = pulsarSinEsperar(host, 'Eliminar');
      const [pregunta] = await host.until(async () => {
        const cajas = await host.dialogs();
        return cajas.length ? cajas : null;
      }, 'the delete question');
      assert.equal(pregunta.message, `¿Eliminar «${nombre}»? Esta acción no se puede deshacer.`);
      assert.equal(pregunta.buttons, 'YesNo');
      await host.respond(pregunta.id, 'yes');
      await eliminado;
      await esperarTexto(host, 'Todavía no hay versiones guardadas.');
      assert.deepEqual(await guardadas(), []);
    } catch (fallo) {
      await terminarHost(host);
      throw fallo;
    }
    assert.deepEqual(await host.close(), { code: 0, signal: null });
  });
});

describe('a CV that prints as typed in the real window', () => {
  test('Romanian and Polish letters, a 4:3 photo, a long summary and Word bullets; a version without an id is managed', async () => {
    const host = await abrirHost(freshHome());
    try {
      await esperarShell(host);
      const foto = await host.eval(FOTO_EN_PAGINA);
      const resumen = Array.from({ length: 90 }, (_, i) => `Línea ${i + 1} del resumen: formación de personas adultas en aulas y en línea.`);
      const vinetas = ['\uF0B7 Programación didáctica', '\uF0A7 Evaluación', '\uF0D8 Tutoría', '\uF0FC Teleformación', '● Moodle → aula virtual ✓', 'Salto\u000Bmanual\u2028de Word'];
      await guardarPerfilYAbrir(host, {
        informacionPersonal: { nombre: 'Ștefan Łukasz', apellidos: 'Wąsowski-Şahin Győr', telefono: '600 000 000', correo: 'sw@example.com', localidad: 'Iași', foto },
        perfilProfesional: { titularProfesional: 'Formador de formadores', resumenProfesional: resumen.join('\n') },
        experienciaDocente: [
          { id: 'd1', cursoEspecialidad: 'Docencia de la formación profesional para el empleo', entidad: 'Centrul Brașov', fechaInicio: '2019-09', actualmente: true, descripcion: vinetas.join('\n') },
        ],
        otrosDatos: { permisosConduccion: 'B' },
        // a version from a hand-edited backup, without an id
        curriculums: [{ nombre: 'CV Bucarest', estilo: 'moderno' }],
      });
      await esperarTexto(host, 'CV Bucarest');

      await enPagina(host, "pulsar('Exportar'); return true");
      const { path: ruta } = await host.event((e) => e.event === 'download');
      assert.equal(ruta, join(host.env.HOME, 'Downloads', 'CV_Stefan_Lukasz_Wasowski-Sahin_Gyor_Docente.pdf'));
      await esperarTexto(host, 'PDF generado: CV_Stefan_Lukasz_Wasowski-Sahin_Gyor_Docente.pdf');
      const pdf = await pdfDescargado(host, ruta);
      const textos = pdf.paginas.flatMap((p) => p.textos);
      assert.equal(textos[0], 'Ștefan Łukasz Wąsowski-Şahin Győr');
      assert.ok(textos.includes('Centrul Brașov'), textos.join(' | '));
      for (const linea of ['• Programación didáctica', '• Evaluación', '• Tutoría', '• Teleformación', '● Moodle → aula virtual •', 'Salto', 'manual', 'de Word']) {
        assert.ok(textos.includes(linea), linea);
      }
      const [primera] = pdf.paginas;
      assert.ok(primera.textos.indexOf(resumen[0]) > primera.textos.indexOf('PERFIL PROFESIONAL'), 'the long summary starts on page 1 below its title');
      for (const pagina of pdf.paginas) {
        assert.ok(!TITULOS.includes(pagina.textos.filter((t) => !t.startsWith('Página ')).at(-1)), pagina.textos.slice(-3).join(' | '));
      }
      assert.equal(pdf.fotos.length, 1);
      assert.ok(fotoSinDeformar(pdf.fotos[0], pdf.dibujadas[0]), JSON.stringify({ fotos: pdf.fotos, dibujadas: pdf.dibujadas }));

      // the host serves the font's three chunks (both faces cut down by the build, in three reaches) from the embedded page files
      const caras = readdirSync(join(RAIZ, 'dist', 'assets')).filter((n) => /fuentes-cv-[\w-]+\.js$/.test(n)).map((n) => `/assets/${n}`);
      assert.equal(caras.length, 3);
      assert.deepEqual(await host.eval(`return Promise.all(${JSON.stringify(caras)}.map(async (u) => (await fetch(u)).headers.get('content-type')))`), caras.map(() => 'text/javascript'));

      // the pages as pictures, to be looked at
      mkdirSync(CAPTURAS, { recursive: true });
      execFileSync('pdftoppm', ['-r', '80', '-png', '-f', '1', '-l', '2', ruta, join(CAPTURAS, 'cv-rumano')]);

      const guardadas = () => enPagina(host, "return JSON.parse(leerGuardado('morquil_perfil_docente')).curriculums.map((v) => [v.id, v.nombre])");
      await enPagina(host, "pulsar('Duplicar'); return true");
      await esperarTexto(host, 'CV Bucarest (copia)');
      const versiones = await guardadas();
      assert.deepEqual(versiones.map(([, nombre]) => nombre), ['CV Bucarest', 'CV Bucarest (copia)']);
      assert.ok(versiones.every(([id]) => /^cv_\d+_[0-9a-z]{0,6}$/.test(id)) && versiones[0][0] !== versiones[1][0], JSON.stringify(versiones));
    } catch (fallo) {
      await terminarHost(host);
      throw fallo;
    }
    assert.deepEqual(await host.close(), { code: 0, signal: null });
  });
});

describe('lines in reading order in the real window', () => {
  test('lines mixing Hebrew with Latin words, digits, brackets and points are drawn as the preview shows them', async () => {
    const host = await abrirHost(freshHome());
    try {
      await esperarShell(host);
      await guardarPerfilYAbrir(host, perfilLineasMixtas());
      await enPagina(host, "pulsar('Generar CV'); return true");
      await esperarTexto(host, 'Generar CV Docente');
      await enPagina(host, "pulsar('Vista previa'); return true");
      await esperarTexto(host, 'Paso 5 de 5');
      const vistaPrevia = await host.eval(LINEAS_DE_LA_VISTA_PREVIA);
      assert.ok(vistaPrevia.includes('יול יסוי') && !vistaPrevia.includes(LINEAS_MIXTAS[0]), vistaPrevia.join(' | '));

      await enPagina(host, "pulsar('Exportar PDF'); return true");
      const { path: ruta } = await host.event((e) => e.event === 'download');
      await pdfDescargado(host, ruta);
      const [lineas] = lineasDibujadas(ruta);
      compararConVistaPrevia(['יוסי לוי', ...LINEAS_MIXTAS], vistaPrevia, lineas);
      assert.ok(lineas.includes('2019 (גבא) ןהכ'), lineas.join(' | '));
      mkdirSync(CAPTURAS, { recursive: true });
      execFileSync('pdftoppm', ['-r', '110', '-png', '-f', '1', '-l', '1', ruta, join(CAPTURAS, 'cv-hebreo')]);
    } catch (fallo) {
      await terminarHost(host);
      throw fallo;
    }
    assert.deepEqual(await host.close(), { code: 0, signal: null });
  });
});
