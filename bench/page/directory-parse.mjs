// Parse time of a portal result page with 500 centre cards (cards, modals, totals and diagnosis).
// Run: node bench/page/directory-parse.mjs [iterations]
import { join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { runnerImport } from 'vite';
import { centroDePrueba, FAMILIAS, paginaResultado } from '../../tests/portal/paginas-directorio.mjs';

const RAIZ = resolve(import.meta.dirname, '..', '..');
const { module: extractor } = await runnerImport(join(RAIZ, 'web/directory/extractorDirectorio.ts'), {
  configFile: false,
  root: RAIZ,
  logLevel: 'silent',
});

const CENTROS = 500;
const vueltas = Number(process.argv[2] ?? 30);
const familia = FAMILIAS[0];
const pagina = paginaResultado(
  Array.from({ length: CENTROS }, (_, i) => centroDePrueba(familia, i)),
  { total: CENTROS, familia },
);

function analizar() {
  const centros = extractor.extraerCentros(pagina);
  const total = extractor.leerTotalDeclarado(pagina);
  const diagnostico = extractor.diagnosticarCentros(centros, total);
  return { centros, diagnostico };
}

const { centros } = analizar(); // warm-up, and a check that the page was read whole
if (centros.length !== CENTROS) throw new Error(`se leyeron ${centros.length} centros de ${CENTROS}`);

const tiempos = [];
for (let i = 0; i < vueltas; i += 1) {
  const inicio = performance.now();
  analizar();
  tiempos.push(performance.now() - inicio);
}
tiempos.sort((a, b) => a - b);
const mediana = tiempos[Math.floor(tiempos.length / 2)];
const p95 = tiempos[Math.min(tiempos.length - 1, Math.floor(tiempos.length * 0.95))];
console.log(
  JSON.stringify({
    prueba: 'directorio: página de resultados',
    centros: CENTROS,
    bytesPagina: pagina.length,
    vueltas,
    minimoMs: Number(tiempos[0].toFixed(2)),
    medianaMs: Number(mediana.toFixed(2)),
    p95Ms: Number(p95.toFixed(2)),
    node: process.version,
  }),
);
