import { describe, expect, it } from 'vitest';
import { controlNifCorrecto, ibanCorrecto } from './controlIdentificadores';

describe('controlNifCorrecto', () => {
  it.each([
    ['DNI', '12345678Z', true],
    ['DNI with a wrong letter', '12345678A', false],
    ['DNI 00000000', '00000000T', true],
    ['NIE X', 'X1234567L', true],
    ['NIE Y', 'Y1234567X', true],
    ['NIE Z', 'Z1234567R', true],
    ['NIE with a wrong letter', 'X1234567T', false],
    ['CIF with a control digit', 'A58818501', true],
    ['CIF with the same control as a letter', 'A5881850A', true],
    ['CIF of a public body with a letter', 'Q2826000H', true],
    ['CIF B12345674', 'B12345674', true],
    ['CIF with a wrong digit', 'B12345675', false],
    ['CIF with a wrong letter', 'Q2826000J', false],
    ['CIF with a letter beyond J', 'B1234567Z', false],
    ['K, L and M keep the format check alone', 'L1234567X', null],
    ['7 digits and a letter', '1234567L', null],
    ['a foreign document', 'AB1234567', null],
    ['digits only', '123456789', null],
  ])('%s: %s', (_, nif, esperado) => expect(controlNifCorrecto(nif)).toBe(esperado));
});

describe('ibanCorrecto', () => {
  it.each([
    'ES9121000418450200051332',
    'DE89370400440532013000',
    'GB29NWBK60161331926819',
    'FR1420041010050500013M02606',
    'NL91ABNA0417164300',
    'IT60X0542811101000000123456',
    'PT50000201231234567890154',
    'NO9386011117947',
    'MT84MALT011000012345MTLCAST001S',
  ])('%s passes', (iban) => expect(ibanCorrecto(iban)).toBe(true));

  it.each([
    ['a wrong last digit', 'ES9121000418450200051333'],
    ['two digits swapped', 'ES9121000418450200051323'],
    ['wrong check digits', 'DE88370400440532013000'],
    ['a wrong letter', 'GB29NWBL60161331926819'],
    ['check digits 00', 'NL00ABNA0417164300'],
  ])('%s fails', (_, iban) => expect(ibanCorrecto(iban)).toBe(false));
});
