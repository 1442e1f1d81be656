import { normalizarPerfil } from '../../records/perfil';
import { objetoDe } from './lecturaPerfil';
import { sinDiacriticos } from '../../records/letrasCercanas';
import { TEXTOS_DOCUMENTO_CV as T } from './texts';
import { unirTextos } from './textoCV';

/** "CV_" + the name and surnames in plain ASCII letters + "_Docente.pdf". */
export function nombreArchivoCV(perfil: unknown): string {
  const personal = objetoDe(normalizarPerfil(perfil), 'informacionPersonal');
  const base = unirTextos([personal.nombre, personal.apellidos], '_') || T.baseArchivo;
  const ascii = sinDiacriticos(base)
    .replace(/[^A-Za-z0-9_-]+/g, '_')
    .replace(/_+/g, '_')
    .replace(/^_|_$/g, '');
  // a name with no Latin letter at all leaves nothing of its own
  return `CV_${ascii || T.baseArchivo}_Docente.pdf`;
}
