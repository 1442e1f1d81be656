import {
  Award,
  BookOpen,
  BriefcaseBusiness,
  Building2,
  ChevronDown,
  ContactRound,
  FileText,
  FolderUp,
  GraduationCap,
  HardDriveDownload,
  type LucideIcon,
  ReceiptText,
  Upload,
  UserRound,
  Users,
} from 'lucide-react';
import { type ChangeEvent, type ReactNode, useId, useState } from 'react';
import { ENTRADAS, GRUPOS, TEXTOS_SHELL } from './texts';

export type ManejadorArchivo = (evento: ChangeEvent<HTMLInputElement>) => void;

/** What the tools menu calls; an opener left out shows its entry disabled. */
export interface AccionesHerramientas {
  importarInforme?: ManejadorArchivo | undefined;
  visualizarInforme: () => void;
  visualizarDiplomas: () => void;
  mostrarGuiaRapida: () => void;
  exportarCopiaSeguridad: () => void;
  importarCopiaSeguridad: ManejadorArchivo;
  abrirCentrosFormacion: () => void;
  abrirPerfilDocente?: (() => void) | undefined;
  abrirFacturacion?: (() => void) | undefined;
  abrirDatosPersonales?: (() => void) | undefined;
}

interface PropsGrupo {
  icono: LucideIcon;
  titulo: string;
  children: ReactNode;
}

export function GrupoHerramientas({ icono: Icono, titulo, children }: PropsGrupo) {
  const [abierto, setAbierto] = useState(false);
  const idEntradas = useId();
  return (
    <section className="rounded-2xl border border-white/15 bg-white/10 p-2">
      <h2>
        <button
          type="button"
          className="flex w-full items-center gap-2 rounded-xl px-2 py-2 text-left"
          aria-expanded={abierto}
          aria-controls={idEntradas}
          onClick={() => setAbierto((a) => !a)}
        >
          <Icono aria-hidden="true" className="h-4 w-4 text-red-400" />
          <span className="flex-1 text-xs font-bold uppercase tracking-wide text-red-400">{titulo}</span>
          <ChevronDown
            aria-hidden="true"
            className={`h-4 w-4 text-red-300 transition-transform ${abierto ? 'rotate-180' : ''}`}
          />
        </button>
      </h2>
      <div id={idEntradas} hidden={!abierto} className="mt-1 space-y-1.5">
        {children}
      </div>
    </section>
  );
}

interface PropsEntrada {
  icono: LucideIcon;
  titulo: string;
  descripcion?: string;
  onClick?: (() => void) | undefined;
  /** A file entry: a label around a hidden input that takes these types. */
  aceptar?: string;
  onArchivo?: ManejadorArchivo | undefined;
}

const CLASES_ENTRADA =
  'flex w-full items-center gap-3 rounded-xl bg-white px-3 py-2 text-left text-slate-900 shadow-sm transition-colors hover:bg-slate-100';

export function EntradaHerramienta({ icono: Icono, titulo, descripcion, onClick, aceptar, onArchivo }: PropsEntrada) {
  const contenido = (
    <>
      <Icono aria-hidden="true" className="h-4 w-4 shrink-0 text-red-700" />
      <span className="flex flex-col">
        <span className="text-sm font-bold">{titulo}</span>
        {descripcion ? <span className="text-xs text-slate-500">{descripcion}</span> : null}
      </span>
    </>
  );
  if (aceptar !== undefined && onArchivo) {
    return (
      <label className={`${CLASES_ENTRADA} cursor-pointer focus-within:ring-2 focus-within:ring-red-400`}>
        {contenido}
        <input type="file" accept={aceptar} className="sr-only" onChange={onArchivo} />
      </label>
    );
  }
  const disponible = aceptar === undefined && onClick !== undefined;
  return (
    <button
      type="button"
      className={`${CLASES_ENTRADA} disabled:cursor-not-allowed disabled:opacity-50 disabled:hover:bg-white`}
      onClick={onClick}
      disabled={!disponible}
      title={disponible ? undefined : TEXTOS_SHELL.noDisponible}
    >
      {contenido}
    </button>
  );
}

export function MenuHerramientas(props: AccionesHerramientas) {
  return (
    <nav aria-label={TEXTOS_SHELL.herramientas} className="w-full">
      <p className="mb-2 text-xs font-semibold uppercase tracking-widest text-slate-300">{TEXTOS_SHELL.herramientas}</p>
      <div className="grid items-start gap-2 sm:grid-cols-2">
        <GrupoHerramientas icono={GraduationCap} titulo={GRUPOS.academica}>
          <EntradaHerramienta
            icono={Upload}
            {...ENTRADAS.importarAlumnos}
            aceptar=".xlsx,.xls,.csv"
            onArchivo={props.importarInforme}
          />
        </GrupoHerramientas>
        <GrupoHerramientas icono={Users} titulo={GRUPOS.centros}>
          <EntradaHerramienta icono={Building2} {...ENTRADAS.centrosFormacion} onClick={props.abrirCentrosFormacion} />
          <EntradaHerramienta icono={UserRound} {...ENTRADAS.perfilDocente} onClick={props.abrirPerfilDocente} />
        </GrupoHerramientas>
        <GrupoHerramientas icono={BriefcaseBusiness} titulo={GRUPOS.profesional}>
          <EntradaHerramienta icono={ContactRound} {...ENTRADAS.datosPersonales} onClick={props.abrirDatosPersonales} />
          <EntradaHerramienta icono={ReceiptText} {...ENTRADAS.facturacion} onClick={props.abrirFacturacion} />
        </GrupoHerramientas>
        <GrupoHerramientas icono={FileText} titulo={GRUPOS.documentacion}>
          <EntradaHerramienta icono={FileText} {...ENTRADAS.visualizarInforme} onClick={props.visualizarInforme} />
          <EntradaHerramienta icono={Award} {...ENTRADAS.visualizarDiplomas} onClick={props.visualizarDiplomas} />
        </GrupoHerramientas>
        <GrupoHerramientas icono={HardDriveDownload} titulo={GRUPOS.utilidades}>
          <EntradaHerramienta icono={BookOpen} {...ENTRADAS.guiaRapida} onClick={props.mostrarGuiaRapida} />
          <EntradaHerramienta
            icono={HardDriveDownload}
            {...ENTRADAS.exportarCopia}
            onClick={props.exportarCopiaSeguridad}
          />
          <EntradaHerramienta
            icono={FolderUp}
            {...ENTRADAS.importarCopia}
            aceptar=".json"
            onArchivo={props.importarCopiaSeguridad}
          />
        </GrupoHerramientas>
      </div>
    </nav>
  );
}
