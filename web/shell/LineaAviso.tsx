import { useEffect, useLayoutEffect, useRef } from 'react';

/** Custom property holding the notice's height, which the page's scroll targets stop below. */
export const VARIABLE_ALTO_AVISO = '--alto-aviso';

// Where the pointer last was on the page, in view coordinates; null before it first moves.
let alturaPuntero: number | null = null;
function recordarPuntero(evento: PointerEvent): void {
  alturaPuntero = evento.clientY;
}

function separacionDe(elemento: HTMLElement): number {
  const padre = elemento.parentElement;
  const valor = padre ? Number.parseFloat(getComputedStyle(padre).rowGap) : Number.NaN;
  return Number.isFinite(valor) ? valor : 0;
}

/**
 * The main panel's notice line. It sticks to the top of the view while the panel scrolls, so the
 * page's own scrolls stop below it (its height is published for their scroll margin). When it
 * appears or grows, what lies under the pointer keeps its place: the page scrolls by the shift
 * when the change is above the pointer (above the view's top when the pointer is elsewhere).
 * A new message out of view is brought into view.
 */
export function LineaAviso({ texto }: { texto: string }) {
  const linea = useRef<HTMLParagraphElement>(null);
  // Height of the line as last drawn with this panel; null until the panel's first display.
  const altoPrevio = useRef<number | null>(null);
  // False during the panel's first display, whose notice is an old one.
  const yaMostrado = useRef(false);
  const visible = texto !== '';

  useEffect(() => {
    document.addEventListener('pointermove', recordarPuntero, { passive: true });
    document.addEventListener('pointerdown', recordarPuntero, { passive: true });
    return () => {
      document.removeEventListener('pointermove', recordarPuntero);
      document.removeEventListener('pointerdown', recordarPuntero);
    };
  }, []);

  useLayoutEffect(() => {
    const elemento = linea.current;
    const previo = altoPrevio.current;
    const alto = elemento ? elemento.offsetHeight + separacionDe(elemento) : 0;
    altoPrevio.current = alto;
    // A panel drawn with its notice (the return from a full screen) moves nothing: it is all new.
    if (!elemento || previo === null || alto === previo) return;
    const siguiente = elemento.nextElementSibling;
    if (!siguiente) return;
    const desplazamiento = alto - previo;
    // Where the content after the line began before the change.
    const inicioAnterior = siguiente.getBoundingClientRect().top - desplazamiento;
    const ancla = alturaPuntero ?? 0;
    if (inicioAnterior <= ancla) window.scrollBy(0, desplazamiento);
  }, [texto]);

  useEffect(() => {
    const elemento = linea.current;
    const nuevo = yaMostrado.current;
    yaMostrado.current = true;
    if (!elemento || !nuevo) return;
    const caja = elemento.getBoundingClientRect();
    if (caja.top < 0 || caja.bottom > window.innerHeight) elemento.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
  }, [texto]);

  useEffect(() => {
    const elemento = linea.current;
    const raiz = document.documentElement.style;
    if (!elemento) return;
    const publicar = () => raiz.setProperty(VARIABLE_ALTO_AVISO, `${elemento.offsetHeight}px`);
    publicar();
    const observador = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(publicar);
    observador?.observe(elemento);
    return () => {
      observador?.disconnect();
      raiz.removeProperty(VARIABLE_ALTO_AVISO);
    };
  }, [visible]);

  if (!visible) return null;
  return (
    <p
      ref={linea}
      role="status"
      className="sticky top-2 z-30 scroll-mt-2 rounded-2xl border border-amber-300 bg-amber-100 px-4 py-3 font-bold text-amber-900 shadow-md"
    >
      {texto}
    </p>
  );
}
