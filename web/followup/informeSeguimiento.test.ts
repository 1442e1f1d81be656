import { crearExpediente, PNG_1PX } from '../documents/testing/fixturas';
import { generarInformeSeguimiento } from './informeSeguimiento';
import { conComentarios, conEntradaHistorial, conItemActitud, conJuicio, entradaHistorial, seguimientoVacio } from './seguimiento';

const parsear = (html: string) => new DOMParser().parseFromString(html, 'text/html');
const expediente = crearExpediente({ logos: [{ id: 'logo_1', nombre: 'sepe.png', dataUrl: PNG_1PX }] });

function filas(doc: Document, tabla: number) {
  return [...(doc.querySelectorAll('.pagina table:not(.historial)')[tabla]?.querySelectorAll('tbody tr') ?? [])].map((f) =>
    [...f.children].map((c) => c.textContent),
  );
}

describe('generarInformeSeguimiento', () => {
  it('prints a default record as dashes, no comment and no history block', () => {
    const html = generarInformeSeguimiento(expediente, 'ANA', seguimientoVacio());
    expect(html.startsWith('<!DOCTYPE html>')).toBe(true);
    const doc = parsear(html);
    expect(doc.documentElement.hasAttribute('lang')).toBe(false);
    expect(doc.querySelector('title')).toBeNull();
    expect(doc.querySelector('style')?.textContent).toMatch(/@page\s*{\s*size:\s*A4 portrait;\s*margin:\s*1\.4cm;/);
    expect(doc.querySelector('.pagina > .logos-informe.logos-1 img')?.getAttribute('alt')).toBe('sepe.png');
    const bloques = [...doc.querySelectorAll('.bloque-datos')];
    expect(bloques.map((b) => b.querySelector('.titulo-bloque')?.textContent)).toEqual([
      'Datos del curso',
      'Datos del alumno',
      'Valoración personal del docente',
    ]);
    expect([...bloques[0]!.querySelectorAll('.dato')].map((d) => d.textContent)).toEqual([
      'Curso: Actividades auxiliares de comercio',
      'N.º de curso/proyecto: EXP/2026/1',
      'Centro: Centro Uno',
      'Fechas: 01/03/2026 - 30/06/2026',
    ]);
    expect(bloques[1]?.querySelector('.dato .label')?.textContent).toBe('Nombre y apellidos:');
    expect(doc.querySelector('h1')?.textContent).toBe('Informes individualizados alumnos / seguimiento - Aula');
    const actitud = filas(doc, 0);
    expect(actitud.map((f) => f[0])).toEqual([
      'Asistencia',
      'Puntualidad',
      'Conducta',
      'Esfuerzo',
      'Trabajo en equipo',
      'Interés',
      'Conflictividad',
      'Aplicación de los conocimientos aprendidos',
    ]);
    for (const t of [0, 1, 2]) expect(filas(doc, t).every((f) => f[1] === '—' && f[2] === '—')).toBe(true);
    expect(filas(doc, 1).map((f) => f[0])).toEqual(['Ha destacado', 'Ha tenido dificultades']);
    expect([...doc.querySelectorAll('.pagina table:not(.historial) thead th:first-child')].map((t) => t.textContent)).toEqual([
      'Evaluación de la actitud del alumno',
      'Actividades realizadas en equipo',
      'Actividades realizadas individuales',
    ]);
    expect(doc.querySelector('thead th.col-observaciones')?.textContent).toBe('Observaciones');
    expect(bloques[2]?.querySelector('.comentario')?.textContent).toBe('Sin observaciones.');
  });

  it('prints stored values unchanged and the history, each row with its own type', () => {
    let r = conItemActitud(seguimientoVacio(), 'asistencia', { valoracion: '11', observaciones: 'siempre' });
    r = conJuicio(r, 'individual', 'destacado', 'sí', 'en la práctica');
    r = conJuicio(r, 'equipo', 'dificultades', 'no', '');
    r = conEntradaHistorial(r, entradaHistorial(r, 'aula', new Date(2026, 2, 5, 9)));
    r = conComentarios(r, 'Comentario\nde dos líneas');
    r = conEntradaHistorial(r, entradaHistorial(r, 'practica', new Date(2026, 2, 6, 9)));
    const doc = parsear(generarInformeSeguimiento(expediente, 'ANA', r, 'practica'));
    expect(doc.querySelector('h1')?.textContent).toBe('Informes individualizados alumnos / seguimiento - Práctica');
    expect(filas(doc, 0)[0]).toEqual(['Asistencia', '11', 'siempre']);
    expect(filas(doc, 1)[1]).toEqual(['Ha tenido dificultades', 'no', '—']);
    expect(filas(doc, 2)[0]).toEqual(['Ha destacado', 'sí', 'en la práctica']);
    expect(doc.querySelector('.comentario')?.textContent).toBe('Comentario\nde dos líneas');
    const historial = doc.querySelectorAll('.bloque-datos')[3];
    expect(historial?.querySelector('.titulo-bloque')?.textContent).toBe('Historial de seguimientos realizados');
    expect([...(historial?.querySelectorAll('thead th') ?? [])].map((t) => t.textContent)).toEqual(['Fecha', 'Tipo', 'Resumen']);
    expect([...(historial?.querySelectorAll('tbody tr') ?? [])].map((f) => [...f.children].map((c) => c.textContent))).toEqual([
      ['5/3/2026', 'Aula', 'Seguimiento registrado sin comentarios adicionales.'],
      ['6/3/2026', 'Práctica', 'Comentario\nde dos líneas'],
    ]);
  });

  it('prints ratings the Spanish way, with the digits as typed', () => {
    const valorar = (r: ReturnType<typeof seguimientoVacio>, clave: 'asistencia' | 'puntualidad' | 'conducta' | 'esfuerzo', valoracion: string) =>
      conItemActitud(r, clave, { valoracion, observaciones: '' });
    let r = valorar(seguimientoVacio(), 'asistencia', '8.5');
    r = valorar(r, 'puntualidad', '7.25');
    r = valorar(r, 'conducta', '7,5');
    r = valorar(r, 'esfuerzo', '10.0');
    const doc = parsear(generarInformeSeguimiento(expediente, 'ANA', r));
    expect(filas(doc, 0).slice(0, 5).map((f) => f[1])).toEqual(['8,5', '7,25', '7,5', '10,0', '—']);
  });

  it('keeps each heading on the page of what follows it, and the history head with its first row', () => {
    let r = seguimientoVacio();
    for (const dia of [5, 6, 7]) r = conEntradaHistorial(r, entradaHistorial(conComentarios(r, `día ${dia}`), 'aula', new Date(2026, 2, dia, 9)));
    const doc = parsear(generarInformeSeguimiento(expediente, 'ANA', r));
    expect(doc.querySelector('style')?.textContent).toMatch(/\.juntos\s*{\s*break-inside:\s*avoid;/);
    const juntos = [...doc.querySelectorAll('.pagina > .juntos')];
    expect(juntos.map((j) => [...j.children].map((c) => c.querySelector('.titulo-bloque, thead th')?.textContent ?? c.textContent))).toEqual([
      ['Datos del curso'],
      ['Datos del alumno'],
      ['Informes individualizados alumnos / seguimiento - Aula', 'Evaluación de la actitud del alumno'],
      ['Actividades realizadas en equipo'],
      ['Actividades realizadas individuales'],
      ['Valoración personal del docente'],
    ]);
    const historial = doc.querySelectorAll('.bloque-datos')[3]!;
    const [cabeza, resto] = [...historial.children];
    expect(cabeza?.matches('.juntos')).toBe(true);
    expect(cabeza?.querySelector('.titulo-bloque')?.textContent).toBe('Historial de seguimientos realizados');
    expect([...(cabeza?.querySelectorAll('tbody tr td:last-child') ?? [])].map((c) => c.textContent)).toEqual(['día 5']);
    expect(resto?.matches('table.historial')).toBe(true);
    expect(resto?.querySelector('thead')).toBeNull();
    expect([...(resto?.querySelectorAll('tr td:last-child') ?? [])].map((c) => c.textContent)).toEqual(['día 6', 'día 7']);
  });

  it('reads a record that lacks parts, as older backups hold, as empty', () => {
    const doc = parsear(generarInformeSeguimiento(expediente, 'ANA', { comentarios: 'solo esto' } as never));
    expect(filas(doc, 0).every((f) => f[1] === '—')).toBe(true);
    expect(doc.querySelector('.comentario')?.textContent).toBe('solo esto');
    expect(doc.querySelectorAll('.bloque-datos')).toHaveLength(3);
  });
});
