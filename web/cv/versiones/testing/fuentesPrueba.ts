import type { FuentesCV } from '../fuenteCV';
import { CARAS_FUENTE_CV, subconjuntoFuenteCV } from '../subconjuntoFuenteCV';

// The CV's font cut down from the installed package as the page build cuts it, for the tests that
// run under plain Node (the page loads the same faces from its build).

export async function fuentesDeDisco(): Promise<FuentesCV> {
  const [normal, negrita] = await Promise.all([subconjuntoFuenteCV(CARAS_FUENTE_CV.normal), subconjuntoFuenteCV(CARAS_FUENTE_CV.negrita)]);
  return { normal: normal.toString('latin1'), negrita: negrita.toString('latin1') };
}
