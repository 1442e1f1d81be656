// Reads a PDF back with pdf.js (its build for Node) for the tests: each drawn text with its page and
// its position in millimetres from the top left, as the writer placed it.

export interface TextoLeido {
  pagina: number;
  texto: string;
  x: number;
  y: number;
  derecha: number;
}

const MM_POR_PUNTO = 25.4 / 72;

export async function leerTextosPdf(bytes: ArrayBuffer | Uint8Array): Promise<TextoLeido[]> {
  // Node 20 lacks Promise.withResolvers, which pdf.js 6 calls
  const promesa = Promise as typeof Promise & { withResolvers?: unknown };
  promesa.withResolvers ??= function <T>() {
    let resolve!: (valor: T) => void;
    let reject!: (motivo: unknown) => void;
    const promise = new Promise<T>((si, no) => {
      resolve = si;
      reject = no;
    });
    return { promise, resolve, reject };
  };
  const pdfjs = await import('pdfjs-dist/legacy/build/pdf.mjs');
  const datos = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  const carga = pdfjs.getDocument({ data: datos, verbosity: 0 });
  const documento = await carga.promise;
  const textos: TextoLeido[] = [];
  for (let numero = 1; numero <= documento.numPages; numero += 1) {
    const pagina = await documento.getPage(numero);
    const alto = pagina.view[3] ?? 0;
    for (const item of (await pagina.getTextContent()).items) {
      if (!('str' in item) || item.str === '') continue;
      const x = (item.transform[4] as number) * MM_POR_PUNTO;
      textos.push({
        pagina: numero,
        texto: item.str,
        x,
        y: (alto - (item.transform[5] as number)) * MM_POR_PUNTO,
        derecha: x + item.width * MM_POR_PUNTO,
      });
    }
  }
  await carga.destroy();
  return textos;
}
