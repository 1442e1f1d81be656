import { Building2, Calculator, ImageOff, ImagePlus, Layers, Settings2, Trash2, Users } from 'lucide-react';
import { memo, type ReactNode, useMemo, useState } from 'react';
import { importeParaCampoDecimal, leerImporte } from '../records/importes';
import { alumnosDe, imagenEnLinea, logosDe, modulosDe } from '../records/lectores';
import type { DatosFacturacion, Expediente, Logo } from '../records/tipos';
import { Boton, ContenidoTarjeta, Tarjeta } from '../ui/ComponentesBase';
import type { EventoArchivo } from './manejadores';
import { CampoDecimal } from '../ui/CampoDecimal';
import { Campo } from '../ui/Campo';
import { CampoTexto } from '../ui/CampoTexto';
import { atributosEntrada } from '../ui/tipoEntrada';
import { CabeceraInforme } from './CabeceraInforme';
import { claseCampo, texto } from './campos';
import { CAMPOS_EXPEDIENTE, CAMPOS_FACTURACION, TEXTOS_EDITOR as T } from './texts';

export interface EditorExpedienteProps {
  expediente: Expediente;
  actualizarExpediente: (campo: string, valor: unknown) => void;
  agregarLogoExpediente: (evento: EventoArchivo) => void | Promise<void>;
  eliminarLogoExpediente: (id: string) => void;
  editandoExpediente: boolean;
  setEditandoExpediente: (valor: boolean) => void;
}

function Tile({ icono, etiqueta, valor }: { icono: ReactNode; etiqueta: string; valor: ReactNode }) {
  return (
    <div className="flex items-center gap-3 rounded-2xl border border-slate-200 bg-white p-4">
      <span className="rounded-xl bg-slate-100 p-2 text-slate-700">{icono}</span>
      <div className="min-w-0">
        <p className="text-xs font-semibold text-slate-500 uppercase">{etiqueta}</p>
        <p className="truncate font-bold text-slate-900">{valor}</p>
      </div>
    </div>
  );
}

// The previews hold the logos' data URLs (up to 2 MiB together): drawn again only when the logos
// change, not on every keystroke in the fields above them.
const ListaLogos = memo(function ListaLogos({ logos, eliminarLogo }: { logos: Logo[]; eliminarLogo: (id: string) => void }) {
  if (logos.length === 0) {
    return <p className="rounded-2xl border border-dashed border-slate-300 p-5 text-center text-sm text-slate-500">{T.sinLogos}</p>;
  }
  return (
    <ul className="grid grid-cols-2 gap-4 sm:grid-cols-3 lg:grid-cols-5">
      {logos.map((logo) => {
        // only an inline image is shown: a stored address is never fetched
        const fuente = imagenEnLinea(logo.dataUrl);
        return (
          <li key={logo.id} className="flex flex-col gap-2 rounded-2xl border border-slate-200 p-3">
            <div className="flex h-24 items-center justify-center overflow-hidden rounded-xl bg-slate-50">
              {fuente ? (
                <img src={fuente} alt={logo.nombre} className="max-h-full max-w-full object-contain" />
              ) : (
                <ImageOff role="img" aria-label={`${T.logoNoMostrable} ${logo.nombre}`} className="h-8 w-8 text-slate-400" />
              )}
            </div>
            <p className="truncate text-xs text-slate-600" title={logo.nombre}>
              {logo.nombre}
            </p>
            <Boton
              size="sm"
              className="bg-red-600! hover:bg-red-700!"
              onClick={() => eliminarLogo(logo.id)}
              aria-label={`${T.eliminarLogo} ${logo.nombre}`}
            >
              <Trash2 className="h-4 w-4" aria-hidden />
              {T.eliminarLogo}
            </Boton>
          </li>
        );
      })}
    </ul>
  );
});

export const EditorExpediente = memo(function EditorExpediente({
  expediente,
  actualizarExpediente,
  agregarLogoExpediente,
  eliminarLogoExpediente,
  editandoExpediente,
  setEditandoExpediente,
}: EditorExpedienteProps) {
  // The id typed is applied only while it is valid; until then the field keeps what was typed and
  // the course file the number it had when the edit began (`inicial`), which is the one left if
  // the edit ends unmended.
  const [borradorId, setBorradorId] = useState<{ texto: string; inicial: string } | null>(null);
  const borradorVigente =
    editandoExpediente && borradorId !== null && (borradorId.inicial === expediente.id || borradorId.texto === expediente.id)
      ? borradorId
      : null;
  const idPendiente = borradorVigente !== null && borradorVigente.texto !== expediente.id;
  const escribirId = (texto: string) => {
    const inicial = borradorVigente?.inicial ?? expediente.id;
    setBorradorId({ texto, inicial });
    // Each change starts again from the number the edit began with: a text that cannot be applied
    // leaves that one, not the last prefix of it that could.
    actualizarExpediente('id', inicial);
    actualizarExpediente('id', texto);
  };

  const datos = (expediente.datosFacturacion ?? {}) as DatosFacturacion;
  // logosDe reads only the logos, and filters them into a new list: kept while they stay the same.
  const logos = useMemo(() => logosDe(expediente), [expediente.logos]);

  const cambiarFacturacion = (campo: string, valor: string | number) =>
    actualizarExpediente('datosFacturacion', { ...datos, [campo]: valor });

  return (
    <Tarjeta className="rounded-3xl border border-slate-200 bg-white shadow-sm">
      <ContenidoTarjeta className="space-y-6 p-6">
        <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
          <Tile icono={<Building2 className="h-5 w-5" aria-hidden />} etiqueta={T.tileExpediente} valor={expediente.id} />
          <Tile icono={<Users className="h-5 w-5" aria-hidden />} etiqueta={T.tileAlumnos} valor={alumnosDe(expediente).length} />
          <Tile icono={<Layers className="h-5 w-5" aria-hidden />} etiqueta={T.tileModulos} valor={modulosDe(expediente).length} />
          <Tile icono={<Calculator className="h-5 w-5" aria-hidden />} etiqueta={T.tileFormula} valor={T.formula} />
        </div>

        <CabeceraInforme
          id={expediente.id}
          centro={expediente.centro}
          localidad={expediente.localidad}
          provincia={expediente.provincia}
        />

        <div className="flex flex-col gap-3 sm:flex-row sm:items-center sm:justify-between">
          <div>
            <h3 className="flex items-center gap-2 text-lg font-bold text-slate-900">
              <Settings2 className="h-5 w-5" aria-hidden />
              {T.tituloConfigurador}
            </h3>
            <p className="text-sm text-slate-600">{T.lineaConfigurador}</p>
          </div>
          <Boton
            variant={editandoExpediente ? 'default' : 'outline'}
            onClick={() => {
              setBorradorId(null);
              setEditandoExpediente(!editandoExpediente);
            }}
          >
            {editandoExpediente ? T.guardarCerrar : T.editar}
          </Boton>
        </div>

        {editandoExpediente && (
          <div className="space-y-6">
            <div className="grid gap-4 md:grid-cols-3">
              {CAMPOS_EXPEDIENTE.map((definicion) => (
                <Campo
                  key={definicion.campo}
                  etiqueta={definicion.etiqueta}
                  clase={'ancho' in definicion ? 'md:col-span-3' : ''}
                >
                  {(id) =>
                    definicion.campo === 'id' ? (
                      <>
                        <input
                          id={id}
                          className={claseCampo}
                          value={borradorVigente?.texto ?? expediente.id}
                          aria-invalid={idPendiente}
                          onChange={(e) => escribirId(e.target.value)}
                          // an applied number ends the edit; one still to mend stays on screen
                          onBlur={() => {
                            if (!idPendiente) setBorradorId(null);
                          }}
                        />
                        {idPendiente && (
                          <p role="alert" className="text-xs font-semibold text-amber-700">
                            {T.idNoValido} {expediente.id}
                          </p>
                        )}
                      </>
                    ) : (
                      <CampoTexto
                        id={id}
                        className={claseCampo}
                        valor={texto(expediente[definicion.campo])}
                        onValor={(valor) => actualizarExpediente(definicion.campo, valor)}
                      />
                    )
                  }
                </Campo>
              ))}
            </div>

            <section className="space-y-4 rounded-2xl border border-slate-200 bg-slate-50 p-5">
              <div>
                <h4 className="font-bold text-slate-900">{T.tituloFacturacion}</h4>
                <p className="text-sm text-slate-600">{T.lineaFacturacion}</p>
              </div>
              <div className="grid gap-4 md:grid-cols-3">
                {CAMPOS_FACTURACION.map((definicion) => (
                  <Campo
                    key={definicion.campo}
                    etiqueta={definicion.etiqueta}
                    clase={
                      'ancho' in definicion ? (definicion.ancho === 'completo' ? 'md:col-span-3' : 'md:col-span-2') : ''
                    }
                  >
                    {(id) =>
                      definicion.tipo === 'number' ? (
                        <CampoDecimal
                          id={id}
                          min={0}
                          step={0.01}
                          className={claseCampo}
                          valor={importeParaCampoDecimal(datos[definicion.campo])}
                          // read as the receipt made from them reads its hours and price ("1.200" is 1200)
                          leer={leerImporte}
                          onCambio={({ numero }) => cambiarFacturacion(definicion.campo, numero ?? 0)}
                        />
                      ) : (
                        <CampoTexto
                          id={id}
                          {...atributosEntrada(definicion.tipo)}
                          className={claseCampo}
                          valor={texto(datos[definicion.campo])}
                          onValor={(valor) => cambiarFacturacion(definicion.campo, valor)}
                        />
                      )
                    }
                  </Campo>
                ))}
              </div>
            </section>
          </div>
        )}

        <section className="space-y-4">
          <div className="flex flex-col gap-3 sm:flex-row sm:items-center sm:justify-between">
            <div>
              <h4 className="font-bold text-slate-900">{T.tituloLogos}</h4>
              <p className="text-sm text-slate-600">{T.lineaLogos}</p>
            </div>
            <label className="inline-flex cursor-pointer items-center justify-center gap-2 rounded-xl border border-slate-300 bg-white px-4 py-2 font-semibold text-slate-900 hover:bg-slate-100 focus-within:ring-2 focus-within:ring-slate-400">
              <ImagePlus className="h-4 w-4" aria-hidden />
              {T.anadirLogo}
              <input type="file" accept="image/*" className="sr-only" onChange={(e) => void agregarLogoExpediente(e)} />
            </label>
          </div>
          <ListaLogos logos={logos} eliminarLogo={eliminarLogoExpediente} />
        </section>
      </ContenidoTarjeta>
    </Tarjeta>
  );
});
