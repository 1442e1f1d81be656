// The profile photo in the real window, with files a user has on disk (from Debian packages): a
// JPEG is taken; a PDF renamed .jpg, which the chooser offers as a JPEG, is decoded, refused with
// the unreadable-photo message, and the JPEG stays.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { EXECUTABLE, freshHome } from './driver.mjs';
import { abrirHerramienta, abrirHost, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const JPEG = '/usr/share/doc/nodejs/thin-white-stripe.jpg';
const PDF = '/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf';
const falta = [JPEG, PDF].find((ruta) => !existsSync(ruta));

/** Hands a file to the photo chooser as picked, with the type the chooser gives its name. */
const elegirFoto = (host, nombre, bytes) =>
  enPagina(
    host,
    `const bytes = Uint8Array.from(atob(${JSON.stringify(Buffer.from(bytes).toString('base64'))}), (c) => c.charCodeAt(0));
     const lista = new DataTransfer();
     lista.items.add(new File([bytes], ${JSON.stringify(nombre)}, { type: 'image/jpeg' }));
     const entrada = campo('Seleccionar foto');
     entrada.files = lista.files;
     entrada.dispatchEvent(new Event('change', { bubbles: true }));
     return true;`,
  );

const fotoGuardada = (host) =>
  enPagina(host, "return JSON.parse(leerGuardado('morquil_perfil_docente')).informacionPersonal.foto");

test('a PDF renamed .jpg is refused and the photo stays', { skip: falta ? `${falta} is not installed` : false }, async () => {
  const host = await abrirHost(freshHome());
  try {
    await esperarShell(host);
    await abrirHerramienta(host, 'Centros y docencia', 'Perfil Docente');
    await esperarTexto(host, 'Progreso del perfil');
    const jpeg = readFileSync(JPEG);
    await elegirFoto(host, 'foto.jpg', jpeg);
    const esperada = `data:image/jpeg;base64,${jpeg.toString('base64')}`;
    await esperar(host, `return JSON.parse(leerGuardado('morquil_perfil_docente')).informacionPersonal.foto === ${JSON.stringify(esperada)}`, 'the JPEG stored');

    await elegirFoto(host, 'foto2.jpg', readFileSync(PDF));
    await esperarTexto(host, 'No se pudo leer la imagen seleccionada.');
    assert.equal(await fotoGuardada(host), esperada);
    assert.equal(await enPagina(host, "return document.querySelector('img[alt=\"Foto del perfil docente\"]')?.naturalWidth > 0"), true);
  } finally {
    await terminarHost(host);
  }
});
