import { ClipboardList } from 'lucide-react';
import { useState, type ChangeEvent, type ReactNode } from 'react';
import { CampoDecimal } from '../ui/CampoDecimal';
import { ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import type { Expediente, Seguimiento } from '../records/tipos';
import { generarInformeSeguimiento } from './informeSeguimiento';
import { ID_PANEL_SEGUIMIENTO } from './manejadores';
import {
  conComentarios,
  conItemActitud,
  conJuicio,
  type CampoGrupo,
  type NombreGrupo,
} from './seguimiento';
import {
  ETIQUETAS_CAMPOS,
  FILAS_GRUPO,
  ITEMS_ACTITUD,
  TEXTOS_SEGUIMIENTO as T,
  tituloVistaPreviaSeguimiento,
  type TipoSeguimiento,
} from './texts';

export interface SeguimientoAlumnoProps {
  expediente: Expediente;
  alumno: string;
  obtenerSeguimientoAlumno: (alumno: string) => Seguimiento;
  actualizarSeguimientoAlumno: (alumno: string, registro: Seguimiento) => void;
  guardarYCerrarSeguimiento: () => void;
  guardarSeguimientoEnHistorial: (alumno: string, tipo?: TipoSeguimiento) => void;
  setVistaPreviaHTML: (html: string) => void;
  setTituloVistaPrevia: (titulo: string) => void;
}

const CAMPO =
  'w-full rounded-lg border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 focus:border-slate-500 focus:outline-none';
const BOTON = 'inline-flex items-center justify-center rounded-xl px-4 py-2 text-sm font-semibold text-white transition-colors';

function Seccion({ titulo, children }: { titulo: string; children: ReactNode }) {
  return (
    <section className="space-y-3 rounded-2xl border border-slate-200 bg-slate-50 p-4">
      <h3 className="text-sm font-bold uppercase tracking-wide text-slate-700">{titulo}</h3>
      {children}
    </section>
  );
}

/** The follow-up form of the selected student; every change is passed on at once. */
export function SeguimientoAlumno({
  expediente,
  alumno,
  obtenerSeguimientoAlumno,
  actualizarSeguimientoAlumno,
  guardarYCerrarSeguimiento,
  guardarSeguimientoEnHistorial,
  setVistaPreviaHTML,
  setTituloVistaPrevia,
}: SeguimientoAlumnoProps) {
  const [tipo, setTipo] = useState<TipoSeguimiento>('aula');

  if (!alumno) {
    return (
      <Tarjeta id={ID_PANEL_SEGUIMIENTO} className="margen-bajo-aviso rounded-3xl border border-slate-200 bg-white shadow-sm">
        <ContenidoTarjeta className="p-6 text-sm text-slate-600">{T.sinAlumno}</ContenidoTarjeta>
      </Tarjeta>
    );
  }

  // Read complete: parts an older backup lacks come empty and are stored complete.
  const registro = obtenerSeguimientoAlumno(alumno);
  const guardar = (siguiente: Seguimiento) => actualizarSeguimientoAlumno(alumno, siguiente);

  const grupo = (nombre: NombreGrupo, titulo: string) => (
    <Seccion titulo={titulo}>
      {FILAS_GRUPO.map(({ campo, notas, etiqueta }) => {
        const actual = registro[nombre];
        const cambiar = (c: CampoGrupo, valor: string, obs: string) => guardar(conJuicio(registro, nombre, c, valor, obs));
        return (
          <div key={campo} className="grid grid-cols-1 items-center gap-2 md:grid-cols-12">
            <span className="text-sm font-medium text-slate-800 md:col-span-4">{etiqueta}</span>
            <select
              aria-label={ETIQUETAS_CAMPOS.juicio(titulo, etiqueta)}
              className={`${CAMPO} md:col-span-2`}
              value={actual[campo] ?? ''}
              onChange={(e) => cambiar(campo, e.target.value, actual[notas] ?? '')}
            >
              <option value="">{T.opcionVacia}</option>
              <option value="sí">{T.opcionSi}</option>
              <option value="no">{T.opcionNo}</option>
            </select>
            <input
              type="text"
              aria-label={ETIQUETAS_CAMPOS.notasJuicio(titulo, etiqueta)}
              placeholder={T.placeholderObservaciones}
              className={`${CAMPO} md:col-span-6`}
              value={actual[notas] ?? ''}
              onChange={(e) => cambiar(campo, actual[campo] ?? '', e.target.value)}
            />
          </div>
        );
      })}
    </Seccion>
  );

  const vistaPrevia = () => {
    setTituloVistaPrevia(tituloVistaPreviaSeguimiento(tipo));
    setVistaPreviaHTML(generarInformeSeguimiento(expediente, alumno, registro, tipo));
  };

  return (
    <Tarjeta id={ID_PANEL_SEGUIMIENTO} className="margen-bajo-aviso rounded-3xl border border-slate-200 bg-white shadow-sm">
      <ContenidoTarjeta className="space-y-5 p-6">
        <div className="flex flex-col gap-4 lg:flex-row lg:items-center lg:justify-between">
          <div className="flex items-start gap-3">
            <ClipboardList className="mt-1 h-6 w-6 text-slate-700" aria-hidden="true" />
            <div>
              <h2 className="text-lg font-bold text-slate-900">{T.titulo}</h2>
              <p className="text-sm text-slate-600">
                {T.alumno}
                <strong>{alumno}</strong>
              </p>
            </div>
          </div>
          <div className="flex flex-wrap items-center gap-2">
            <button type="button" className={`${BOTON} bg-emerald-600 hover:bg-emerald-700`} onClick={guardarYCerrarSeguimiento}>
              {T.guardar}
            </button>
            <select
              aria-label={T.tipoEtiqueta}
              className="rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm"
              value={tipo}
              onChange={(e: ChangeEvent<HTMLSelectElement>) => setTipo(e.target.value === 'practica' ? 'practica' : 'aula')}
            >
              <option value="aula">{T.aula}</option>
              <option value="practica">{T.practica}</option>
            </select>
            <button
              type="button"
              className={`${BOTON} bg-blue-600 hover:bg-blue-700`}
              onClick={() => guardarSeguimientoEnHistorial(alumno, tipo)}
            >
              {T.anadir}
            </button>
            <button type="button" className={`${BOTON} bg-slate-900 hover:bg-slate-700`} onClick={vistaPrevia}>
              {T.vistaPrevia}
            </button>
          </div>
        </div>

        <Seccion titulo={T.seccionActitud}>
          {ITEMS_ACTITUD.map(({ clave, panel }) => {
            const item = registro.actitud[clave];
            return (
              <div key={clave} className="grid grid-cols-1 items-center gap-2 md:grid-cols-12">
                <span className="text-sm font-medium text-slate-800 md:col-span-4">{panel}</span>
                <CampoDecimal
                  min={0}
                  max={10}
                  aria-label={ETIQUETAS_CAMPOS.valoracion(panel)}
                  placeholder={T.placeholderValoracion}
                  className={`${CAMPO} text-center font-bold md:col-span-2`}
                  valor={item.valoracion ?? ''}
                  onCambio={({ texto }) =>
                    guardar(conItemActitud(registro, clave, { valoracion: texto, observaciones: item.observaciones ?? '' }))
                  }
                />
                <input
                  type="text"
                  aria-label={ETIQUETAS_CAMPOS.observaciones(panel)}
                  placeholder={T.placeholderObservaciones}
                  className={`${CAMPO} md:col-span-6`}
                  value={item.observaciones ?? ''}
                  onChange={(e) =>
                    guardar(conItemActitud(registro, clave, { valoracion: item.valoracion ?? '', observaciones: e.target.value }))
                  }
                />
              </div>
            );
          })}
        </Seccion>

        {grupo('equipo', T.seccionEquipo)}
        {grupo('individual', T.seccionIndividual)}

        <Seccion titulo={T.seccionComentarios}>
          <textarea
            rows={6}
            aria-label={T.seccionComentarios}
            placeholder={T.placeholderComentarios}
            className={CAMPO}
            value={registro.comentarios ?? ''}
            onChange={(e) => guardar(conComentarios(registro, e.target.value))}
          />
        </Seccion>
      </ContenidoTarjeta>
    </Tarjeta>
  );
}
