import { type ReactNode, useEffect, useRef } from 'react';

// A screen whose top lies further down than this part of the view is mostly out of sight.
const PARTE_VISIBLE = 0.6;

/**
 * The screen shown under the header. A full screen (`traer`) is brought into view when it opens
 * out of sight: with the tools menu's groups unfolded the header can fill the window, and the
 * screen would open below its lower edge.
 */
export function PantallaEnVista({ traer, children }: { traer: boolean; children: ReactNode }) {
  const caja = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const elemento = caja.current;
    if (!elemento || !traer) return;
    const { top } = elemento.getBoundingClientRect();
    if (top < 0 || top > window.innerHeight * PARTE_VISIBLE) {
      elemento.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
    }
  }, [traer]);
  return (
    <div ref={caja} className="scroll-mt-4">
      {children}
    </div>
  );
}
