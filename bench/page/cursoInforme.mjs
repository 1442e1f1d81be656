// The course file of the marks report's benchmarks: students × 10 modules of 3 units (4 to 6 process
// marks each), every mark given.

export function cursoInforme(cuantos) {
  const alumnos = Array.from({ length: cuantos }, (_, i) => `ALUMNO ${String(i + 1).padStart(2, '0')} APELLIDO APELLIDO`);
  const modulos = Array.from({ length: 10 }, (_, m) => ({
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
    nombreAula: 'Aula de prueba',
    certificado: 'Certificado de prueba',
    duracion: '600 h',
    fechas: '2026',
    centro: 'Centro',
    direccion: 'Calle',
    localidad: 'Cuenca',
    provincia: 'Cuenca',
    docente: 'Docente',
    tecnicoExpediente: 'Técnico',
    alumnos,
    seguimientos: {},
    logos: [],
    modulos,
  };
  const notas = {};
  for (const alumno of alumnos) {
    for (const modulo of modulos) {
      for (const unidad of modulo.unidadesFormativas) {
        const evaluaciones = {};
        for (let k = 1; k <= unidad.evaluaciones; k += 1) evaluaciones[`E${k}`] = String(5 + ((k * 7) % 5) + 0.25);
        notas[`${expediente.id}__${alumno}__${modulo.id}__${unidad.id}`] = { evaluaciones, examenFinal1: '6.5', examenFinal2: '' };
      }
    }
  }
  return { expediente, notas };
}
