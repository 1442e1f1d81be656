// Every text of the CV import: the reading of the file and the review and merge screen.

export const ERRORES_EXTRACCION = {
  formato_no_compatible: 'Formato no compatible. Selecciona un archivo DOCX o un PDF con texto seleccionable.',
  pdf_escaneado: 'Este documento parece estar escaneado. La lectura mediante OCR todavía no está disponible.',
  sin_texto: 'No se ha encontrado texto importable en el documento.',
} as const;

export const ERRORES_LIMITE = {
  tamano: 'El archivo supera el tamaño máximo de 20 MB para importar un CV.',
  paginas: 'El documento tiene más de 60 páginas. Selecciona un CV más breve.',
  texto: 'El documento contiene más de 200.000 caracteres de texto. Selecciona un CV más breve.',
  elementos: 'El documento contiene más de 1.000 elementos detectados. Selecciona un CV más breve.',
  descomprimido: 'El contenido del documento DOCX supera el tamaño admitido una vez descomprimido.',
  tiempo: 'La lectura del documento ha tardado demasiado y se ha detenido. Prueba con otro archivo.',
} as const;

export const FALLO_LECTOR = 'No se pudo iniciar el lector del documento.';

export const ADVERTENCIA_DUDOSOS = 'Solo los datos ambiguos se han marcado para revisión especial.';
