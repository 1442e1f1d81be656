import { ArrowLeft, Building2, RefreshCw, Search } from 'lucide-react';
import { useCallback, useEffect, useId, useMemo, useRef, useState } from 'react';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { buscarCentros, listarFamilias, mensajeError, type RespuestaBusqueda } from './CentrosFormacionBridge';
import type { Centro, Familia } from './extractorDirectorio';
import {
  clavesCentros,
  filtrarCentros,
  type FiltrosCentros,
  filtrosVacios,
  puedeBuscar,
  siguienteVisible,
  TAMANO_PAGINA,
} from './filtrosCentros';
import { ListaCentros } from './ListaCentros';
import { PanelFiltros } from './PanelFiltros';
import { TarjetaCentro } from './TarjetaCentro';
import { textos } from './texts';

type EstadoFamilias = 'cargando' | 'disponible' | 'error';

const DURACION_COPIADO_MS = 1_800;

/** Writes to the system clipboard; false when the web view offers none or refuses. */
async function copiarAlPortapapeles(texto: string): Promise<boolean> {
  try {
    const portapapeles = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
    if (typeof portapapeles?.writeText !== 'function') return false;
    await portapapeles.writeText(texto);
    return true;
  } catch {
    return false;
  }
}

function ordenarFamilias(familias: readonly Familia[]): Familia[] {
  const comparador = new Intl.Collator('es');
  return [...familias].sort((a, b) => comparador.compare(a.nombre, b.nombre));
}

export interface CentrosFormacionProps {
  onVolver: () => void;
}

export function CentrosFormacion({ onVolver }: CentrosFormacionProps) {
  const id = useId();
  const [familias, setFamilias] = useState<Familia[]>([]);
  const [estadoFamilias, setEstadoFamilias] = useState<EstadoFamilias>('cargando');
  const [familiaSeleccionada, setFamiliaSeleccionada] = useState('');
  const [resultado, setResultado] = useState<RespuestaBusqueda | null>(null);
  const [buscando, setBuscando] = useState(false);
  const [error, setError] = useState('');
  const [filtros, setFiltros] = useState<FiltrosCentros>({ ...filtrosVacios });
  const [visibles, setVisibles] = useState(TAMANO_PAGINA);
  const [tarjeta, setTarjeta] = useState<{ centro: Centro; clave: string } | null>(null);
  const [claveCopiada, setClaveCopiada] = useState<string | null>(null);
  const [aviso, setAviso] = useState('');

  const montada = useRef(false);
  const cargaIniciada = useRef(false);
  const temporizadorCopia = useRef<ReturnType<typeof setTimeout> | null>(null);

  const cargarFamilias = useCallback(async (descartarSiCerrada: boolean) => {
    try {
      const lista = await listarFamilias();
      if (descartarSiCerrada && !montada.current) return;
      setFamilias(ordenarFamilias(lista));
      setEstadoFamilias('disponible');
    } catch (fallo) {
      if (descartarSiCerrada && !montada.current) return;
      setEstadoFamilias('error');
      setError(mensajeError(fallo));
    }
  }, []);

  useEffect(() => {
    montada.current = true;
    if (!cargaIniciada.current) {
      cargaIniciada.current = true;
      void cargarFamilias(true);
    }
    return () => {
      montada.current = false;
      if (temporizadorCopia.current !== null) clearTimeout(temporizadorCopia.current);
    };
  }, [cargarFamilias]);

  const reintentarFamilias = () => {
    setEstadoFamilias('cargando');
    setError('');
    void cargarFamilias(false);
  };

  const buscar = async (actualizar: boolean) => {
    if (familiaSeleccionada === '') return;
    setBuscando(true);
    setError('');
    setAviso('');
    try {
      const respuesta = await buscarCentros(familiaSeleccionada, { actualizar });
      setResultado(respuesta);
      setFiltros({ ...filtrosVacios });
      setVisibles(TAMANO_PAGINA);
    } catch (fallo) {
      setError(mensajeError(fallo));
    } finally {
      setBuscando(false);
    }
  };

  const cambiarFiltros = (nuevos: FiltrosCentros) => {
    setFiltros(nuevos);
    setVisibles(TAMANO_PAGINA);
  };

  const limpiarFiltros = () => cambiarFiltros({ ...filtrosVacios });

  const filtrados = useMemo(() => (resultado ? filtrarCentros(resultado.centros, filtros) : []), [resultado, filtros]);
  const claves = useMemo(() => clavesCentros(filtrados), [filtrados]);
  const mostrados = filtrados.slice(0, visibles);

  const copiarEmail = async () => {
    if (!tarjeta?.centro.email) return;
    const { clave } = tarjeta;
    const correo = tarjeta.centro.email;
    if (await copiarAlPortapapeles(correo)) {
      setClaveCopiada(clave);
      setAviso(textos.correoCopiado(correo));
      if (temporizadorCopia.current !== null) clearTimeout(temporizadorCopia.current);
      temporizadorCopia.current = setTimeout(() => {
        setClaveCopiada((actual) => (actual === clave ? null : actual));
      }, DURACION_COPIADO_MS);
    } else {
      setAviso(textos.copiaFallida);
    }
  };

  const nombreFamiliaTarjeta =
    familias.find((f) => String(f.id) === familiaSeleccionada)?.nombre ?? resultado?.familia.nombre ?? '';

  const totalesDistintos = resultado !== null && resultado.totalDeclarado !== resultado.totalExtraido;

  return (
    <div className="space-y-6">
      <Tarjeta className="rounded-2xl border border-slate-200 bg-white shadow-sm">
        <ContenidoTarjeta className="space-y-5 p-6">
          <div className="flex flex-wrap items-start justify-between gap-4">
            <div className="flex items-start gap-4">
              <div className="rounded-xl bg-red-50 p-3 text-red-700">
                <Building2 className="h-6 w-6" aria-hidden="true" />
              </div>
              <div>
                <h3 className="text-xs font-semibold uppercase tracking-widest text-red-700">{textos.cabeceraPequena}</h3>
                <h2 className="text-2xl font-bold text-slate-900">{textos.titulo}</h2>
                <p className="text-slate-600">{textos.descripcion}</p>
              </div>
            </div>
            <Boton variant="outline" onClick={onVolver}>
              <ArrowLeft className="h-4 w-4" aria-hidden="true" />
              {textos.volver}
            </Boton>
          </div>

          <div className="flex flex-col gap-3 md:flex-row md:items-end">
            <div className="flex flex-1 flex-col gap-1">
              <label htmlFor={`${id}-familia`} className="text-sm font-semibold text-slate-700">
                {textos.familiaProfesional} <span className="text-red-600">*</span>
              </label>
              <select
                id={`${id}-familia`}
                value={estadoFamilias === 'cargando' ? '' : familiaSeleccionada}
                disabled={estadoFamilias === 'cargando' || buscando}
                onChange={(e) => setFamiliaSeleccionada(e.target.value)}
                className="rounded-lg border border-slate-300 bg-white px-3 py-2 text-slate-900 disabled:opacity-60"
              >
                {estadoFamilias === 'cargando' ? (
                  <option value="">{textos.cargandoFamilias}</option>
                ) : (
                  <>
                    <option value="">{textos.seleccionaFamilia}</option>
                    {familias.map((f) => (
                      <option key={f.id} value={String(f.id)}>
                        {f.nombre}
                      </option>
                    ))}
                  </>
                )}
              </select>
            </div>
            <Boton disabled={!puedeBuscar(familiaSeleccionada, buscando)} onClick={() => void buscar(false)}>
              <Search className="h-4 w-4" aria-hidden="true" />
              {buscando ? textos.buscando : textos.buscar}
            </Boton>
          </div>

          {estadoFamilias === 'error' && (
            <Boton variant="outline" onClick={reintentarFamilias}>
              {textos.reintentarFamilias}
            </Boton>
          )}

          {error !== '' && (
            <div role="alert" className="rounded-xl border border-red-200 bg-red-50 px-4 py-3 text-sm font-medium text-red-800">
              {error}
            </div>
          )}
          {aviso !== '' && (
            <div
              role="status"
              aria-live="polite"
              className="rounded-xl border border-emerald-200 bg-emerald-50 px-4 py-3 text-sm font-medium text-emerald-800"
            >
              {aviso}
            </div>
          )}
        </ContenidoTarjeta>
      </Tarjeta>

      {resultado && (
        <Tarjeta className="rounded-2xl border border-slate-200 bg-white shadow-sm">
          <ContenidoTarjeta className="space-y-5 p-6">
            <div className="flex flex-wrap items-start justify-between gap-4">
              <div>
                <h2 className="text-xl font-bold text-slate-900">{resultado.familia.nombre}</h2>
                <p className="text-sm text-slate-600">
                  {textos.lineaResultado(
                    resultado.totalExtraido,
                    new Date(resultado.consultadoEn).toLocaleString('es-ES'),
                    resultado.desdeCache,
                  )}
                </p>
              </div>
              <Boton variant="outline" disabled={buscando} onClick={() => void buscar(true)}>
                <RefreshCw className={`h-4 w-4 ${buscando ? 'animate-spin' : ''}`} aria-hidden="true" />
                {textos.actualizar}
              </Boton>
            </div>

            {totalesDistintos && (
              <div role="alert" className="rounded-xl border border-amber-300 bg-amber-50 px-4 py-3 text-sm text-amber-900">
                <p className="font-semibold">{textos.totalesDistintos(resultado.totalDeclarado, resultado.totalExtraido)}</p>
                {resultado.diagnostico.advertencias.length > 0 && (
                  <details className="mt-2">
                    <summary className="cursor-pointer">{textos.advertencias}</summary>
                    <ul className="mt-1 list-disc space-y-1 pl-5">
                      {resultado.diagnostico.advertencias.map((advertencia, i) => (
                        <li key={i}>{advertencia}</li>
                      ))}
                    </ul>
                  </details>
                )}
              </div>
            )}

            <PanelFiltros filtros={filtros} onChange={cambiarFiltros} onLimpiar={limpiarFiltros} />

            <p className="text-sm text-slate-600">{textos.mostrando(mostrados.length, filtrados.length)}</p>

            {filtrados.length === 0 ? (
              <p className="rounded-xl border border-dashed border-slate-300 p-6 text-center text-slate-500">
                {textos.sinCoincidencias}
              </p>
            ) : (
              <ListaCentros
                centros={mostrados}
                claves={claves.slice(0, visibles)}
                onVerTarjeta={(centro, clave) => setTarjeta({ centro, clave })}
              />
            )}

            {visibles < filtrados.length && (
              <div className="flex justify-center">
                <Boton variant="outline" onClick={() => setVisibles((v) => siguienteVisible(v, filtrados.length))}>
                  {textos.mostrarMas}
                </Boton>
              </div>
            )}
          </ContenidoTarjeta>
        </Tarjeta>
      )}

      {tarjeta && (
        <TarjetaCentro
          centro={tarjeta.centro}
          familiaNombre={nombreFamiliaTarjeta}
          onCerrar={() => setTarjeta(null)}
          onCopiarEmail={() => void copiarEmail()}
          copiado={claveCopiada === tarjeta.clave}
        />
      )}
    </div>
  );
}
