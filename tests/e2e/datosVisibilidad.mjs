// The course file and the stored receipt that the visibility tests of both tiers start from.

export const EXPEDIENTE = {
  id: 'EXP-2026-001',
  nombreAula: 'Aula 3',
  certificado: 'Actividades administrativas en la relación con el cliente',
  centro: 'Centro Norte',
  alumnos: ['ANA LÓPEZ', 'LUIS GIL'],
  modulos: [{ id: 'mf1', codigo: 'MF0975_2', nombre: 'Técnicas de recepción', tieneUF: false, evaluacionesModulo: 2 }],
};
export const FACTURA = { id: 'factura_1', serie: 'R', numero: 'R/001', numeroSecuencial: 1, expedienteId: EXPEDIENTE.id, fecha: '2026-03-01' };
