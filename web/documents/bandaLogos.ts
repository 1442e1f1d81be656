import { imagenEnLinea } from '../records/lectores';
import type { Logo } from '../records/tipos';
import { escaparHTML } from './escaparHTML';

// The band of logos at the top of the report and of the follow-up report.

function claseCantidad(cantidad: number): string {
  return `logos-${Math.min(cantidad, 4)}`;
}

/** The logo band, or empty text when the course file has no logo that can be shown. */
export function bandaLogos(logos: readonly Logo[]): string {
  // only an inline image may be a logo's source
  const visibles = logos.map((logo) => ({ nombre: logo.nombre, fuente: imagenEnLinea(logo.dataUrl) })).filter((l) => l.fuente !== '');
  if (visibles.length === 0) return '';
  const imagenes = visibles
    .map((logo) => `<img class="logo-informe" src="${escaparHTML(logo.fuente)}" alt="${escaparHTML(logo.nombre)}">`)
    .join('');
  return `<div class="logos-informe ${claseCantidad(visibles.length)}">${imagenes}</div>`;
}

/** Style of the band; margenInferior is the space below it in px. */
export function estiloBandaLogos(margenInferior: number): string {
  return `
.logos-informe { display: flex; flex-direction: row; align-items: center; justify-content: center; gap: 18px; margin: 0 auto ${margenInferior}px auto; min-height: 78px; }
.logo-informe { height: 70px; object-fit: contain; }
.logos-1 { width: 40%; } .logos-1 .logo-informe { width: 100%; }
.logos-2 { width: 80%; } .logos-2 .logo-informe { width: 50%; }
.logos-3 { width: 90%; } .logos-3 .logo-informe { width: 30%; }
.logos-4 { width: 80%; } .logos-4 .logo-informe { width: 20%; }`;
}
