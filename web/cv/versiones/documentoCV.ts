import { fotoMostrable, normalizarPerfil } from '../../records/perfil';
import { idDe, objetoDe, type RegistroPerfil } from './lecturaPerfil';
import { TEXTOS_DOCUMENTO_CV as T, TITULOS_BLOQUE_CV } from './texts';
import { limpiarTexto, periodoRegistro, recortarTexto, textoEfectivo, unirTextos } from './textoCV';
import {
  type ConfiguracionCV,
  type IdSeccionCV,
  type IdSeccionListaCV,
  esSeccionLista,
  normalizarConfiguracionCV,
  registrosSeccion,
  seccionesCV,
} from './versionesCV';

// The CV document: a profile seen through one version, built anew on every call.

export interface BloqueCurriculum {
  id: string;
  titulo: string;
  subtitulo: string;
  meta: string;
  texto: string;
  revisionPendiente?: boolean;
}

export interface SeccionCurriculum {
  id: IdSeccionCV;
  titulo: string;
  bloques: BloqueCurriculum[];
}

export interface CabeceraCurriculum {
  nombre: string;
  titular: string;
  objetivo: string;
  destinatario: string;
  contacto: string;
  foto: string;
  detalles: string;
}

export interface DocumentoCurriculum {
  configuracion: ConfiguracionCV;
  cabecera: CabeceraCurriculum;
  secciones: SeccionCurriculum[];
  avisos: string[];
}

const LIMITE_COMPLETO = 1200;
const LIMITE_BREVE = 260;
const CURSOS_BREVE = 4;

interface FormaBloque {
  titulo: (r: RegistroPerfil) => unknown;
  subtitulo: (r: RegistroPerfil) => unknown[];
  meta: (r: RegistroPerfil) => unknown[];
  texto: readonly string[];
  recortar: boolean;
}

const niveles = ['comprensionAuditiva', 'comprensionLectora', 'produccionOral', 'interaccionOral', 'expresionEscrita'];

const FORMAS: Record<IdSeccionListaCV, FormaBloque> = {
  docencia: {
    titulo: (r) => limpiarTexto(r.cursoEspecialidad) || limpiarTexto(r.puesto),
    subtitulo: (r) => [r.entidad, r.puesto],
    meta: (r) => [periodoRegistro(r), r.localidad, r.provincia, r.modalidad],
    texto: ['descripcion', 'funciones', 'logrosResultados'],
    recortar: true,
  },
  laboral: {
    titulo: (r) => r.puesto,
    subtitulo: (r) => [r.empresa, r.sector],
    meta: (r) => [periodoRegistro(r), r.localidad, r.pais],
    texto: ['descripcion', 'funciones', 'logros'],
    recortar: true,
  },
  educacion: {
    titulo: (r) => r.titulacion,
    subtitulo: (r) => [r.centro, r.nivel, r.especialidad],
    meta: (r) => [periodoRegistro(r), r.localidad, r.pais],
    texto: ['observaciones'],
    recortar: true,
  },
  especializacion: {
    titulo: (r) => r.nombre,
    subtitulo: (r) => [r.entidad, r.categoria],
    meta: (r) => [periodoRegistro(r), limpiarTexto(r.horas) ? `${limpiarTexto(r.horas)}${T.sufijoHoras}` : '', r.modalidad],
    texto: ['observaciones'],
    recortar: true,
  },
  idiomas: {
    titulo: (r) => r.idioma,
    subtitulo: (r) => (r.lenguaMaterna === true ? [T.lenguaMaterna] : [unirTextos(niveles.map((n) => r[n]), ' / ')]),
    meta: (r) => [r.certificacion],
    texto: [],
    recortar: false,
  },
  habilidades: {
    titulo: (r) => r.nombre,
    subtitulo: (r) => [r.categoria, r.nivel],
    meta: () => [],
    texto: ['descripcion'],
    recortar: true,
  },
  proyectos: {
    titulo: (r) => r.titulo,
    subtitulo: (r) => [r.tipo, r.fecha],
    meta: (r) => [r.enlace],
    texto: ['descripcion', 'resultado'],
    recortar: true,
  },
};

function limiteTexto(version: ConfiguracionCV): number {
  return version.extension === 'completo' ? LIMITE_COMPLETO : LIMITE_BREVE;
}

/** One block of a list section's record. */
export function crearBloqueCurriculum(
  seccion: IdSeccionListaCV,
  registro: RegistroPerfil,
  version: ConfiguracionCV,
): BloqueCurriculum {
  const forma = FORMAS[seccion];
  const id = idDe(registro);
  const defecto = unirTextos(forma.texto.map((campo) => registro[campo]), '\n');
  const texto = textoEfectivo(version, seccion, id, defecto);
  return {
    id,
    titulo: limpiarTexto(forma.titulo(registro)) || TITULOS_BLOQUE_CV[seccion],
    subtitulo: unirTextos(forma.subtitulo(registro)),
    meta: unirTextos(forma.meta(registro)),
    texto: forma.recortar ? recortarTexto(texto, limiteTexto(version)) : texto,
    revisionPendiente: registro._revisionPendiente === true,
  };
}

/** The blocks of a list section: the version's records in its order, missing ids skipped. */
export function bloquesSeccionCV(perfil: unknown, version: ConfiguracionCV, seccion: IdSeccionListaCV): BloqueCurriculum[] {
  const ids = version.registros[seccion] ?? [];
  const lista = registrosSeccion(perfil, seccion);
  const registros = ids.flatMap((id) => {
    const registro = lista.find((r) => idDe(r) === id);
    return registro ? [registro] : [];
  });
  const elegidos = version.extension === 'breve' && seccion === 'especializacion' ? registros.slice(0, CURSOS_BREVE) : registros;
  return elegidos.map((r) => crearBloqueCurriculum(seccion, r, version));
}

function bloqueLibre(version: ConfiguracionCV, seccion: 'perfil' | 'otros', defecto: string): BloqueCurriculum[] {
  const texto = textoEfectivo(version, seccion, 'principal', defecto);
  return texto ? [{ id: 'principal', titulo: '', subtitulo: '', meta: '', texto }] : [];
}

/** The CV document of a profile and a version: header, sections with blocks, warnings. */
export function construirDocumentoCV(perfil: unknown, version: unknown): DocumentoCurriculum {
  const p = normalizarPerfil(perfil);
  const configuracion = normalizarConfiguracionCV(version, p);
  const personal = objetoDe(p, 'informacionPersonal');
  const profesional = objetoDe(p, 'perfilProfesional');
  const basico = configuracion.basico;

  const nombre = unirTextos([personal.nombre, personal.apellidos], ' ');
  const contacto = unirTextos([personal.telefono, personal.correo, personal.localidad, personal.provincia]);
  const avisos: string[] = [];
  if (!nombre) avisos.push(T.faltaNombre);
  if (!contacto) avisos.push(T.sinContacto);

  const secciones: SeccionCurriculum[] = [];
  for (const seccion of seccionesCV) {
    if (!configuracion.secciones[seccion.id]) continue;
    let bloques: BloqueCurriculum[];
    if (seccion.id === 'perfil') {
      bloques = bloqueLibre(configuracion, 'perfil', unirTextos([profesional.resumenProfesional, profesional.objetivoProfesional], '\n'));
    } else if (seccion.id === 'otros') {
      bloques = bloqueLibre(configuracion, 'otros', unirTextos(Object.values(objetoDe(p, 'otrosDatos')), '\n'));
    } else if (esSeccionLista(seccion.id)) {
      bloques = bloquesSeccionCV(p, configuracion, seccion.id);
    } else {
      bloques = [];
    }
    if (bloques.length === 0) avisos.push(T.seccionVacia(seccion.etiqueta));
    else secciones.push({ id: seccion.id, titulo: seccion.etiqueta, bloques });
  }

  const experiencia = secciones.filter((s) => s.id === 'docencia' || s.id === 'laboral');
  if (experiencia.every((s) => s.bloques.length === 0)) avisos.push(T.sinExperiencia);
  const pendientes: unknown = p.pendientesRevisionImportacion;
  if ((Array.isArray(pendientes) && pendientes.length > 0) || secciones.some((s) => s.bloques.some((b) => b.revisionPendiente))) avisos.push(T.pendientesRevision);

  // only an inline picture is ever shown or printed: a backup may hold any address
  const foto = fotoMostrable(personal.foto);
  return {
    configuracion,
    cabecera: {
      nombre,
      titular:
        limpiarTexto(basico.titularProfesional) ||
        limpiarTexto(profesional.titularProfesional) ||
        limpiarTexto(personal.titularProfesional),
      objetivo: limpiarTexto(basico.objetivo),
      destinatario: limpiarTexto(basico.destinatario),
      contacto,
      foto: basico.incluirFoto && foto ? foto : '',
      detalles: unirTextos([
        basico.mostrarFechaNacimiento ? personal.fechaNacimiento : '',
        basico.mostrarNacionalidad ? personal.nacionalidad : '',
        basico.mostrarDireccion ? personal.direccionCompleta : '',
      ]),
    },
    secciones,
    avisos,
  };
}
