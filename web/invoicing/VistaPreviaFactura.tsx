import type { Factura } from '../records/facturas';
import { textosImportes } from '../records/importes';
import { textoGuardado } from '../records/lectores';
import { fechaCorta } from './fechaCorta';
import { lineaIrpf, TEXTOS_VISTA_PREVIA as T } from './texts';

/** The lines a party box shows, in order; the client's name is its `razonSocial`. */
function lineasParte(parte: Record<string, unknown>): string[] {
  const t = (campo: string) => textoGuardado(parte[campo]).trim();
  const nif = t('nif');
  return [
    t('nombreComercial'),
    t('nombre') || t('razonSocial'),
    t('direccion'),
    [t('codigoPostal'), t('localidad')].filter((x) => x !== '').join(' '),
    t('provincia'),
    nif !== '' ? `${T.nif}${nif}` : '',
  ].filter((linea) => linea !== '');
}

function CajaParte({ titulo, parte, pendiente }: { titulo: string; parte: Record<string, unknown>; pendiente: string }) {
  const lineas = lineasParte(parte);
  return (
    <section className="flex-1 rounded-xl border border-slate-300 p-4">
      <h4 className="mb-2 text-xs font-bold uppercase tracking-wide text-slate-500">{titulo}</h4>
      {lineas.length === 0 ? (
        <p className="text-sm text-slate-400">{pendiente}</p>
      ) : (
        lineas.map((linea, i) => (
          <p key={i} className={`text-sm ${i === 0 ? 'font-bold text-slate-900' : 'text-slate-700'}`}>
            {linea}
          </p>
        ))
      )}
    </section>
  );
}

/**
 * A document as it will read: amounts always worked out again from its fields and shown from the
 * exact cents, hours and percentage the Spanish way, the price with the decimals it was given; the
 * IBAN in full.
 */
export function VistaPreviaFactura({ factura }: { factura: Factura }) {
  const c = textosImportes(factura);
  const numeroExpediente = textoGuardado(factura.expediente.numero);
  const descripcion = factura.concepto || textoGuardado(factura.expediente.curso) || T.sinConcepto;
  const entidad = textoGuardado(factura.pago.entidad);
  const iban = textoGuardado(factura.pago.iban);
  const bicSwift = textoGuardado(factura.pago.bicSwift);
  return (
    <article className="mx-auto w-full max-w-[56rem] space-y-6 rounded-xl bg-white p-6 text-slate-900 shadow-sm sm:p-10">
      <header className="flex flex-wrap items-end justify-between gap-4 border-b-4 border-slate-900 pb-4">
        <h3 className="text-2xl font-black tracking-tight sm:text-3xl">{factura.tipoDocumento || T.tipoPorDefecto}</h3>
        <dl className="grid grid-cols-[auto_auto] gap-x-3 text-sm">
          <dt className="font-bold">{T.numero}</dt>
          <dd>{factura.numero || T.pendiente}</dd>
          <dt className="font-bold">{T.fecha}</dt>
          <dd>{fechaCorta(factura.fecha) || T.pendiente}</dd>
        </dl>
      </header>

      <div className="flex flex-col gap-4 sm:flex-row">
        <CajaParte titulo={T.emisor} parte={factura.emisor} pendiente={T.emisorPendiente} />
        <CajaParte titulo={T.cliente} parte={factura.cliente} pendiente={T.clientePendiente} />
      </div>

      <div className="overflow-hidden rounded-xl border border-slate-300">
        <div className="hidden grid-cols-[1fr_6rem_8rem_8rem] bg-slate-900 px-4 py-2 text-xs font-bold text-white sm:grid">
          <span>{T.descripcion}</span>
          <span className="text-right">{T.horas}</span>
          <span className="text-right">{T.precio}</span>
          <span className="text-right">{T.total}</span>
        </div>
        <div className="grid gap-2 px-4 py-3 text-sm sm:grid-cols-[1fr_6rem_8rem_8rem]">
          <div>
            <p className="whitespace-pre-line">{descripcion}</p>
            {numeroExpediente !== '' ? (
              <p className="text-xs text-slate-500">
                {T.numeroExpediente}
                {numeroExpediente}
              </p>
            ) : null}
          </div>
          <p className="sm:text-right">
            <span className="mr-1 text-xs text-slate-500 sm:hidden">{T.horasCorto}</span>
            {c.horas}
          </p>
          <p className="sm:text-right">
            <span className="mr-1 text-xs text-slate-500 sm:hidden">{T.precioCorto}</span>
            {c.precioHora}
          </p>
          <p className="sm:text-right">
            <span className="mr-1 text-xs text-slate-500 sm:hidden">{T.subtotalCorto}</span>
            {c.subtotal}
          </p>
        </div>
      </div>

      {factura.textoExencion ? <p className="rounded-lg border-2 border-slate-900 p-3 text-sm font-bold">{factura.textoExencion}</p> : null}

      {factura.observaciones ? (
        <div className="text-sm">
          <p className="font-bold">{T.observaciones}</p>
          <p className="whitespace-pre-line">{factura.observaciones}</p>
        </div>
      ) : null}

      <dl className="ml-auto w-full max-w-xs space-y-1 text-right text-sm">
        <div className="flex justify-between gap-4">
          <dt className="font-bold">{T.subtotalLinea}</dt>
          <dd>{c.subtotal}</dd>
        </div>
        {factura.aplicarRetencion === true ? (
          <div className="flex justify-between gap-4 text-red-700">
            <dt className="font-bold">{lineaIrpf(c.porcentajeRetencion)}</dt>
            <dd>-{c.retencion}</dd>
          </div>
        ) : null}
        <div className="flex justify-between gap-4 rounded-lg bg-slate-900 px-3 py-2 text-lg font-black text-white">
          <dt>{T.totalLinea}</dt>
          <dd>{c.total}</dd>
        </div>
      </dl>

      <footer className="border-t border-slate-300 pt-4 text-sm">
        <p className="font-bold">{T.formaPago}</p>
        {entidad !== '' || iban !== '' ? (
          <>
            {entidad !== '' ? <p>{`${T.entidad}${entidad}`}</p> : null}
            {iban !== '' ? <p>{`${T.iban}${iban}`}</p> : null}
            {bicSwift !== '' ? <p>{`${T.bic}${bicSwift}`}</p> : null}
          </>
        ) : (
          <p className="text-slate-400">{T.bancoPendiente}</p>
        )}
      </footer>
    </article>
  );
}
