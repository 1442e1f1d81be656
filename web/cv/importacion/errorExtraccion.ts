import { ERRORES_EXTRACCION, ERRORES_LIMITE } from './texts';

// The reasons a CV file is refused before or after its text is read. The message is shown to
// the user as it stands.

export type TipoErrorExtraccion = keyof typeof ERRORES_EXTRACCION | 'limite_superado';
export type LimiteSuperado = keyof typeof ERRORES_LIMITE;

export class ErrorExtraccionCV extends Error {
  readonly tipo: TipoErrorExtraccion;

  constructor(tipo: TipoErrorExtraccion, mensaje: string) {
    super(mensaje);
    this.name = 'ErrorExtraccionCV';
    this.tipo = tipo;
  }
}

export function errorExtraccion(tipo: keyof typeof ERRORES_EXTRACCION): ErrorExtraccionCV {
  return new ErrorExtraccionCV(tipo, ERRORES_EXTRACCION[tipo]);
}

/** A bound on the input was passed: the import stops and nothing changes. */
export function errorLimite(limite: LimiteSuperado): ErrorExtraccionCV {
  return new ErrorExtraccionCV('limite_superado', ERRORES_LIMITE[limite]);
}
