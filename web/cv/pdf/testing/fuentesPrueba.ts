import type { AlcanceFuenteCV } from '../alcanceFuenteCV';
import type { FuentesCV } from '../fuenteCV';
import { carasFuenteCV } from '../subconjuntoFuenteCV';

// The CV's font cut down from the installed package as the page build cuts it, for the tests that
// run under plain Node (the page loads the same faces from its build).

export function fuentesDeDisco(alcance: AlcanceFuenteCV): Promise<FuentesCV> {
  return carasFuenteCV(alcance);
}
