import { textoDibujable } from './textoPdf';

describe('texto que dibuja Helvetica', () => {
  it.each([
    ['windows-1252 intacto', 'Año € “así” – — • Œ ž ß Ø', 'Año € “así” – — • Œ ž ß Ø'],
    ['acento suelto recompuesto', 'Jose\u0301', 'José'],
    ['letras sin descomposición', 'Łódź Đakovo ıspanak', 'Lódz Dakovo ispanak'],
    ['acentos fuera del juego', 'Győr Iaşi Čapek', 'Gyor Iasi Capek'],
    ['ligaduras y compatibles', 'ﬁn ﬂor ½ ２', 'fin flor ½ 2'],
    ['guiones y menos', 'a\u2010b\u2011c\u2212d', 'a-b-c-d'],
    ['anchura cero, controles y tabuladores', 'a\u200bb\u200dc\ufeffd\u0007e\tf\r\ng', 'abcde f\ng'],
    ['viñeta de Word', '\uF0B7 Moodle', '• Moodle'],
    ['lo demás', 'Кир 😀 中', '??? ? ?'],
  ])('%s', (_, entrada, salida) => expect(textoDibujable(entrada)).toBe(salida));
});
