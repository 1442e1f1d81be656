import { describe, expect, it } from 'vitest';
import { textoJSON } from './textoJSON';

describe('textoJSON', () => {
  it.each([
    ['ASCII and Latin-1 as they are', { centro: 'Peñíscola, 5 × 2' }, '{"centro":"Peñíscola, 5 × 2"}'],
    ['euro sign', ['5€'], '["5\\u20ac"]'],
    ['Polish name, as a value and as a key', { 'ŁUKASZ__m1': 'Łódź' }, '{"\\u0141UKASZ__m1":"\\u0141ód\\u017a"}'],
    ['emoji: each half of the pair', ['😀'], '["\\ud83d\\ude00"]'],
    ['lone surrogate, escaped by JSON itself', ['\ud800'], '["\\ud800"]'],
    ['control characters 0x80–0x9f', ['\u0085'], '["\\u0085"]'],
    ['a typed backslash-u stays text', ['\\u20ac €'], '["\\\\u20ac \\u20ac"]'],
  ])('%s', (_, valor, texto) => {
    expect(textoJSON(valor)).toBe(texto);
    expect(JSON.parse(textoJSON(valor))).toEqual(valor);
    expect(textoJSON(valor)).toMatch(/^[\u0000-\u007f\u00a0-\u00ff]*$/);
  });

  it('reads the same as the unescaped text stored before', () => {
    const valor = [{ id: 'A', centro: 'Centro 5€', alumnos: ['ŻANETA'] }];
    expect(JSON.parse(textoJSON(valor))).toEqual(JSON.parse(JSON.stringify(valor)));
  });
});
