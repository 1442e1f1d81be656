import { useEffect, useMemo, useRef, useState } from 'react';
import { alCerrarVentana } from '../host/cierre';
import { conDiscoVigilado } from '../host/disco';
import type { EstadoTrabajo } from '../records/estado';
import { entregarPendientes } from '../ui/entregaTrasPintar';
import { trasPintar } from '../ui/trasPintar';
import {
  type CampoGuardado,
  type EscrituraDiferida,
  type Escritor,
  type ResultadoGuardado,
  crearEscrituraDiferida,
  escritorLocal,
} from '../records/persistencia';

const NINGUNO: readonly CampoGuardado[] = [];

export interface Persistencia {
  /** The reason of the last refused write, or null while everything written was stored. */
  fallo: string | null;
  /** The stored states whose last write was refused: each screen's own save mark follows its own. */
  rechazados: readonly CampoGuardado[];
  /** The next change is written right after its display, not after the pause (an explicit save). */
  guardarAlMostrar: () => void;
}

function mismosFallos(a: ResultadoGuardado['fallos'], b: ResultadoGuardado['fallos']): boolean {
  return a.length === b.length && a.every((f, i) => f.campo === b[i]?.campo && f.motivo === b[i]?.motivo);
}

/**
 * Writes the stored states: once the first display is painted, then once the changes pause (see
 * `crearEscrituraDiferida`), and at once when the page is hidden or unloaded and when the window
 * closes. States still to be loaded (`pendientes`) are not written until they are. A refused write
 * leaves the state in memory as it is, is reported through `fallo` and is tried again with the next
 * change or flush.
 */
export function usePersistencia(
  estado: EstadoTrabajo,
  escritor?: Escritor,
  pendientes: readonly CampoGuardado[] = NINGUNO,
): Persistencia {
  const [fallos, setFallos] = useState<ResultadoGuardado['fallos']>([]);
  const [escritura] = useState<EscrituraDiferida>(() =>
    crearEscrituraDiferida(conDiscoVigilado(escritor ?? escritorLocal()), (nuevos) =>
      // the same refusals again keep the same list, so the screens are not drawn anew for nothing
      setFallos((previos) => (mismosFallos(previos, nuevos) ? previos : nuevos)),
    ),
  );
  const rechazados = useMemo(() => fallos.map((f) => f.campo), [fallos]);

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

  // Right after start every key holds its normalised form, written once the first display is
  // painted: serialising megabytes of course files must not hold that display back.
  useEffect(() => trasPintar(() => void escritura.vaciar()), [escritura]);
  const inmediata = useRef(false);
  useEffect(() => {
    escritura.anotar(estado, pendientes);
    if (inmediata.current) {
      inmediata.current = false;
      escritura.vaciar();
    }
  }, [escritura, estado, pendientes]);
  const [guardarAlMostrar] = useState(() => () => {
    inmediata.current = true;
  });

  return { fallo: fallos[0]?.motivo ?? null, rechazados, guardarAlMostrar };
}
