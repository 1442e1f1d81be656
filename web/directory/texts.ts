// Every text of the training-centre directory: scraper messages, bridge messages and screen texts.

export const mensajesExtractor = {
  sinFormulario: 'No se encontró el formulario de centros.',
  familiasEsperadas: (esperadas: number, obtenidas: number) =>
    `Se esperaban ${esperadas} familias y se obtuvieron ${obtenidas}.`,
  familiaInexistente: (id: number) => `La familia ${id} no existe en la fuente.`,
  familiaNoValida: 'familiaId debe ser un entero positivo.',
  // Carries "estructura" so that the failure is read as a broken portal page.
  referenciaFueraDeRango: (codigo: string) =>
    `La página de la fuente tiene una estructura no válida: referencia de carácter fuera de rango (${codigo}).`,
  totalNoCoincide: (declarado: number | null, extraido: number) =>
    `El total declarado (${declarado === null ? 'null' : declarado}) no coincide con el extraído (${extraido}).`,
  especialidadesNoCoinciden: (posicion: number, declaradas: number | null, extraidas: number) =>
    `Centro ${posicion}: declara ${declaradas === null ? 'null' : declaradas} especialidades y se extrajeron ${extraidas}.`,
} as const;

export const mensajesPuente = {
  entornoNoCompatible: 'La consulta real está disponible en la aplicación de escritorio Morquil.',
  sinCentros: 'La fuente declaró resultados, pero no devolvió centros.',
} as const;

/** What the screen shows for each error kind. */
export const textosError = {
  entorno_no_compatible: 'La consulta oficial funciona en la aplicación de escritorio Morquil, no en la versión web.',
  timeout: 'La Quelda está tardando demasiado en responder. Inténtalo de nuevo.',
  familia_no_encontrada: 'La familia seleccionada ya no está disponible.',
  estructura_fuente: 'La fuente oficial parece haber cambiado su estructura. No se muestran datos incompletos.',
  respuesta_vacia: 'La fuente devolvió una respuesta vacía o incoherente.',
  conexion: 'No se pudo conectar con el directorio oficial de la VELM.',
} as const;

export const textos = {
  cabeceraPequena: 'Herramienta docente',
  titulo: 'Centros de formación',
  descripcion: 'Consulta centros homologados en el directorio oficial de la VELM.',
  volver: 'Volver al panel',
  familiaProfesional: 'Familia profesional',
  cargandoFamilias: 'Cargando familias…',
  seleccionaFamilia: 'Selecciona una familia',
  buscar: 'Buscar centros',
  buscando: 'Buscando…',
  reintentarFamilias: 'Reintentar carga de familias',
  actualizar: 'Actualizar resultados',
  lineaResultado: (extraidos: number, consulta: string, desdeCache: boolean) =>
    `${extraidos} centros · Consulta ${consulta}${desdeCache ? ' · resultado en caché' : ''}`,
  totalesDistintos: (declarado: number | null, extraidos: number) =>
    `La fuente declara ${declarado === null ? '' : declarado} centros, pero se extrajeron ${extraidos}. Revisa las advertencias antes de usar los datos.`,
  advertencias: 'Advertencias de la fuente',
  filtrosLocales: 'Filtros locales',
  filtroNombre: 'Nombre del centro',
  filtroProvincia: 'Provincia',
  filtroLocalidad: 'Localidad',
  filtroEspecialidad: 'Especialidad',
  marcadorFiltro: (etiqueta: string) => `Filtrar por ${etiqueta.toLocaleLowerCase('es')}`,
  soloConEmail: 'Solo centros con email',
  limpiarFiltros: 'Limpiar filtros',
  mostrando: (mostrados: number, total: number) => `Mostrando ${mostrados} de ${total} centros`,
  sinCoincidencias: 'No hay centros que coincidan con los filtros.',
  mostrarMas: 'Mostrar más',
  columnas: ['Centro', 'Ubicación', 'Teléfono', 'Correo electrónico', 'Acción'],
  noDisponible: 'No disponible',
  prefijoTelefono: 'Teléfono: ',
  prefijoEmail: 'Email: ',
  correoNoDisponible: 'Correo no disponible',
  verTarjeta: 'Ver tarjeta',
  centroHomologado: 'Centro homologado',
  cerrarDetalle: 'Cerrar detalle',
  copiarEmail: 'Copiar email',
  emailCopiado: 'Email copiado',
  abrirCorreo: 'Abrir correo',
  campos: {
    direccion: 'Dirección',
    codigoPostal: 'Código postal',
    localidad: 'Localidad',
    provincia: 'Provincia',
    telefono: 'Teléfono',
    fax: 'Fax',
    email: 'Email',
  },
  especialidades: (numero: number) => `Especialidades (${numero})`,
  sinEspecialidades: 'No hay especialidades disponibles.',
  correoCopiado: (correo: string) => `Correo copiado: ${correo}`,
  copiaFallida: 'No se pudo copiar el correo. Puedes seleccionarlo manualmente.',
  asuntoCandidatura: (familia: string) => `Candidatura docente - ${familia}`,
} as const;
