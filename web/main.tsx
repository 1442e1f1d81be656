import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './estilos.css';

function Provisional() {
  return <p>Morquil</p>;
}

const raiz = document.getElementById('root');
if (raiz) {
  createRoot(raiz).render(
    <StrictMode>
      <Provisional />
    </StrictMode>,
  );
}
