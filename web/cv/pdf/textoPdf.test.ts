// @vitest-environment node
import { rangosCubiertos } from '../../../scripts/cobertura-fuente-cv.mjs';
import { COBERTURA_FUENTE_CV } from './coberturaFuenteCV';
import { textoDibujable } from './textoPdf';

describe('texto que dibuja la fuente del CV', () => {
  it.each([
    ['nombres de toda Europa intactos', 'Ștefan Łukasz Wąsowski-Şahin Győr ı ğ ț ă Ø ß Œ € “así” – —', 'Ștefan Łukasz Wąsowski-Şahin Győr ı ğ ț ă Ø ß Œ € “así” – —'],
    ['acento suelto recompuesto', 'Jose\u0301', 'José'],
    ['compatibles', 'ﬀ ２ ㎞', 'ff 2 km'],
    ['anchura cero, controles y tabuladores', 'a\u200bb\u200dc\ufeffd\u0007e\tf', 'abcde f'],
    ['separadores de línea', 'a\u2028b\u2029c\u000Bd\u000Ce\u0085f\rg\r\nh', 'a\nb\nc\nd\ne\nf\ng\nh'],
    ['viñetas de Word y signos sin glifo', '\uF0B7 \uF0A7 \uF0D8 \uF0FC ‣ ✓ ✔', '• • • • • • •'],
    ['flechas y relaciones sin glifo', '⇒ ⇐ ⩾ ⩽', '-> <- >= <='],
    ['lo que la fuente ya dibuja', '● ▪ ◦ → ← ≥ ≤ Кир', '● ▪ ◦ → ← ≥ ≤ Кир'],
    ['lo demás', '😀 中 👍🏽', '? ? ??'],
    ['guion blando', 'co\u00ADche', 'coche'],
  ])('%s', (_, entrada, salida) => expect(textoDibujable(entrada)).toBe(salida));

  it('un texto de letras latinas comunes sale como entra, igual que carácter a carácter', () => {
    let comunes = '\n';
    for (let c = 0x20; c <= 0x17f; c += 1) if ((c < 0x7f || c >= 0xa0) && c !== 0xad) comunes += String.fromCodePoint(c);
    comunes += '\u2013\u2014\u2018\u2019\u201c\u201d\u2022\u2026\u20ac';
    expect(textoDibujable(comunes)).toBe(comunes);
    // a zero-width space sends the text down the character-by-character way
    expect(textoDibujable(`${comunes}\u200b`)).toBe(comunes);
  });

  it('la tabla de cobertura es la de los archivos de la fuente instalados', () => {
    expect(COBERTURA_FUENTE_CV).toEqual(rangosCubiertos());
  });
});
