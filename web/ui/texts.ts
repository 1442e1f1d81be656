export const TEXTOS_UI = {
  numeroNoValido: 'Escribe un número; admite coma o punto decimal.',
} as const;
