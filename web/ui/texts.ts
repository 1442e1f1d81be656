export const TEXTOS_UI = {
  numeroNoValido: 'Escribe un número; admite coma o punto decimal.',
  fechaIncompleta: 'Falta parte de la fecha: escribe el día, el mes y el año con sus cuatro cifras, por ejemplo 15/03/1978.',
  fechaInexistente: 'Ese día no existe en el calendario: revisa el día y el mes.',
  mesIncompleto: 'Falta parte de la fecha: escribe el mes y el año con sus cuatro cifras, por ejemplo 03/2016.',
  mesInexistente: 'Ese mes no existe: escribe un mes del 01 al 12.',
} as const;
