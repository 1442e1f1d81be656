import { useEffect, useRef, useState } from 'react';
import type { EstadoTrabajo } from '../records/estado';
import { type Escritor, type Memoria, escritorLocal, guardarCambios } from '../records/persistencia';

/**
 * Writes the stored states after each display in which one changed. A refused write leaves the
 * state in memory as it is, is reported through the returned flag and is tried again on the next
 * change. Answers the reason of the last failure, or null.
 */
export function usePersistencia(estado: EstadoTrabajo, escritor?: Escritor): string | null {
  const [escribir] = useState<Escritor>(() => escritor ?? escritorLocal());
  const memoria = useRef<Memoria>({ escritos: {} });
  const [fallo, setFallo] = useState<string | null>(null);
  useEffect(() => {
    const resultado = guardarCambios(estado, memoria.current, escribir);
    memoria.current = resultado.memoria;
    setFallo(resultado.fallos[0]?.motivo ?? null);
  }, [estado, escribir]);
  return fallo;
}
