// A teacher's year in local storage, as the page itself stores it: 12 course files of 25 students with
// every mark, a few follow-up notes and two logos each, a teacher profile with a photo and five CV
// versions, 100 receipts and invoices, the issuer data. Fixed values (a seeded generator), so every
// run starts on the same texts. About 4.5 million characters: WebKitGTK's local storage holds
// 5,242,880 per origin, keys included, so the logos are ~175 KB of text each (132 KB images) and the page keeps room to write.
import { deflateSync } from 'node:zlib';

/** A small deterministic random source (mulberry32). */
function azarDesde(semilla) {
  let a = semilla >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const TABLA_CRC = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = TABLA_CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function trozoPng(tipo, datos) {
  const cuerpo = Buffer.concat([Buffer.from(tipo, 'latin1'), datos]);
  const largo = Buffer.alloc(4);
  largo.writeUInt32BE(datos.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(cuerpo));
  return Buffer.concat([largo, cuerpo, crc]);
}

/**
 * A real RGB PNG of about `bytes` bytes: a colour band over fine noise, which does not compress,
 * so its size is what a photographed or scanned logo weighs.
 */
export function pngDe(bytes, azar, ancho = 320) {
  const alto = Math.max(1, Math.round(bytes / (ancho * 3 + 1)));
  const filas = Buffer.alloc(alto * (ancho * 3 + 1));
  for (let y = 0, i = 0; y < alto; y++) {
    filas[i++] = 0;
    for (let x = 0; x < ancho; x++) {
      const ruido = Math.floor(azar() * 64);
      filas[i++] = (x * 255) / ancho / 2 + ruido;
      filas[i++] = 60 + ruido;
      filas[i++] = (y * 255) / alto / 2 + ruido;
    }
  }
  const cabecera = Buffer.alloc(13);
  cabecera.writeUInt32BE(ancho, 0);
  cabecera.writeUInt32BE(alto, 4);
  cabecera.set([8, 2, 0, 0, 0], 8);
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    trozoPng('IHDR', cabecera),
    trozoPng('IDAT', deflateSync(filas, { level: 1 })),
    trozoPng('IEND', Buffer.alloc(0)),
  ]);
  return `data:image/png;base64,${png.toString('base64')}`;
}

const NOMBRES = ['ANA', 'LUIS', 'MARTA', 'JAVIER', 'LUCÍA', 'PABLO', 'ELENA', 'SERGIO', 'CARMEN', 'DIEGO', 'NURIA', 'ÁLVARO', 'IRENE'];
const APELLIDOS = ['GARCÍA', 'LÓPEZ', 'MARTÍNEZ', 'SÁNCHEZ', 'PÉREZ', 'GÓMEZ', 'MARTÍN', 'JIMÉNEZ', 'RUIZ', 'HERNÁNDEZ', 'DÍAZ', 'MORENO', 'MUÑOZ', 'ÁLVAREZ'];
const CERTIFICADOS = [
  ['ADGD0308', 'Actividades de gestión administrativa', '880 horas'],
  ['SSCS0208', 'Atención sociosanitaria a personas dependientes en instituciones sociales', '450 horas'],
  ['IFCT0309', 'Montaje y reparación de sistemas microinformáticos', '590 horas'],
  ['COMT0411', 'Gestión comercial de ventas', '680 horas'],
];
const VALORACIONES = ['Excelente', 'Buena', 'Adecuada', 'Mejorable'];
const ACTITUDES = ['asistencia', 'puntualidad', 'conducta', 'esfuerzo', 'trabajoEquipo', 'interes', 'conflictividad', 'aplicacionConocimientos'];
const INICIO = Date.UTC(2026, 0, 12, 9, 0, 0);
const DIA = 86_400_000;

const elegir = (azar, lista) => lista[Math.floor(azar() * lista.length)];
const nota = (azar) => (Math.round((3 + azar() * 7) * 4) / 4).toFixed(2).replace(/\.?0+$/, '');
const tiempo = (dias) => INICIO + dias * DIA;

function alumnosDe(azar) {
  const nombres = new Set();
  while (nombres.size < 25) nombres.add(`${elegir(azar, NOMBRES)} ${elegir(azar, APELLIDOS)} ${elegir(azar, APELLIDOS)}`);
  return [...nombres];
}

function modulosDe(n) {
  const t = tiempo(n * 30);
  return [
    { id: `mf${t}`, codigo: 'MF0973_1', nombre: 'Grabación de datos', tieneUF: false, evaluacionesModulo: 4, unidadesFormativas: [] },
    {
      id: `mf${t + 1}`, codigo: 'MF0974_1', nombre: 'Tratamiento de datos, textos y documentación', tieneUF: true, evaluacionesModulo: 0,
      unidadesFormativas: [
        { id: `uf${t + 2}`, codigo: 'UF0510', nombre: 'Procesadores de textos y presentaciones', evaluaciones: 3 },
        { id: `uf${t + 3}`, codigo: 'UF0511', nombre: 'Tratamiento básico de datos y hojas de cálculo', evaluaciones: 3 },
        { id: `uf${t + 4}`, codigo: 'UF0512', nombre: 'Transmisión de información por medios convencionales', evaluaciones: 2 },
      ],
    },
    {
      id: `mf${t + 5}`, codigo: 'MF0971_1', nombre: 'Reproducción y archivo', tieneUF: true, evaluacionesModulo: 0,
      unidadesFormativas: [
        { id: `uf${t + 6}`, codigo: 'UF0513', nombre: 'Gestión auxiliar del archivo', evaluaciones: 2 },
        { id: `uf${t + 7}`, codigo: 'UF0514', nombre: 'Gestión auxiliar de reproducción', evaluaciones: 2 },
      ],
    },
  ];
}

function seguimiento(azar, dias) {
  const item = () => ({ valoracion: elegir(azar, VALORACIONES), observaciones: azar() < 0.3 ? 'Progresa adecuadamente en las prácticas.' : '' });
  const grupo = () => ({ destacado: 'Participa activamente', destacadoObs: '', dificultades: azar() < 0.5 ? 'Organización del tiempo' : '', dificultadesObs: '' });
  const estado = () => ({ actitud: Object.fromEntries(ACTITUDES.map((a) => [a, item()])), equipo: grupo(), individual: grupo() });
  const historial = [{ id: `seg_${tiempo(dias)}`, fecha: new Date(tiempo(dias)).toLocaleDateString('es-ES'), tipo: 'aula', ...estado(), comentarios: 'Revisión de mitad de curso.' }];
  return { ...estado(), comentarios: 'Buena evolución general.', historial };
}

function expedienteDe(n, azar, logos) {
  const [codigo, certificado, duracion] = CERTIFICADOS[n % CERTIFICADOS.length];
  const alumnos = alumnosDe(azar);
  const archivado = n < 8;
  const inicio = new Date(tiempo(n * 30));
  return {
    id: `${codigo}/2026/${String(n + 1).padStart(3, '0')}`,
    nombreAula: `Aula ${(n % 4) + 1} · grupo ${n < 6 ? 'mañana' : 'tarde'}`,
    certificado: `${codigo} ${certificado}`,
    duracion,
    fechas: `Del ${inicio.toLocaleDateString('es-ES')} al ${new Date(tiempo(n * 30 + 120)).toLocaleDateString('es-ES')}`,
    centro: 'Centro de Formación Profesional Los Almendros',
    direccion: 'Calle de la Industria, 24',
    localidad: 'Alcalá de Henares',
    provincia: 'Madrid',
    docente: 'María Teresa Fernández Ruiz',
    tecnicoExpediente: 'Jorge Salinas',
    archivado,
    fechaArchivado: archivado ? new Date(tiempo(n * 30 + 125)).toISOString() : null,
    alumnos,
    seguimientos: Object.fromEntries(alumnos.slice(0, 6).map((a, i) => [a, seguimiento(azar, n * 30 + 60 + i)])),
    logos: logos.map((dataUrl, i) => ({ id: `logo_${tiempo(n * 30) + 10 + i}`, nombre: i === 0 ? 'logo-centro.png' : 'logo-consejeria.png', dataUrl })),
    modulos: modulosDe(n),
    datosFacturacion: {
      razonSocial: 'Formación Los Almendros S.L.',
      nif: 'B12345678',
      direccion: 'Calle de la Industria, 24',
      codigoPostal: '28806',
      localidad: 'Alcalá de Henares',
      provincia: 'Madrid',
      telefono: '918 123 456',
      correoResponsable: 'administracion@losalmendros.example',
      nombreResponsable: 'Laura Prieto',
      horasTotales: Number.parseInt(duracion, 10),
      precioHora: 38,
      conceptoHabitual: `Impartición del certificado ${codigo}`,
    },
  };
}

function notasDe(expedientes, azar) {
  const notas = {};
  for (const e of expedientes) {
    for (const alumno of e.alumnos) {
      for (const m of e.modulos) {
        const bloques = m.tieneUF ? m.unidadesFormativas.map((u) => [`${e.id}__${alumno}__${m.id}__${u.id}`, u.evaluaciones]) : [[`${e.id}__${alumno}__${m.id}`, m.evaluacionesModulo]];
        for (const [clave, cuantas] of bloques) {
          const evaluaciones = Object.fromEntries(Array.from({ length: cuantas }, (_, i) => [`E${i + 1}`, nota(azar)]));
          const primera = nota(azar);
          notas[clave] = { evaluaciones, examenFinal1: primera, examenFinal2: Number(primera) < 5 ? nota(azar) : '' };
        }
      }
    }
  }
  return notas;
}

function registro(lista, i, campos) {
  return { id: `${lista}_${tiempo(-400 + i)}_${(i * 7919).toString(36).padStart(6, '0').slice(-6)}`, ...campos };
}

function perfilDe(foto) {
  const docencia = Array.from({ length: 8 }, (_, i) => registro('experienciaDocente', i, {
    entidad: `Centro de formación ${i + 1}`, puesto: 'Docente de formación profesional para el empleo', cursoEspecialidad: CERTIFICADOS[i % 4][1],
    modalidad: 'Presencial', horas: String(200 + i * 40), fechaInicio: `20${10 + i}-09-01`, fechaFin: `20${11 + i}-06-30`, actualmente: false,
    descripcion: 'Programación didáctica, impartición, evaluación y seguimiento del alumnado, elaboración de materiales.',
  }));
  const laboral = Array.from({ length: 5 }, (_, i) => registro('experienciaLaboral', i, {
    empresa: `Empresa ${i + 1} S.A.`, puesto: 'Técnica administrativa', sector: 'Servicios', fechaInicio: `200${i}-01-15`, fechaFin: `200${i + 1}-12-31`,
    actualmente: false, descripcion: 'Gestión documental, facturación, atención a clientes y proveedores.',
  }));
  const curriculums = Array.from({ length: 5 }, (_, i) => ({
    id: `cv_${tiempo(-30 + i)}_${(i * 104729).toString(36).slice(-6)}`,
    nombre: ['CV completo', 'CV para centros públicos', 'CV breve', 'CV informática', 'CV sociosanitario'][i],
    creadoEn: new Date(tiempo(-30 + i)).toISOString(),
    modificadoEn: new Date(tiempo(-20 + i)).toISOString(),
    basico: { titularProfesional: 'Formadora de formación profesional para el empleo', objetivo: 'Impartir certificados de la familia ADG', destinatario: `Centro ${i + 1}`, incluirFoto: true, mostrarFechaNacimiento: false, mostrarNacionalidad: false, mostrarDireccion: false },
    estilo: ['clasico', 'moderno'][i % 2],
    extension: i === 2 ? 'breve' : 'completo',
    secciones: { informacion: true, perfil: true, docencia: true, laboral: i !== 3, educacion: true, especializacion: true, idiomas: true, habilidades: true, proyectos: i < 3, otros: true },
    registros: { docencia: docencia.slice(0, 8 - i).map((r) => r.id), laboral: laboral.map((r) => r.id), educacion: [], especializacion: [], idiomas: [], habilidades: [], proyectos: [] },
    ordenSecciones: ['informacion', 'perfil', 'docencia', 'laboral', 'educacion', 'especializacion', 'idiomas', 'habilidades', 'proyectos', 'otros'],
    textosPersonalizados: i === 0 ? {} : { resumen: 'Docente con amplia experiencia en certificados de profesionalidad.' },
  }));
  return {
    informacionPersonal: {
      nombre: 'María Teresa', apellidos: 'Fernández Ruiz', titularProfesional: 'Formadora de formación profesional para el empleo', telefono: '600 123 456',
      correo: 'mteresa.fernandez@example.org', localidad: 'Alcalá de Henares', provincia: 'Madrid', pais: 'España', linkedin: '', webPortfolio: '',
      foto, fechaNacimiento: '1978-04-12', nacionalidad: 'Española', direccionCompleta: 'Calle Mayor, 10, 3.º B',
      mostrarFechaNacimiento: false, mostrarNacionalidad: false, mostrarDireccionCompleta: false,
    },
    perfilProfesional: {
      titularProfesional: 'Formadora de formación profesional para el empleo', resumenProfesional: 'Más de quince años impartiendo certificados de profesionalidad de administración y gestión.',
      objetivoProfesional: 'Seguir impartiendo formación para el empleo', disponibilidad: 'Inmediata', movilidadGeografica: 'Comunidad de Madrid',
      modalidadesImparticion: ['Presencial', 'Teleformación'], familiasProfesionales: 'Administración y gestión', especialidadesDocentes: 'ADGD0308, ADGG0408',
      anosExperienciaDocente: '15',
    },
    experienciaDocente: docencia,
    experienciaLaboral: laboral,
    educacion: [registro('educacion', 0, { titulacion: 'Licenciatura en Administración y Dirección de Empresas', centro: 'Universidad de Alcalá', nivel: 'Universitario', fechaFin: '2001-06-30' })],
    formacionComplementaria: Array.from({ length: 6 }, (_, i) => registro('formacionComplementaria', i, { nombre: `Curso de especialización ${i + 1}`, entidad: 'SEPE', horas: '60', fecha: `2019-0${i + 1}-15` })),
    idiomas: [registro('idiomas', 0, { idioma: 'Inglés', comprensionAuditiva: 'B2', comprensionLectora: 'B2', interaccionOral: 'B1', expresionOral: 'B1', expresionEscrita: 'B2', certificado: 'First Certificate' })],
    habilidades: Array.from({ length: 6 }, (_, i) => registro('habilidades', i, { categoria: 'Informática', nombre: ['Hojas de cálculo', 'Procesadores de texto', 'Bases de datos', 'Moodle', 'Presentaciones', 'Correo electrónico'][i], nivel: 'Avanzado' })),
    proyectosLogros: [registro('proyectosLogros', 0, { titulo: 'Materiales didácticos de UF0510', tipo: 'Material didáctico', descripcion: 'Manual y ejercicios para el alumnado.' })],
    curriculums,
    pendientesRevisionImportacion: [],
    otrosDatos: {
      permisosConduccion: 'B', carnesProfesionales: '', disponibilidadViajar: 'Sí', disponibilidadIncorporacion: 'Inmediata', aficionesIntereses: '', referencias: '', informacionAdicional: '',
    },
  };
}

const EMISOR = {
  nombre: 'María Teresa', apellidos: 'Fernández Ruiz', nif: '12345678Z', direccion: 'Calle Mayor, 10, 3.º B', codigoPostal: '28801', localidad: 'Alcalá de Henares',
  provincia: 'Madrid', telefono: '600 123 456', correo: 'mteresa.fernandez@example.org', entidadBancaria: 'Banco de Ejemplo', iban: 'ES9121000418450200051332',
  bicSwift: 'CAIXESBBXXX', nombreComercial: '',
};

function facturasDe(expedientes) {
  const facturas = [];
  for (let i = 0; i < 100; i++) {
    const e = expedientes[i % expedientes.length];
    const serie = i % 5 < 3 ? 'R' : 'F';
    const numero = serie === 'R' ? Math.floor(i / 5) * 3 + (i % 5) + 1 : Math.floor(i / 5) * 2 + (i % 5) - 2;
    const horas = 20 + (i % 7) * 5;
    const momento = new Date(tiempo(i * 3)).toISOString();
    const subtotal = horas * 38;
    const retencion = Math.round(subtotal * 15) / 100;
    facturas.unshift({
      id: `factura_${tiempo(i * 3)}_${(i * 7919 + 11).toString(36).padStart(6, '0').slice(-6)}`,
      expedienteId: e.id,
      tipoDocumento: serie === 'R' ? 'RECIBO DE COLABORACIÓN' : 'FACTURA',
      serie,
      numero: `${serie}/${String(numero).padStart(3, '0')}`,
      numeroSecuencial: numero,
      fecha: momento.slice(0, 10),
      concepto: e.datosFacturacion.conceptoHabitual,
      observaciones: i % 10 === 0 ? 'Pago por transferencia a 30 días.' : '',
      horas,
      precioHora: 38,
      aplicarRetencion: true,
      porcentajeRetencion: '15',
      expediente: { numero: e.id, curso: e.certificado },
      cliente: Object.fromEntries(['razonSocial', 'nif', 'direccion', 'codigoPostal', 'localidad', 'provincia', 'telefono', 'correoResponsable', 'nombreResponsable'].map((c) => [c, e.datosFacturacion[c]])),
      emisor: {
        nombre: `${EMISOR.nombre} ${EMISOR.apellidos}`, nombreComercial: '', nif: EMISOR.nif, direccion: EMISOR.direccion, codigoPostal: EMISOR.codigoPostal,
        localidad: EMISOR.localidad, provincia: EMISOR.provincia, telefono: EMISOR.telefono, correo: EMISOR.correo,
      },
      pago: { entidad: EMISOR.entidadBancaria, iban: EMISOR.iban, bicSwift: EMISOR.bicSwift },
      textoExencion: 'Enseñanza exenta de IVA. Artículo 20 Uno 9º de la Ley 37/1992, de 28 de diciembre, del Impuesto sobre el Valor Añadido.',
      calculos: { horas, precioHora: 38, porcentajeRetencion: 15, subtotal, retencion, total: Math.round((subtotal - retencion) * 100) / 100 },
      guardadaEn: momento,
      modificadaEn: momento,
    });
  }
  return facturas;
}

/** The seven stored texts of a full year, keyed by their local-storage keys. */
export function anioCompleto() {
  const azar = azarDesde(2026);
  const logos = [pngDe(132_000, azar), pngDe(132_000, azar)];
  const expedientes = Array.from({ length: 12 }, (_, n) => expedienteDe(n, azar, logos));
  const facturas = facturasDe(expedientes);
  const series = {};
  for (const f of facturas) series[f.serie] = Math.max(series[f.serie] ?? 0, f.numeroSecuencial);
  return {
    morquil_expedientes: JSON.stringify(expedientes),
    morquil_notas: JSON.stringify(notasDe(expedientes, azar)),
    morquil_expediente_activo: expedientes.at(-1).id,
    morquil_perfil_docente: JSON.stringify(perfilDe(pngDe(90_000, azar, 240))),
    morquil_facturas: JSON.stringify(facturas),
    morquil_series_facturacion: JSON.stringify(series),
    morquil_datos_profesionales: JSON.stringify(EMISOR),
  };
}

/** Characters the texts take in local storage, keys included (what the origin's quota counts). */
export function caracteres(textos) {
  return Object.entries(textos).reduce((suma, [clave, texto]) => suma + clave.length + texto.length, 0);
}
