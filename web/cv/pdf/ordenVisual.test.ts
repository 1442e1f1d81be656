import { ordenVisual } from './ordenVisual';

const linea = (texto: string) => ordenVisual(texto, [texto])[0];

describe('orden visual de las líneas del CV', () => {
  it.each([
    ['a Latin line stays as it is', 'José Luis García · 600 000 000', 'José Luis García · 600 000 000'],
    ['a Hebrew word is drawn from its last letter', 'כהן', 'ןהכ'],
    ['two Hebrew words keep their order from the right', 'דוד כהן', 'ןהכ דוד'],
    ['a Hebrew name, then Latin words and digits', 'יוסי לוי — director, 600 000 000', 'יול יסוי — director, 600 000 000'],
    ['a Latin sentence ending in Hebrew', 'Ana Pérez enseña hebreo: שלום', 'Ana Pérez enseña hebreo: םולש'],
    ['numbers inside Hebrew read from the left', 'כהן 2019', '2019 ןהכ'],
    ['numbers after a Hebrew word join its run, as a browser shows them', 'hebreo (עברית) 2024–2025', 'hebreo (תירבע) 2025–2024'],
    ['brackets inside Hebrew are mirrored', 'כהן (אבג)', '(גבא) ןהכ'],
    // shin with qamats and shin dot, lamed, vav with holam, final mem: each letter then its marks, as typed
    ['a combining mark stays after its letter', '\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD', '\u05DD\u05D5\u05B9\u05DC\u05E9\u05B8\u05C1'],
  ])('%s', (_, logico, visual) => expect(linea(logico)).toBe(visual));

  it('a wrapped paragraph is resolved whole: a dash between two Hebrew words stays with them', () => {
    // the dash ends the first line; alone, that line would leave it on the left of its Hebrew word
    expect(ordenVisual('שלום - עולם', ['שלום -', 'עולם'])).toEqual(['- םולש', 'םלוע']);
    expect(linea('שלום -')).toBe('םולש -');
  });
});
