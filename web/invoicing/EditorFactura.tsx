import { Eye, FilePlusCorner, PenLine, Save } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import type { DatosProfesionales } from '../records/datosProfesionales';
import {
  type ContadoresSeries,
  crearFactura,
  type Factura,
  MENSAJES_FACTURA,
  serieAgotada,
  siguienteNumero,
  TIPOS_DOCUMENTO,
} from '../records/facturas';
import { textoImporte, textosImportes } from '../records/importes';
import { textoGuardado } from '../records/lectores';
import { interpretarNumero, normalizarSerie } from '../records/numeracion';
import type { Expediente } from '../records/tipos';
import { Campo } from '../ui/Campo';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { CampoFecha } from '../ui/CampoFecha';
import { CAMPOS_EMISOR_EDITOR, CAMPOS_PAGO_EDITOR, TEXTOS_EDITOR as T } from './texts';
import { VistaPreviaFactura } from './VistaPreviaFactura';

export interface PropsEditorFactura {
  expedientes: readonly Expediente[];
  facturas: readonly Factura[];
  historialSeries: ContadoresSeries;
  datosProfesionales: DatosProfesionales;
  borrador: Factura;
  esEdicion: boolean;
  error: string;
  onChange: (borrador: Factura) => void;
  onCancelar: () => void;
  onGuardar: () => void;
}

const claseCampo =
  'w-full rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 focus:border-slate-500 focus:outline-none disabled:bg-slate-100 disabled:text-slate-500';

/** "EXP/7 · Cocina · Centro Norte": the non-empty ones of id, certificate (else classroom) and centre. */
function textoExpediente(e: Expediente): string {
  const facturacion: Record<string, unknown> = e.datosFacturacion ?? {};
  return [
    textoGuardado(e.id),
    textoGuardado(e.certificado) || textoGuardado(e.nombreAula),
    textoGuardado(facturacion.razonSocial) || textoGuardado(e.centro),
  ]
    .filter((t) => t !== '')
    .join(' · ');
}

/** The series suggestions: R, F, then the counters' series, without repeats. */
function sugerenciasSerie(historialSeries: ContadoresSeries): string[] {
  return [...new Set(['R', 'F', ...Object.keys(historialSeries)])];
}

export function EditorFactura({
  expedientes,
  facturas,
  historialSeries,
  datosProfesionales,
  borrador,
  esEdicion,
  error,
  onChange,
  onCancelar,
  onGuardar,
}: PropsEditorFactura) {
  const c = textosImportes(borrador);
  // a date that is not a whole day stands in the field: the document is not saved with another one
  const [fechaIncompleta, setFechaIncompleta] = useState(false);
  const cambiar = (cambios: Partial<Factura>) => onChange({ ...borrador, ...cambios });

  const cambiarSerie = (texto: string) => {
    const serie = normalizarSerie(texto);
    const numero = siguienteNumero(facturas, serie, historialSeries);
    cambiar({ serie, numero, numeroSecuencial: interpretarNumero(numero).numero || '' });
  };
  const cambiarNumero = (texto: string) => {
    const numero = texto.toUpperCase();
    const leido = interpretarNumero(numero);
    cambiar(leido.serie !== '' ? { numero, serie: leido.serie, numeroSecuencial: leido.numero } : { numero });
  };
  const elegirExpediente = (id: string) => {
    const expediente = expedientes.find((e) => e.id === id);
    if (!expediente) {
      cambiar({ expedienteId: '' });
      return;
    }
    const { serie, numero, numeroSecuencial } = borrador;
    onChange({ ...crearFactura(expediente, datosProfesionales), serie, numero, numeroSecuencial });
  };
  const cambiarParte = (parte: 'emisor' | 'pago', campo: string, valor: string) =>
    cambiar({ [parte]: { ...borrador[parte], [campo]: valor } });

  const Icono = esEdicion ? PenLine : FilePlusCorner;
  const puedeGuardar = borrador.expedienteId !== '' && borrador.numero.trim() !== '';
  // A series that has used its last number proposes none: the editor says why the number is empty.
  const agotada = !esEdicion && borrador.numero.trim() === '' && serieAgotada(facturas, borrador.serie, historialSeries);
  const aviso = error || (agotada ? MENSAJES_FACTURA.serieAgotada(normalizarSerie(borrador.serie)) : '');

  return (
    <Tarjeta className="rounded-2xl border border-slate-200 bg-white shadow-sm">
      <ContenidoTarjeta className="space-y-6 p-6">
        <div className="flex items-start gap-3">
          <div className="rounded-xl bg-red-50 p-2 text-red-700">
            <Icono className="h-5 w-5" aria-hidden="true" />
          </div>
          <div>
            <h3 className="text-xl font-bold text-slate-900">{esEdicion ? `${T.editar}${borrador.numero}` : T.nuevo}</h3>
            <p className="text-sm text-slate-600">{esEdicion ? T.lineaEdicion : T.lineaNuevo}</p>
          </div>
        </div>

        <div className="grid gap-4 md:grid-cols-3">
          <Campo etiqueta={T.serie}>
            {(id) => (
              <>
                <input
                  id={id}
                  className={claseCampo}
                  list="series-facturacion"
                  value={borrador.serie}
                  disabled={esEdicion}
                  onChange={(e) => cambiarSerie(e.target.value)}
                />
                <datalist id="series-facturacion">
                  {sugerenciasSerie(historialSeries).map((s) => (
                    <option key={s} value={s} />
                  ))}
                </datalist>
              </>
            )}
          </Campo>
          <Campo etiqueta={T.numero}>
            {(id) => (
              <input id={id} className={claseCampo} value={borrador.numero} disabled={esEdicion} onChange={(e) => cambiarNumero(e.target.value)} />
            )}
          </Campo>
          <Campo etiqueta={T.tipo}>
            {(id) => (
              <select id={id} className={claseCampo} value={borrador.tipoDocumento} onChange={(e) => cambiar({ tipoDocumento: e.target.value })}>
                {TIPOS_DOCUMENTO.map((t) => (
                  <option key={t} value={t}>
                    {t}
                  </option>
                ))}
              </select>
            )}
          </Campo>
          <Campo etiqueta={T.expediente} clase="md:col-span-2">
            {(id) => (
              <select
                id={id}
                className={claseCampo}
                value={borrador.expedienteId}
                disabled={esEdicion}
                onChange={(e) => elegirExpediente(e.target.value)}
              >
                <option value="">{T.seleccionarExpediente}</option>
                {expedientes.map((e) => (
                  <option key={e.id} value={e.id}>
                    {textoExpediente(e)}
                  </option>
                ))}
              </select>
            )}
          </Campo>
          <Campo etiqueta={T.fecha}>
            {(id) => (
              <CampoFecha
                id={id}
                className={claseCampo}
                valor={borrador.fecha}
                onCambio={(fecha) => cambiar({ fecha })}
                onIncompleta={setFechaIncompleta}
              />
            )}
          </Campo>
          <CampoImporte etiqueta={T.horas} valor={borrador.horas} onCambio={(horas) => cambiar({ horas })} />
          <CampoImporte etiqueta={T.precioHora} valor={borrador.precioHora} onCambio={(precioHora) => cambiar({ precioHora })} />
          <Campo etiqueta={T.aplicarRetencion}>
            {(id) => (
              <select
                id={id}
                className={claseCampo}
                value={borrador.aplicarRetencion ? 'si' : 'no'}
                onChange={(e) => cambiar({ aplicarRetencion: e.target.value === 'si' })}
              >
                <option value="si">{T.si}</option>
                <option value="no">{T.no}</option>
              </select>
            )}
          </Campo>
          {borrador.aplicarRetencion ? (
            <CampoImporte
              etiqueta={T.porcentaje}
              valor={borrador.porcentajeRetencion}
              onCambio={(porcentajeRetencion) => cambiar({ porcentajeRetencion })}
            />
          ) : null}
          <Campo etiqueta={T.concepto} clase="md:col-span-3">
            {(id) => (
              <textarea id={id} rows={3} className={`${claseCampo} resize-y`} value={borrador.concepto} onChange={(e) => cambiar({ concepto: e.target.value })} />
            )}
          </Campo>
          <Campo etiqueta={T.observaciones} clase="md:col-span-3">
            {(id) => (
              <textarea
                id={id}
                rows={3}
                className={`${claseCampo} resize-y`}
                value={borrador.observaciones}
                onChange={(e) => cambiar({ observaciones: e.target.value })}
              />
            )}
          </Campo>
        </div>

        <details className="rounded-xl border border-slate-200 p-4">
          <summary className="cursor-pointer font-semibold text-slate-800">{T.panelEmisor}</summary>
          <p className="mt-2 text-sm text-slate-600">{T.notaPanel}</p>
          <div className="mt-4 grid gap-4 md:grid-cols-3">
            {CAMPOS_EMISOR_EDITOR.map(([campo, etiqueta]) => (
              <Campo key={`emisor-${campo}`} etiqueta={etiqueta}>
                {(id) => (
                  <input id={id} className={claseCampo} value={textoGuardado(borrador.emisor[campo])} onChange={(e) => cambiarParte('emisor', campo, e.target.value)} />
                )}
              </Campo>
            ))}
            {CAMPOS_PAGO_EDITOR.map(([campo, etiqueta]) => (
              <Campo key={`pago-${campo}`} etiqueta={etiqueta}>
                {(id) => (
                  <input id={id} className={claseCampo} value={textoGuardado(borrador.pago[campo])} onChange={(e) => cambiarParte('pago', campo, e.target.value)} />
                )}
              </Campo>
            ))}
          </div>
        </details>

        <dl className="grid gap-3 rounded-2xl bg-slate-900 p-4 text-white sm:grid-cols-3">
          <div>
            <dt className="text-xs uppercase text-slate-300">{T.subtotal}</dt>
            <dd className="text-lg font-bold">{c.subtotal}</dd>
          </div>
          <div>
            <dt className="text-xs uppercase text-slate-300">{T.retencion}</dt>
            <dd className="text-lg font-bold text-red-300">-{c.retencion}</dd>
          </div>
          <div>
            <dt className="text-xs uppercase text-slate-300">{T.total}</dt>
            <dd className="text-lg font-bold text-green-300">{c.total}</dd>
          </div>
        </dl>

        <section className="space-y-3">
          <h4 className="flex items-center gap-2 font-bold text-slate-900">
            <Eye className="h-4 w-4" aria-hidden="true" />
            {T.vistaPrevia}
          </h4>
          <div className="rounded-2xl bg-slate-100 p-4">
            <VistaPreviaFactura factura={borrador} />
          </div>
        </section>

        <div className="flex flex-wrap items-center justify-end gap-3">
          {/* In the save button's row: a refused save is read where it was asked for, and the
              button stays where it was. */}
          {aviso ? <AvisoError texto={aviso} /> : null}
          <Boton variant="outline" onClick={onCancelar}>
            {T.cancelar}
          </Boton>
          <Boton onClick={() => (fechaIncompleta ? undefined : onGuardar())} disabled={!puedeGuardar}>
            <Save className="h-4 w-4" aria-hidden="true" />
            {esEdicion ? T.guardarCambios : T.guardarDocumento}
          </Boton>
        </div>
      </ContenidoTarjeta>
    </Tarjeta>
  );
}

function AvisoError({ texto }: { texto: string }) {
  const caja = useRef<HTMLParagraphElement>(null);
  useEffect(() => {
    // Wrapped onto a line of its own in a narrow window, it may begin below the view's edge.
    caja.current?.scrollIntoView?.({ block: 'nearest' });
  }, [texto]);
  return (
    <p ref={caja} role="alert" className="mr-auto rounded-xl border border-red-300 bg-red-50 p-3 text-sm font-semibold text-red-800">
      {texto}
    </p>
  );
}

/**
 * An amount field: the text as typed, read later with the Spanish reader (decimal comma accepted);
 * a stored number shows with a decimal comma, so that retyping what is shown keeps its value.
 */
function CampoImporte({ etiqueta, valor, onCambio }: { etiqueta: string; valor: string | number; onCambio: (texto: string) => void }) {
  return (
    <Campo etiqueta={etiqueta}>
      {(id) => <input id={id} type="text" inputMode="decimal" className={claseCampo} value={textoImporte(valor)} onChange={(e) => onCambio(e.target.value)} />}
    </Campo>
  );
}
