// Exact figures in the real window: one process mark 4,3 and an exam 5,3 typed with a decimal
// comma make exactly 5, so the block summary and the marks report label the student APTO (5,00)
// (binary doubles would make it 4.999999999999999, NO APTO); an IBAN with a mistyped digit is
// warned about by its check digits.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { describe, test } from 'node:test';
import { EXECUTABLE } from './driver.mjs';
import { abrirHerramienta, abrirHost, enPagina, esperar, esperarShell, terminarHost } from '../host-e2e-portal/pagina.mjs';

assert.ok(EXECUTABLE && existsSync(EXECUTABLE), 'MORQUIL_SELFTEST_EXE must name the test build');

const EXPEDIENTE = {
  id: 'EXP/EXACTO',
  nombreAula: 'Aula exacta',
  alumnos: ['ANA PÉREZ'],
  modulos: [{ id: 'mf1', codigo: 'MF0969_1', nombre: 'Técnicas administrativas', tieneUF: false, evaluacionesModulo: 1, unidadesFormativas: [] }],
};

describe('exact figures in the real window', () => {
  test('4,3 and 5,3 typed into a block: APTO (5,00) in the summary and in the marks report', async () => {
    const host = await abrirHost();
    try {
      await esperarShell(host);
      await enPagina(host, `
        localStorage.setItem('morquil_expedientes', ${JSON.stringify(JSON.stringify([EXPEDIENTE]))});
        localStorage.setItem('morquil_expediente_activo', ${JSON.stringify(EXPEDIENTE.id)});
        setTimeout(() => location.reload(), 0);
        return true;`);
      await esperar(host, "return hayTexto('Aula exacta') && !!campo('Tipo de nota')", 'the seeded course file');
      for (const [tipo, nota] of [['E1', '4,3'], ['examenFinal1', '5,3']]) {
        await enPagina(host, `escribir(campo('Tipo de nota'), ${JSON.stringify(tipo)}); return true`);
        await enPagina(host, `rellenar('Nota', ${JSON.stringify(nota)}); return true`);
        await esperar(host, `return campo('Nota').value === ${JSON.stringify(nota)}`, `the mark ${nota} in its field`);
        await enPagina(host, "pulsar('Guardar nota'); return true");
        await esperar(host, "return campo('Nota').value === ''", `the mark ${nota} saved`);
      }
      assert.deepEqual(JSON.parse(await enPagina(host, "return leerGuardado('morquil_notas')")), {
        'EXP/EXACTO__ANA PÉREZ__mf1': { evaluaciones: { E1: '4.3' }, examenFinal1: '5.3', examenFinal2: '' },
      });
      assert.equal(await enPagina(host, "return textoDe(document.querySelector('[data-testid=resultado-oficial]'))"), 'APTO (5,00)');
      const fila = await enPagina(host, `
        const fila = todos('tr').find((f) => textoDe(f).startsWith('ANA PÉREZ'));
        return [...fila.querySelectorAll('td')].map(textoDe);`);
      assert.deepEqual(fila, ['4,30', '4,30', '5,30', '—', '5,00', 'APTO (5,00)']);

      await abrirHerramienta(host, 'Documentación', 'Visualizar informe');
      const informe = await esperar(host, `
        const cuerpo = document.getElementById('vista-previa-iframe')?.contentDocument?.body;
        return cuerpo?.innerText.includes('ANA PÉREZ') && textoDe(cuerpo.querySelector('td.resultado'));`, 'the report in the preview');
      assert.equal(informe, 'APTO (5,00)');
    } finally {
      await terminarHost(host);
    }
  });

  test('an IBAN with a mistyped digit is warned about, and not once it is right', async () => {
    const host = await abrirHost();
    try {
      await esperarShell(host);
      await abrirHerramienta(host, 'Área profesional', 'Datos personales');
      await esperar(host, "return !!campo('IBAN')", 'the issuer data screen');
      await enPagina(host, "rellenar('IBAN', 'ES91 2100 0418 4502 0005 1333'); return true");
      await esperar(host, "return hayTexto('Revisa los dígitos de control del IBAN.')", 'the check-digit warning');
      await enPagina(host, "rellenar('IBAN', 'ES91 2100 0418 4502 0005 1332'); return true");
      await esperar(host, "return hayTexto('IBAN: ES91 •••• •••• •••• 1332') && !hayTexto('Revisa los dígitos de control del IBAN.')",
        'the warning gone');
    } finally {
      await terminarHost(host);
    }
  });
});
