import { TriangleAlert } from 'lucide-react';
import { useMemo } from 'react';
import type { DocumentoCurriculum } from './documentoCV';
import { fotoMostrable } from '../../records/perfil';
import { paginarVistaPrevia } from './paginacionCV';
import { textoDibujable as d } from '../pdf/textoPdf';
import { TEXTOS_DOCUMENTO_CV as TD, TEXTOS_GENERAR_CV as T } from './texts';

export interface VistaPreviaCVProps {
  documento: DocumentoCurriculum;
}

/** The CV on estimated A4 sheets, with its warnings above; each text as the PDF draws it. */
export function VistaPreviaCV({ documento }: VistaPreviaCVProps) {
  const paginas = useMemo(() => paginarVistaPrevia(documento), [documento]);
  const moderno = documento.configuracion.estilo === 'moderno';
  const acento = moderno ? 'text-indigo-700' : 'text-slate-800';
  const regla = moderno ? 'border-indigo-600' : 'border-slate-900';
  const tituloSeccion = moderno ? 'text-indigo-700 border-indigo-200' : 'text-slate-900 border-slate-300';
  const { cabecera } = documento;
  const foto = fotoMostrable(cabecera.foto);

  return (
    <div className="space-y-4">
      {documento.avisos.map((aviso) => (
        <p key={aviso} className="flex items-start gap-2 rounded-xl border border-amber-300 bg-amber-50 p-3 text-sm text-amber-900">
          <TriangleAlert aria-hidden="true" className="mt-0.5 h-4 w-4 shrink-0" />
          {aviso}
        </p>
      ))}
      <div className="space-y-6 rounded-2xl bg-slate-200 p-4">
        {paginas.map((pagina, indice) => (
          <article
            key={indice}
            aria-label={TD.pagina(indice + 1, paginas.length)}
            className="relative mx-auto flex min-h-[70rem] w-full max-w-[794px] flex-col bg-white p-10 shadow"
          >
            {indice === 0 ? (
              <header className={`mb-6 flex items-start justify-between gap-4 border-b-2 pb-4 ${regla}`}>
                <div className="min-w-0 space-y-1">
                  <h3 className={`text-3xl font-bold ${acento}`}>{d(cabecera.nombre || TD.nombrePorDefecto)}</h3>
                  {cabecera.titular ? <p className="text-lg font-semibold text-slate-700">{d(cabecera.titular)}</p> : null}
                  {cabecera.contacto ? <p className="text-sm text-slate-600">{d(cabecera.contacto)}</p> : null}
                  {cabecera.detalles ? <p className="text-sm text-slate-600">{d(cabecera.detalles)}</p> : null}
                </div>
                {/* 7rem high and cropped to the PDF's photo box (26 by 32 mm), so both show the same part of the face */}
                {foto ? <img src={foto} alt={T.altFoto} className="h-28 w-[5.6875rem] shrink-0 rounded-lg object-cover" /> : null}
              </header>
            ) : null}
            <div className="flex-1 space-y-5">
              {pagina.secciones.map((seccion) => (
                <section key={seccion.id} className="space-y-3">
                  <h4 className={`border-b pb-1 text-xs font-bold uppercase tracking-wider ${tituloSeccion}`}>{d(seccion.titulo)}</h4>
                  {seccion.bloques.map((bloque) => (
                    <div key={bloque.id} className="space-y-0.5">
                      {bloque.titulo ? <p className="font-bold text-slate-900">{d(bloque.titulo)}</p> : null}
                      {bloque.subtitulo ? <p className="text-sm text-slate-700">{d(bloque.subtitulo)}</p> : null}
                      {bloque.meta ? <p className="text-xs text-slate-500">{d(bloque.meta)}</p> : null}
                      {bloque.texto ? <p className="whitespace-pre-line text-sm text-slate-700">{d(bloque.texto)}</p> : null}
                    </div>
                  ))}
                </section>
              ))}
            </div>
            {paginas.length > 1 ? (
              <p className="mt-4 text-right text-xs text-slate-500">{TD.pagina(indice + 1, paginas.length)}</p>
            ) : null}
          </article>
        ))}
      </div>
    </div>
  );
}
