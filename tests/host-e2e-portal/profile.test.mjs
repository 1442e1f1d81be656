// The teacher profile in the real window: a typed name and a 2 MiB photo beside four large course
// logos are stored within WebKit's local-storage quota and are there again after a restart.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { BYTES_FOTO, CUOTA, EN_PAGINA, largoDataURL } from '../e2e/imagenesPerfil.mjs';
import { EXECUTABLE, freshHome } from '../host-e2e/driver.mjs';
import { abrirHerramienta, abrirHost, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from './pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const conImagenes = (cuerpo) => `${EN_PAGINA}\n${cuerpo}`;

async function abrirPerfil(host) {
  await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
  await esperarTexto(host, 'Progreso del perfil');
}

describe('teacher profile', () => {
  test('a typed name and a 2 MiB photo beside four large logos survive a restart', async () => {
    const env = freshHome();
    const primero = await abrirHost(env);
    let medidas;
    try {
      await esperarShell(primero);
      await enPagina(primero, "pulsar('Nuevo expediente'); return true");
      await esperarTexto(primero, 'Guardar y cerrar');
      const logos = await enPagina(primero, conImagenes('return await ponerLogosGrandes(4);'));
      await enPagina(primero, "pulsar('Guardar y cerrar'); return true");

      await abrirPerfil(primero);
      await enPagina(primero, "rellenar('Nombre', 'Lucía'); return true");
      await esperar(primero, "return campo('Nombre').value === 'Lucía'", 'the typed name');
      await enPagina(primero, conImagenes(`return await ponerFoto(${BYTES_FOTO});`));
      await esperar(primero, "return !!document.querySelector('img[alt=\"Foto del perfil docente\"]')", 'the photo in its frame');
      await esperar(primero, "return textoDe(document.querySelector('[role=status]')) === 'Guardado'", 'Guardado');
      medidas = await enPagina(primero, conImagenes('return await medidasGuardadas();'));
      console.log(
        `real window: logos ${logos.map((l) => `${(l / 1000).toFixed(0)}k`).join(', ')} characters; photo ${BYTES_FOTO} bytes -> ` +
          `${medidas.foto.largo} characters, ${medidas.foto.ancho}×${medidas.foto.alto}; local storage holds ${medidas.total} ` +
          `of ${CUOTA} characters (${medidas.total - medidas.foto.largo + largoDataURL(BYTES_FOTO)} with the photo unscaled)`,
      );
      assert.equal(medidas.foto.inicio, 'data:image/jpeg;base64,');
      assert.ok(Math.max(medidas.foto.ancho, medidas.foto.alto) <= 800);
      assert.ok(medidas.total < CUOTA);
      assert.equal(await primero.eval("return document.querySelectorAll('[role=alert]').length"), 0, 'no storage warning');
    } catch (fallo) {
      await terminarHost(primero);
      throw fallo;
    }
    assert.deepEqual(await primero.close(), { code: 0, signal: null });

    const segundo = await abrirHost(env);
    try {
      await esperarShell(segundo);
      await abrirPerfil(segundo);
      await esperar(segundo, "return campo('Nombre').value === 'Lucía'", 'the stored name');
      await esperar(segundo, "return !!document.querySelector('img[alt=\"Foto del perfil docente\"]')", 'the stored photo');
      const despues = await enPagina(segundo, conImagenes('return await medidasGuardadas();'));
      assert.equal(despues.foto.largo, medidas.foto.largo);
      assert.equal(JSON.parse(await segundo.eval("return localStorage.getItem('morquil_expedientes')"))[0].logos.length, 4);
    } finally {
      await terminarHost(segundo);
    }
  });
});
