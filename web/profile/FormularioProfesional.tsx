import { catalogoCamposPerfil } from '../records/catalogoPerfil';
import type { PerfilProfesional } from '../records/perfil';
import { FormularioCampos } from './CampoPerfil';
import { TEXTOS_PERFIL_DOCENTE as T } from './texts';

interface Props {
  profesional: PerfilProfesional;
  onCambio: (nombre: string, valor: unknown) => void;
}

/** The professional profile's fields and its delivery modes, kept in the order they were ticked. */
export function FormularioProfesional({ profesional, onCambio }: Props) {
  const marcadas = profesional.modalidadesImparticion;
  const cambiarModalidad = (modalidad: string, marcada: boolean) =>
    onCambio('modalidadesImparticion', marcada ? [...marcadas.filter((m) => m !== modalidad), modalidad] : marcadas.filter((m) => m !== modalidad));
  return (
    <div className="flex flex-col gap-6">
      <FormularioCampos campos={catalogoCamposPerfil.camposPerfilProfesional} valores={profesional} onCambio={onCambio} />
      <fieldset className="rounded-2xl border border-slate-200 p-4">
        <legend className="px-1 text-sm font-bold text-slate-900">{T.modalidad}</legend>
        <div className="grid gap-2 sm:grid-cols-2 lg:grid-cols-4">
          {catalogoCamposPerfil.modalidadesFormacion.map((modalidad) => (
            <label key={modalidad} className="flex items-center gap-2 rounded-xl border border-slate-300 bg-white px-3 py-2 text-sm text-slate-800">
              <input type="checkbox" checked={marcadas.includes(modalidad)} onChange={(e) => cambiarModalidad(modalidad, e.target.checked)} />
              {modalidad}
            </label>
          ))}
        </div>
      </fieldset>
    </div>
  );
}
