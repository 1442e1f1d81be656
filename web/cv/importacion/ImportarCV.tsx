import { AlertTriangle, ArrowLeft, CheckCircle2, FileUp, Loader2, Upload, X } from 'lucide-react';
import { type ChangeEvent, useCallback, useEffect, useRef, useState } from 'react';
import type { PerfilDocente } from '../../records/perfil';
import { trasPintar } from '../../ui/trasPintar';
import { Boton, ContenidoTarjeta, Tarjeta } from '../../ui/ComponentesBase';
import { contarBloques } from './analizarCV';
import type { AnalizarCV } from './analizarEnSegundoPlano';
import { extraerTextoCV, type LectoresCV } from './extraerTextoCV';
import { bloquesSeleccionados, fusionarImportacion, type ResumenImportacion } from './fusionImportacionCV';
import { TarjetaBloqueImportacion } from './TarjetaBloqueImportacion';
import {
  CONTADORES_DETECCION,
  CONTADORES_RESUMEN,
  TEXTOS_IMPORTACION as T,
  continuarCon,
  porcentaje,
  seIncorporaran,
} from './texts';
import type { BloqueImportacionCV, ResultadoImportacionCV } from './tiposImportacion';

// The CV import: pick a file, read it on the device, review what was found, confirm, see the
// counts. Nothing reaches the profile before the confirmation; leaving the screen drops it all
// and ends a reading still running.

type Paso = 'seleccion' | 'extrayendo' | 'revision' | 'confirmar' | 'final';

interface Props {
  readonly perfil: PerfilDocente;
  readonly onImportar: (perfil: PerfilDocente) => void;
  readonly onCancelar: () => void;
  /** The file readers; the page's own unless a test hands others. */
  readonly lectores?: LectoresCV;
  /** The analysis of the text read; the page's worker unless a test hands another. */
  readonly analizar?: AnalizarCV;
}

const analizarEnSuTrabajador: AnalizarCV = async (texto, archivo, perfil, senal) => {
  const { analizarEnSegundoPlano } = await import('./analizarEnSegundoPlano');
  return analizarEnSegundoPlano(texto, archivo, perfil, senal);
};

// The review's cards are drawn a slice at a time, each slice once the one before is painted, so
// that a CV of a thousand items never holds the page for the time of drawing them all.
const TANDA_TARJETAS = 25;

function useTarjetasVisibles(total: number): [number, () => void] {
  const [visibles, setVisibles] = useState(TANDA_TARJETAS);
  useEffect(() => {
    if (visibles >= total) return undefined;
    return trasPintar(() => setVisibles((v) => v + TANDA_TARJETAS));
  }, [visibles, total]);
  return [visibles, () => setVisibles(TANDA_TARJETAS)];
}

function Recuentos({ valores, etiquetas }: { readonly valores: Readonly<Record<string, number>>; readonly etiquetas: Readonly<Record<string, string>> }) {
  return (
    <div className="grid grid-cols-2 gap-3 sm:grid-cols-4 lg:grid-cols-7">
      {Object.entries(etiquetas).map(([clave, etiqueta]) => (
        <div key={clave} className="rounded-xl border border-slate-200 bg-white p-3 text-center">
          <p className="text-2xl font-bold text-slate-900">{valores[clave] ?? 0}</p>
          <p className="text-xs font-semibold text-slate-600">{etiqueta}</p>
        </div>
      ))}
    </div>
  );
}

export function ImportarCV({ perfil, onImportar, onCancelar, lectores, analizar = analizarEnSuTrabajador }: Props) {
  const [paso, setPaso] = useState<Paso>('seleccion');
  const [archivo, setArchivo] = useState<File | null>(null);
  const [progreso, setProgreso] = useState(0);
  const [estado, setEstado] = useState('');
  const [error, setError] = useState('');
  const [resultado, setResultado] = useState<ResultadoImportacionCV | null>(null);
  const [abierta, setAbierta] = useState('');
  const [resumen, setResumen] = useState<ResumenImportacion | null>(null);
  const lectura = useRef<AbortController | null>(null);
  const fusionado = useRef(false);
  const [visibles, reiniciarVisibles] = useTarjetasVisibles(resultado?.bloques.length ?? 0);

  useEffect(() => () => lectura.current?.abort(), []);

  async function elegir(evento: ChangeEvent<HTMLInputElement>) {
    const elegido = evento.target.files?.[0];
    evento.target.value = '';
    if (!elegido) return;
    const control = new AbortController();
    lectura.current = control;
    setArchivo(elegido);
    setPaso('extrayendo');
    setEstado(T.extrayendo);
    setError('');
    setProgreso(5);
    try {
      const extraido = await extraerTextoCV(elegido, (p) => !control.signal.aborted && setProgreso(p), {
        senal: control.signal,
        lectores,
      });
      if (control.signal.aborted) return;
      setEstado(T.clasificando);
      // the blocks come back marked against the profile's records
      const analizado = await analizar(extraido.texto, extraido.archivo, perfil, control.signal);
      if (control.signal.aborted) return;
      const marcado = { ...analizado, advertencias: [...extraido.advertencias, ...analizado.advertencias] };
      if (marcado.bloques.length === 0) throw new Error(T.sinBloques);
      reiniciarVisibles();
      setResultado(marcado);
      setProgreso(100);
      setPaso('revision');
    } catch (e) {
      if (control.signal.aborted) return;
      setError((e instanceof Error && e.message) || T.falloGenerico);
      setPaso('seleccion');
      setProgreso(0);
    }
  }

  const cambiarBloque = useCallback((nuevo: BloqueImportacionCV) => {
    setResultado((r) => (r ? { ...r, bloques: r.bloques.map((b) => (b.id === nuevo.id ? nuevo : b)) } : r));
  }, []);
  const alternarTarjeta = useCallback((id: string) => setAbierta((a) => (a === id ? '' : id)), []);

  function importar() {
    if (!resultado || fusionado.current) return;
    fusionado.current = true;
    const fusion = fusionarImportacion(perfil, resultado.bloques);
    onImportar(fusion.perfil);
    setResumen(fusion.resumen);
    setPaso('final');
  }

  if (paso === 'final' && resumen) {
    return (
      <Tarjeta className="rounded-2xl border border-slate-200 bg-white shadow-sm">
        <ContenidoTarjeta className="space-y-5 p-6 text-center">
          <CheckCircle2 className="mx-auto h-12 w-12 text-green-600" aria-hidden="true" />
          <h2 className="text-2xl font-bold text-slate-900">{T.completadaTitulo}</h2>
          <p className="text-slate-600">{T.completadaLinea}</p>
          <Recuentos valores={{ ...resumen }} etiquetas={CONTADORES_RESUMEN} />
          <Boton onClick={onCancelar}>{T.volverAlPerfil}</Boton>
        </ContenidoTarjeta>
      </Tarjeta>
    );
  }

  const seleccionados = resultado ? bloquesSeleccionados(resultado.bloques, perfil) : 0;
  return (
    <div className="space-y-6">
      <Tarjeta className="rounded-2xl border border-slate-200 bg-white shadow-sm">
        <ContenidoTarjeta className="space-y-5 p-6">
          <div className="flex flex-wrap items-start justify-between gap-4">
            <div className="flex items-start gap-3">
              <div className="rounded-xl bg-red-50 p-2 text-red-700">
                <FileUp className="h-6 w-6" aria-hidden="true" />
              </div>
              <div>
                <p className="text-xs font-semibold uppercase tracking-widest text-red-700">{T.kicker}</p>
                <h2 className="text-2xl font-bold text-slate-900">{T.titulo}</h2>
                <p className="text-slate-600">{T.descripcion}</p>
              </div>
            </div>
            <Boton variant="outline" onClick={onCancelar}>
              <ArrowLeft className="h-4 w-4" aria-hidden="true" />
              {T.volver}
            </Boton>
          </div>

          {paso === 'seleccion' ? (
            <div className="flex flex-col items-center gap-2 rounded-2xl border-2 border-dashed border-slate-300 p-8 text-center">
              <Upload className="h-8 w-8 text-slate-500" aria-hidden="true" />
              <p className="font-bold text-slate-900">{T.seleccionaTitulo}</p>
              <p className="text-sm text-slate-600">{T.seleccionaLinea}</p>
              <label className="mt-2 inline-flex cursor-pointer items-center gap-2 rounded-xl bg-slate-900 px-4 py-2 font-semibold text-white hover:bg-slate-950">
                {T.seleccionar}
                <input type="file" accept=".docx,.pdf" className="sr-only" onChange={(e) => void elegir(e)} />
              </label>
            </div>
          ) : null}

          {paso === 'extrayendo' ? (
            <div className="space-y-2">
              <div className="flex items-center gap-3">
                <Loader2 className="h-5 w-5 animate-spin text-red-700" aria-hidden="true" />
                <p className="truncate font-bold text-slate-900" title={archivo?.name}>
                  {archivo?.name}
                </p>
              </div>
              <p className="text-sm text-slate-600" role="status">
                {estado}
              </p>
              <div className="h-2 overflow-hidden rounded-full bg-slate-200">
                <div className="h-full bg-red-600 transition-all" style={{ width: `${progreso}%` }} />
              </div>
              <p className="text-right text-xs font-semibold text-slate-600">{porcentaje(progreso)}</p>
            </div>
          ) : null}

          {error ? (
            <div role="alert" className="flex items-start gap-2 rounded-xl border border-red-300 bg-red-50 p-3 text-sm text-red-800">
              <AlertTriangle className="h-5 w-5 shrink-0" aria-hidden="true" />
              <p>{error}</p>
            </div>
          ) : null}

          {resultado && (paso === 'revision' || paso === 'confirmar') ? (
            <div className="space-y-4">
              <div className="flex flex-wrap items-center gap-3 rounded-xl bg-slate-900 px-4 py-3 text-sm text-white">
                <span className="min-w-0 flex-1 truncate font-semibold" title={resultado.archivo.nombre}>
                  {resultado.archivo.nombre}
                </span>
                <span className="rounded bg-white/10 px-2 py-0.5 text-xs font-bold">{resultado.archivo.tipo}</span>
                <span className="font-semibold text-green-400">{T.extraccionCompletada}</span>
              </div>
              <Recuentos valores={{ ...contarBloques(resultado) }} etiquetas={CONTADORES_DETECCION} />
              {resultado.advertencias.map((a, i) => (
                <p key={i} className="rounded-xl border border-amber-300 bg-amber-50 p-3 text-sm text-amber-900">
                  {a}
                </p>
              ))}
            </div>
          ) : null}
        </ContenidoTarjeta>
      </Tarjeta>

      {resultado && paso === 'revision' ? (
        <div className="space-y-3">
          {resultado.bloques.slice(0, visibles).map((b) => (
            <TarjetaBloqueImportacion
              key={b.id}
              bloque={b}
              perfil={perfil}
              abierta={abierta === b.id}
              alAbrir={alternarTarjeta}
              alCambiar={cambiarBloque}
            />
          ))}
          <div className="flex flex-wrap justify-end gap-3">
            <Boton variant="outline" onClick={onCancelar}>
              {T.cancelar}
            </Boton>
            <Boton disabled={seleccionados === 0} onClick={() => setPaso('confirmar')}>
              {continuarCon(seleccionados)}
            </Boton>
          </div>
        </div>
      ) : null}

      {resultado && paso === 'confirmar' ? (
        <Tarjeta className="rounded-2xl border border-slate-200 bg-white shadow-sm">
          <ContenidoTarjeta className="space-y-4 p-6">
            <div className="flex items-start justify-between gap-4">
              <h3 className="text-xl font-bold text-slate-900">{T.confirmarTitulo}</h3>
              <button type="button" aria-label={T.cancelarImportacion} className="rounded-lg p-1 hover:bg-slate-100" onClick={onCancelar}>
                <X className="h-5 w-5" aria-hidden="true" />
              </button>
            </div>
            <p className="text-slate-700">{seIncorporaran(seleccionados)}</p>
            <div className="flex flex-wrap justify-end gap-3">
              <Boton variant="outline" onClick={onCancelar}>
                {T.cancelar}
              </Boton>
              <Boton variant="outline" onClick={() => setPaso('revision')}>
                {T.volverARevisar}
              </Boton>
              <Boton onClick={importar}>{T.importarSeleccionados}</Boton>
            </div>
          </ContenidoTarjeta>
        </Tarjeta>
      ) : null}
    </div>
  );
}
