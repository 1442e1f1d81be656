import { ArrowDown, ArrowUp, Pencil, Plus, Save, Trash, X } from 'lucide-react';
import { useState } from 'react';
import { confirmar as confirmarNativo } from '../host/anfitrion';
import { catalogoCamposPerfil, registroVacio } from '../records/catalogoPerfil';
import { textoGuardado } from '../records/lectores';
import {
  eliminarRegistro,
  guardarRegistro,
  type ListaPerfil,
  moverRegistro,
  type PerfilDocente,
  type RegistroPerfil,
} from '../records/perfil';
import { Boton } from '../ui/ComponentesBase';
import { FormularioCampos } from './CampoPerfil';
import { finAntesDeInicio } from './fechasRegistro';
import { TEXTOS_PERFIL_DOCENTE as T } from './texts';

interface Props {
  perfil: PerfilDocente;
  lista: ListaPerfil;
  onChange: (perfil: PerfilDocente) => void;
  /** The yes/no question before a deletion; the host's native one by default. */
  confirmar?: (pregunta: string) => boolean;
}

const CASILLAS_FIN = ['actualmente', 'enCurso'];

/** The non-empty summary values of a record, in the order of its list's summary fields. */
function valoresResumen(registro: RegistroPerfil, lista: ListaPerfil): string[] {
  return catalogoCamposPerfil.camposListas[lista].resumen.map((c) => textoGuardado(registro[c]).trim()).filter((v) => v !== '');
}

/** The records of one list: their cards, and a panel that edits a new record or a copy of one. */
export function EditorRegistros({ perfil, lista, onChange, confirmar = confirmarNativo }: Props) {
  const [editando, setEditando] = useState<RegistroPerfil | null>(null);
  const entrada = catalogoCamposPerfil.camposListas[lista];
  const registros = perfil[lista];
  const idEditando = editando ? textoGuardado(editando.id) : '';

  const cambiarCampo = (nombre: string, valor: string | boolean) =>
    setEditando((r) => {
      if (!r) return r;
      const vaciaFin = valor === true && CASILLAS_FIN.includes(nombre);
      return { ...r, [nombre]: valor, ...(vaciaFin ? { fechaFin: '' } : {}) };
    });

  const guardar = () => {
    if (!editando) return;
    onChange(guardarRegistro(perfil, lista, editando));
    setEditando(null);
  };

  const eliminar = (registro: RegistroPerfil) => {
    const id = textoGuardado(registro.id);
    if (!confirmar(T.preguntaEliminar(valoresResumen(registro, lista)[0] ?? T.esteRegistro))) return;
    onChange(eliminarRegistro(perfil, lista, id));
    if (editando && idEditando === id) setEditando(null);
  };

  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <p className="text-sm text-slate-600">{registros.length === 0 ? T.sinRegistros : T.registrosGuardados(registros.length)}</p>
        <Boton size="sm" onClick={() => setEditando(registroVacio(lista))}>
          <Plus aria-hidden="true" className="h-4 w-4" />
          {entrada.boton}
        </Boton>
      </div>
      {editando ? (
        <div className="flex flex-col gap-4 rounded-2xl border border-slate-300 bg-slate-50 p-4">
          <div className="flex items-center justify-between gap-3">
            <h3 className="font-bold text-slate-900">{idEditando !== '' ? T.editarRegistro : T.nuevoRegistro}</h3>
            <button
              type="button"
              aria-label={T.cerrarEditor}
              className="rounded-lg p-1 text-slate-500 hover:bg-slate-200"
              onClick={() => setEditando(null)}
            >
              <X aria-hidden="true" className="h-4 w-4" />
            </button>
          </div>
          <FormularioCampos campos={entrada.campos} valores={editando} onCambio={cambiarCampo} />
          {finAntesDeInicio(editando) ? <AvisoFechas /> : null}
          <div className="flex flex-wrap justify-end gap-2">
            <Boton variant="outline" size="sm" onClick={() => setEditando(null)}>
              {T.cancelar}
            </Boton>
            <Boton size="sm" onClick={guardar}>
              <Save aria-hidden="true" className="h-4 w-4" />
              {T.guardarRegistro}
            </Boton>
          </div>
        </div>
      ) : null}
      <ul className="flex flex-col gap-3">
        {registros.map((registro, i) => {
          const [titulo = T.registroN(i + 1), ...resto] = valoresResumen(registro, lista);
          const detalle = resto.join(' · ');
          return (
            <li key={textoGuardado(registro.id) || `sin-id-${i}`} className="flex flex-wrap items-start justify-between gap-3 rounded-2xl border border-slate-200 bg-white p-4">
              <div className="min-w-0 flex-1">
                <p className="truncate font-semibold text-slate-900" title={titulo}>
                  {titulo}
                </p>
                {detalle ? <p className="line-clamp-2 text-sm text-slate-600">{detalle}</p> : null}
                {finAntesDeInicio(registro) ? <AvisoFechas /> : null}
              </div>
              <div className="flex flex-wrap gap-2">
                <Boton variant="outline" size="sm" disabled={i === 0} onClick={() => onChange(moverRegistro(perfil, lista, textoGuardado(registro.id), 'subir'))}>
                  <ArrowUp aria-hidden="true" className="h-4 w-4" />
                  {T.subir}
                </Boton>
                <Boton
                  variant="outline"
                  size="sm"
                  disabled={i === registros.length - 1}
                  onClick={() => onChange(moverRegistro(perfil, lista, textoGuardado(registro.id), 'bajar'))}
                >
                  <ArrowDown aria-hidden="true" className="h-4 w-4" />
                  {T.bajar}
                </Boton>
                <Boton variant="outline" size="sm" onClick={() => setEditando({ ...registro })}>
                  <Pencil aria-hidden="true" className="h-4 w-4" />
                  {T.editar}
                </Boton>
                <Boton variant="outline" size="sm" className="border-red-300! text-red-700! hover:bg-red-50!" onClick={() => eliminar(registro)}>
                  <Trash aria-hidden="true" className="h-4 w-4" />
                  {T.eliminar}
                </Boton>
              </div>
            </li>
          );
        })}
      </ul>
    </div>
  );
}

function AvisoFechas() {
  return (
    <p role="status" className="text-sm font-semibold text-amber-800">
      {T.finAntesDeInicio}
    </p>
  );
}
