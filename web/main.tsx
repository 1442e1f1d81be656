import { StrictMode, useEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { AplicacionPrincipal } from './shell/AplicacionPrincipal';
import './estilos.css';

/** Performance mark set once the shell's first frames are drawn (read by the start-up benchmark). */
const MARCA_PRIMER_PINTADO = 'morquil:shell-pintado';

// Two frames after the first commit: the first frame that shows the shell has been painted.
function PrimerPintado() {
  useEffect(() => {
    requestAnimationFrame(() => requestAnimationFrame(() => performance.mark(MARCA_PRIMER_PINTADO)));
  }, []);
  return null;
}

const raiz = document.getElementById('root');
if (raiz) {
  createRoot(raiz).render(
    <StrictMode>
      <AplicacionPrincipal />
      <PrimerPintado />
    </StrictMode>,
  );
}
