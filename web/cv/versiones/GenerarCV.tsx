import { ArrowLeft, ArrowRight, Check, Download, Eye, Save } from 'lucide-react';
import { type ReactNode, useMemo, useState } from 'react';
import { DescargaFallida } from '../../host/anfitrion';
import { fotoMostrable } from '../../records/perfil';
import { Boton, ContenidoTarjeta, Tarjeta } from '../../ui/ComponentesBase';
import { construirDocumentoCV } from './documentoCV';
import { exportarCVPdf } from '../pdf/exportacionCVPdf';
import { objetoDe } from './lecturaPerfil';
import { type CambiarConfiguracion, PasoRegistros } from './PasoRegistros';
import { TEXTOS_GENERAR_CV as T } from './texts';
import { type BasicoCV, type ConfiguracionCV, normalizarConfiguracionCV, seccionesCV } from './versionesCV';
import { VistaPreviaCV } from './VistaPreviaCV';

export interface GenerarCVProps {
  perfil: unknown;
  configuracionInicial: unknown;
  onGuardar: (version: ConfiguracionCV) => void;
  onCerrar: () => void;
}

const TOTAL_PASOS = T.pasos.length;
const ENTRADA = 'w-full rounded-xl border border-slate-300 px-3 py-2 text-slate-900';
const CASILLA = 'flex items-center gap-2 rounded-xl border border-slate-200 p-3 text-sm text-slate-800';

function CampoTexto({ etiqueta, valor, cambiar }: { etiqueta: string; valor: string; cambiar: (v: string) => void }) {
  return (
    <label className="block space-y-1 text-sm font-medium text-slate-700">
      <span>{etiqueta}</span>
      <input type="text" className={ENTRADA} value={valor} onChange={(e) => cambiar(e.currentTarget.value)} />
    </label>
  );
}

function Casilla({ etiqueta, marcada, cambiar, children, disabled = false }: {
  etiqueta: string;
  marcada: boolean;
  cambiar: (v: boolean) => void;
  children?: ReactNode;
  disabled?: boolean;
}) {
  return (
    <div className={CASILLA}>
      <label className="flex items-center gap-2">
        <input type="checkbox" checked={marcada} disabled={disabled} onChange={(e) => cambiar(e.currentTarget.checked)} />
        <span>{etiqueta}</span>
      </label>
      {children}
    </div>
  );
}

function PasoConfiguracion({ perfil, configuracion, cambiar }: { perfil: unknown; configuracion: ConfiguracionCV; cambiar: CambiarConfiguracion }) {
  const hayFoto = fotoMostrable(objetoDe(perfil, 'informacionPersonal').foto) !== '';
  const basico = configuracion.basico;
  const cambiarBasico = (cambio: Partial<BasicoCV>) => cambiar((c) => ({ ...c, basico: { ...c.basico, ...cambio } }));
  return (
    <div className="grid gap-4 sm:grid-cols-2">
      <CampoTexto etiqueta={T.nombreVersion} valor={configuracion.nombre} cambiar={(nombre) => cambiar((c) => ({ ...c, nombre }))} />
      <CampoTexto etiqueta={T.titular} valor={basico.titularProfesional} cambiar={(v) => cambiarBasico({ titularProfesional: v })} />
      <CampoTexto etiqueta={T.objetivo} valor={basico.objetivo} cambiar={(v) => cambiarBasico({ objetivo: v })} />
      <CampoTexto etiqueta={T.destinatario} valor={basico.destinatario} cambiar={(v) => cambiarBasico({ destinatario: v })} />
      <div className="grid gap-2 sm:col-span-2">
        <Casilla etiqueta={T.incluirFoto} marcada={basico.incluirFoto} disabled={!hayFoto} cambiar={(v) => cambiarBasico({ incluirFoto: v })}>
          {hayFoto ? null : <span className="text-slate-500">{T.sinFoto}</span>}
        </Casilla>
        <Casilla etiqueta={T.mostrarFechaNacimiento} marcada={basico.mostrarFechaNacimiento} cambiar={(v) => cambiarBasico({ mostrarFechaNacimiento: v })} />
        <Casilla etiqueta={T.mostrarNacionalidad} marcada={basico.mostrarNacionalidad} cambiar={(v) => cambiarBasico({ mostrarNacionalidad: v })} />
        <Casilla etiqueta={T.mostrarDireccion} marcada={basico.mostrarDireccion} cambiar={(v) => cambiarBasico({ mostrarDireccion: v })} />
      </div>
    </div>
  );
}

function PasoSecciones({ configuracion, cambiar }: { configuracion: ConfiguracionCV; cambiar: CambiarConfiguracion }) {
  return (
    <div className="grid gap-2 sm:grid-cols-2">
      {seccionesCV.map((s) => (
        <Casilla
          key={s.id}
          etiqueta={s.etiqueta}
          marcada={configuracion.secciones[s.id]}
          cambiar={(v) => cambiar((c) => ({ ...c, secciones: { ...c.secciones, [s.id]: v } }))}
        >
          {s.id === 'docencia' ? (
            <span className="rounded-full bg-indigo-100 px-2 py-0.5 text-xs font-semibold text-indigo-700">{T.prioritaria}</span>
          ) : null}
        </Casilla>
      ))}
    </div>
  );
}

function GrupoOpciones<K extends string>({ leyenda, opciones, valor, elegir }: {
  leyenda: string;
  opciones: Record<K, { nombre: string; descripcion: string }>;
  valor: string;
  elegir: (v: K) => void;
}) {
  return (
    <fieldset className="space-y-2">
      <legend className="mb-2 font-semibold text-slate-900">{leyenda}</legend>
      {(Object.keys(opciones) as K[]).map((clave) => (
        <label key={clave} className={CASILLA}>
          <input type="radio" name={leyenda} checked={valor === clave} onChange={() => elegir(clave)} />
          <span>
            <span className="block font-semibold">{opciones[clave].nombre}</span>
            <span className="block text-slate-600">{opciones[clave].descripcion}</span>
          </span>
        </label>
      ))}
    </fieldset>
  );
}

function BarraPasos({ paso }: { paso: number }) {
  return (
    <ol className="grid grid-cols-2 gap-2 md:grid-cols-5">
      {T.pasos.map((nombre, i) => {
        const numero = i + 1;
        const color =
          numero === paso ? 'bg-indigo-600 text-white' : numero < paso ? 'bg-green-100 text-green-800' : 'bg-slate-100 text-slate-500';
        return (
          <li key={nombre} aria-current={numero === paso ? 'step' : undefined} className={`flex items-center gap-2 rounded-xl px-3 py-2 text-sm font-semibold ${color}`}>
            {numero < paso ? <Check aria-hidden="true" className="h-4 w-4" /> : null}
            {`${numero}. ${nombre}`}
          </li>
        );
      })}
    </ol>
  );
}

/** The five-step wizard that edits one CV version on its own copy, previews it and exports it. */
export function GenerarCV({ perfil, configuracionInicial, onGuardar, onCerrar }: GenerarCVProps) {
  const [paso, setPaso] = useState(1);
  const [configuracion, setConfiguracion] = useState(() => normalizarConfiguracionCV(configuracionInicial, perfil));
  const [estado, setEstado] = useState('');
  const [exportando, setExportando] = useState(false);
  const documento = useMemo(() => construirDocumentoCV(perfil, configuracion), [perfil, configuracion]);
  const cambiar: CambiarConfiguracion = (cambio) => setConfiguracion(cambio);

  function guardar() {
    onGuardar(configuracion);
    setEstado(T.borradorGuardado);
  }

  async function exportar() {
    setExportando(true);
    setEstado('');
    // saved first: the version stays in the profile whatever the export does
    onGuardar(configuracion);
    try {
      const { archivo, carpeta } = await exportarCVPdf(perfil, configuracion);
      setEstado(T.pdfGenerado(archivo, carpeta));
    } catch (error) {
      console.error('Exportación del CV fallida:', error);
      setEstado(error instanceof DescargaFallida ? T.pdfNoGuardado(error.message) : T.pdfError);
    } finally {
      setExportando(false);
    }
  }

  return (
    <div className="space-y-4">
      <Tarjeta className="rounded-3xl bg-white shadow-md">
        <ContenidoTarjeta className="flex flex-col gap-4 p-6 sm:flex-row sm:items-center sm:justify-between">
          <div>
            <p className="text-xs font-semibold uppercase tracking-wide text-slate-500">{T.etiqueta}</p>
            <h1 className="text-2xl font-bold text-slate-900">{T.titulo}</h1>
            <p className="text-sm text-slate-600">{T.subtitulo}</p>
          </div>
          <Boton variant="outline" onClick={onCerrar}>
            <ArrowLeft aria-hidden="true" className="h-4 w-4" />
            {T.volver}
          </Boton>
        </ContenidoTarjeta>
      </Tarjeta>
      <BarraPasos paso={paso} />
      <Tarjeta className="rounded-3xl bg-white shadow-md">
        <ContenidoTarjeta className="space-y-5 p-6">
          <div className="flex flex-wrap items-start justify-between gap-3">
            <div>
              <p className="text-sm text-slate-500">{T.paso(paso, TOTAL_PASOS)}</p>
              <h2 className="text-xl font-bold text-slate-900">{T.pasos[paso - 1]}</h2>
            </div>
          </div>
          {paso === 1 ? <PasoConfiguracion perfil={perfil} configuracion={configuracion} cambiar={cambiar} /> : null}
          {paso === 2 ? <PasoSecciones configuracion={configuracion} cambiar={cambiar} /> : null}
          {paso === 3 ? <PasoRegistros perfil={perfil} configuracion={configuracion} cambiar={cambiar} /> : null}
          {paso === 4 ? (
            <div className="grid gap-6 md:grid-cols-2">
              <GrupoOpciones leyenda={T.grupoEstilo} opciones={T.estilos} valor={configuracion.estilo} elegir={(estilo) => cambiar((c) => ({ ...c, estilo }))} />
              <GrupoOpciones
                leyenda={T.grupoExtension}
                opciones={T.extensiones}
                valor={configuracion.extension}
                elegir={(extension) => cambiar((c) => ({ ...c, extension }))}
              />
            </div>
          ) : null}
          {paso === 5 ? <VistaPreviaCV documento={documento} /> : null}
          <div className="flex flex-wrap gap-2 border-t border-slate-200 pt-4">
            <Boton variant="outline" disabled={paso === 1} onClick={() => setPaso((p) => Math.max(1, p - 1))}>
              <ArrowLeft aria-hidden="true" className="h-4 w-4" />
              {T.anterior}
            </Boton>
            <Boton variant="outline" onClick={guardar}>
              <Save aria-hidden="true" className="h-4 w-4" />
              {T.guardarBorrador}
            </Boton>
            <Boton variant="outline" onClick={() => setPaso(TOTAL_PASOS)}>
              <Eye aria-hidden="true" className="h-4 w-4" />
              {T.vistaPrevia}
            </Boton>
            {paso < TOTAL_PASOS ? (
              <Boton onClick={() => setPaso((p) => Math.min(TOTAL_PASOS, p + 1))}>
                {T.siguiente}
                <ArrowRight aria-hidden="true" className="h-4 w-4" />
              </Boton>
            ) : (
              <Boton className="bg-red-600! hover:bg-red-700!" disabled={exportando} onClick={() => void exportar()}>
                <Download aria-hidden="true" className="h-4 w-4" />
                {exportando ? T.generando : T.exportar}
              </Boton>
            )}
            {/* Beside the buttons that set it: the step's content above can be pages long. */}
            <p role="status" aria-live="polite" className="self-center text-sm font-semibold text-green-700">
              {estado}
            </p>
          </div>
        </ContenidoTarjeta>
      </Tarjeta>
    </div>
  );
}
