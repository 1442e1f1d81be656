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
  return new Uint8Array(await zip.generateAsync({ type: 'arraybuffer', compression: 'DEFLATE' }));
}

/** A picked file over bytes, as the file input gives it. */
export function archivoDe(nombre: string, bytes: BlobPart): File {
  return new File([bytes], nombre);
}
