// Time to build the generated documents for a full course: 30 students × 10 modules with units, and
// the marks report's weight for 25; with the folder of an older checkout, its report beside this
// one's, measured in turns. Prints figures; asserts nothing.
// Run: node bench/page/documents-informe.mjs [older checkout]
import { join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { runnerImport } from 'vite';
import { cursoInforme } from './cursoInforme.mjs';

const RAIZ = resolve(import.meta.dirname, '..', '..');
const ANTES = process.argv[2] && resolve(process.argv[2]);
const importar = async (raiz, ruta) =>
  (await runnerImport(join(raiz, ruta), { configFile: false, root: raiz, logLevel: 'silent' })).module;

const { generarInformeIndividualizado } = await importar(RAIZ, 'web/documents/informeIndividualizado.ts');
const { generarDiplomas } = await importar(RAIZ, 'web/documents/diplomas.ts');
const informeAntes = ANTES && (await importar(ANTES, 'web/documents/informeIndividualizado.ts')).generarInformeIndividualizado;

const { expediente, notas } = cursoInforme(30);
const curso25 = cursoInforme(25);

/** Median and spread of each builder's times, the builders taking turns so that a busy moment weighs on all. */
function medir(casos, vueltas = 50) {
  for (let i = 0; i < 5; i += 1) for (const [, construir] of casos) construir(); // warm-up
  const tiempos = casos.map(() => []);
  for (let i = 0; i < vueltas; i += 1) {
    casos.forEach(([, construir], k) => {
      const t0 = performance.now();
      construir();
      tiempos[k].push(performance.now() - t0);
    });
  }
  for (const [k, [nombre, construir]] of casos.entries()) {
    const orden = tiempos[k].sort((a, b) => a - b);
    const mediana = orden[Math.floor(orden.length / 2)];
    const p95 = orden[Math.floor(orden.length * 0.95)];
    console.log(
      `${nombre.padEnd(44)} mediana ${mediana.toFixed(2)} ms  p95 ${p95.toFixed(2)} ms  min ${orden[0].toFixed(2)} ms  ` +
        `${(construir().length / 1024).toFixed(0)} KiB`,
    );
  }
}

console.log(`30 alumnos × 10 módulos (30 UF), ${Object.keys(notas).length} entradas de notas`);
const informes = [['informe individualizado', () => generarInformeIndividualizado(expediente, notas)]];
if (informeAntes) informes.push([`informe individualizado (${ANTES})`, () => informeAntes(expediente, notas)]);
medir(informes);
medir([['diplomas', () => generarDiplomas(expediente, notas, new Date(2026, 2, 3, 12))]]);
const kib = (html) => `${(Buffer.byteLength(html) / 1024).toFixed(0)} KiB`;
const peso = kib(generarInformeIndividualizado(curso25.expediente, curso25.notas));
console.log(`informe de 25 alumnos: ${peso}${informeAntes ? `, antes ${kib(informeAntes(curso25.expediente, curso25.notas))}` : ''}`);
