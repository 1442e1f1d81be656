import { Lightbulb, Save, Send } from 'lucide-react';
import { memo, useId, useState } from 'react';
import { abrirEnVentanaNueva, avisar } from '../host/anfitrion';
import { borrarClave, escribirTexto, leerTexto } from '../records/almacen';
import { CLAVES } from '../records/claves';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { direccionCorreoSugerencia } from './correo';
import { TEXTOS_SUGERENCIAS as T } from './texts';

export const BuzonSugerencias = memo(function BuzonSugerencias() {
  const [abierto, setAbierto] = useState(false);
  const [texto, setTexto] = useState(() => leerTexto(CLAVES.sugerenciaBorrador) ?? '');
  const idFormulario = useId();

  function guardarBorrador() {
    const resultado = escribirTexto(CLAVES.sugerenciaBorrador, texto);
    avisar(resultado.ok ? T.guardado : T.noGuardado);
  }

  function enviarPorCorreo() {
    if (!abrirEnVentanaNueva(direccionCorreoSugerencia(texto))) {
      avisar(T.noAbierto);
      return;
    }
    setTexto('');
    borrarClave(CLAVES.sugerenciaBorrador);
  }

  return (
    <Tarjeta className="rounded-3xl bg-white shadow-md">
      <ContenidoTarjeta className="p-6">
        <div className="flex flex-col gap-4 sm:flex-row sm:items-center sm:justify-between">
          <div>
            <p className="text-xs font-semibold uppercase tracking-wide text-slate-500">{T.etiqueta}</p>
            <h2 className="text-xl font-bold text-slate-900">{T.titulo}</h2>
            <p className="text-sm text-slate-600">{T.subtitulo}</p>
          </div>
          <Boton
            className="min-h-12 text-base"
            aria-expanded={abierto}
            aria-controls={idFormulario}
            onClick={() => setAbierto((a) => !a)}
          >
            <Lightbulb aria-hidden="true" className="h-5 w-5" />
            {abierto ? T.cerrar : T.abrir}
          </Boton>
        </div>
        {abierto ? (
          <div id={idFormulario} className="mt-4 space-y-3">
            <textarea
              aria-label={T.titulo}
              className="min-h-[10rem] w-full rounded-2xl border border-slate-300 p-3 text-sm text-slate-900"
              placeholder={T.marcador}
              value={texto}
              onChange={(e) => setTexto(e.target.value)}
            />
            <div className="flex flex-col gap-2 sm:flex-row">
              <Boton variant="outline" className="min-h-12 text-base" onClick={guardarBorrador}>
                <Save aria-hidden="true" className="h-5 w-5" />
                {T.guardar}
              </Boton>
              <Boton className="min-h-12 text-base" disabled={texto.trim() === ''} onClick={enviarPorCorreo}>
                <Send aria-hidden="true" className="h-5 w-5" />
                {T.enviar}
              </Boton>
            </div>
          </div>
        ) : null}
      </ContenidoTarjeta>
    </Tarjeta>
  );
});
