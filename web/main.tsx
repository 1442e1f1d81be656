import { StrictMode, useLayoutEffect } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { AplicacionPrincipal } from './shell/AplicacionPrincipal';
import './estilos.css';

/** Performance mark set once the shell's first frame is drawn (read by the start-up benchmark). */
const MARCA_PRIMER_PINTADO = 'morquil:shell-pintado';

// Counted from the commit of the first display: the frame after the one that draws it begins once
// that one is painted.
function PrimerPintado() {
  useLayoutEffect(() => {
    requestAnimationFrame(() => requestAnimationFrame(() => performance.mark(MARCA_PRIMER_PINTADO)));
  }, []);
  return null;
}

const raiz = document.getElementById('root');
if (raiz) {
  const arbol = createRoot(raiz);
  // The first display is built as the script runs, so the window's first frame already shows it
  // (left to a task of its own, a frame of the empty document can come first).
  flushSync(() =>
    arbol.render(
      <StrictMode>
        <AplicacionPrincipal />
        <PrimerPintado />
      </StrictMode>,
    ),
  );
}
