import { useId } from 'react';
import { textoGuardado } from '../records/lectores';
import { CampoDecimal } from '../ui/CampoDecimal';
import { idEtiqueta } from '../ui/Campo';
import { CampoFecha } from '../ui/CampoFecha';
import { atributosEntrada } from '../ui/tipoEntrada';
import type { CampoPantalla } from './secciones';
import { TEXTOS_PERFIL_DOCENTE as T } from './texts';

export const claseCampo =
  'w-full rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 focus:border-slate-500 focus:outline-none disabled:bg-slate-100 disabled:text-slate-400';

export type CambiarCampo = (nombre: string, valor: string | boolean) => void;

interface Props {
  campo: CampoPantalla;
  /** The object or record that holds the field. */
  valores: Readonly<Record<string, unknown>>;
  onCambio: CambiarCampo;
}

/** One field of a profile form; every change is handed on at once, text as typed. */
export function CampoPerfil({ campo, valores, onCambio }: Props) {
  const id = useId();
  const ancho = campo.ancho ? 'sm:col-span-2' : '';
  const valor = valores[campo.nombre];
  if (campo.tipo === 'checkbox') {
    return (
      <label className={`flex items-center gap-3 rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm font-semibold text-slate-800 ${ancho}`}>
        <input type="checkbox" checked={valor === true} onChange={(e) => onCambio(campo.nombre, e.target.checked)} />
        {campo.etiqueta}
      </label>
    );
  }
  const deshabilitado = campo.deshabilitarSi !== undefined && valores[campo.deshabilitarSi] === true;
  const texto = deshabilitado ? '' : textoGuardado(valor);
  const idAyuda = campo.ayuda ? `${id}-ayuda` : undefined;
  const comunes = {
    id,
    value: texto,
    disabled: deshabilitado,
    'aria-describedby': idAyuda,
    className: claseCampo,
  };
  let control;
  if (campo.tipo === 'number') {
    // the page reads the typed text itself: a number input would read it by the web view's locale;
    // the text is stored as typed and shown so, a stored number the Spanish way
    const { value: _, ...resto } = comunes;
    control = (
      <CampoDecimal
        {...resto}
        valor={deshabilitado ? '' : valor}
        comoEscrito
        min={campo.min === undefined ? undefined : Number(campo.min)}
        onTexto={(t) => onCambio(campo.nombre, t)}
      />
    );
  } else if (campo.tipo === 'date' || campo.tipo === 'month') {
    const { value: _, ...resto } = comunes;
    // the birth date is kept as typed while the section is closed or the screen is left
    control = (
      <CampoFecha
        {...resto}
        meses={campo.tipo === 'month'}
        recuerdo={campo.tipo === 'date' ? `perfil.${campo.nombre}` : undefined}
        valor={texto}
        onCambio={(t) => onCambio(campo.nombre, t)}
      />
    );
  } else if (campo.tipo === 'textarea') {
    control = <textarea {...comunes} rows={3} className={`${claseCampo} resize-y`} onChange={(e) => onCambio(campo.nombre, e.target.value)} />;
  } else if (campo.tipo === 'select') {
    const opciones = campo.opciones ?? [];
    control = (
      <select {...comunes} onChange={(e) => onCambio(campo.nombre, e.target.value)}>
        <option value="">{T.seleccionar}</option>
        {opciones.map((o) => (
          <option key={o} value={o}>
            {o}
          </option>
        ))}
        {/* a stored value outside the list (an imported one) stays visible instead of reading as unset */}
        {texto !== '' && !opciones.includes(texto) ? <option value={texto}>{texto}</option> : null}
      </select>
    );
  } else {
    control = (
      <input
        {...comunes}
        {...atributosEntrada(campo.tipo)}
        min={campo.min}
        autoComplete={campo.autocompletar}
        onChange={(e) => onCambio(campo.nombre, e.target.value)}
      />
    );
  }
  return (
    <div className={`flex flex-col gap-1 ${ancho}`}>
      <label htmlFor={id} id={idEtiqueta(id)} className="text-xs font-semibold text-slate-600">
        {campo.etiqueta}
      </label>
      {control}
      {campo.ayuda ? (
        <p id={idAyuda} className="text-xs text-slate-500">
          {campo.ayuda}
        </p>
      ) : null}
    </div>
  );
}

/** The two-column form of a list of fields over one object or record. */
export function FormularioCampos({ campos, valores, onCambio }: { campos: readonly CampoPantalla[] } & Omit<Props, 'campo'>) {
  return (
    <div className="grid gap-4 sm:grid-cols-2">
      {campos.map((c) => (
        <CampoPerfil key={c.nombre} campo={c} valores={valores} onCambio={onCambio} />
      ))}
    </div>
  );
}
