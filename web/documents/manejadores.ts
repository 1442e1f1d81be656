import type { EstadoTrabajo } from '../records/estado';
import { expedienteActivo } from '../records/seleccion';
import { generarDiplomas } from './diplomas';
import { guiaRapida } from './guiaRapida';
import { generarInformeIndividualizado } from './informeIndividualizado';
import { TITULOS_VISTA_PREVIA } from './texts';

export type AbrirVistaPrevia = (titulo: string, html: string) => void;

export interface ManejadoresDocumentos {
  visualizarInforme: () => void;
  visualizarDiplomas: () => void;
  mostrarGuiaRapida: () => void;
}

/** The tools-menu handlers that open a document in the preview; the documents are built on each call. */
export function crearManejadoresDocumentos(
  estado: EstadoTrabajo,
  abrirVistaPrevia: AbrirVistaPrevia,
  ahora: () => Date = () => new Date(),
): ManejadoresDocumentos {
  return {
    visualizarInforme() {
      const expediente = expedienteActivo(estado.expedientes, estado.expedienteId);
      if (!expediente) return;
      abrirVistaPrevia(TITULOS_VISTA_PREVIA.informe, generarInformeIndividualizado(expediente, estado.notas));
    },
    visualizarDiplomas() {
      const expediente = expedienteActivo(estado.expedientes, estado.expedienteId);
      if (!expediente) return;
      abrirVistaPrevia(TITULOS_VISTA_PREVIA.diplomas, generarDiplomas(expediente, estado.notas, ahora()));
    },
    mostrarGuiaRapida() {
      abrirVistaPrevia(TITULOS_VISTA_PREVIA.guia, guiaRapida);
    },
  };
}
