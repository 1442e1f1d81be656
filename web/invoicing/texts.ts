// Every text of the invoicing screen, its editor and the document preview.

export const TEXTOS_FACTURACION = {
  preguntaCerrar:
    'El documento abierto en el editor de facturación no se ha guardado y si cierras ahora se perderá.\n\n¿Cerrar Morquil de todos modos?',
  kicker: 'Área profesional',
  titulo: 'Facturación',
  descripcion: 'Historial de recibos y facturas emitidos por serie.',
  volver: 'Volver',
  nuevo: 'Nuevo documento',
  banner: 'Completa tus datos personales y bancarios antes de emitir la factura.',
  configurar: 'Configurar datos personales',
  historial: 'Historial de documentos',
  todos: 'Todos',
  buscarPista: 'Número, concepto…',
  sinCoincidencias: 'No hay documentos que coincidan con los filtros.',
  sinDocumentos: 'Todavía no hay documentos guardados.',
  sinCentro: 'Sin centro',
  sinExpediente: 'Sin expediente',
  sinConcepto: 'Sin concepto',
  vistaPreviaDe: 'Vista previa de ',
  cerrar: 'Cerrar',
} as const;

export const FILTROS = {
  serie: 'Serie',
  ano: 'Año',
  centro: 'Centro',
  expediente: 'Expediente',
  texto: 'Buscar',
} as const;

export const COLUMNAS = ['Número', 'Fecha', 'Centro', 'Expediente', 'Concepto', 'Subtotal', 'Retención', 'Total', 'Acciones'] as const;

export const ACCIONES = {
  abrir: 'Abrir',
  editar: 'Editar',
  duplicar: 'Duplicar',
  eliminar: 'Eliminar',
} as const;

export function etiquetaAccion(accion: string, numero: string): string {
  return `${accion} ${numero}`;
}

export function lineaCuenta(cuantos: number): string {
  return `Más recientes primero · ${cuantos} documentos`;
}

export function preguntaEditar(numero: string): string {
  return `Vas a modificar el documento guardado ${numero}. ¿Continuar?`;
}

export function preguntaEliminar(numero: string): string {
  return `¿Eliminar ${numero}? Su número no se reutilizará automáticamente.`;
}

export const TEXTOS_EDITOR = {
  nuevo: 'Nuevo documento',
  editar: 'Editar ',
  lineaEdicion: 'El número original se mantiene y la edición no avanza la serie.',
  lineaNuevo: 'La numeración propuesta puede modificarse antes de guardar.',
  serie: 'Serie',
  numero: 'Número completo',
  tipo: 'Tipo de documento',
  expediente: 'Expediente de origen',
  seleccionarExpediente: 'Seleccionar expediente',
  fecha: 'Fecha',
  horas: 'Horas facturadas',
  precioHora: 'Precio por hora',
  aplicarRetencion: 'Aplicar retención',
  si: 'Sí',
  no: 'No',
  porcentaje: 'Retención (%)',
  concepto: 'Concepto',
  observaciones: 'Texto adicional u observaciones',
  panelEmisor: 'Editar emisor y forma de pago para este documento',
  notaPanel: 'Estos cambios solo afectarán a esta copia histórica.',
  subtotal: 'Subtotal',
  retencion: 'Retención',
  total: 'Total',
  vistaPrevia: 'Vista previa',
  cancelar: 'Cancelar',
  guardarCambios: 'Guardar cambios',
  guardarDocumento: 'Guardar documento',
} as const;

export const CAMPOS_EMISOR_EDITOR = [
  ['nombre', 'Nombre y apellidos'],
  ['nombreComercial', 'Nombre comercial'],
  ['nif', 'DNI/NIF'],
  ['direccion', 'Dirección'],
  ['codigoPostal', 'Código postal'],
  ['localidad', 'Localidad'],
  ['provincia', 'Provincia'],
  ['telefono', 'Teléfono'],
  ['correo', 'Correo'],
] as const;

export const CAMPOS_PAGO_EDITOR = [
  ['entidad', 'Entidad bancaria'],
  ['iban', 'IBAN'],
  ['bicSwift', 'BIC/SWIFT'],
] as const;

export const TEXTOS_VISTA_PREVIA = {
  tipoPorDefecto: 'RECIBO DE COLABORACIÓN',
  numero: 'N.º DOCUMENTO:',
  fecha: 'FECHA:',
  pendiente: 'Pendiente',
  emisor: 'Emisor',
  cliente: 'Cliente',
  nif: 'NIF/CIF: ',
  emisorPendiente: 'Datos del emisor pendientes de configurar',
  clientePendiente: 'Datos del centro sin completar',
  descripcion: 'DESCRIPCIÓN',
  horas: 'HORAS',
  precio: 'PRECIO',
  total: 'TOTAL',
  sinConcepto: 'Sin concepto',
  numeroExpediente: 'N.º EXP.: ',
  horasCorto: 'Horas',
  precioCorto: 'Precio/hora',
  subtotalCorto: 'Subtotal',
  observaciones: 'Observaciones',
  subtotalLinea: 'SUBTOTAL:',
  totalLinea: 'TOTAL:',
  formaPago: 'Forma de pago',
  entidad: 'Entidad: ',
  iban: 'IBAN: ',
  bic: 'BIC/SWIFT: ',
  bancoPendiente: 'Datos bancarios pendientes de configurar',
} as const;

/** "IRPF (15%):", the percentage as the Spanish write it (15,5). */
export function lineaIrpf(porcentaje: string): string {
  return `IRPF (${porcentaje}%):`;
}
