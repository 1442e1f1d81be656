import JSZip from 'jszip';

// DOCX files made by the tests themselves: the smallest package the DOCX reader accepts.

const TIPOS = `<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>`;

const RELACIONES = `<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>`;

function escapar(texto: string): string {
  return texto.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

export interface OpcionesDocx {
  /** A paragraph style that the package does not define: the reader warns about it. */
  readonly estiloIndefinido?: boolean;
  readonly sinDocumento?: boolean;
  /** Further parts of the package, by name. */
  readonly partes?: Readonly<Record<string, string | Uint8Array>>;
}

export async function crearDocx(parrafos: readonly string[], opciones: OpcionesDocx = {}): Promise<Uint8Array<ArrayBuffer>> {
  const estilo = opciones.estiloIndefinido ? '<w:pPr><w:pStyle w:val="Inexistente"/></w:pPr>' : '';
  const cuerpo = parrafos.map((p) => `<w:p>${estilo}<w:r><w:t xml:space="preserve">${escapar(p)}</w:t></w:r></w:p>`).join('');
  const zip = new JSZip();
  zip.file('[Content_Types].xml', TIPOS);
  zip.file('_rels/.rels', RELACIONES);
  if (!opciones.sinDocumento) {
    zip.file(
      'word/document.xml',
      `<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>${cuerpo}</w:body></w:document>`,
    );
  }
  for (const [nombre, contenido] of Object.entries(opciones.partes ?? {})) zip.file(nombre, contenido);
  return new Uint8Array(await zip.generateAsync({ type: 'arraybuffer', compression: 'DEFLATE' }));
}

/** A picked file over bytes, as the file input gives it. */
export function archivoDe(nombre: string, bytes: BlobPart): File {
  return new File([bytes], nombre);
}

/**
 * The package with the uncompressed size that its central directory declares for one part
 * replaced, as a crafted file may declare it; the part itself is left as it is.
 */
export function declararTamano(paquete: Uint8Array, nombre: string, tamano: number): Uint8Array<ArrayBuffer> {
  const bytes = new Uint8Array(paquete);
  const vista = new DataView(bytes.buffer);
  const fin = bytes.length - 22; // the end record, without a comment
  let entrada = vista.getUint32(fin + 16, true);
  for (let i = 0; i < vista.getUint16(fin + 10, true); i += 1) {
    const largoNombre = vista.getUint16(entrada + 28, true);
    const nombreEntrada = new TextDecoder().decode(bytes.subarray(entrada + 46, entrada + 46 + largoNombre));
    if (nombreEntrada === nombre) {
      vista.setUint32(entrada + 24, tamano, true);
      return bytes;
    }
    entrada += 46 + largoNombre + vista.getUint16(entrada + 30, true) + vista.getUint16(entrada + 32, true);
  }
  throw new Error(`no part ${nombre} in the package`);
}
