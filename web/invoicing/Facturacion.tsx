import { ArrowDownUp, ArrowLeft, Copy, Eye, FilePlusCorner, type LucideIcon, PenLine, ReceiptText, Trash2, TriangleAlert } from 'lucide-react';
import { type ReactNode, useId, useMemo, useState } from 'react';
import { confirmar } from '../host/anfitrion';
import { usePreguntaAlCerrar } from '../host/cierre';
import { type DatosProfesionales, validarDatosProfesionales } from '../records/datosProfesionales';
import {
  type ContadoresSeries,
  crearFactura,
  type Factura,
  guardarFactura,
  MENSAJES_FACTURA,
  numeroDuplicado,
  siguienteNumero,
} from '../records/facturas';
import { calcularImportes, formatearEuros, textosImportes } from '../records/importes';
import { textoGuardado } from '../records/lectores';
import { interpretarNumero } from '../records/numeracion';
import type { Expediente } from '../records/tipos';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { EditorFactura } from './EditorFactura';
import { fechaCorta } from './fechaCorta';
import { type Filtros, FILTROS_VACIOS, filtrarFacturas, opcionesFiltros, ordenarFacturas } from './filtros';
import {
  ACCIONES,
  COLUMNAS,
  etiquetaAccion,
  FILTROS,
  lineaCuenta,
  preguntaEditar,
  preguntaEliminar,
  TEXTOS_FACTURACION as T,
} from './texts';
import { VistaPreviaFactura } from './VistaPreviaFactura';

export interface PropsFacturacion {
  expedientes: readonly Expediente[];
  facturas: readonly Factura[];
  historialSeries: ContadoresSeries;
  datosProfesionales: DatosProfesionales;
  onChange: (facturas: Factura[]) => void;
  onHistorialSeriesChange: (historialSeries: ContadoresSeries) => void;
  onConfigurarDatosPersonales: () => void;
  onVolver: () => void;
  /** The yes/no question before editing or deleting; the host's native one by default. */
  preguntar?: (pregunta: string) => boolean;
}

type Modo = 'nuevo' | 'editar' | 'duplicar' | null;

const claseCampo =
  'w-full rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 focus:border-slate-500 focus:outline-none';

/**
 * The amounts as listed: the stored `calculos`, or worked out when a document has none. Stored
 * amounts that are the document's own (those of its fields) are shown from the exact cents, which
 * their numbers may not hold beyond 2^53 cents; others as they were stored.
 */
function importesListados(f: Factura) {
  const exactos = textosImportes(f);
  const c = f.calculos;
  if (!c) return exactos;
  const propios = calcularImportes(f);
  if (c.subtotal === propios.subtotal && c.retencion === propios.retencion && c.total === propios.total) return exactos;
  return { subtotal: formatearEuros(c.subtotal), retencion: formatearEuros(c.retencion), total: formatearEuros(c.total) };
}

export function Facturacion({
  expedientes,
  facturas,
  historialSeries,
  datosProfesionales,
  onChange,
  onHistorialSeriesChange,
  onConfigurarDatosPersonales,
  onVolver,
  preguntar = confirmar,
}: PropsFacturacion) {
  const [modo, setModo] = useState<Modo>(null);
  const [borrador, setBorrador] = useState<Factura | null>(null);
  const [previa, setPrevia] = useState<Factura | null>(null);
  const [error, setError] = useState('');
  const [filtros, setFiltros] = useState<Filtros>(FILTROS_VACIOS);
  const id = useId();

  // a document open in the editor is stored only by its save button: closing the window asks first
  usePreguntaAlCerrar(borrador ? T.preguntaCerrar : null);

  const completo = validarDatosProfesionales(datosProfesionales).completo;
  const opciones = useMemo(() => opcionesFiltros(facturas), [facturas]);
  const listadas = useMemo(() => ordenarFacturas(filtrarFacturas(facturas, filtros)), [facturas, filtros]);

  const abrirEditor = (nuevoModo: Exclude<Modo, null>, copia: Factura) => {
    setBorrador(copia);
    setPrevia(null);
    setError('');
    setModo(nuevoModo);
  };
  const conNumero = (f: Factura, numero: string): Factura => ({ ...f, numero, numeroSecuencial: interpretarNumero(numero).numero || '' });

  const nuevo = () => abrirEditor('nuevo', conNumero({ ...crearFactura({}, datosProfesionales), serie: 'R' }, siguienteNumero(facturas, 'R', historialSeries)));
  const editar = (f: Factura) => {
    if (preguntar(preguntaEditar(f.numero))) abrirEditor('editar', structuredClone(f));
  };
  const duplicar = (f: Factura) => {
    const copia = structuredClone(f);
    delete copia.guardadaEn;
    delete copia.modificadaEn;
    abrirEditor('duplicar', conNumero({ ...copia, id: '' }, siguienteNumero(facturas, f.serie, historialSeries)));
  };
  const eliminar = (f: Factura) => {
    if (!preguntar(preguntaEliminar(f.numero))) return;
    onChange(facturas.filter((otra) => otra.id !== f.id));
    if (previa?.id === f.id) setPrevia(null);
  };
  const cerrarEditor = () => {
    setModo(null);
    setBorrador(null);
    setError('');
  };
  const guardar = () => {
    if (!borrador) return;
    if (numeroDuplicado(facturas, borrador.numero, borrador.id)) {
      setError(MENSAJES_FACTURA.numeroDuplicado);
      return;
    }
    const resultado = guardarFactura(facturas, borrador, historialSeries);
    if (!resultado.ok) {
      setError(resultado.mensaje);
      return;
    }
    onChange(resultado.facturas);
    onHistorialSeriesChange(resultado.historialSeries);
    setPrevia(resultado.factura);
    cerrarEditor();
  };

  const acciones: [keyof typeof ACCIONES, LucideIcon, (f: Factura) => void][] = [
    ['abrir', Eye, (f) => setPrevia(f)],
    ['editar', PenLine, editar],
    ['duplicar', Copy, duplicar],
    ['eliminar', Trash2, eliminar],
  ];
  const botonesAcciones = (f: Factura) => (
    <div className="flex gap-1">
      {acciones.map(([clave, Icono, accion]) => (
        <button
          key={clave}
          type="button"
          title={ACCIONES[clave]}
          aria-label={etiquetaAccion(ACCIONES[clave], f.numero)}
          className={`rounded-lg p-2 hover:bg-slate-100 ${clave === 'eliminar' ? 'text-red-700' : 'text-slate-700'}`}
          onClick={() => accion(f)}
        >
          <Icono className="h-4 w-4" aria-hidden="true" />
        </button>
      ))}
    </div>
  );

  const cabecera = (
    <Tarjeta className="rounded-2xl border border-slate-200 bg-white shadow-sm">
      <ContenidoTarjeta className="flex flex-wrap items-start justify-between gap-4 p-6">
        <div>
          <p className="text-xs font-semibold uppercase tracking-widest text-red-700">{T.kicker}</p>
          <h2 className="text-2xl font-bold text-slate-900">{T.titulo}</h2>
          <p className="text-slate-600">{T.descripcion}</p>
        </div>
        <div className="flex flex-wrap gap-2">
          <Boton variant="outline" onClick={onVolver}>
            <ArrowLeft className="h-4 w-4" aria-hidden="true" />
            {T.volver}
          </Boton>
          <Boton onClick={nuevo}>
            <FilePlusCorner className="h-4 w-4" aria-hidden="true" />
            {T.nuevo}
          </Boton>
        </div>
      </ContenidoTarjeta>
    </Tarjeta>
  );

  const banner = completo ? null : (
    <div className="flex flex-wrap items-center justify-between gap-3 rounded-2xl border border-amber-300 bg-amber-50 p-4 text-sm font-semibold text-amber-900">
      <p className="flex items-center gap-2">
        <TriangleAlert className="h-4 w-4 shrink-0" aria-hidden="true" />
        {T.banner}
      </p>
      <Boton variant="outline" size="sm" onClick={onConfigurarDatosPersonales}>
        {T.configurar}
      </Boton>
    </div>
  );

  if (modo !== null && borrador) {
    return (
      <div className="space-y-6">
        <EditorFactura
          expedientes={expedientes}
          facturas={facturas}
          historialSeries={historialSeries}
          datosProfesionales={datosProfesionales}
          borrador={borrador}
          esEdicion={modo === 'editar'}
          error={error}
          onChange={(b) => {
            setBorrador(b);
            setError('');
          }}
          onCancelar={cerrarEditor}
          onGuardar={guardar}
        />
      </div>
    );
  }

  const filtroSelect = (clave: keyof typeof opciones) => (
    <div key={clave} className="flex flex-col gap-1">
      <label htmlFor={`${id}-${clave}`} className="text-xs font-semibold text-slate-600">
        {FILTROS[clave]}
      </label>
      <select
        id={`${id}-${clave}`}
        className={claseCampo}
        value={filtros[clave]}
        onChange={(e) => setFiltros((f) => ({ ...f, [clave]: e.target.value }))}
      >
        <option value="">{T.todos}</option>
        {opciones[clave].map((o) => (
          <option key={o} value={o}>
            {o}
          </option>
        ))}
      </select>
    </div>
  );

  return (
    <div className="space-y-6">
      {cabecera}
      {banner}
      <Tarjeta className="rounded-2xl border border-slate-200 bg-white shadow-sm">
        <ContenidoTarjeta className="space-y-4 p-6">
          <h3 className="flex items-center gap-2 text-lg font-bold text-slate-900">
            <ReceiptText className="h-5 w-5 text-red-700" aria-hidden="true" />
            {T.historial}
          </h3>
          <div className="grid gap-3 md:grid-cols-3 xl:grid-cols-5">
            {(['serie', 'ano', 'centro', 'expediente'] as const).map(filtroSelect)}
            <div className="flex flex-col gap-1">
              <label htmlFor={`${id}-texto`} className="text-xs font-semibold text-slate-600">
                {FILTROS.texto}
              </label>
              <input
                id={`${id}-texto`}
                className={claseCampo}
                placeholder={T.buscarPista}
                value={filtros.texto}
                onChange={(e) => setFiltros((f) => ({ ...f, texto: e.target.value }))}
              />
            </div>
          </div>

          {listadas.length === 0 ? (
            <p className="rounded-xl border border-dashed border-slate-300 p-6 text-center text-sm text-slate-500">
              {facturas.length > 0 ? T.sinCoincidencias : T.sinDocumentos}
            </p>
          ) : (
            <>
              <table className="hidden w-full table-fixed text-left text-sm 2xl:table">
                <colgroup>
                  <col className="w-[5.5rem]" />
                  <col className="w-[6rem]" />
                  <col className="min-w-[8rem]" />
                  <col className="min-w-[8rem]" />
                  <col className="min-w-[10rem]" />
                  <col className="w-[6rem]" />
                  <col className="w-[6rem]" />
                  <col className="w-[6rem]" />
                  <col />
                </colgroup>
                <thead className="bg-slate-900 text-xs text-white">
                  <tr>
                    {COLUMNAS.map((c) => (
                      <th key={c} className="px-2 py-2 font-semibold">
                        {c}
                      </th>
                    ))}
                  </tr>
                </thead>
                <tbody>
                  {listadas.map((f) => (
                    <FilaTabla key={f.id} factura={f} acciones={botonesAcciones(f)} />
                  ))}
                </tbody>
              </table>
              <ul className="space-y-3 2xl:hidden">
                {listadas.map((f) => (
                  <TarjetaDocumento key={f.id} factura={f} acciones={botonesAcciones(f)} />
                ))}
              </ul>
            </>
          )}
          <p className="flex items-center gap-2 text-sm text-slate-600">
            <ArrowDownUp className="h-4 w-4" aria-hidden="true" />
            {lineaCuenta(listadas.length)}
          </p>
        </ContenidoTarjeta>
      </Tarjeta>

      {previa ? (
        <section className="space-y-3">
          <div className="flex items-center justify-between gap-3">
            <h3 className="text-lg font-bold text-slate-900">{`${T.vistaPreviaDe}${previa.numero}`}</h3>
            <Boton variant="outline" size="sm" onClick={() => setPrevia(null)}>
              {T.cerrar}
            </Boton>
          </div>
          <div className="rounded-2xl bg-slate-200 p-4">
            <VistaPreviaFactura factura={previa} />
          </div>
        </section>
      ) : null}
    </div>
  );
}

interface PropsDocumento {
  factura: Factura;
  acciones: ReactNode;
}

/** The listed texts of one document: the client, the course file, the concept, or their "Sin …". */
function textosDocumento(f: Factura) {
  const c = importesListados(f);
  return {
    fecha: fechaCorta(f.fecha),
    centro: textoGuardado(f.cliente.razonSocial) || T.sinCentro,
    expediente: textoGuardado(f.expediente.numero) || T.sinExpediente,
    concepto: f.concepto || T.sinConcepto,
    subtotal: c.subtotal,
    retencion: c.retencion,
    total: c.total,
  };
}

function FilaTabla({ factura, acciones }: PropsDocumento) {
  const t = textosDocumento(factura);
  return (
    <tr className="border-b border-slate-200 align-top">
      <td className="px-2 py-2 font-bold">{factura.numero}</td>
      <td className="px-2 py-2">{t.fecha}</td>
      <td className="truncate px-2 py-2" title={t.centro}>
        {t.centro}
      </td>
      <td className="truncate px-2 py-2" title={t.expediente}>
        {t.expediente}
      </td>
      <td className="px-2 py-2" title={t.concepto}>
        <span className="line-clamp-2">{t.concepto}</span>
      </td>
      <td className="px-2 py-2">{t.subtotal}</td>
      <td className="px-2 py-2">{t.retencion}</td>
      <td className="px-2 py-2 font-bold">{t.total}</td>
      <td className="px-2 py-2">{acciones}</td>
    </tr>
  );
}

function TarjetaDocumento({ factura, acciones }: PropsDocumento) {
  const t = textosDocumento(factura);
  return (
    <li className="space-y-2 rounded-xl border border-slate-200 p-4 text-sm">
      <div className="flex flex-wrap items-start justify-between gap-2">
        <div>
          <p>
            <span className="mr-1 text-xs text-slate-500">{COLUMNAS[0]}</span>
            <span className="font-bold">{factura.numero}</span>
          </p>
          <p className="text-slate-600">{t.fecha}</p>
        </div>
        {acciones}
      </div>
      <p title={t.centro}>{t.centro}</p>
      <p title={t.expediente}>{t.expediente}</p>
      <p className="line-clamp-2" title={t.concepto}>
        {t.concepto}
      </p>
      <dl className="grid grid-cols-3 gap-2">
        <div>
          <dt className="text-xs text-slate-500">{COLUMNAS[5]}</dt>
          <dd>{t.subtotal}</dd>
        </div>
        <div>
          <dt className="text-xs text-slate-500">{COLUMNAS[6]}</dt>
          <dd>{t.retencion}</dd>
        </div>
        <div>
          <dt className="text-xs text-slate-500">{COLUMNAS[7]}</dt>
          <dd className="font-bold">{t.total}</dd>
        </div>
      </dl>
    </li>
  );
}
