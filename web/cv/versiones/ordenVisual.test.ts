import { ordenVisual } from './ordenVisual';

describe('orden visual de una línea', () => {
  it.each([
    ['a Latin line stays as it is', 'José Luis García · 600 000 000', 'José Luis García · 600 000 000'],
    ['a Hebrew word is drawn from its last letter', 'כהן', 'ןהכ'],
    ['a Hebrew name after a Latin one', 'Ana כהן', 'Ana ןהכ'],
    ['two Hebrew words keep their order from the right', 'דוד כהן', 'ןהכ דוד'],
    ['numbers inside Hebrew read from the left', 'כהן 2019', '2019 ןהכ'],
    ['brackets inside Hebrew are mirrored', 'כהן (אבג)', '(גבא) ןהכ'],
  ])('%s', (_, logico, visual) => expect(ordenVisual(logico)).toBe(visual));
});
