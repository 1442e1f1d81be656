import { type DatosProfesionales, datosProfesionalesVacios } from '../datosProfesionales';

/** A complete issuer record on fixed values, with the given fields over it. */
export function hacerDatosProfesionales(cambios: DatosProfesionales = {}): DatosProfesionales {
  return {
    ...datosProfesionalesVacios,
    nombre: 'Ana',
    apellidos: 'Ruiz Pérez',
    nif: '12345678Z',
    direccion: 'Calle Mayor 1',
    codigoPostal: '28001',
    localidad: 'Madrid',
    provincia: 'Madrid',
    entidadBancaria: 'Banco Uno',
    iban: 'ES91 2100 0418 4502 0005 1332',
    ...cambios,
  };
}
