import { useEffect, useRef, useState } from 'react';
import { alCerrarVentana } from '../host/cierre';
import type { EstadoTrabajo } from '../records/estado';
import { entregarPendientes } from '../ui/entregaTrasPintar';
import { type EscrituraDiferida, type Escritor, crearEscrituraDiferida, escritorLocal } from '../records/persistencia';

export interface Persistencia {
  /** The reason of the last refused write, or null while everything written was stored. */
  fallo: string | null;
  /** The next change is written right after its display, not after the pause (an explicit save). */
  guardarAlMostrar: () => void;
}

/**
 * Writes the stored states: at once after the first display, then once the changes pause (see
 * `crearEscrituraDiferida`), and at once when the page is hidden or unloaded and when the window
 * closes. A refused write leaves the state in memory as it is, is reported through `fallo` and is
 * tried again with the next change or flush.
 */
export function usePersistencia(estado: EstadoTrabajo, escritor?: Escritor): Persistencia {
  const [fallo, setFallo] = useState<string | null>(null);
  const [escritura] = useState<EscrituraDiferida>(() =>
    crearEscrituraDiferida(escritor ?? escritorLocal(), (fallos) => setFallo(fallos[0]?.motivo ?? null)),
  );

  useEffect(() => {
    // A field's last letters may still wait to be handed over: they reach the state, and so the
    // writer, first.
    const vaciarTodo = () => {
      entregarPendientes();
      return escritura.vaciar();
    };
    const vaciar = () => void vaciarTodo();
    const alOcultar = () => {
      if (document.visibilityState === 'hidden') vaciar();
    };
    document.addEventListener('visibilitychange', alOcultar);
    window.addEventListener('pagehide', vaciar);
    const quitarCierre = alCerrarVentana(vaciarTodo);
    return () => {
      document.removeEventListener('visibilitychange', alOcultar);
      window.removeEventListener('pagehide', vaciar);
      quitarCierre();
      escritura.vaciar();
    };
  }, [escritura]);

  // Right after start every key holds its normalised form.
  const inmediata = useRef(true);
  useEffect(() => {
    escritura.anotar(estado);
    if (inmediata.current) {
      inmediata.current = false;
      escritura.vaciar();
    }
  }, [escritura, estado]);
  const [guardarAlMostrar] = useState(() => () => {
    inmediata.current = true;
  });

  return { fallo, guardarAlMostrar };
}
