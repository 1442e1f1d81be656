// Texts of the records and backups, shown on the notice line or the storage warning.
export const TEXTOS_REGISTROS = {
  copiaExportada: 'Copia de seguridad exportada correctamente.',
  copiaExportadaEn: (archivo: string, carpeta: string) =>
    `Copia de seguridad exportada correctamente: ${archivo}, en la carpeta ${carpeta}.`,
  copiaNoGuardada: (motivo: string) => `La copia de seguridad no se guardó: ${motivo}.`,
  copiaRestaurada: 'Copia de seguridad restaurada correctamente.',
  copiaError: 'Error al restaurar la copia de seguridad.',
  formatoCopiaNoValido: 'Formato de copia no válido',
  expedientesIlegibles: 'Ningún expediente de la copia se puede leer',
  almacenamientoLleno:
    'No se han podido guardar los últimos cambios: el almacenamiento local de la aplicación está lleno (los logos grandes ocupan mucho). Tus datos siguen abiertos en esta ventana y se volverá a intentar guardar con el próximo cambio. Exporta una copia de seguridad o elimina logos grandes para liberar espacio.',
  almacenamientoFallido:
    'No se han podido guardar los últimos cambios en el almacenamiento local. Tus datos siguen abiertos en esta ventana y se volverá a intentar guardar con el próximo cambio. Exporta una copia de seguridad para no perderlos.',
} as const;

// Section statuses and one-line summaries of the teacher profile, shown as they stand.
export const TEXTOS_PERFIL = {
  sinCompletar: 'Sin completar',
  enProgreso: 'En progreso',
  completa: 'Completa',
  sinRegistros: 'Sin registros',
  sinDatos: 'Sin datos',
  registros: (n: number) => `${n} ${n === 1 ? 'registro' : 'registros'}`,
  datosAnadidos: (n: number) => `${n} datos añadidos`,
} as const;

// Warnings of the issuer data checks; they never block a save.
export const AVISOS_DATOS_PROFESIONALES = {
  nif: 'Revisa el formato del DNI/NIF.',
  nifControl: 'Revisa la letra o el dígito de control del DNI/NIF.',
  correo: 'Revisa el formato del correo electrónico.',
  iban: 'Revisa el formato del IBAN.',
  ibanControl: 'Revisa los dígitos de control del IBAN.',
} as const;
