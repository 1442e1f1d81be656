import { Save } from 'lucide-react';
import { memo } from 'react';
import { alumnosDe } from '../records/lectores';
import type { EntradaNotas, Expediente, Modulo, TipoNota, UnidadFormativa } from '../records/tipos';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { CampoDecimal } from '../ui/CampoDecimal';
import { mismasPropiedades } from '../ui/mismasPropiedades';
import { type NotaCalculada, etiquetaResultado, formatearNota } from './calculoNotas';
import { Campo } from '../ui/Campo';
import { claseCampo } from './campos';
import { TEXTOS_CONFIGURADOR, TEXTOS_NOTAS as T } from './texts';

export interface InsertarNotaProps {
  expediente: Expediente;
  alumno: string;
  setAlumno: (valor: string) => void;
  trabajaPorUF: boolean;
  unidad: UnidadFormativa | undefined;
  modulo: Modulo | undefined;
  tipoNota: TipoNota;
  setTipoNota: (valor: TipoNota) => void;
  evaluacionesDisponibles: string[];
  tieneEvaluacionesProceso: boolean;
  nota: string;
  setNota: (valor: string) => void;
  guardarNota: () => void;
  registroActual: EntradaNotas;
  mediaProceso: NotaCalculada;
  notaFinal: NotaCalculada;
}


function Tile({ etiqueta, valor, destacado = false }: { etiqueta: string; valor: unknown; destacado?: boolean }) {
  return (
    <div
      className={`rounded-xl border p-3 text-center ${destacado ? 'border-red-200 bg-red-50' : 'border-slate-200 bg-white'}`}
      data-testid={`tile-${etiqueta}`}
    >
      <p className="text-xs font-semibold text-slate-500 uppercase">{etiqueta}</p>
      <p className={`text-lg font-bold ${destacado ? 'text-red-700' : 'text-slate-900'}`}>{formatearNota(valor)}</p>
    </div>
  );
}

// Of the course file, the marks entry shows only the students.
export const InsertarNota = memo(function InsertarNota({
  expediente,
  alumno,
  setAlumno,
  trabajaPorUF,
  unidad,
  modulo,
  tipoNota,
  setTipoNota,
  evaluacionesDisponibles,
  tieneEvaluacionesProceso,
  nota,
  setNota,
  guardarNota,
  registroActual,
  mediaProceso,
  notaFinal,
}: InsertarNotaProps) {
  const alumnos = alumnosDe(expediente);
  const bloque = trabajaPorUF ? unidad : modulo;
  const tipos = [...evaluacionesDisponibles, 'examenFinal1', 'examenFinal2'];
  const tipoMostrado = tipos.includes(tipoNota) ? tipoNota : tipos[0];

  return (
    <Tarjeta className="rounded-3xl border border-slate-200 bg-white shadow-sm lg:col-span-2">
      <ContenidoTarjeta className="space-y-4 p-6">
        <h3 className="text-lg font-bold text-slate-900">{T.titulo}</h3>

        <div className="grid gap-3 md:grid-cols-2">
          <Campo etiqueta={T.alumno}>
            {(id) => (
              <select id={id} className={claseCampo} value={alumno} onChange={(e) => setAlumno(e.target.value)}>
                {!alumnos.includes(alumno) && <option value={alumno} />}
                {alumnos.map((a) => (
                  <option key={a} value={a}>
                    {a}
                  </option>
                ))}
              </select>
            )}
          </Campo>
          <div className="flex flex-col gap-1">
            <span className="text-xs font-semibold text-slate-600">{T.bloque}</span>
            <p className="rounded-xl border border-slate-200 bg-slate-50 px-3 py-2 text-sm font-semibold text-slate-900">
              {bloque ? `${bloque.codigo}${TEXTOS_CONFIGURADOR.separador}${bloque.nombre}` : ''}
            </p>
          </div>
          <Campo etiqueta={T.tipoNota}>
            {(id) => (
              <select id={id} className={claseCampo} value={tipoMostrado} onChange={(e) => setTipoNota(e.target.value)}>
                {evaluacionesDisponibles.map((nombre) => (
                  <option key={nombre} value={nombre}>
                    {`${nombre} ${T.sufijoEvaluacion}`}
                  </option>
                ))}
                <option value="examenFinal1">{T.examen1}</option>
                <option value="examenFinal2">{T.examen2}</option>
              </select>
            )}
          </Campo>
          <Campo etiqueta={T.nota}>
            {(id) => (
              <CampoDecimal
                id={id}
                step={0.01}
                min={0}
                max={10}
                placeholder={T.placeholderNota}
                className={claseCampo}
                valor={nota}
                onTexto={setNota}
              />
            )}
          </Campo>
        </div>

        <Boton onClick={guardarNota}>
          <Save className="h-4 w-4" aria-hidden />
          {T.guardar}
        </Boton>

        <div className="grid grid-cols-2 gap-3 sm:grid-cols-4 lg:grid-cols-6">
          {evaluacionesDisponibles.map((nombre) => (
            <Tile key={nombre} etiqueta={nombre} valor={registroActual.evaluaciones[nombre]} />
          ))}
          {tieneEvaluacionesProceso && <Tile etiqueta={T.media} valor={mediaProceso} destacado />}
          <Tile etiqueta={T.conv1} valor={registroActual.examenFinal1} />
          <Tile etiqueta={T.conv2} valor={registroActual.examenFinal2} />
          <Tile etiqueta={T.final} valor={notaFinal} destacado />
        </div>

        <div className="rounded-2xl bg-slate-900 p-5 text-white">
          <p className="text-xs font-bold tracking-widest text-slate-300 uppercase">{T.resultado}</p>
          <p className="mt-1 text-2xl font-bold whitespace-pre-line" data-testid="resultado-oficial">
            {etiquetaResultado(notaFinal)}
          </p>
        </div>
      </ContenidoTarjeta>
    </Tarjeta>
  );
}, mismasPropiedades<InsertarNotaProps, 'expediente'>('expediente', ['alumnos']));
