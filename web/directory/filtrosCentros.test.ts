import type { Centro } from './extractorDirectorio';
import {
  claveCentro,
  clavesCentros,
  enlaceCandidatura,
  filtrarCentros,
  filtrosVacios,
  hashFNV1a,
  plegarTexto,
  puedeBuscar,
  siguienteVisible,
} from './filtrosCentros';

const centro = (sobre: Partial<Centro> = {}): Centro => ({
  nombre: 'Academia Ávila',
  email: 'info@academia.es',
  telefono: null,
  fax: null,
  direccion: 'Calle 1',
  codigoPostal: '05001',
  localidad: 'Arévalo',
  provincia: 'Ávila',
  numeroEspecialidades: 1,
  especialidades: ['Cocina y gastronomía'],
  ...sobre,
});

describe('plegarTexto', () => {
  it.each([
    ['Ávila', 'avila'],
    ['  ESPAÑA ', 'espana'],
    ['Pingüino', 'pinguino'],
    ['ç and ﬁ', 'c and ﬁ'],
    [null, ''],
    [undefined, ''],
  ])('%s', (entrada, esperado) => expect(plegarTexto(entrada)).toBe(esperado));
});

describe('filtrarCentros', () => {
  const lista = [
    centro(),
    centro({ nombre: 'Centro León', provincia: 'León', localidad: 'Ponferrada', email: null, especialidades: [] }),
    centro({ nombre: 'Sin provincia', provincia: null, especialidades: ['Soldadura', 'Ofimática'] }),
  ];
  const nombres = (filtros: Partial<typeof filtrosVacios>) =>
    filtrarCentros(lista, { ...filtrosVacios, ...filtros }).map((c) => c.nombre);

  it.each([
    ['sin filtros', {}, ['Academia Ávila', 'Centro León', 'Sin provincia']],
    ['provincia sin tilde encuentra Ávila', { provincia: 'avila' }, ['Academia Ávila']],
    ['un centro sin provincia nunca casa con un filtro de provincia', { provincia: 'l' }, ['Academia Ávila', 'Centro León']],
    ['solo blancos no filtra', { nombre: '   ' }, ['Academia Ávila', 'Centro León', 'Sin provincia']],
    ['localidad', { localidad: 'PONFE' }, ['Centro León']],
    ['especialidad en alguna de la lista', { especialidad: 'ofimatica' }, ['Sin provincia']],
    ['solo con email', { soloConEmail: true }, ['Academia Ávila', 'Sin provincia']],
    ['todos a la vez', { nombre: 'a', provincia: 'á', especialidad: 'cocina', soloConEmail: true }, ['Academia Ávila']],
  ])('%s', (_, filtros, esperado) => expect(nombres(filtros)).toEqual(esperado));
});

/** FNV-1a written another way, over BigInt, to check the fast one. */
function fnvReferencia(texto: string): string {
  let h = 2166136261n;
  for (const unidad of Array.from({ length: texto.length }, (_, i) => texto.charCodeAt(i))) {
    h = ((h ^ BigInt(unidad)) * 16777619n) % 2n ** 32n;
  }
  return h.toString(36);
}

describe('claves de fila', () => {
  it.each(['', 'a', 'foobar', 'academia ávila|€|😀', 'x'.repeat(500)])('hashFNV1a(%j)', (texto) => {
    expect(hashFNV1a(texto)).toBe(fnvReferencia(texto));
  });

  it('valores conocidos', () => {
    expect(hashFNV1a('a')).toBe((0xe40c292c).toString(36));
    expect(hashFNV1a('foobar')).toBe((0xbf9cf968).toString(36));
  });

  it('la clave pliega nombre, email, localidad y provincia', () => {
    expect(claveCentro(centro())).toBe(`velm-${fnvReferencia('academia avila|info@academia.es|arevalo|avila')}`);
    expect(claveCentro(centro({ nombre: 'ACADEMIA AVILA', direccion: 'Otra' }))).toBe(claveCentro(centro()));
  });

  it('centros iguales reciben k, k-2, k-3', () => {
    const k = claveCentro(centro());
    const otra = claveCentro(centro({ nombre: 'Otro' }));
    expect(clavesCentros([centro(), centro({ nombre: 'Otro' }), centro(), centro()])).toEqual([k, otra, `${k}-2`, `${k}-3`]);
  });
});

describe('enlaceCandidatura', () => {
  it('codifica dirección y asunto; un sustituto suelto sale como U+FFFD', () => {
    expect(enlaceCandidatura("o'Brien+info@centro.es", 'Hostelería y turismo')).toBe(
      "mailto:o'Brien%2Binfo%40centro.es?subject=Candidatura%20docente%20-%20Hosteler%C3%ADa%20y%20turismo",
    );
    expect(enlaceCandidatura('a\uD800@b.es', 'F\uDC00 \uD83D\uDE00')).toBe(
      'mailto:a%EF%BF%BD%40b.es?subject=Candidatura%20docente%20-%20F%EF%BF%BD%20%F0%9F%98%80',
    );
    expect(enlaceCandidatura(null, 'x')).toBeNull();
    expect(enlaceCandidatura('', 'x')).toBeNull();
  });
});

describe('paginado', () => {
  it('45 centros se ven de 20 en 20', () => {
    expect(siguienteVisible(20, 45)).toBe(40);
    expect(siguienteVisible(40, 45)).toBe(45);
    expect(siguienteVisible(20, 3)).toBe(3);
  });

  it('puedeBuscar', () => {
    expect(puedeBuscar('7', false)).toBe(true);
    expect(puedeBuscar('', false)).toBe(false);
    expect(puedeBuscar('7', true)).toBe(false);
  });
});
