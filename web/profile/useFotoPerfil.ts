import { type ChangeEvent, type RefObject, useEffect, useRef, useState } from 'react';
import type { PerfilDocente } from '../records/perfil';
import { prepararFoto as prepararFotoArchivo, TAMANO_MAXIMO_FOTO } from './foto';
import { TEXTOS_PERFIL_DOCENTE as T } from './texts';

export interface FotoPerfil {
  aviso: string;
  elegirFoto: (evento: ChangeEvent<HTMLInputElement>) => void;
  quitarFoto: () => void;
}

function conFoto(perfil: PerfilDocente, foto: string): PerfilDocente {
  return { ...perfil, informacionPersonal: { ...perfil.informacionPersonal, foto } };
}

/**
 * Picking and removing the photo. Reading a file takes a while: its result goes into the profile
 * as it is when the reading ends (edits typed meanwhile stay), only for the latest pick, also when
 * the screen was left meanwhile (the shell takes the change); only its warning needs the screen.
 */
export function useFotoPerfil(
  perfilActual: RefObject<PerfilDocente>,
  onChange: (perfil: PerfilDocente) => void,
  prepararFoto: (archivo: File) => Promise<string> = prepararFotoArchivo,
): FotoPerfil {
  const [aviso, setAviso] = useState('');
  const ultima = useRef(0);
  const montada = useRef(true);
  useEffect(() => {
    montada.current = true;
    return () => {
      montada.current = false;
    };
  }, []);
  const vigente = (lectura: number) => lectura === ultima.current;
  return {
    aviso,
    elegirFoto(evento) {
      const selector = evento.currentTarget;
      const archivo = selector.files?.[0];
      // emptied at once, so that picking the same file again is noticed
      selector.value = '';
      if (!archivo) return;
      if (archivo.size > TAMANO_MAXIMO_FOTO) {
        setAviso(T.fotoGrande);
        return;
      }
      setAviso('');
      const lectura = ++ultima.current;
      prepararFoto(archivo).then(
        (foto) => {
          if (vigente(lectura)) onChange(conFoto(perfilActual.current, foto));
        },
        () => {
          if (vigente(lectura) && montada.current) setAviso(T.fotoIlegible);
        },
      );
    },
    quitarFoto() {
      ultima.current += 1;
      onChange(conFoto(perfilActual.current, ''));
    },
  };
}
