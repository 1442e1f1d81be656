import { unzipSync } from 'fflate';

// The parts of a ZIP package as its central directory declares them, read without inflating any
// of them: the unzipper is handed a filter that takes note of each entry and extracts none.

export interface ParteDeclarada {
  readonly nombre: string;
  /** The uncompressed size the archive declares; the inflated part may differ in a crafted file. */
  readonly tamano: number;
}

export function partesDeclaradas(bytes: Uint8Array): ParteDeclarada[] {
  const partes: ParteDeclarada[] = [];
  unzipSync(bytes, {
    filter: (entrada) => {
      if (!entrada.name.endsWith('/')) partes.push({ nombre: entrada.name, tamano: entrada.originalSize });
      return false;
    },
  });
  return partes;
}

/** The parts the DOCX reader parses as markup, where the document's text is. */
export const esParteXml = (nombre: string): boolean => /\.(?:xml|rels)$/i.test(nombre);
