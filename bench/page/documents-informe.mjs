// Time to build the generated documents for a full course: 30 students × 10 modules with units.
// Prints figures; asserts nothing.  Run: node bench/page/documents-informe.mjs
import { join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { runnerImport } from 'vite';

const RAIZ = resolve(import.meta.dirname, '..', '..');
const importar = async (ruta) =>
  (await runnerImport(join(RAIZ, ruta), { configFile: false, root: RAIZ, logLevel: 'silent' })).module;

const { generarInformeIndividualizado } = await importar('web/documents/informeIndividualizado.ts');
const { generarDiplomas } = await importar('web/documents/diplomas.ts');

const ALUMNOS = Array.from({ length: 30 }, (_, i) => `ALUMNO ${String(i + 1).padStart(2, '0')} APELLIDO APELLIDO`);
const MODULOS = Array.from({ length: 10 }, (_, m) => ({
  id: `mf${m}`,
  codigo: `MF${1000 + m}_2`,
  nombre: `Módulo formativo número ${m + 1}`,
  tieneUF: true,
  evaluacionesModulo: 3,
  unidadesFormativas: Array.from({ length: 3 }, (_, u) => ({
    id: `uf${m}_${u}`,
    codigo: `UF${String(m * 3 + u + 1).padStart(4, '0')}`,
    nombre: `Unidad formativa ${u + 1} del módulo ${m + 1}`,
    evaluaciones: 4 + (u % 3),
  })),
}));
const expediente = {
  id: 'EXP/BENCH/1',
  certificado: 'Certificado de prueba',
  duracion: '600 h',
  fechas: '2026',
  centro: 'Centro',
  direccion: 'Calle',
  localidad: 'Cuenca',
  provincia: 'Cuenca',
  docente: 'Docente',
  tecnicoExpediente: 'Técnico',
  alumnos: ALUMNOS,
  seguimientos: {},
  logos: [],
  modulos: MODULOS,
};
const notas = {};
for (const alumno of ALUMNOS) {
  for (const modulo of MODULOS) {
    for (const unidad of modulo.unidadesFormativas) {
      const evaluaciones = {};
      for (let k = 1; k <= unidad.evaluaciones; k += 1) evaluaciones[`E${k}`] = String(5 + ((k * 7) % 5) + 0.25);
      notas[`${expediente.id}__${alumno}__${modulo.id}__${unidad.id}`] = { evaluaciones, examenFinal1: '6.5', examenFinal2: '' };
    }
  }
}

function medir(nombre, construir, vueltas = 50) {
  for (let i = 0; i < 5; i += 1) construir(); // warm-up
  const tiempos = [];
  let longitud = 0;
  for (let i = 0; i < vueltas; i += 1) {
    const t0 = performance.now();
    longitud = construir().length;
    tiempos.push(performance.now() - t0);
  }
  tiempos.sort((a, b) => a - b);
  const mediana = tiempos[Math.floor(tiempos.length / 2)];
  const p95 = tiempos[Math.floor(tiempos.length * 0.95)];
  console.log(
    `${nombre.padEnd(44)} mediana ${mediana.toFixed(2)} ms  p95 ${p95.toFixed(2)} ms  min ${tiempos[0].toFixed(2)} ms  ` +
      `${(longitud / 1024).toFixed(0)} KiB`,
  );
}

console.log(`${ALUMNOS.length} alumnos × ${MODULOS.length} módulos (${MODULOS.length * 3} UF), ${Object.keys(notas).length} entradas de notas`);
medir('informe individualizado', () => generarInformeIndividualizado(expediente, notas));
medir('diplomas', () => generarDiplomas(expediente, notas, new Date(2026, 2, 3, 12)));
