export const TEXTOS_UI = {
  numeroNoValido: 'Escribe un número; admite coma o punto decimal.',
  fechaNoValida: 'Escribe una fecha del calendario como día/mes/año, por ejemplo 15/03/1978.',
} as const;
