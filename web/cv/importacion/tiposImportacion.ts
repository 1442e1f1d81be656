// Shapes of the CV import: the file read, the blocks proposed by the analysis and their result.

export type CategoriaImportacion =
  | 'informacion'
  | 'perfil'
  | 'docencia'
  | 'laboral'
  | 'educacion'
  | 'especializacion'
  | 'idiomas'
  | 'habilidades'
  | 'proyectos'
  | 'otros';

export type ValorImportado = string | boolean;
export type DatosImportados = Readonly<Record<string, ValorImportado>>;

export type AccionImportacion = 'anadir' | 'sustituir' | 'conservar' | 'omitir';
export type DecisionCampo = 'conservar' | 'sustituir' | 'omitir';

export interface ArchivoCV {
  readonly nombre?: string;
  readonly tipo?: string;
  readonly tamano?: number;
}

export interface BloqueImportacionCV {
  readonly id: string;
  readonly categoria: CategoriaImportacion;
  readonly incluido: boolean;
  readonly dudoso: boolean;
  readonly origenTexto: string;
  readonly datos: DatosImportados;
  readonly decisiones: Readonly<Record<string, DecisionCampo>>;
  readonly accion: AccionImportacion;
  readonly duplicadoId?: string;
}

export interface ResultadoImportacionCV {
  readonly archivo: ArchivoCV;
  readonly bloques: readonly BloqueImportacionCV[];
  readonly advertencias: readonly string[];
}

export interface ResultadoExtraccionCV {
  readonly texto: string;
  readonly advertencias: readonly string[];
  readonly archivo: Required<ArchivoCV>;
}
