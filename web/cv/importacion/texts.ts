// Every text of the CV import: the reading of the file and the review and merge screen.

export const ERRORES_EXTRACCION = {
  formato_no_compatible: 'Formato no compatible. Selecciona un archivo DOCX o un PDF con texto seleccionable.',
  pdf_escaneado: 'Este documento parece estar escaneado. La lectura mediante OCR todavía no está disponible.',
  sin_texto: 'No se ha encontrado texto importable en el documento.',
} as const;

export const ERRORES_LIMITE = {
  tamano: 'El archivo supera el tamaño máximo de 160 MB para importar un CV.',
  paginas: 'El documento tiene más de 600 páginas. Selecciona un CV más breve.',
  texto: 'El documento contiene más de 200.000 caracteres de texto. Selecciona un CV más breve.',
  elementos: 'El documento contiene más de 1.000 elementos detectados. Selecciona un CV más breve.',
  descomprimido: 'El contenido del documento DOCX supera el tamaño admitido una vez descomprimido.',
  tiempo: 'La lectura del documento ha tardado demasiado y se ha detenido. Prueba con otro archivo.',
} as const;

export const FALLO_LECTOR = 'No se pudo iniciar el lector del documento.';

export const ADVERTENCIA_DUDOSOS = 'Solo los datos ambiguos se han marcado para revisión especial.';

export const TEXTOS_IMPORTACION = {
  kicker: 'Procesamiento local',
  titulo: 'Importar CV existente',
  descripcion: 'DOCX o PDF con texto seleccionable. OCR no disponible todavía.',
  volver: 'Volver',
  seleccionaTitulo: 'Selecciona tu currículum',
  seleccionaLinea: 'El archivo se procesa únicamente en este dispositivo.',
  seleccionar: 'Seleccionar DOCX o PDF',
  extrayendo: 'Extrayendo texto localmente…',
  clasificando: 'Clasificando la información detectada…',
  sinBloques: 'No se han detectado datos importables. Revisa la estructura del documento.',
  falloGenerico: 'No se pudo procesar el documento.',
  extraccionCompletada: 'Extracción completada',
  cancelar: 'Cancelar',
  confirmarTitulo: 'Confirmar importación',
  cancelarImportacion: 'Cancelar importación',
  volverARevisar: 'Volver a revisar',
  importarSeleccionados: 'Importar seleccionados',
  completadaTitulo: 'Importación completada',
  completadaLinea: 'El documento original no se ha guardado ni modificado.',
  volverAlPerfil: 'Volver al Perfil Docente',
} as const;

export const continuarCon = (n: number): string => `Continuar con ${n} seleccionados`;
export const seIncorporaran = (n: number): string =>
  `Se incorporarán ${n} elementos confirmados. Ningún dato actual se sustituirá sin tu elección.`;
export const porcentaje = (n: number): string => `${n}%`;

export const CONTADORES_DETECCION = {
  datosPersonales: 'Datos personales',
  experiencias: 'Experiencias',
  titulaciones: 'Titulaciones',
  cursos: 'Cursos',
  idiomas: 'Idiomas',
  habilidades: 'Habilidades',
  otros: 'Otros datos',
} as const;

export const CONTADORES_RESUMEN = {
  anadidos: 'Añadidos',
  actualizados: 'Actualizados',
  omitidos: 'Omitidos',
  pendientes: 'Pendientes de revisión',
} as const;

export const TEXTOS_TARJETA = {
  incluir: (titulo: string) => `Incluir ${titulo}`,
  datoDetectado: 'Dato detectado',
  revisionNecesaria: 'Revisión necesaria',
  categoria: 'Categoría',
  accion: 'Acción',
  posibleDuplicado: 'Posible duplicado detectado en el perfil actual.',
  actual: 'Actual: ',
  conflicto: (etiqueta: string) => `Conflicto ${etiqueta}`,
  verOriginal: 'Ver texto original detectado',
  seleccionar: 'Seleccionar',
} as const;

export const ACCIONES = {
  anadir: 'Añadir como nuevo registro',
  sustituir: 'Sustituir duplicado',
  conservar: 'Conservar actual',
  omitir: 'Omitir importación',
} as const;

export const DECISIONES = {
  conservar: 'Conservar actual',
  sustituir: 'Sustituir',
  importar: 'Importar dato',
  omitir: 'Omitir importación',
} as const;
