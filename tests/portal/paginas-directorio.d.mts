// Types of paginas-directorio.mjs for the page's TypeScript tests.

export interface FamiliaPortal {
  id: number;
  nombre: string;
}

/** Plain-text values of one card; an absent field is left out of the card. */
export interface CentroPortal {
  nombre?: string;
  direccion?: string;
  codigoPostal?: string;
  provincia?: string;
  localidad?: string;
  telefono?: string;
  fax?: string;
  email?: string;
  insignia?: string;
  especialidades?: string[];
}

export const RUTAS: Readonly<{
  directorio: string;
  accion: string;
  seleccionarFamilia: string;
  familiasPagina: string;
}>;
export const ACCION_MARCADO: string;
export const ACCION: string;
export const FAMILIAS: readonly FamiliaPortal[];
export const FAMILIAS_PRIMERA_PAGINA: number;

export function entidades(texto: string): string;
export function codificarWindows1252(texto: string): Uint8Array;
export function paginaFormulario(opciones?: { accion?: string; familiaSeleccionada?: FamiliaPortal | null }): string;
export function paginaFamilias(
  familias: readonly FamiliaPortal[],
  opciones?: { pagina?: number; conSegunda?: boolean },
): string;
export function paginasFamilias(opciones?: { familias?: readonly FamiliaPortal[] }): [string, string];
export function tarjetaCentro(numero: number, centro: CentroPortal): string;
export function modalEspecialidades(numero: number, especialidades: readonly string[]): string;
export function paginaResultado(
  centros: readonly CentroPortal[],
  opciones?: { total?: number | null; familia?: FamiliaPortal | null },
): string;
export function centroDePrueba(familia: FamiliaPortal, indice: number): CentroPortal;
export function resultadoDeFamilia(
  id: number,
): { familia: FamiliaPortal; centros: CentroPortal[]; total: number | null } | null;
