// Figures for the course area; prints them and asserts nothing.  Run: node bench/page/curso.mjs
//  1. One keystroke in the course-file editor with 2 MB of logos stored: the state update, the
//     render of the editor (jsdom) and the storage write of the whole course-file list that the
//     shell makes after each change.
//  2. The student import of a 2,000-row spreadsheet (xlsx, xls, csv): the parse of the first
//     sheet and the row-to-names rules (the work the sheet worker and the handler do).
import { join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { JSDOM } from 'jsdom';
import { runnerImport } from 'vite';

const RAIZ = resolve(import.meta.dirname, '..', '..');
const importar = async (ruta) =>
  (await runnerImport(join(RAIZ, ruta), { configFile: false, root: RAIZ, logLevel: 'silent' })).module;

function cifras(nombre, tiempos) {
  const orden = [...tiempos].sort((a, b) => a - b);
  const p = (q) => orden[Math.min(orden.length - 1, Math.floor(q * orden.length))].toFixed(2);
  const media = (orden.reduce((s, t) => s + t, 0) / orden.length).toFixed(2);
  console.log(`${nombre}: n=${orden.length} media=${media} ms p50=${p(0.5)} ms p95=${p(0.95)} ms max=${p(1)} ms`);
}

// --- 1. keystroke -----------------------------------------------------------------------------
const dom = new JSDOM('<!doctype html><html><body><div id="root"></div></body></html>', {
  url: 'http://127.0.0.1/',
  pretendToBeVisual: true,
});
for (const nombre of ['window', 'document', 'navigator', 'localStorage', 'HTMLElement', 'HTMLInputElement', 'Node', 'Event']) {
  Object.defineProperty(globalThis, nombre, { value: dom.window[nombre], configurable: true, writable: true });
}
globalThis.IS_REACT_ACT_ENVIRONMENT = true;

const React = await import('react');
const { createRoot } = await import('react-dom/client');
const { EditorExpediente } = await importar('web/course/EditorExpediente.tsx');
const { actualizarCampoExpediente } = await importar('web/course/expedientes.ts');
const { estadoVacio } = await importar('web/records/carga.ts');
const { crearExpedienteVacio } = await importar('web/records/expediente.ts');
const { nombresDesdeFilas } = await importar('web/course/importacion.ts');
const { leerFilasHoja } = await importar('web/course/leerHoja.filas.worker.ts');
const XLSX = await import('xlsx');

const MB = 1024 * 1024;
const logos = Array.from({ length: 4 }, (_, i) => ({
  id: `logo_${i}`,
  nombre: `logo${i}.png`,
  dataUrl: `data:image/png;base64,${'A'.repeat(MB / 2)}`,
}));
let escrituras = 0;
let bytesEscritos = 0;

function Editor() {
  const [estado, setEstado] = React.useState(() => ({
    ...estadoVacio(),
    expedientes: [{ ...crearExpedienteVacio(), id: 'E1', nombreAula: 'Aula', logos }],
    expedienteId: 'E1',
    editandoExpediente: true,
  }));
  React.useEffect(() => {
    const texto = JSON.stringify(estado.expedientes);
    localStorage.setItem('morquil_expedientes', texto);
    escrituras += 1;
    bytesEscritos = texto.length;
  }, [estado.expedientes]);
  return React.createElement(EditorExpediente, {
    expediente: estado.expedientes[0],
    actualizarExpediente: (campo, valor) => setEstado((e) => actualizarCampoExpediente(e, campo, valor)),
    agregarLogoExpediente: () => {},
    eliminarLogoExpediente: () => {},
    editandoExpediente: true,
    setEditandoExpediente: () => {},
  });
}

const raiz = createRoot(document.getElementById('root'));
await React.act(async () => raiz.render(React.createElement(Editor)));
const etiqueta = [...document.querySelectorAll('label')].find((l) => l.textContent === 'Centro de formación');
const campo = document.getElementById(etiqueta.htmlFor);
const ponerValor = Object.getOwnPropertyDescriptor(dom.window.HTMLInputElement.prototype, 'value').set;

const tiempos = [];
for (let i = 0; i < 300; i += 1) {
  const t0 = performance.now();
  React.act(() => {
    ponerValor.call(campo, `Centro ${i}`);
    campo.dispatchEvent(new dom.window.Event('input', { bubbles: true }));
  });
  if (i >= 20) tiempos.push(performance.now() - t0);
}
if (localStorage.getItem('morquil_expedientes')?.includes('Centro 299') !== true) throw new Error('la escritura no llegó');
console.log(`stored course-file list: ${(bytesEscritos / MB).toFixed(2)} MiB, ${escrituras} writes`);
cifras('keystroke in the course-file editor (state + render + storage write)', tiempos);
React.act(() => raiz.unmount());

// --- 2. import ------------------------------------------------------------------------------
function hoja(tipo) {
  const filas = [['Nº', 'Nombre y apellidos']];
  for (let i = 1; i <= 2000; i += 1) filas.push([i, `Alumno ${String(i).padStart(4, '0')} Pérez Núñez`]);
  const libro = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(libro, XLSX.utils.aoa_to_sheet(filas), 'Alumnos');
  if (tipo === 'csv') return new TextEncoder().encode(XLSX.utils.sheet_to_csv(libro.Sheets.Alumnos));
  return new Uint8Array(XLSX.write(libro, { type: 'array', bookType: tipo }));
}
for (const tipo of ['xlsx', 'xls', 'csv']) {
  const bytes = hoja(tipo);
  const t = [];
  let nombres = [];
  for (let i = 0; i < 25; i += 1) {
    const t0 = performance.now();
    nombres = nombresDesdeFilas(leerFilasHoja(bytes));
    if (i >= 5) t.push(performance.now() - t0);
  }
  cifras(`import 2,000 rows ${tipo} (${(bytes.length / 1024).toFixed(0)} KiB, ${nombres.length} names)`, t);
}
