import type { Almacen } from '../almacen';

/**
 * A stand-in for local storage over the given one (the test window's own by default) that refuses
 * the writes `rechaza` picks as a full storage does, with a quota DOMException.
 */
export function almacenQueRechaza(rechaza: (clave: string, valor: string) => boolean, base: Almacen = localStorage): Almacen {
  return {
    getItem: (clave) => base.getItem(clave),
    setItem: (clave, valor) => {
      if (rechaza(clave, valor)) throw new DOMException('lleno', 'QuotaExceededError');
      base.setItem(clave, valor);
    },
    removeItem: (clave) => base.removeItem(clave),
  };
}
