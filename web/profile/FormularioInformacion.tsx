import { Camera, ImageUp, Trash2 } from 'lucide-react';
import { fotoMostrable, type InformacionPersonal, tieneValor } from '../records/perfil';
import { Boton } from '../ui/ComponentesBase';
import { CampoPerfil, type CambiarCampo, FormularioCampos } from './CampoPerfil';
import { camposInformacionPersonal, camposOpcionales } from './secciones';
import { TEXTOS_PERFIL_DOCENTE as T } from './texts';
import type { FotoPerfil } from './useFotoPerfil';

interface Props {
  informacion: InformacionPersonal;
  onCambio: CambiarCampo;
  foto: FotoPerfil;
}

function CajaFoto({ informacion, foto }: Omit<Props, 'onCambio'>) {
  const mostrable = fotoMostrable(informacion.foto);
  return (
    <div className="flex flex-wrap items-start gap-4 rounded-2xl border border-slate-200 bg-slate-50 p-4">
      <div className="flex h-20 w-20 shrink-0 items-center justify-center overflow-hidden rounded-xl border border-slate-300 bg-white">
        {mostrable ? (
          <img src={mostrable} alt={T.fotoAlternativa} className="h-full w-full object-cover" />
        ) : (
          <Camera aria-hidden="true" className="h-8 w-8 text-slate-400" />
        )}
      </div>
      <div className="flex min-w-0 flex-1 flex-col gap-2">
        <p className="font-bold text-slate-900">{T.fotoTitulo}</p>
        <p className="text-sm text-slate-600">{T.fotoFormatos}</p>
        <div className="flex flex-wrap gap-2">
          <label className="inline-flex cursor-pointer items-center gap-2 rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm font-semibold text-slate-900 hover:bg-slate-100 focus-within:ring-2 focus-within:ring-slate-400">
            <ImageUp aria-hidden="true" className="h-4 w-4" />
            {T.seleccionarFoto}
            <input type="file" accept="image/jpeg,image/png,image/webp" className="sr-only" onChange={foto.elegirFoto} />
          </label>
          {tieneValor(informacion.foto) ? (
            <Boton variant="outline" size="sm" onClick={foto.quitarFoto}>
              <Trash2 aria-hidden="true" className="h-4 w-4" />
              {T.quitarFoto}
            </Boton>
          ) : null}
        </div>
        {foto.aviso ? (
          <p role="alert" className="text-sm font-semibold text-red-700">
            {foto.aviso}
          </p>
        ) : null}
      </div>
    </div>
  );
}

/** Personal data, the photo and the optional details that CVs may show. */
export function FormularioInformacion({ informacion, onCambio, foto }: Props) {
  return (
    <div className="flex flex-col gap-6">
      <FormularioCampos campos={camposInformacionPersonal} valores={informacion} onCambio={onCambio} />
      <CajaFoto informacion={informacion} foto={foto} />
      <div className="flex flex-col gap-3">
        <h3 className="font-bold text-slate-900">{T.datosOpcionales}</h3>
        <p className="text-sm text-slate-600">{T.datosOpcionalesTexto}</p>
        <div className="grid gap-4 lg:grid-cols-3">
          {camposOpcionales.map(({ campo, flag, textoFlag }) => (
            <div key={campo.nombre} className="flex flex-col gap-3 rounded-2xl border border-slate-200 p-4">
              <CampoPerfil campo={campo} valores={informacion} onCambio={onCambio} />
              <label className="flex items-center gap-2 text-sm text-slate-700">
                <input type="checkbox" checked={informacion[flag]} onChange={(e) => onCambio(flag, e.target.checked)} />
                {textoFlag}
              </label>
            </div>
          ))}
        </div>
      </div>
    </div>
  );
}
