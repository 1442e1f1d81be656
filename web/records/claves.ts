// The page's eight local-storage keys; no other key is read or written.
export const CLAVES = {
  expedientes: 'morquil_expedientes',
  notas: 'morquil_notas',
  expedienteActivo: 'morquil_expediente_activo',
  perfilDocente: 'morquil_perfil_docente',
  facturas: 'morquil_facturas',
  seriesFacturacion: 'morquil_series_facturacion',
  datosProfesionales: 'morquil_datos_profesionales',
  sugerenciaBorrador: 'morquil_sugerencia_borrador',
} as const;

export type ClaveAlmacen = (typeof CLAVES)[keyof typeof CLAVES];
