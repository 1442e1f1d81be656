// Decimal numbers typed into the real window, under the desktop locales a teacher may have: WebKit's
// number inputs read their text by the process locale, so under C.UTF-8 "12,35" was dropped (the
// price became 0), a mark 6,5 was ignored and a rating 7,5 emptied. The page's own decimal fields
// must keep each of them whatever LANG says.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, test } from 'node:test';
import { freshHome } from '../host-e2e/driver.mjs';
import { abrirHost, enPagina, esperar, esperarShell, esperarTexto, terminarHost } from './pagina.mjs';

const instaladas = execFileSync('locale', ['-a'], { encoding: 'utf8' }).toLowerCase().split('\n');
const LOCALES = [
  ['C.UTF-8', false],
  ['es_ES.UTF-8', instaladas.includes('es_es.utf8') ? false : 'the es_ES.UTF-8 locale is not installed'],
];

const guardado = (host, ruta) =>
  enPagina(host, `const e = JSON.parse(localStorage.getItem('morquil_expedientes'))[0]; return JSON.stringify(${ruta});`).then(JSON.parse);

describe('decimal numbers in the real window', () => {
  for (const [locale, skip] of LOCALES) {
    test(`under ${locale}: a price 12,35, a mark 6,5 and a rating 7,5 are kept`, { skip }, async () => {
      const host = await abrirHost({ ...freshHome(), LANG: locale, LC_ALL: locale });
      try {
        await esperarShell(host);
        await enPagina(host, "pulsar('Nuevo expediente'); return true");
        await esperar(host, "return !!campo('Precio por hora')", 'the billing fields');
        await enPagina(host, "rellenar('Precio por hora', '12,35'); rellenar('Horas totales del curso', '1,5'); return true");
        await esperar(host, "return JSON.parse(localStorage.getItem('morquil_expedientes'))[0].datosFacturacion.horasTotales === 1.5", 'the hours');
        assert.equal(await guardado(host, 'e.datosFacturacion.precioHora'), 12.35);
        await enPagina(host, "campo('Precio por hora').blur(); return true");
        await esperar(host, "return campo('Precio por hora').value === '12,35'", 'the price shown the Spanish way');

        await enPagina(host, "pulsar('Añadir módulo'); return true");
        await esperar(host, "return !!campo('Evaluaciones MF')", 'the module configurator');
        await enPagina(host, "pulsar('Ver alumnos'); return true");
        await esperar(host, "return !!campo('Nombre y apellidos del alumno/a')", 'the student field');
        await enPagina(host, "rellenar('Nombre y apellidos del alumno/a', 'ana'); pulsar('Añadir alumno'); return true");
        await esperarTexto(host, '1 alumnos en este expediente.');
        await enPagina(host, "rellenar('Nota', '6,5'); return true");
        await esperar(host, "return campo('Nota').value === '6,5'", 'the typed mark');
        await enPagina(host, "pulsar('Guardar nota'); return true");
        await esperar(host, "return campo('Nota').value === ''", 'the mark to be saved');
        const notas = await enPagina(host, "return localStorage.getItem('morquil_notas')");
        assert.equal(Object.values(JSON.parse(notas))[0].evaluaciones.E1, '6.5');
        await esperar(host, "return [...document.querySelectorAll('td')].some((c) => textoDe(c) === '6,50')", 'the mark shown as 6,50');

        await enPagina(host, "pulsar('Seguimiento'); return true");
        await esperar(host, "return !!campo('Asistencia: 0-10')", 'the follow-up form');
        await enPagina(host, "rellenar('Asistencia: 0-10', '7,5'); return true");
        await esperar(host, "return campo('Asistencia: 0-10').value === '7,5'", 'the typed rating');
        await enPagina(host, "pulsar('Guardar'); return true");
        await esperar(host, "return !hayTexto('Seguimiento individual del alumno')", 'the follow-up to close');
        await enPagina(host, "pulsar('Seguimiento'); return true");
        await esperar(host, "return campo('Asistencia: 0-10').value === '7,5'", 'the rating after "Guardar"');
        assert.equal(await guardado(host, 'e.seguimientos.ANA.actitud.asistencia.valoracion'), '7.5');
      } finally {
        await terminarHost(host);
      }
    });
  }
});
