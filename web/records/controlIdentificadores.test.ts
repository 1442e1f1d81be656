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
    ['a company (A) with its control as a letter', 'A5881850A', false],
    ['CIF of a public body with a letter', 'Q2826000H', true],
    ['a public body (Q) with its control as a digit', 'Q28260008', false],
    ['P, R, S, N and W take a letter', 'S2826000H', true],
    ['so W does not take the digit', 'W28260008', false],
    ['B and H take a digit', 'H28260008', true],
    ['C, D, F, G, J, U and V take either: a digit', 'G28260008', true],
    ['or a letter', 'G2826000H', true],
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
    'ES0221000418450000000037',
    'ES9821000418450000000055',
    'MT84MALT011000012345MTLCAST001S',
  ])('%s passes', (iban) => expect(ibanCorrecto(iban)).toBe(true));

  it.each([
    ['a wrong last digit', 'ES9121000418450200051333'],
    ['two digits swapped', 'ES9121000418450200051323'],
    ['wrong check digits', 'DE88370400440532013000'],
    ['a wrong letter', 'GB29NWBL60161331926819'],
    ['check digits 00', 'NL00ABNA0417164300'],
    // the three below pass the sum modulo 97 (00, 01 and 99 stand for 97, 98 and 02) but are never issued
    ['check digits 00 that pass the sum', 'ES0021000418450000000073'],
    ['check digits 01 that pass the sum', 'ES0121000418450000000055'],
    ['check digits 99 that pass the sum', 'ES9921000418450000000037'],
  ])('%s fails', (_, iban) => expect(ibanCorrecto(iban)).toBe(false));
});
