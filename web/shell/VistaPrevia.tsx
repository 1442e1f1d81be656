import { Printer, X } from 'lucide-react';
import { useRef } from 'react';
import { imprimirMarco } from '../host/anfitrion';
import { Boton } from '../ui/ComponentesBase';
import { TEXTOS_SHELL } from './texts';

interface Props {
  titulo: string;
  html: string;
  /** Proposed by the print dialog for a print to file; none leaves the dialog's own. */
  nombreArchivo: string;
  onCerrar: () => void;
}

/**
 * The document preview. The frame gets no script permission: a slip in the escaping of a
 * generated document cannot run code beside the host's bridge. Same origin stays allowed so the
 * page can ask the frame's own window to print it.
 */
export function VistaPrevia({ titulo, html, nombreArchivo, onCerrar }: Props) {
  const marco = useRef<HTMLIFrameElement>(null);
  return (
    <div className="fixed inset-0 z-50 bg-black/60 p-6" role="dialog" aria-modal="true" aria-labelledby="vista-previa-titulo">
      <div className="mx-auto flex h-full max-w-[80rem] flex-col overflow-hidden rounded-2xl bg-white shadow-2xl">
        <div className="flex items-center justify-between gap-4 border-b border-slate-200 px-4 py-3">
          <h2 id="vista-previa-titulo" className="text-lg font-bold text-slate-900">
            {titulo}
          </h2>
          <div className="flex gap-2">
            <Boton onClick={() => imprimirMarco(marco.current, nombreArchivo)}>
              <Printer aria-hidden="true" className="h-4 w-4" />
              {TEXTOS_SHELL.imprimir}
            </Boton>
            <Boton variant="outline" onClick={onCerrar}>
              <X aria-hidden="true" className="h-4 w-4" />
              {TEXTOS_SHELL.cerrar}
            </Boton>
          </div>
        </div>
        <iframe
          ref={marco}
          id="vista-previa-iframe"
          title={TEXTOS_SHELL.tituloMarco}
          sandbox="allow-modals allow-same-origin"
          srcDoc={html}
          className="w-full flex-1 border-0"
        />
      </div>
    </div>
  );
}
