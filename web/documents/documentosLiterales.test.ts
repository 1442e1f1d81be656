import { generarInformeSeguimiento } from '../followup/informeSeguimiento';
import { conComentarios, conEntradaHistorial, entradaHistorial, seguimientoVacio } from '../followup/seguimiento';
import { generarDiplomas } from './diplomas';
import { crearExpediente, crearModulo, PNG_1PX, TEXTO_HOSTIL } from './testing/fixturas';
import { generarInformeIndividualizado } from './informeIndividualizado';

// Record values with markup in them must print as text in every document.
const expediente = crearExpediente({
  certificado: TEXTO_HOSTIL,
  centro: TEXTO_HOSTIL,
  docente: TEXTO_HOSTIL,
  localidad: TEXTO_HOSTIL,
  alumnos: [TEXTO_HOSTIL],
  logos: [{ id: 'logo_1', nombre: TEXTO_HOSTIL, dataUrl: PNG_1PX }],
  modulos: [crearModulo({ codigo: TEXTO_HOSTIL, nombre: TEXTO_HOSTIL })],
});
const registro = conEntradaHistorial(
  conComentarios(seguimientoVacio(), TEXTO_HOSTIL),
  entradaHistorial(conComentarios(seguimientoVacio(), TEXTO_HOSTIL), 'aula', new Date(2026, 2, 5, 9)),
);

describe.each([
  ['individual report', () => generarInformeIndividualizado(expediente, {})],
  ['diplomas', () => generarDiplomas(expediente, {}, new Date(2026, 2, 3, 12))],
  ['follow-up report', () => generarInformeSeguimiento(expediente, TEXTO_HOSTIL, registro)],
])('%s', (_, generar) => {
  it('prints the values literally and runs nothing', () => {
    const doc = new DOMParser().parseFromString(generar(), 'text/html');
    expect(doc.querySelectorAll('script')).toHaveLength(0);
    expect(doc.body.textContent).toContain(TEXTO_HOSTIL);
    const alt = doc.querySelector('img')?.getAttribute('alt');
    if (alt !== undefined) expect(alt).toBe(TEXTO_HOSTIL);
  });
});

it('shows the logo name in the report and the follow-up report', () => {
  for (const html of [generarInformeIndividualizado(expediente, {}), generarInformeSeguimiento(expediente, 'A', registro)]) {
    expect(new DOMParser().parseFromString(html, 'text/html').querySelector('img.logo-informe')?.getAttribute('alt')).toBe(TEXTO_HOSTIL);
  }
});
