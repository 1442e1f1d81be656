import { ArrowLeft, Check, Eye, FilePlus2, FileUp, UserRound } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { catalogoCamposPerfil } from '../records/catalogoPerfil';
import {
  estadoSeccion,
  type IdSeccion,
  type ObjetoPerfil,
  type PerfilDocente,
  progresoPerfil,
  resumenSeccion,
} from '../records/perfil';
import { Boton } from '../ui/ComponentesBase';
import { FormularioCampos } from './CampoPerfil';
import { EditorRegistros } from './EditorRegistros';
import { FormularioInformacion } from './FormularioInformacion';
import { FormularioProfesional } from './FormularioProfesional';
import { SeccionPerfil } from './SeccionPerfil';
import { type SeccionPantalla, seccionesPantalla } from './secciones';
import { TEXTOS_PERFIL_DOCENTE as T } from './texts';
import { useFotoPerfil } from './useFotoPerfil';
import { useIndicadorGuardado } from './useIndicadorGuardado';
import { VISTAS_CV, type VistasCV } from './vistasCV';

interface Props {
  perfil: PerfilDocente;
  onChange: (perfil: PerfilDocente) => void;
  onVolver: () => void;
  /** True while the page's last storage write was refused: then nothing reads as saved. */
  almacenamientoFallido?: boolean;
  /** The CV screens; those the page ships with by default. */
  vistasCV?: VistasCV;
  /** Reads a picked photo into the data URL to store; scaled down when large by default. */
  prepararFoto?: (archivo: File) => Promise<string>;
}

/** The teacher profile: ten sections edited in place, each change handed to the shell at once. */
export function PantallaPerfilDocente({
  perfil,
  onChange,
  onVolver,
  almacenamientoFallido = false,
  vistasCV = VISTAS_CV,
  prepararFoto,
}: Props) {
  const [abierta, setAbierta] = useState<IdSeccion | null>('informacion');
  const [importando, setImportando] = useState(false);
  // wrapped, so that any version value (even a falsy one) counts as set
  const [versionAsistente, setVersionAsistente] = useState<{ version: unknown } | null>(null);
  const perfilActual = useRef(perfil);
  useEffect(() => {
    perfilActual.current = perfil;
  }, [perfil]);
  const guardado = useIndicadorGuardado(perfil, almacenamientoFallido);
  const foto = useFotoPerfil(perfilActual, onChange, prepararFoto);
  const { ImportacionCV, asistente, MisCurriculums } = vistasCV;

  if (importando && ImportacionCV) {
    return <ImportacionCV perfil={perfil} onImportar={onChange} onCancelar={() => setImportando(false)} />;
  }
  if (versionAsistente && asistente) {
    return (
      <asistente.Vista
        perfil={perfil}
        configuracionInicial={versionAsistente.version}
        onGuardar={(version) => onChange(asistente.guardarVersion(perfilActual.current, version))}
        onCerrar={() => setVersionAsistente(null)}
      />
    );
  }

  const abrirAsistente = (version: unknown) => setVersionAsistente({ version });
  const crearVersion = asistente ? () => abrirAsistente(asistente.crearVersion(perfil)) : undefined;
  const progreso = progresoPerfil(perfil);
  const cambiarObjeto = (miembro: ObjetoPerfil) => (nombre: string, valor: unknown) =>
    onChange({ ...perfil, [miembro]: { ...perfil[miembro], [nombre]: valor } });

  const cuerpo = (seccion: SeccionPantalla) => {
    if (seccion.lista) return <EditorRegistros perfil={perfil} lista={seccion.lista} onChange={onChange} />;
    if (seccion.id === 'informacion') {
      return <FormularioInformacion informacion={perfil.informacionPersonal} onCambio={cambiarObjeto('informacionPersonal')} foto={foto} />;
    }
    if (seccion.id === 'perfil') {
      return <FormularioProfesional profesional={perfil.perfilProfesional} onCambio={cambiarObjeto('perfilProfesional')} />;
    }
    return <FormularioCampos campos={catalogoCamposPerfil.camposOtrosDatos} valores={perfil.otrosDatos} onCambio={cambiarObjeto('otrosDatos')} />;
  };

  return (
    <div className="flex flex-col gap-6">
      <header className="flex flex-col gap-5 rounded-3xl bg-gradient-to-br from-slate-950 via-slate-900 to-slate-700 p-6 text-white shadow-lg">
        <div className="flex flex-wrap items-start justify-between gap-4">
          <div className="flex items-start gap-4">
            <UserRound aria-hidden="true" className="mt-1 h-8 w-8 shrink-0 text-red-400" />
            <div>
              <p className="text-xs font-bold uppercase tracking-[0.3em] text-red-400">{T.antetitulo}</p>
              <h2 className="mt-1 text-2xl font-bold">{T.titulo}</h2>
              <p className="mt-1 text-sm text-slate-300">{T.descripcion}</p>
            </div>
          </div>
          <div className="flex flex-wrap gap-2">
            <Boton variant="outline" onClick={onVolver}>
              <ArrowLeft aria-hidden="true" className="h-4 w-4" />
              {T.volver}
            </Boton>
            <Boton variant="outline" disabled>
              <Eye aria-hidden="true" className="h-4 w-4" />
              {T.vistaPrevia}
            </Boton>
            <Boton variant="outline" disabled={!crearVersion} onClick={crearVersion}>
              <FilePlus2 aria-hidden="true" className="h-4 w-4" />
              {T.generarCV}
            </Boton>
            <Boton variant="outline" disabled={!ImportacionCV} onClick={() => setImportando(true)}>
              <FileUp aria-hidden="true" className="h-4 w-4" />
              {T.importarCV}
            </Boton>
          </div>
        </div>
        <div className="rounded-2xl bg-white/10 p-4">
          <div className="flex flex-wrap items-end justify-between gap-3">
            <div>
              <p className="text-sm font-semibold text-slate-200">{T.progreso}</p>
              <p className="text-2xl font-bold">
                {progreso}
                {T.completado}
              </p>
            </div>
            <p role="status" aria-live="polite" className="flex items-center gap-1 text-sm font-semibold text-slate-200">
              {guardado ? <Check aria-hidden="true" className="h-4 w-4 text-green-400" /> : null}
              {guardado ? T.guardado : T.guardando}
            </p>
          </div>
          <div
            role="progressbar"
            aria-label={T.nombreBarra}
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={progreso}
            className="mt-3 h-2 overflow-hidden rounded-full bg-white/20"
          >
            <div className="h-full rounded-full bg-red-500 transition-[width]" style={{ width: `${progreso}%` }} />
          </div>
        </div>
      </header>
      {MisCurriculums ? (
        <MisCurriculums
          perfil={perfil}
          onChange={onChange}
          onCrear={crearVersion ?? (() => {})}
          onAbrir={asistente ? abrirAsistente : () => {}}
        />
      ) : null}
      {seccionesPantalla.map((seccion) => (
        <SeccionPerfil
          key={seccion.id}
          seccion={seccion}
          estado={estadoSeccion(perfil, seccion.id)}
          resumen={resumenSeccion(perfil, seccion.id)}
          abierta={abierta === seccion.id}
          onAlternar={() => setAbierta((a) => (a === seccion.id ? null : seccion.id))}
        >
          {() => cuerpo(seccion)}
        </SeccionPerfil>
      ))}
    </div>
  );
}
