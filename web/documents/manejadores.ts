import type { EstadoTrabajo } from '../records/estado';
import { expedienteActivo } from '../records/seleccion';
import { NOMBRES_ARCHIVO, nombreArchivoDocumento } from './nombreArchivo';
import { TITULOS_VISTA_PREVIA } from './texts';

/** Opens the preview; `nombreArchivo` is the name proposed when the document is printed to a file. */
export type AbrirVistaPrevia = (titulo: string, html: string, nombreArchivo: string) => void;

export interface ManejadoresDocumentos {
  visualizarInforme: () => Promise<void>;
  visualizarDiplomas: () => Promise<void>;
  mostrarGuiaRapida: () => Promise<void>;
}

/**
 * The tools-menu handlers that open a document in the preview; the documents are built on each call,
 * from the state of the click, by builders read on first use (the first screen shows none of them).
 */
export function crearManejadoresDocumentos(
  estado: EstadoTrabajo,
  abrirVistaPrevia: AbrirVistaPrevia,
  ahora: () => Date = () => new Date(),
): ManejadoresDocumentos {
  return {
    async visualizarInforme() {
      const expediente = expedienteActivo(estado.expedientes, estado.expedienteId);
      if (!expediente) return;
      const { generarInformeIndividualizado } = await import('./informeIndividualizado');
      abrirVistaPrevia(
        TITULOS_VISTA_PREVIA.informe,
        generarInformeIndividualizado(expediente, estado.notas),
        nombreArchivoDocumento(NOMBRES_ARCHIVO.informe, expediente.id),
      );
    },
    async visualizarDiplomas() {
      const expediente = expedienteActivo(estado.expedientes, estado.expedienteId);
      if (!expediente) return;
      const fecha = ahora();
      const { generarDiplomas } = await import('./diplomas');
      abrirVistaPrevia(
        TITULOS_VISTA_PREVIA.diplomas,
        generarDiplomas(expediente, estado.notas, fecha),
        nombreArchivoDocumento(NOMBRES_ARCHIVO.diplomas, expediente.id),
      );
    },
    async mostrarGuiaRapida() {
      const { guiaRapida } = await import('./guiaRapida');
      abrirVistaPrevia(TITULOS_VISTA_PREVIA.guia, guiaRapida, NOMBRES_ARCHIVO.guia);
    },
  };
}
