// Every text of the course files, students, structure and marks screens.

export const TEXTOS_EXPEDIENTES = {
  kicker: 'Gestión de aulas y cursos',
  tituloActivos: 'Expedientes activos del docente',
  lineaActivos: 'Cambia entre cursos, certificados y grupos sin salir de Morquil.',
  tituloArchivados: 'Expedientes archivados',
  lineaArchivados: 'Consulta o recupera expedientes archivados.',
  verArchivados: 'Ver archivados',
  verActivos: 'Ver activos',
  nuevo: 'Nuevo expediente',
  sinActivos: 'No hay expedientes activos.',
  sinArchivados: 'No hay expedientes archivados.',
  tarjetaExpediente: 'Expediente',
  sinNombre: 'Sin nombre',
  alumnos: 'Alumnos',
  modulos: 'Módulos',
  archivar: 'Archivar expediente',
  recuperar: 'Recuperar expediente',
  eliminar: 'Eliminar definitivamente',
} as const;

export const AVISOS_EXPEDIENTES = {
  archivado: 'Expediente archivado correctamente.',
  recuperado: 'Expediente recuperado correctamente.',
  eliminacionCancelada: 'Eliminación cancelada.',
  eliminado: 'Expediente eliminado definitivamente.',
  logoEliminado: 'Logo eliminado.',
  errorLogo: 'No se pudo leer la imagen del logo.',
} as const;

export const PALABRA_ELIMINAR = 'ELIMINAR';

export function preguntaArchivar(nombre: string): string {
  return `¿Archivar el expediente "${nombre}"?`;
}

export function preguntaEliminarDefinitivamente(nombre: string): string {
  return [
    'ATENCIÓN:',
    '',
    'Vas a eliminar definitivamente el expediente:',
    `"${nombre}"`,
    '',
    'Esta acción no se puede deshacer.',
    '',
    'Para confirmar, escribe exactamente:',
    PALABRA_ELIMINAR,
  ].join('\n');
}

export function avisoLogoAnadido(nombreArchivo: string): string {
  return `Logo añadido: ${nombreArchivo}`;
}

export const TEXTOS_EDITOR = {
  tileExpediente: 'Expediente',
  tileAlumnos: 'Alumnos',
  tileModulos: 'Módulos',
  tileFormula: 'Fórmula',
  formula: '30/70',
  tituloInforme: 'INFORME DE EVALUACIÓN INDIVIDUALIZADO',
  lineaInforme: 'Configuración oficial del documento exportable',
  cajaExpediente: 'N.º Expediente',
  cajaCentro: 'Centro',
  cajaLocalidad: 'Localidad',
  cajaProvincia: 'Provincia',
  tituloConfigurador: 'Configurador del encabezado oficial',
  lineaConfigurador: 'Estos datos se usarán al generar el informe final.',
  editar: 'Editar expediente',
  guardarCerrar: 'Guardar y cerrar',
  tituloFacturacion: 'Datos del centro y facturación',
  lineaFacturacion: 'Se cargarán automáticamente al crear una factura desde este expediente.',
  tituloLogos: 'Logos oficiales del expediente',
  lineaLogos: 'Estos logos aparecerán en la vista previa y en el PDF final.',
  anadirLogo: 'Añadir logo',
  sinLogos: 'No hay logos cargados en este expediente.',
  eliminarLogo: 'Eliminar',
  logoNoMostrable: 'Logo no mostrado (no es una imagen guardada en el expediente):',
  idNoValido:
    'El número de expediente no puede quedar vacío ni repetir el de otro expediente. Hasta que lo corrijas se mantiene el anterior:',
} as const;

/** Fields of the course-file header, in the editor's order. */
export const CAMPOS_EXPEDIENTE = [
  { campo: 'id', etiqueta: 'N.º expediente' },
  { campo: 'nombreAula', etiqueta: 'Nombre aula' },
  { campo: 'duracion', etiqueta: 'Duración certificado' },
  { campo: 'certificado', etiqueta: 'Certificado de profesionalidad', ancho: 'completo' },
  { campo: 'fechas', etiqueta: 'Fechas de impartición' },
  { campo: 'centro', etiqueta: 'Centro de formación' },
  { campo: 'provincia', etiqueta: 'Provincia' },
  { campo: 'direccion', etiqueta: 'Dirección' },
  { campo: 'localidad', etiqueta: 'Localidad' },
  { campo: 'docente', etiqueta: 'Docente' },
  { campo: 'tecnicoExpediente', etiqueta: 'Técnico expediente' },
] as const;

/** Fields of the centre's billing data, in the editor's order. */
export const CAMPOS_FACTURACION = [
  { campo: 'razonSocial', etiqueta: 'Nombre o razón social', tipo: 'text' },
  { campo: 'nif', etiqueta: 'CIF/NIF', tipo: 'text' },
  { campo: 'telefono', etiqueta: 'Teléfono', tipo: 'text' },
  { campo: 'direccion', etiqueta: 'Dirección fiscal', tipo: 'text', ancho: 'doble' },
  { campo: 'codigoPostal', etiqueta: 'Código postal', tipo: 'text' },
  { campo: 'localidad', etiqueta: 'Localidad', tipo: 'text' },
  { campo: 'provincia', etiqueta: 'Provincia', tipo: 'text' },
  { campo: 'nombreResponsable', etiqueta: 'Responsable, opcional', tipo: 'text' },
  { campo: 'correoResponsable', etiqueta: 'Correo del responsable', tipo: 'email', ancho: 'doble' },
  { campo: 'horasTotales', etiqueta: 'Horas totales del curso', tipo: 'number' },
  { campo: 'precioHora', etiqueta: 'Precio por hora', tipo: 'number' },
  { campo: 'conceptoHabitual', etiqueta: 'Concepto habitual de facturación', tipo: 'text', ancho: 'completo' },
] as const;

export const TEXTOS_ALUMNOS = {
  titulo: 'Gestión de alumnos',
  verAlumnos: 'Ver alumnos',
  ocultarAlumnos: 'Ocultar alumnos',
  placeholder: 'Nombre y apellidos del alumno/a',
  anadir: 'Añadir alumno',
  sinAlumnos: 'Este expediente todavía no tiene alumnos. Añade el primero y empezamos a poner orden.',
  seguimiento: 'Seguimiento',
  seleccionar: 'Seleccionar',
  editar: 'Editar',
  eliminar: 'Eliminar',
  guardar: 'Guardar',
  cancelar: 'Cancelar',
  nombreEditado: 'Nuevo nombre del alumno',
} as const;

export function lineaNumeroAlumnos(n: number): string {
  return `${n} alumnos en este expediente. El listado queda separado para no cargar la pantalla de notas.`;
}

export const AVISOS_ALUMNOS = {
  nombreRepetido: 'Ya hay un alumno con ese nombre en este expediente. Elige otro nombre.',
  nombreConDatos:
    'Ese nombre conserva notas o seguimiento de un alumno eliminado de este expediente. Vuelve a añadirlo o elige otro nombre.',
  sinAlumnosEnArchivo: 'No se encontraron alumnos en el archivo.',
  errorImportacion: 'Error al importar alumnos. Revisa el formato del archivo.',
} as const;

export function avisoImportacion(n: number): string {
  return `Importación completada. ${n} alumno(s) añadido(s) al expediente.`;
}

/** Header cells of a student list, compared in lower case. */
export const PALABRAS_CABECERA = ['nombre', 'alumno', 'alumnos', 'nombre y apellidos'] as const;

export const DEFECTOS_ESTRUCTURA = {
  codigoModulo: 'MF----',
  nombreModulo: 'Nuevo módulo formativo',
  nombreUnidad: 'Nueva unidad formativa',
  evaluaciones: 3,
} as const;

export const TEXTOS_CONFIGURADOR = {
  titulo: 'Configurar módulo / UF',
  moduloFormativo: 'Módulo formativo',
  codigoMF: 'Código MF',
  evaluacionesMF: 'Evaluaciones MF',
  nombreModulo: 'Nombre del módulo',
  tieneUF: 'Este módulo tiene unidades formativas',
  tituloUnidades: 'Unidades formativas del módulo',
  lineaUnidades: 'Cada UF guarda sus propias evaluaciones y convocatorias.',
  anadirUF: 'Añadir UF',
  sinUnidades: 'Este módulo está marcado con UF, pero todavía no tiene ninguna unidad formativa creada.',
  unidadFormativa: 'Unidad formativa',
  evaluacionesConfiguradas: 'evaluaciones configuradas',
  ufSeleccionada: 'UF seleccionada',
  eliminarUF: 'Eliminar UF',
  codigoUF: 'Código UF',
  evaluacionesUF: 'Evaluaciones UF',
  nombreUF: 'Nombre UF',
  anadirModulo: 'Añadir módulo',
  eliminarModulo: 'Eliminar módulo',
  tituloSinModulos: 'Módulos formativos',
  sinModulos: 'Este expediente todavía no tiene módulos formativos.',
  lineaSinModulos: 'Añade el primer MF cuando dispongas de su configuración.',
  separador: ' · ',
} as const;

export const AVISOS_ESTRUCTURA = {
  preguntaEliminarModulo:
    '¿Seguro que quieres eliminar este módulo? También se perderán sus unidades formativas y sus notas asociadas.',
  ultimoModulo: 'No puedes eliminar todos los módulos. Debe quedar al menos uno.',
  moduloEliminado: 'Módulo eliminado correctamente.',
} as const;

export const TEXTOS_NOTAS = {
  titulo: 'Insertar nota',
  alumno: 'Alumno',
  bloque: 'Bloque evaluable',
  tipoNota: 'Tipo de nota',
  sufijoEvaluacion: '- Evaluación',
  examen1: 'Prueba final 1ª convocatoria',
  examen2: 'Prueba final 2ª convocatoria',
  nota: 'Nota',
  placeholderNota: 'Ej. 8.50',
  guardar: 'Guardar nota',
  media: 'Media',
  conv1: '1ª Conv.',
  conv2: '2ª Conv.',
  final: 'Final',
  resultado: 'Resultado oficial',
  sinAlumno: 'Selecciona o añade un alumno antes de guardar notas.',
} as const;

export const TEXTOS_RESUMEN = {
  titulo: 'Resumen del bloque seleccionado',
  unidad: 'Unidad formativa:',
  modulo: 'Módulo:',
  alumno: 'Alumno',
  media: 'Media',
  conv1: '1ª Conv.',
  conv2: '2ª Conv.',
  final: 'Final',
  calificacion: 'Calificación',
} as const;
