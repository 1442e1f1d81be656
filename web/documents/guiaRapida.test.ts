import { describe, expect, it } from 'vitest';
import { guiaRapida } from './guiaRapida';

const doc = new DOMParser().parseFromString(guiaRapida, 'text/html');
const textos = (raiz: ParentNode, selector: string) =>
  [...raiz.querySelectorAll(selector)].map((e) => (e.textContent ?? '').replace(/\s+/g, ' ').trim());
const seccion = (n: number) => {
  const h2 = [...doc.querySelectorAll('section h2')].find((h) => h.textContent?.startsWith(`${n}. `));
  const seccion = h2?.closest('section');
  if (!seccion) throw new Error(`sin sección ${n}`);
  return seccion;
};

describe('guiaRapida', () => {
  it('is a Spanish UTF-8 document with its title and cover', () => {
    expect(guiaRapida.startsWith('<!doctype html>')).toBe(true);
    expect(doc.documentElement.lang).toBe('es');
    expect(doc.querySelector('meta[charset]')?.getAttribute('charset')).toBe('UTF-8');
    expect(doc.title).toBe('Guía rápida de Morquil 2.0');
    const portada = doc.querySelector('.portada') as Element;
    expect(textos(portada, '.kicker, h1, .subtitulo')).toEqual([
      'Guía rápida oficial · Versión 2.0',
      'Morquil 2.0',
      'La herramienta integral para docentes de Formación Profesional para el Empleo',
    ]);
    expect(textos(portada, '.pie span')).toContain('Versión 2.0');
  });

  it('has the eleven sections in order with their headings', () => {
    expect(textos(doc, 'section h2')).toEqual([
      '1. ¿Por qué usar Morquil?',
      '2. Mapa de la aplicación',
      '3. Flujo recomendado para un curso',
      '4. Expedientes, MF, UF y alumnado',
      '5. Buscador de centros de formación',
      '6. Perfil Docente y currículums',
      '7. Datos personales y facturación',
      '8. Copias de seguridad',
      '9. Consejos para trabajar con eficiencia',
      '10. Buenas prácticas',
      '11. Sugerencias',
    ]);
  });

  it('holds the cards, steps, points, badges and routes of each section', () => {
    expect(textos(seccion(1), '.etiqueta')).toEqual(['El punto de partida']);
    expect(textos(seccion(1), '.tarjeta h3')).toEqual(['Sin Morquil', 'Con Morquil']);
    expect([...seccion(1).querySelectorAll('.tarjeta')].map((t) => t.querySelectorAll('li').length)).toEqual([6, 6]);
    expect(textos(seccion(1), '.banda')).toEqual(['Menos tiempo preparando documentos. Más tiempo formando personas.']);
    expect(textos(seccion(2), '.tarjeta h3')).toEqual([
      'Gestión académica', 'Centros y docencia', 'Área profesional', 'Documentación y utilidades',
    ]);
    expect(textos(seccion(2), '.consejo strong')).toEqual(['Para empezar con eficiencia:']);
    expect(seccion(3).querySelectorAll('ol.pasos > li')).toHaveLength(8);
    expect(seccion(3).querySelectorAll('ol.pasos > li > strong')).toHaveLength(8);
    expect(seccion(4).querySelectorAll('ul.puntos > li')).toHaveLength(5);
    expect(textos(seccion(5), '.ruta')).toEqual(['Centros y docencia → Centros de formación']);
    expect(seccion(5).querySelectorAll('ol.pasos > li')).toHaveLength(4);
    expect(seccion(5).textContent).toContain('Ver tarjeta');
    expect(seccion(5).textContent).toContain('Mostrar más');
    expect(textos(seccion(6), '.ruta')).toEqual(['Centros y docencia → Perfil Docente']);
    expect(textos(seccion(6), '.insignias li')).toEqual([
      'Información personal', 'Perfil profesional', 'Experiencia docente', 'Experiencia laboral', 'Educación',
      'Formación', 'Idiomas', 'Habilidades', 'Proyectos y logros', 'Otros datos',
    ]);
    expect(textos(seccion(6), 'ul.puntos > li > strong')).toEqual([
      'Una sección cada vez:', 'Importar CV:', 'Generar CV:', 'Mis currículums:',
    ]);
    expect(textos(seccion(7), '.ruta')).toEqual(['Área profesional → Datos personales', 'Área profesional → Facturación']);
    expect(textos(seccion(7), 'ol.pasos > li > strong')[0]).toBe('Nuevo documento.');
    expect(seccion(7).querySelectorAll('ol.pasos > li')).toHaveLength(4);
    expect(seccion(7).querySelectorAll('ul.puntos > li')).toHaveLength(5);
    expect(textos(seccion(8), '.ruta')).toEqual(['Utilidades → Exportar copia / Importar copia']);
    expect(textos(seccion(8), '.consejo strong')).toEqual(['Recomendación:']);
    expect(seccion(9).querySelectorAll('ul.puntos > li')).toHaveLength(6);
    expect(textos(seccion(10), '.tarjeta h3')).toEqual(['Antes de empezar un curso', 'Durante el curso', 'Al finalizar el curso']);
    expect([...seccion(10).querySelectorAll('.tarjeta')].map((t) => t.querySelectorAll('li').length)).toEqual([6, 5, 6]);
    expect(seccion(11).textContent).toContain('Sugerencias para Morquil');
    expect(textos(doc, 'footer.cierre strong')).toEqual(['Morquil 2.0']);
    expect(textos(doc, 'footer.cierre span')).toEqual([
      'Gestión académica y profesional para docentes de Formación Profesional para el Empleo.',
    ]);
  });

  it('prints each section heading on the page of what follows it', () => {
    // The print engine ignores break-after: avoid; an unsplittable block holds the heading and its first part.
    expect(doc.querySelector('style')?.textContent).toMatch(/@media print {[^]*\.juntos\s*{\s*break-inside:\s*avoid;/);
    const sueltos = [...doc.querySelectorAll('section h2')]
      .filter((h) => !h.closest('section.nueva-pagina'))
      .filter((h) => !h.parentElement?.matches('.juntos') || h.nextElementSibling === null)
      .map((h) => h.textContent);
    expect(sueltos).toEqual([]);
    expect(textos(seccion(3), '.juntos > h2 + ol.pasos > li > strong')).toHaveLength(8);
  });

  it('starts sections 1 and 10 on new pages', () => {
    const nuevas = [...doc.querySelectorAll('section.nueva-pagina h2')].map((h) => h.textContent);
    expect(nuevas).toEqual(['1. ¿Por qué usar Morquil?', '10. Buenas prácticas']);
  });
});
