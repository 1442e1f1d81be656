// Texts of the application shell.
export const TEXTOS_SHELL = {
  marca: 'Morquil · FPE',
  titulo: 'Gestor de expedientes, módulos y unidades formativas',
  descripcion:
    'Configura el Expediente, agrega los logos, crea módulos con o sin UF, decide cuántas evaluaciones tendrá cada bloque, calcula la nota final ponderada 30/70, genera un informe de notas, un informe de seguimiento y diplomas para cada alumno, todo en un solo lugar.',
  herramientas: 'Herramientas',
  sinExpedienteTitulo: 'No hay ningún expediente activo',
  sinExpedienteTexto: 'Crea un expediente para configurar sus datos, módulos formativos y unidades formativas.',
  imprimir: 'Imprimir / PDF',
  cerrar: 'Cerrar',
  tituloMarco: 'Vista previa',
  noDisponible: 'Disponible próximamente',
} as const;

export const GRUPOS = {
  academica: 'Gestión académica',
  centros: 'Centros y docencia',
  profesional: 'Área profesional',
  documentacion: 'Documentación',
  utilidades: 'Utilidades',
} as const;

export const ENTRADAS = {
  importarAlumnos: { titulo: 'Importar alumnos', descripcion: 'Excel, CSV u hoja de cálculo' },
  centrosFormacion: { titulo: 'Centros de formación' },
  perfilDocente: { titulo: 'Perfil Docente', descripcion: 'CV y trayectoria profesional' },
  datosPersonales: { titulo: 'Datos personales', descripcion: 'Emisor y datos bancarios' },
  facturacion: { titulo: 'Facturación', descripcion: 'Recibos y facturas vinculados a expedientes' },
  visualizarInforme: { titulo: 'Visualizar informe' },
  visualizarDiplomas: { titulo: 'Visualizar diplomas' },
  guiaRapida: { titulo: 'Guía rápida' },
  exportarCopia: { titulo: 'Exportar copia' },
  importarCopia: { titulo: 'Importar copia', descripcion: 'Restaurar archivo JSON' },
} as const;
