import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { AplicacionPrincipal } from './shell/AplicacionPrincipal';
import './estilos.css';

const raiz = document.getElementById('root');
if (raiz) {
  createRoot(raiz).render(
    <StrictMode>
      <AplicacionPrincipal />
    </StrictMode>,
  );
}
