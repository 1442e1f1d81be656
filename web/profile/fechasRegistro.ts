import { textoGuardado } from '../records/lectores';
import type { RegistroPerfil } from '../records/perfil';

const MES = /^\d{4}-\d{2}$/;

/** A record whose end month comes before its start month (06/2016 to 01/2014): a slip to point out, not to refuse. */
export function finAntesDeInicio(registro: RegistroPerfil): boolean {
  const inicio = textoGuardado(registro.fechaInicio);
  const fin = textoGuardado(registro.fechaFin);
  return MES.test(inicio) && MES.test(fin) && fin < inicio;
}
