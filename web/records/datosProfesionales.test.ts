import { describe, expect, it } from 'vitest';
import {
  AVISOS_DATOS_PROFESIONALES as AVISOS,
  datosProfesionalesDesdeCopia,
  datosProfesionalesVacios,
  enmascararIban,
  normalizarDatosProfesionales,
  validarDatosProfesionales,
} from './datosProfesionales';
import { hacerDatosProfesionales } from './testing/datosProfesionalesPrueba';

const completo = hacerDatosProfesionales();

describe('normalizarDatosProfesionales', () => {
  it('lays stored members over the thirteen empty fields, in order, keeping unknown ones and odd values', () => {
    const guardado = { iban: null, entidadBancaria: 5, extra: 'x' };
    const d = normalizarDatosProfesionales(guardado);
    expect(Object.keys(d).slice(0, 13)).toEqual(Object.keys(datosProfesionalesVacios));
    expect(d).toMatchObject({ iban: null, entidadBancaria: 5, extra: 'x', nombre: '' });
    expect(guardado).toEqual({ iban: null, entidadBancaria: 5, extra: 'x' });
  });

  it.each([
    ['IBAN ES91 2100', 'ES91 2100'],
    ['iban: es91 2100', 'es91 2100'],
    ['  IBAN\tES91', 'ES91'],
    ['ES91 2100', 'ES91 2100'],
    ['IBANES91', 'IBANES91'], // no word of its own: left for the check to warn about
  ])('the IBAN %j is kept as %j', (iban, guardado) => expect(normalizarDatosProfesionales({ iban }).iban).toBe(guardado));

  it.each([['ausente', undefined], ['null', null], ['texto', 'abc'], ['lista', ['a']]])(
    '%s gives the empty record',
    (_, valor) => expect(normalizarDatosProfesionales(valor)).toEqual(datosProfesionalesVacios),
  );
});

describe('validarDatosProfesionales', () => {
  it.each([
    ['NIF con puntos, blancos y guion', { nif: '12.345 678-Z' }, []],
    ['NIF en minúscula', { nif: '12345678z' }, []],
    ['NIF de 4', { nif: '1234' }, [AVISOS.nif]],
    ['NIF de 5 y de 20', { nif: `12345 ${'1'.repeat(15)}` }, []],
    ['DNI con la letra equivocada', { nif: '12345678A' }, [AVISOS.nifControl]],
    ['NIE con la letra equivocada', { nif: 'x-1234567-t' }, [AVISOS.nifControl]],
    ['CIF con el dígito equivocado', { nif: 'B-1234567-5' }, [AVISOS.nifControl]],
    ['NIE y CIF correctos', { nif: 'Y1234567X' }, []],
    ['un documento extranjero: solo el formato', { nif: 'AB1234567' }, []],
    ['NIF de 21', { nif: '1'.repeat(21) }, [AVISOS.nif]],
    ['NIF con Ñ', { nif: '1234567Ñ' }, [AVISOS.nif]],
    ['correo con blancos a los lados', { correo: '  ana@correo.es ' }, []],
    ['correo sin punto tras la arroba', { correo: 'ana@correo' }, [AVISOS.correo]],
    ['correo con blanco dentro', { correo: 'an a@correo.es' }, [AVISOS.correo]],
    ['correo con dos arrobas', { correo: 'ana@b@correo.es' }, [AVISOS.correo]],
    ['correo con punto al final', { correo: 'ana@correo.' }, [AVISOS.correo]],
    ['IBAN en minúscula con blancos', { iban: 'es91 2100 0418 4502 0005 1332' }, []],
    ['IBAN de 12', { iban: 'ES82 3456 7890' }, []],
    ['IBAN de 34', { iban: `ES24${'1'.repeat(30)}` }, []],
    ['IBAN con los dígitos de control equivocados', { iban: 'ES91 2100 0418 4502 0005 1333' }, [AVISOS.ibanControl]],
    ['IBAN extranjero correcto', { iban: 'de89 3704 0044 0532 0130 00' }, []],
    ['IBAN extranjero equivocado', { iban: 'GB29 NWBK 6016 1331 9268 18' }, [AVISOS.ibanControl]],
    ['los dos controles, en orden', { iban: 'ES9121000418450200051333', nif: '12345678A' }, [AVISOS.nifControl, AVISOS.ibanControl]],
    ['IBAN impreso por el banco, con la palabra IBAN', { iban: 'IBAN ES91 2100 0418 4502 0005 1332' }, []],
    ['y con dos puntos', { iban: 'iban: es91 2100 0418 4502 0005 1332' }, []],
    ['IBAN con la palabra y los dígitos equivocados', { iban: 'IBAN ES91 2100 0418 4502 0005 1333' }, [AVISOS.ibanControl]],
    ['CIF de organismo público con dígito de control', { nif: 'Q28260008' }, [AVISOS.nifControl]],
    ['IBAN de 11', { iban: 'ES123456789' }, [AVISOS.iban]],
    ['IBAN de 35', { iban: `ES${'1'.repeat(33)}` }, [AVISOS.iban]],
    ['IBAN sin letras de país', { iban: '1234567890123' }, [AVISOS.iban]],
    ['los tres, en orden', { iban: 'x', correo: 'y', nif: 'z' }, [AVISOS.nif, AVISOS.correo, AVISOS.iban]],
    ['valores que no son texto', { nif: 12345, iban: null, correo: true }, [AVISOS.correo]],
  ])('%s', (_, datos, avisos) => expect(validarDatosProfesionales(datos).avisos).toEqual(avisos));

  it('lists the nine missing display names in table order; blanks count as missing', () => {
    expect(validarDatosProfesionales()).toEqual({
      avisos: [],
      faltantes: ['nombre', 'apellidos', 'DNI/NIF', 'dirección', 'código postal', 'localidad', 'provincia', 'entidad bancaria', 'IBAN'],
      completo: false,
    });
    expect(validarDatosProfesionales({ ...completo, localidad: '   ', iban: null }).faltantes).toEqual(['localidad', 'IBAN']);
    expect(validarDatosProfesionales({ ...completo, entidadBancaria: 5 }).completo).toBe(true);
  });

  it('a bad IBAN warns but does not make the record incomplete', () => {
    expect(validarDatosProfesionales({ ...completo, iban: 'ES12' })).toEqual({ avisos: [AVISOS.iban], faltantes: [], completo: true });
  });
});

describe('enmascararIban', () => {
  it.each([
    ['vacío', '', 'Sin configurar'],
    ['ausente', undefined, 'Sin configurar'],
    ['null', null, 'Sin configurar'],
    ['sólo blancos', '   ', 'Sin configurar'],
    ['8', 'es12 3456', 'ES••••'],
    ['9', 'ES1234567', 'ES12 •••• •••• •••• 4567'],
    ['24 con blancos', 'es91 2100 0418 4502 0005 1332', 'ES91 •••• •••• •••• 1332'],
    ['número', 123456789, '1234 •••• •••• •••• 6789'],
    ['con la palabra IBAN', 'IBAN ES91 2100 0418 4502 0005 1332', 'ES91 •••• •••• •••• 1332'],
  ])('%s', (_, iban, mascara) => expect(enmascararIban(iban)).toBe(mascara));
});

describe('datosProfesionalesDesdeCopia', () => {
  const actual = { ...completo };
  it.each([
    ['clave null: registro vacío', { datosProfesionales: null }, datosProfesionalesVacios],
    ['sin la clave: el actual', { expedientes: [] }, normalizarDatosProfesionales(actual)],
    ['sin copia: el actual', undefined, normalizarDatosProfesionales(actual)],
    ['con la clave: la de la copia', { datosProfesionales: { nombre: 'Luis' } }, { ...datosProfesionalesVacios, nombre: 'Luis' }],
    ['la clave es un texto: el actual', { datosProfesionales: 'Luis' }, normalizarDatosProfesionales(actual)],
  ])('%s', (_, copia, esperado) => expect(datosProfesionalesDesdeCopia(copia, actual)).toEqual(esperado));
});
