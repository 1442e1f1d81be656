import { useId } from 'react';
import type { DescriptorCampo } from '../../records/catalogoPerfil';
import { idEtiqueta } from '../../ui/Campo';
import { CampoDecimal } from '../../ui/CampoDecimal';
import { CampoFecha } from '../../ui/CampoFecha';
import { atributosEntrada } from '../../ui/tipoEntrada';
import { TEXTOS_TARJETA as T } from './texts';
import type { ValorImportado } from './tiposImportacion';

// One editable field of a review card, of the field's kind in the profile catalogue.

export const claseCampo =
  'w-full rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 focus:border-red-500 focus:outline-none';

interface Props {
  readonly campo: DescriptorCampo;
  readonly valor: ValorImportado | undefined;
  readonly alCambiar: (valor: ValorImportado) => void;
}

export function CampoImportacion({ campo, valor, alCambiar }: Props) {
  const id = useId();
  const texto = typeof valor === 'string' ? valor : '';
  if (campo.tipo === 'checkbox') {
    return (
      <label className="flex items-center gap-2 rounded-xl border border-slate-200 px-3 py-2 text-sm text-slate-800">
        <input type="checkbox" checked={valor === true} onChange={(e) => alCambiar(e.target.checked)} />
        {campo.etiqueta}
      </label>
    );
  }
  let control;
  if (campo.tipo === 'textarea') {
    control = <textarea id={id} rows={3} className={`${claseCampo} resize-y`} value={texto} onChange={(e) => alCambiar(e.target.value)} />;
  } else if (campo.tipo === 'select') {
    control = (
      <select id={id} className={claseCampo} value={texto} onChange={(e) => alCambiar(e.target.value)}>
        <option value="">{T.seleccionar}</option>
        {(campo.opciones ?? []).map((o) => (
          <option key={o} value={o}>
            {o}
          </option>
        ))}
      </select>
    );
  } else if (campo.tipo === 'number') {
    // read by the page, with a decimal comma or point in any locale, and kept as typed as the profile keeps it
    control = (
      <CampoDecimal
        id={id}
        className={claseCampo}
        valor={texto}
        comoEscrito
        min={campo.min === undefined ? undefined : Number(campo.min)}
        onTexto={alCambiar}
      />
    );
  } else if (campo.tipo === 'date' || campo.tipo === 'month') {
    // in parts día/mes/año (mes/año), as the profile's own date fields, whatever the desktop's locale
    control = <CampoFecha id={id} className={claseCampo} meses={campo.tipo === 'month'} valor={texto} onCambio={alCambiar} />;
  } else {
    control = (
      <input id={id} {...atributosEntrada(campo.tipo)} className={claseCampo} value={texto} onChange={(e) => alCambiar(e.target.value)} />
    );
  }
  return (
    <div className="flex flex-col gap-1">
      <label htmlFor={id} id={idEtiqueta(id)} className="text-xs font-semibold text-slate-600">
        {campo.etiqueta}
      </label>
      {control}
    </div>
  );
}
