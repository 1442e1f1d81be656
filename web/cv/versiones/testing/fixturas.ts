// Profiles for the CV tests, built on fixed values.

export type Perfil = Record<string, unknown>;

/** An 8 × 10 px JPEG, for the photo of a test profile. */
export const FOTO_JPEG = 'data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUGCQgKCgkICQkKDA8MCgsOCwkJDRENDg8QEBEQCgwSExIQEw8QEBD/2wBDAQMDAwQDBAgEBAgQCwkLEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBD/wAARCAAKAAgDAREAAhEBAxEB/8QAFQABAQAAAAAAAAAAAAAAAAAAAAf/xAAUEAEAAAAAAAAAAAAAAAAAAAAA/8QAFgEBAQEAAAAAAAAAAAAAAAAAAAUI/8QAFBEBAAAAAAAAAAAAAAAAAAAAAP/aAAwDAQACEQMRAD8AjjaCUA//2Q==';

export function registroDocente(id: string, extra: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    id,
    entidad: 'Centro ' + id,
    puesto: 'Formador',
    cursoEspecialidad: 'Curso ' + id,
    fechaInicio: '2019-09',
    fechaFin: '2021-06',
    actualmente: false,
    localidad: 'Sevilla',
    provincia: 'Sevilla',
    modalidad: 'Presencial',
    descripcion: 'Impartición del módulo ' + id,
    funciones: '',
    logrosResultados: '',
    ...extra,
  };
}

/** A profile with a name, contact data, a summary and three teaching records. */
export function crearPerfilPrueba(extra: Perfil = {}): Perfil {
  return {
    informacionPersonal: {
      nombre: 'Ana',
      apellidos: 'Pérez Gil',
      titularProfesional: 'Formadora',
      telefono: '600000000',
      correo: 'ana@example.com',
      localidad: 'Sevilla',
      provincia: 'Sevilla',
      foto: '',
      fechaNacimiento: '1980-02-03',
      nacionalidad: 'Española',
      direccionCompleta: 'Calle Mayor 1',
      mostrarFechaNacimiento: false,
      mostrarNacionalidad: true,
      mostrarDireccionCompleta: false,
    },
    perfilProfesional: {
      titularProfesional: 'Docente de FPE',
      resumenProfesional: 'Diez años formando adultos.',
      objetivoProfesional: 'Coordinar acciones formativas.',
    },
    experienciaDocente: [registroDocente('d1'), registroDocente('d2'), registroDocente('d3')],
    experienciaLaboral: [],
    educacion: [],
    formacionComplementaria: [],
    idiomas: [],
    habilidades: [],
    proyectosLogros: [],
    curriculums: [],
    pendientesRevisionImportacion: [],
    otrosDatos: { permisosConduccion: 'B' },
    ...extra,
  };
}
