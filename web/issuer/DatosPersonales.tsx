import { ArrowLeft, BadgeCheck, Landmark, type LucideIcon, MapPin, Save, UserRound } from 'lucide-react';
import { useId, useMemo, useState } from 'react';
import { usePreguntaAlCerrar } from '../host/cierre';
import {
  type DatosProfesionales,
  enmascararIban,
  normalizarDatosProfesionales,
  textoDato,
  validarDatosProfesionales,
} from '../records/datosProfesionales';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import { atributosEntrada } from '../ui/tipoEntrada';
import { type GrupoDatos, GRUPOS_DATOS, lineaPendientes, TEXTOS_DATOS_PERSONALES as T, textoPendientes } from './texts';

const ICONOS: Record<GrupoDatos['clave'], LucideIcon> = {
  identificacion: UserRound,
  contacto: MapPin,
  banco: Landmark,
};

const claseCampo =
  'w-full rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 focus:border-slate-500 focus:outline-none';

interface Props {
  datos: DatosProfesionales;
  onChange: (datos: DatosProfesionales) => void;
  onVolver: () => void;
  /** True while the page's last storage write was refused: then nothing is reported as saved. */
  almacenamientoFallido?: boolean;
}

/** The issuer and bank data, edited on a copy that reaches the shell only through "Guardar datos". */
export function DatosPersonales({ datos, onChange, onVolver, almacenamientoFallido = false }: Props) {
  const [copia, setCopia] = useState<DatosProfesionales>(() => normalizarDatosProfesionales(datos));
  const [guardado, setGuardado] = useState(false);
  const { avisos, faltantes, completo } = useMemo(() => validarDatosProfesionales(copia), [copia]);
  // the copy differs from what is stored: closing the window asks first
  const cambiada = useMemo(
    () => JSON.stringify(normalizarDatosProfesionales(copia)) !== JSON.stringify(normalizarDatosProfesionales(datos)),
    [copia, datos],
  );
  usePreguntaAlCerrar(cambiada ? T.preguntaCerrar : null);
  const id = useId();

  const cambiarCampo = (campo: string, valor: string) => {
    setCopia((c) => ({ ...c, [campo]: valor }));
    setGuardado(false);
  };
  const guardar = () => {
    const normalizado = normalizarDatosProfesionales(copia);
    // the fields show what was stored (a pasted "IBAN ES91…" without its word)
    setCopia(normalizado);
    onChange(normalizado);
    setGuardado(true);
  };

  return (
    <div className="space-y-6">
      <Tarjeta className="rounded-2xl border border-slate-200 bg-white shadow-sm">
        <ContenidoTarjeta className="space-y-4 p-6">
          <div className="flex flex-wrap items-start justify-between gap-4">
            <div>
              <p className="text-xs font-semibold uppercase tracking-widest text-red-700">{T.kicker}</p>
              <h2 className="text-2xl font-bold text-slate-900">{T.titulo}</h2>
              <p className="text-slate-600">{T.descripcion}</p>
            </div>
            <Boton variant="outline" onClick={onVolver}>
              <ArrowLeft className="h-4 w-4" aria-hidden="true" />
              {T.volver}
            </Boton>
          </div>
          <div className="flex flex-wrap items-center gap-3 text-sm">
            {completo ? (
              <span className="rounded-full bg-green-100 px-3 py-1 font-semibold text-green-800">{T.completos}</span>
            ) : (
              <span className="rounded-full bg-amber-100 px-3 py-1 font-semibold text-amber-900">
                {textoPendientes(faltantes.length)}
              </span>
            )}
            <span className="text-slate-700">
              {T.iban}
              {enmascararIban(copia.iban)}
            </span>
            <span role="status" aria-live="polite">
              {guardado && !almacenamientoFallido ? (
                <span className="inline-flex items-center gap-1 font-semibold text-green-700">
                  <BadgeCheck className="h-4 w-4" aria-hidden="true" />
                  {T.guardado}
                </span>
              ) : null}
            </span>
          </div>
        </ContenidoTarjeta>
      </Tarjeta>

      {GRUPOS_DATOS.map((grupo) => {
        const Icono = ICONOS[grupo.clave];
        return (
          <Tarjeta key={grupo.clave} className="rounded-2xl border border-slate-200 bg-white shadow-sm">
            <ContenidoTarjeta className="space-y-4 p-6">
              <div className="flex items-start gap-3">
                <div className="rounded-xl bg-red-50 p-2 text-red-700">
                  <Icono className="h-5 w-5" aria-hidden="true" />
                </div>
                <div>
                  <h3 className="text-lg font-bold text-slate-900">{grupo.titulo}</h3>
                  <p className="text-sm text-slate-600">{grupo.descripcion}</p>
                </div>
              </div>
              <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-3">
                {grupo.campos.map(({ campo, etiqueta, tipo, opcional }) => (
                  <div key={campo} className="flex flex-col gap-1">
                    <label htmlFor={`${id}-${campo}`} className="text-xs font-semibold text-slate-600">
                      {etiqueta}
                      {opcional ? <span className="ml-1 font-normal text-slate-400">{T.opcional}</span> : null}
                    </label>
                    <input
                      id={`${id}-${campo}`}
                      {...atributosEntrada(tipo)}
                      className={claseCampo}
                      value={textoDato(copia[campo])}
                      onChange={(e) => cambiarCampo(campo, e.target.value)}
                    />
                  </div>
                ))}
              </div>
            </ContenidoTarjeta>
          </Tarjeta>
        );
      })}

      {avisos.length > 0 || faltantes.length > 0 ? (
        <div className="space-y-1 rounded-2xl border border-amber-300 bg-amber-50 p-4 text-sm text-amber-900">
          {avisos.map((aviso) => (
            <p key={aviso} className="font-bold">
              {aviso}
            </p>
          ))}
          {faltantes.length > 0 ? <p>{lineaPendientes(faltantes)}</p> : null}
          <p className="text-xs">{T.notaAvisos}</p>
        </div>
      ) : null}

      <div className="flex flex-wrap justify-end gap-3">
        <Boton variant="outline" onClick={onVolver}>
          {T.cancelar}
        </Boton>
        <Boton onClick={guardar}>
          <Save className="h-4 w-4" aria-hidden="true" />
          {T.guardar}
        </Boton>
      </div>
    </div>
  );
}
