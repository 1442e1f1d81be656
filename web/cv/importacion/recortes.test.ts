import { clase, sinExtremos, sinFinal } from './recortes';

// Each scan must give exactly what the pattern it replaces gives, on any line.
const CASOS = [
  { nombre: 'heading end', patron: /[:|]+$/, clase: /[:|]/, scan: sinFinal },
  { nombre: 'entry line ends', patron: /^[-,|·\s]+|[-,|·\s]+$/g, clase: /[-,|·\s]/, scan: sinExtremos },
  { nombre: 'language line ends', patron: /^[\s,:;-]+|[\s,:;-]+$/g, clase: /[\s,:;-]/, scan: sinExtremos },
] as const;

const TABLA = [
  '', ':', '|:|', 'Idiomas:', 'Idiomas :|', ':Idiomas', 'a:b:', ' - Academia Norte, ', '---', '· Tutor ·',
  ',,Inglés: B2;', '\u00a0\u2003Francés\ufeff', '\tx\n', 'a - b - ', '😀:', ':😀', '\ud83d', '- \ud83d -',
];

// Letters, every class character and white space of several kinds, and both halves of a pair.
const ALFABETO = [...'ab:|-,·;', ' ', '\t', '\n', '\u00a0', '\u2003', '\ufeff', '\ud83d', '\ude00', 'é'];

function azar(semilla: number): () => number {
  let s = semilla;
  return () => {
    s = (s * 1103515245 + 12345) % 2 ** 31;
    return s / 2 ** 31;
  };
}

describe('separator runs cut from the ends', () => {
  const siguiente = azar(23);
  const aleatorias = Array.from({ length: 3000 }, () =>
    Array.from({ length: Math.floor(siguiente() * 14) }, () => ALFABETO[Math.floor(siguiente() * ALFABETO.length)]).join(''),
  );

  it.each(CASOS)('$nombre: the same text as the pattern on a table and random lines', ({ patron, clase: c, scan }) => {
    const enClase = clase(c);
    for (const linea of [...TABLA, ...aleatorias]) expect([linea, scan(linea, enClase)]).toEqual([linea, linea.replace(patron, '')]);
  });

  it('walks a long run that stops short of the end once', () => {
    const linea = `${'-'.repeat(199_000)}x${'-, '.repeat(300)}`;
    expect(sinExtremos(linea, clase(/[-,|·\s]/))).toBe('x');
    expect(sinFinal(`${':'.repeat(199_000)}x`, clase(/[:|]/))).toHaveLength(199_001);
  });
});
