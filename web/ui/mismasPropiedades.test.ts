import { describe, expect, it } from 'vitest';
import { mismasPropiedades } from './mismasPropiedades';

interface Props {
  expediente: { id: string; alumnos: string[]; centro: string };
  alumno: string;
}

const alumnos = ['ANA'];
const antes: Props = { expediente: { id: 'A', alumnos, centro: 'Centro' }, alumno: 'ANA' };
const iguales = mismasPropiedades<Props, 'expediente'>('expediente', ['alumnos']);

describe('mismasPropiedades', () => {
  it.each<[string, Props | Record<string, unknown>, boolean]>([
    ['the same props', { ...antes }, true],
    ['the course file replaced, its students the same list', { ...antes, expediente: { ...antes.expediente, centro: 'Otro' } }, true],
    ['the students a new list with the same names', { ...antes, expediente: { ...antes.expediente, alumnos: ['ANA'] } }, false],
    ['another prop changed', { ...antes, alumno: 'BEA' }, false],
    ['a prop more', { ...antes, otra: 1 }, false],
    ['a prop swapped for another one', { expediente: antes.expediente, otra: 'ANA' }, false],
  ])('%s', (_, ahora, esperado) => expect(iguales(antes, ahora as Props)).toBe(esperado));
});
