// CV versions in the real window: the whole wizard on a stored profile with a photo, the PDF that
// WebKit downloads into the Downloads folder read back, then the saved version renamed through
// WebKit's own text prompt (typed with xdotool) and deleted through the native question.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { FOTO_EN_PAGINA, leerPdf, perfilCV } from '../e2e/lecturaPdf.mjs';
import { EXECUTABLE, freshHome } from '../host-e2e/driver.mjs';
import { SIN_XDOTOOL, abrirHerramienta, abrirHost, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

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
      const antes = cargas(host);
      await host.eval(`localStorage.setItem('morquil_perfil_docente', ${JSON.stringify(JSON.stringify(perfilCV(foto)))}); location.reload(); return true`);
      await host.until(() => cargas(host) > antes, 'the page loaded again');
      await esperarShell(host);
      await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
      await esperarTexto(host, 'Progreso del perfil');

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
      const pdf = await host.until(async () => {
        if (!existsSync(ruta) || statSync(ruta).size === 0) return null;
        try {
          return await leerPdf(ruta);
        } catch {
          return null;
        }
      }, 'the downloaded PDF');
      const textos = pdf.paginas.flatMap((p) => p.textos);
      assert.deepEqual(
        textos.filter((t) => /^[A-ZÁÉÍÓÚ ]+$/.test(t) && t.length > 5),
        ['PERFIL PROFESIONAL', 'EXPERIENCIA DOCENTE', 'EDUCACIÓN', 'OTROS DATOS'],
      );
      assert.deepEqual(pdf.paginas.map((p) => p.textos.at(-1)), pdf.paginas.map((_, i) => `Página ${i + 1} de ${pdf.paginas.length}`));
      assert.equal(pdf.imagenes, 1, 'the photo, decoded and re-encoded by WebKit');
      assert.ok(textos.includes('José Luis García-Núñez'));
      assert.ok(textos.some((t) => t.includes('Politechnika Łódzka')));
      assert.ok(!textos.some((t) => t.includes('Gestión administrativa')));

      await enPagina(host, "pulsar('Volver al perfil'); return true");
      await esperarTexto(host, 'Docente moderno · Completo · Actualizado');

      if (!SIN_XDOTOOL) {
        const renombrado = pulsarSinEsperar(host, 'Renombrar');
        await host.until(() => paginaDetenida(host), 'the text prompt');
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
