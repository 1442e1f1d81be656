import type { ComponentType } from 'react';
import { ImportarCVDiferido } from '../cv/importacion/ImportarCVDiferido';
import { GenerarCV } from '../cv/versiones/GenerarCV';
import { MisCurriculums } from '../cv/versiones/MisCurriculums';
import { crearConfiguracionCV, guardarVersionCV } from '../cv/versiones/versionesCV';
import type { PerfilDocente } from '../records/perfil';

// Where the CV screens plug into the profile screen. Each is optional: while one is missing its
// way in ("Importar CV", "Generar CV", the saved versions) stays disabled or absent. A CV version
// is opaque here: the wizard and the versions list read it, the profile screen only carries it.

export interface PropsImportacionCV {
  perfil: PerfilDocente;
  /** The merged profile once the user confirms the import; it is stored as given. */
  onImportar: (perfil: PerfilDocente) => void;
  /** Leaves the import; the profile page comes back. */
  onCancelar: () => void;
}

export interface PropsAsistenteCV {
  perfil: PerfilDocente;
  /** The version the wizard starts from: a new one, or a saved one. */
  configuracionInicial: unknown;
  /** Stores the edited version into the profile's saved versions; the wizard stays open. */
  onGuardar: (version: unknown) => void;
  onCerrar: () => void;
}

export interface PropsMisCurriculums {
  perfil: PerfilDocente;
  onChange: (perfil: PerfilDocente) => void;
  /** Opens the wizard on a new version made from the profile. */
  onCrear: () => void;
  /** Opens the wizard on a saved version. */
  onAbrir: (version: unknown) => void;
}

export interface AsistenteCV {
  Vista: ComponentType<PropsAsistenteCV>;
  /** A new version made from the profile. */
  crearVersion: (perfil: PerfilDocente) => unknown;
  /** The profile with the version appended (new id) or put in place of the one with its id. */
  guardarVersion: (perfil: PerfilDocente, version: unknown) => PerfilDocente;
}

export interface VistasCV {
  ImportacionCV?: ComponentType<PropsImportacionCV>;
  asistente?: AsistenteCV;
  /** Shown under the header; needs `asistente` for its create and open buttons. */
  MisCurriculums?: ComponentType<PropsMisCurriculums>;
}

/** The CV screens the page ships with. */
export const VISTAS_CV: VistasCV = {
  ImportacionCV: ImportarCVDiferido,
  asistente: { Vista: GenerarCV, crearVersion: (perfil) => crearConfiguracionCV(perfil), guardarVersion: guardarVersionCV },
  MisCurriculums,
};
