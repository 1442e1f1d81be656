/**
 * A comparison for `memo` when a component shows only some members of one of its props: every
 * other prop must be the same value, and that one the same object or one whose named members are.
 */
export function mismasPropiedades<P extends object, K extends keyof P>(
  prop: K,
  miembros: readonly (keyof P[K])[],
): (antes: Readonly<P>, ahora: Readonly<P>) => boolean {
  return (antes, ahora) => {
    const nombres = Object.keys(antes) as (keyof P)[];
    if (nombres.length !== Object.keys(ahora).length) return false;
    if (!nombres.every((nombre) => Object.hasOwn(ahora, nombre) && (nombre === prop || Object.is(antes[nombre], ahora[nombre])))) return false;
    const a = antes[prop];
    const b = ahora[prop];
    if (Object.is(a, b)) return true;
    if (typeof a !== 'object' || a === null || typeof b !== 'object' || b === null) return false;
    return miembros.every((miembro) => Object.is(a[miembro], b[miembro]));
  };
}
