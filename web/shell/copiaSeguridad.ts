import type { ChangeEvent } from 'react';
import { descargarArchivo } from '../host/anfitrion';
import { construirCopia, nombreArchivoCopia, restaurarCopia, textoCopia } from '../records/copia';
import type { CambiarEstado, EstadoTrabajo } from '../records/estado';
import { TEXTOS_REGISTROS } from '../records/texts';

export interface ManejadoresCopia {
  exportarCopiaSeguridad: () => Promise<void>;
  importarCopiaSeguridad: (evento: ChangeEvent<HTMLInputElement>) => void;
}

/** Backup export and restore; a restore is checked whole before it replaces the working state. */
export function crearManejadoresCopia(
  estado: EstadoTrabajo,
  cambiar: CambiarEstado,
  ahora: () => Date = () => new Date(),
): ManejadoresCopia {
  function rechazar(causa: unknown) {
    console.error('Restauración de copia rechazada:', causa);
    cambiar((e) => ({ ...e, aviso: TEXTOS_REGISTROS.copiaError }));
  }
  return {
    exportarCopiaSeguridad() {
      const momento = ahora();
      const texto = textoCopia(construirCopia(estado, momento));
      // told once the host has written it: under which name and where, or why not
      return descargarArchivo(nombreArchivoCopia(momento), 'application/json', texto).then(
        ({ nombre, carpeta }) => {
          const aviso = carpeta ? TEXTOS_REGISTROS.copiaExportadaEn(nombre, carpeta) : TEXTOS_REGISTROS.copiaExportada;
          cambiar((e) => ({ ...e, aviso }));
        },
        (error: unknown) => {
          console.error('Copia de seguridad no guardada:', error);
          const motivo = error instanceof Error ? error.message : String(error);
          cambiar((e) => ({ ...e, aviso: TEXTOS_REGISTROS.copiaNoGuardada(motivo) }));
        },
      );
    },
    importarCopiaSeguridad(evento) {
      const selector = evento.currentTarget;
      const archivo = selector.files?.[0];
      if (!archivo) return;
      // cleared at once so that choosing the same file again fires a new change
      selector.value = '';
      archivo.text().then(
        (texto) => {
          const prueba = restaurarCopia(texto, estado);
          if (!prueba.ok) {
            rechazar(prueba.causa);
            return;
          }
          cambiar((ultimo) => {
            const resultado = restaurarCopia(texto, ultimo);
            return resultado.ok ? resultado.estado : ultimo;
          });
        },
        (error: unknown) => rechazar(error),
      );
    },
  };
}
