import { GraduationCap } from 'lucide-react';
import { memo } from 'react';
import type { Modulo, UnidadFormativa } from '../records/tipos';
import { ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { etiquetaResultado, formatearNota, mismaNota } from './calculoNotas';
import type { FilaResumen } from './derivados';
import { TEXTOS_RESUMEN as T } from './texts';

export interface ResumenBloqueProps {
  trabajaPorUF: boolean;
  unidad: UnidadFormativa | undefined;
  modulo: Modulo | undefined;
  evaluacionesDisponibles: string[];
  resumenModulo: FilaResumen[];
}

const celda = 'border-b border-slate-200 px-3 py-2';

const mismosTextos = (a: readonly (string | number)[], b: readonly (string | number)[]) =>
  a.length === b.length && a.every((x, i) => x === b[i]);

const mismaFila = (a: FilaResumen, b: FilaResumen) =>
  a.alumno === b.alumno && mismaNota(a.media, b.media) && a.examen1 === b.examen1 && a.examen2 === b.examen2 &&
  mismaNota(a.final, b.final) && mismosTextos(a.evals, b.evals);

// The figures are worked out again whenever the course files change, typing in the course-file
// editor too, each time as new lists: the table is drawn again only when what it shows changed.
function mismaTabla(a: ResumenBloqueProps, b: ResumenBloqueProps): boolean {
  const bloque = (p: ResumenBloqueProps) => (p.trabajaPorUF ? p.unidad : p.modulo)?.nombre;
  return (
    a.trabajaPorUF === b.trabajaPorUF &&
    bloque(a) === bloque(b) &&
    mismosTextos(a.evaluacionesDisponibles, b.evaluacionesDisponibles) &&
    a.resumenModulo.length === b.resumenModulo.length &&
    a.resumenModulo.every((fila, i) => {
      const otra = b.resumenModulo[i];
      return otra !== undefined && mismaFila(fila, otra);
    })
  );
}

export const ResumenBloque = memo(function ResumenBloque({
  trabajaPorUF,
  unidad,
  modulo,
  evaluacionesDisponibles,
  resumenModulo,
}: ResumenBloqueProps) {
  const bloque = trabajaPorUF ? unidad : modulo;
  return (
    <Tarjeta className="rounded-3xl border border-slate-200 bg-white shadow-sm">
      <ContenidoTarjeta className="space-y-4 p-6">
        <div>
          <h3 className="flex items-center gap-2 text-lg font-bold text-slate-900">
            <GraduationCap className="h-5 w-5" aria-hidden />
            {T.titulo}
          </h3>
          <p className="text-sm text-slate-600">{`${trabajaPorUF ? T.unidad : T.modulo} ${bloque?.nombre ?? ''}`}</p>
        </div>
        <div className="overflow-x-auto">
          <table className="w-full min-w-[950px] border-collapse text-sm">
            <thead>
              <tr className="bg-slate-100 text-left text-xs font-semibold text-slate-600 uppercase">
                <th scope="col" className={celda}>
                  {T.alumno}
                </th>
                {evaluacionesDisponibles.map((nombre) => (
                  <th key={nombre} scope="col" className={`${celda} text-center`}>
                    {nombre}
                  </th>
                ))}
                <th scope="col" className={`${celda} text-center`}>
                  {T.media}
                </th>
                <th scope="col" className={`${celda} text-center`}>
                  {T.conv1}
                </th>
                <th scope="col" className={`${celda} text-center`}>
                  {T.conv2}
                </th>
                <th scope="col" className={`${celda} text-center`}>
                  {T.final}
                </th>
                <th scope="col" className={celda}>
                  {T.calificacion}
                </th>
              </tr>
            </thead>
            <tbody>
              {resumenModulo.map((fila) => (
                <tr key={fila.alumno}>
                  <th scope="row" className={`${celda} text-left font-semibold text-slate-900`}>
                    {fila.alumno}
                  </th>
                  {evaluacionesDisponibles.map((nombre, i) => (
                    <td key={nombre} className={`${celda} text-center`}>
                      {formatearNota(fila.evals[i])}
                    </td>
                  ))}
                  <td className={`${celda} text-center font-semibold`}>{formatearNota(fila.media)}</td>
                  <td className={`${celda} text-center`}>{formatearNota(fila.examen1)}</td>
                  <td className={`${celda} text-center`}>{formatearNota(fila.examen2)}</td>
                  <td className={`${celda} text-center font-bold`}>{formatearNota(fila.final)}</td>
                  <td className={`${celda} font-semibold whitespace-pre-line`}>{etiquetaResultado(fila.final)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      </ContenidoTarjeta>
    </Tarjeta>
  );
}, mismaTabla);
