// The seven keys the page writes once after its first display (the suggestion draft is written only
// when typed). Tests that seed storage behind the page's back wait until all of them are there.
export const CLAVES_GUARDADAS = [
  'morquil_expedientes',
  'morquil_notas',
  'morquil_expediente_activo',
  'morquil_perfil_docente',
  'morquil_facturas',
  'morquil_series_facturacion',
  'morquil_datos_profesionales',
];
