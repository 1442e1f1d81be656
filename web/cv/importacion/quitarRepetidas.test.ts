import { quitarRepetidas } from './entradasCV';
import { IndicePatrones, IndiceSubcadenas } from './indiceFormas';
import { normalizarComparacion } from './textoCV';

// The rule as it reads: every line against every line kept before it.
function porComparacionDirecta(lineas: readonly string[]): string[] {
  const formas: string[] = [];
  return lineas.filter((linea) => {
    const forma = normalizarComparacion(linea);
    const repetida =
      forma === '' || formas.includes(forma) || (forma.length > 25 && formas.some((f) => f.includes(forma) || forma.includes(f)));
    if (!repetida) formas.push(forma);
    return !repetida;
  });
}

function azar(semilla: number): () => number {
  let s = semilla;
  return () => {
    s = (s * 1103515245 + 12345) % 2 ** 31;
    return s / 2 ** 31;
  };
}

// Few letters, so that lines often hold one another.
function lineaAzar(siguiente: () => number, largoMaximo: number, letras = ['a', 'b', ' ', 'Á', '-', '1']): string {
  return Array.from({ length: Math.floor(siguiente() * largoMaximo) }, () => letras[Math.floor(siguiente() * letras.length)]).join('');
}

describe('quitarRepetidas', () => {
  it.each([
    ['a line with no words', ['•', '---', 'Tutor'], ['Tutor']],
    ['the same words in other letters', ['Gestión de aulas', 'GESTION DE AULAS.', 'Tutor'], ['Gestión de aulas', 'Tutor']],
    [
      'a long line inside a kept one, and one around it',
      ['Impartición de cursos de ofimática para el empleo', 'cursos de ofimática para el empleo', 'Impartición de cursos de ofimática para el empleo en Sevilla'],
      ['Impartición de cursos de ofimática para el empleo'],
    ],
    ['a short line inside a kept one stays', ['Cursos de ofimática', 'ofimática'], ['Cursos de ofimática', 'ofimática']],
    ['a long line around a short kept one goes', ['ofimática', 'Cursos de ofimática para el empleo'], ['ofimática']],
  ])('%s', (_, lineas, quedan) => expect(quitarRepetidas(lineas)).toEqual(quedan));

  it('keeps what the direct comparison keeps, on random lists', () => {
    const siguiente = azar(7);
    for (let lista = 0; lista < 400; lista += 1) {
      const lineas = Array.from({ length: 1 + Math.floor(siguiente() * 14) }, () => lineaAzar(siguiente, 60));
      expect(quitarRepetidas(lineas)).toEqual(porComparacionDirecta(lineas));
    }
    // long lists of lines that mostly stay, so that the kept forms' searchers are merged many times over
    const silabas = ['ma', 'pe', 'lo', 'ri', 'su', 'ta', 'ne', ' ', ' de ', 'ción', '3', 'X'];
    for (let lista = 0; lista < 4; lista += 1) {
      const lineas = Array.from({ length: 1500 }, () => lineaAzar(siguiente, 24, silabas));
      const quedan = quitarRepetidas(lineas);
      expect(quedan.length).toBeGreaterThan(300);
      expect(quedan).toEqual(porComparacionDirecta(lineas));
    }
  });
});

describe('indexes of kept forms', () => {
  it('answer as a search through every form, on random forms', () => {
    const siguiente = azar(11);
    for (let ronda = 0; ronda < 12; ronda += 1) {
      const dentro = new IndiceSubcadenas();
      const alrededor = new IndicePatrones();
      const formas: string[] = [];
      for (let i = 0; i < 300; i += 1) {
        const consulta = normalizarComparacion(lineaAzar(siguiente, 12)) || 'a';
        expect([consulta, dentro.contiene(consulta)]).toEqual([consulta, formas.some((f) => f.includes(consulta))]);
        expect([consulta, alrededor.algunaDentro(consulta)]).toEqual([consulta, formas.some((f) => consulta.includes(f))]);
        const forma = normalizarComparacion(lineaAzar(siguiente, 12));
        if (forma === '') continue;
        formas.push(forma);
        dentro.anadir(forma);
        alrededor.anadir(forma);
      }
    }
  });
});
