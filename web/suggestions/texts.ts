// Texts of the suggestion box.
export const TEXTOS_SUGERENCIAS = {
  etiqueta: 'Mejora continua',
  titulo: 'Sugerencias para Morquil',
  subtitulo: 'Guarda ideas o envíalas directamente por correo.',
  abrir: 'Enviar sugerencia',
  cerrar: 'Cerrar sugerencias',
  marcador: 'Escribe aquí tu sugerencia, mejora o problema detectado...',
  guardar: 'Guardar borrador',
  enviar: 'Enviar por correo',
  guardado: 'Sugerencia guardada como borrador.',
  noGuardado:
    'No se ha podido guardar el borrador: el almacenamiento local de la aplicación no lo ha aceptado. El texto sigue en el formulario.',
  noAbierto:
    'No se ha podido abrir la ventana del correo. El texto de la sugerencia sigue en el formulario; inténtalo de nuevo.',
} as const;
