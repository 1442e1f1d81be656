// Where a suggestion goes: a web-mail compose page addressed to the project's maintainers.
export const correoSugerencias = 'sugerencias@morquil.example';
export const nombreSaludoSugerencias = 'equipo de Morquil';
export const origenCorreoWeb = 'https://mail.google.com';

export const ASUNTO_SUGERENCIA = 'Tengo una sugerencia para la App';

/** The message body around the text exactly as typed; blank lines are two line feeds. */
export function cuerpoSugerencia(texto: string): string {
  return `Hola ${nombreSaludoSugerencias},\n\nTengo esta sugerencia para Morquil:\n\n${texto}\n\nUn saludo.`;
}

/** The compose page's address; subject and body percent-encoded as URI components. */
export function direccionCorreoSugerencia(texto: string): string {
  return (
    `${origenCorreoWeb}/mail/?view=cm&fs=1&to=${correoSugerencias}` +
    `&su=${encodeURIComponent(ASUNTO_SUGERENCIA)}&body=${encodeURIComponent(cuerpoSugerencia(texto))}`
  );
}
