import type { BloqueCurriculum, DocumentoCurriculum, SeccionCurriculum } from './documentoCV';

// The on-screen preview cut into sheets by fixed weights: characters are counted, nothing is measured.

export interface PaginaVistaPrevia {
  secciones: SeccionCurriculum[];
  peso: number;
}

const PESO_CABECERA = 210;
const PESO_PAGINA_NUEVA = 60;
const PESO_TITULO_SECCION = 48;
const PESO_MAXIMO = 720;

function pesoBloque(bloque: BloqueCurriculum): number {
  const caracteres = bloque.titulo.length + bloque.subtitulo.length + bloque.meta.length + bloque.texto.length;
  return 70 + 0.32 * caracteres;
}

/** The document's sections and blocks spread over estimated pages; blocks are never split. */
export function paginarVistaPrevia(documento: DocumentoCurriculum): PaginaVistaPrevia[] {
  const paginas: PaginaVistaPrevia[] = [{ secciones: [], peso: PESO_CABECERA }];
  for (const seccion of documento.secciones) {
    for (const bloque of seccion.bloques) {
      let pagina = paginas[paginas.length - 1] as PaginaVistaPrevia;
      const abierta = (p: PaginaVistaPrevia) => p.secciones[p.secciones.length - 1]?.id === seccion.id;
      // the section title's share is reckoned before a break, so a continuation is not charged again
      const coste = pesoBloque(bloque) + (abierta(pagina) ? 0 : PESO_TITULO_SECCION);
      if (pagina.peso + coste > PESO_MAXIMO && pagina.secciones.length > 0) {
        pagina = { secciones: [], peso: PESO_PAGINA_NUEVA };
        paginas.push(pagina);
      }
      if (!abierta(pagina)) pagina.secciones.push({ id: seccion.id, titulo: seccion.titulo, bloques: [] });
      pagina.secciones[pagina.secciones.length - 1]?.bloques.push(bloque);
      pagina.peso += coste;
    }
  }
  return paginas;
}
