import { TriangleAlert } from 'lucide-react';
import { type ChangeEvent, lazy, Suspense, useCallback, useEffect, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import { useDerivadosCurso } from '../course/useDerivadosCurso';
import { crearManejadoresDocumentos } from '../documents/manejadores';
import { NOMBRES_ARCHIVO, nombreArchivoDocumento } from '../documents/nombreArchivo';
import { CAMPOS_DIFERIDOS, cargarPanel, cargarRegistrosDiferidos, type RegistrosDiferidos } from '../records/carga';
import type { CambiarEstado, EstadoTrabajo } from '../records/estado';
import type { CampoGuardado, Escritor } from '../records/persistencia';
import { mantenerSeleccion } from '../records/seleccion';
import { TEXTOS_REGISTROS } from '../records/texts';
import { trasPintar } from '../ui/trasPintar';
import { useManejadoresFijos } from '../ui/useManejadoresFijos';
import { CabeceraPrincipal } from './CabeceraPrincipal';
import { crearManejadoresCopia } from './copiaSeguridad';
import { crearManejadoresPanel, leerSeguimientoAlumno, PanelPrincipal } from './PanelPrincipal';
import { PantallaEnVista } from './PantallaEnVista';
import { usePersistencia } from './usePersistencia';
import { VistaPrevia } from './VistaPrevia';

export type Pantalla = 'panel' | 'centros' | 'datosPersonales' | 'perfilDocente' | 'facturacion';

// The page starts on the course panel: the other screens are read when first opened, so their
// code is not parsed and run before the first paint.
const CentrosFormacion = lazy(() => import('../directory/CentrosFormacion').then((m) => ({ default: m.CentrosFormacion })));
const DatosPersonales = lazy(() => import('../issuer/DatosPersonales').then((m) => ({ default: m.DatosPersonales })));
const Facturacion = lazy(() => import('../invoicing/Facturacion').then((m) => ({ default: m.Facturacion })));
const PantallaPerfilDocente = lazy(() =>
  import('../profile/PantallaPerfilDocente').then((m) => ({ default: m.PantallaPerfilDocente })),
);

interface Props {
  /** Starting state; by default what the course panel shows, from storage. */
  estadoInicial?: () => EstadoTrabajo;
  /**
   * The records read once the first frame is painted; from storage by default, none when a
   * starting state is given.
   */
  registrosDiferidos?: (() => RegistrosDiferidos) | null;
  /** Storage writer; the page's local storage by default. */
  escritor?: Escritor;
}

const NINGUNO: readonly CampoGuardado[] = [];

export function AplicacionPrincipal({
  estadoInicial,
  registrosDiferidos = estadoInicial ? null : cargarRegistrosDiferidos,
  escritor,
}: Props) {
  const [estado, setEstado] = useState<EstadoTrabajo>(() => mantenerSeleccion((estadoInicial ?? cargarPanel)()));
  const [pantalla, setPantalla] = useState<Pantalla>('panel');
  const [vistaPreviaHTML, setVistaPreviaHTML] = useState('');
  const [tituloVistaPrevia, setTituloVistaPrevia] = useState('');
  const [nombreVistaPrevia, setNombreVistaPrevia] = useState('');
  const [pendientes, setPendientes] = useState<readonly CampoGuardado[]>(registrosDiferidos ? CAMPOS_DIFERIDOS : NINGUNO);
  const { fallo: falloAlmacen, rechazados, guardarAlMostrar } = usePersistencia(estado, escritor, pendientes);

  // The records that only other screens show are read once the first frame is painted, or at once
  // when something needs them sooner, in the same update as the end of `pendientes`: never written
  // before they are read, and written back once the changes pause, in a task of their own (a
  // profile with its photo and a year of invoices take longer to serialise than to read). The
  // update is drawn before the read returns, so no later task (a click, a backup, a screen's first
  // copy) can meet the empty forms that stood in for them; a caller that started the read takes the
  // records it returns, since its own display is still the one before.
  const cargaPendiente = useRef(registrosDiferidos);
  const completarCarga = useCallback((): RegistrosDiferidos | null => {
    const cargar = cargaPendiente.current;
    if (!cargar) return null;
    cargaPendiente.current = null;
    const registros = cargar();
    flushSync(() => {
      setEstado((e) => ({ ...e, ...registros }));
      setPendientes(NINGUNO);
    });
    return registros;
  }, []);
  useEffect(
    () =>
      trasPintar(() => {
        completarCarga();
        // The follow-up form opens within the course panel: its code is at hand before it is asked for.
        void leerSeguimientoAlumno();
      }),
    [completarCarga],
  );

  const cambiar = useCallback<CambiarEstado>((cambio) => setEstado((previo) => mantenerSeleccion(cambio(previo))), []);
  const abrirVistaPrevia = useCallback((titulo: string, html: string, nombreArchivo: string) => {
    setTituloVistaPrevia(titulo);
    setVistaPreviaHTML(html);
    setNombreVistaPrevia(nombreArchivo);
  }, []);
  const volver = useCallback(() => setPantalla('panel'), []);

  const derivados = useDerivadosCurso(estado);
  // The sections of the page take handlers that stay the same from one display to the next, so
  // that typing in one of them does not draw the others again.
  const actuales = crearManejadoresPanel(estado, cambiar);
  const fijos = useManejadoresFijos(actuales);
  // The follow-up form reads its record through this one while it is drawn: this display's own.
  const panel = { ...fijos, obtenerSeguimientoAlumno: actuales.obtenerSeguimientoAlumno };
  // Backups are built and checked on the stored records as they stand now, read first if need be.
  const copiaActual = () => {
    const registros = completarCarga();
    return crearManejadoresCopia(registros ? { ...estado, ...registros } : estado, cambiar);
  };
  const abrir = (destino: Pantalla) => () => {
    completarCarga();
    setPantalla(destino);
  };
  // The follow-up form opens its report itself; the file name comes from the student it shows.
  const vistaSeguimiento = useManejadoresFijos({
    setVistaPreviaHTML: (html: string) => {
      setVistaPreviaHTML(html);
      setNombreVistaPrevia(nombreArchivoDocumento(NOMBRES_ARCHIVO.seguimiento, estado.alumno, derivados.expediente?.id ?? ''));
    },
  });
  const herramientas = useManejadoresFijos({
    importarInforme: fijos.importarInforme,
    ...crearManejadoresDocumentos(estado, abrirVistaPrevia),
    exportarCopiaSeguridad: () => copiaActual().exportarCopiaSeguridad(),
    importarCopiaSeguridad: (evento: ChangeEvent<HTMLInputElement>) => copiaActual().importarCopiaSeguridad(evento),
    abrirCentrosFormacion: abrir('centros'),
    abrirPerfilDocente: abrir('perfilDocente'),
    abrirDatosPersonales: abrir('datosPersonales'),
    abrirFacturacion: abrir('facturacion'),
  });

  return (
    <div className="min-h-screen bg-slate-100">
      <div className="mx-auto flex max-w-[80rem] flex-col gap-6 p-4 sm:p-6">
        <CabeceraPrincipal {...herramientas} />
        {falloAlmacen ? (
          <div role="alert" className="flex items-start gap-3 rounded-2xl border border-red-300 bg-red-50 p-4 text-sm font-semibold text-red-900">
            <TriangleAlert aria-hidden="true" className="mt-0.5 h-5 w-5 shrink-0" />
            <p>{falloAlmacen === 'cuota' ? TEXTOS_REGISTROS.almacenamientoLleno : TEXTOS_REGISTROS.almacenamientoFallido}</p>
          </div>
        ) : null}
        <Suspense fallback={null}>
          {/* One per screen: each full screen opened is brought into view once. */}
          <PantallaEnVista key={pantalla} traer={pantalla !== 'panel'}>
          {pantalla === 'centros' ? (
            <CentrosFormacion onVolver={volver} />
          ) : pantalla === 'facturacion' ? (
            <Facturacion
              expedientes={estado.expedientes}
              facturas={estado.facturas}
              historialSeries={estado.historialSeries}
              datosProfesionales={estado.datosProfesionales}
              // Documents are saved, changed and deleted by explicit actions: stored at once.
              onChange={(facturas) => {
                guardarAlMostrar();
                cambiar((e) => ({ ...e, facturas }));
              }}
              onHistorialSeriesChange={(historialSeries) => {
                guardarAlMostrar();
                cambiar((e) => ({ ...e, historialSeries }));
              }}
              onConfigurarDatosPersonales={() => setPantalla('datosPersonales')}
              onVolver={volver}
            />
          ) : pantalla === 'datosPersonales' ? (
            <DatosPersonales
              datos={estado.datosProfesionales}
              onChange={(datosProfesionales) => {
                // "Guardar datos" is an explicit save: stored at once, so its "Guardado" is true.
                guardarAlMostrar();
                cambiar((e) => ({ ...e, datosProfesionales }));
              }}
              onVolver={volver}
              almacenamientoFallido={rechazados.includes('datosProfesionales')}
            />
          ) : pantalla === 'perfilDocente' ? (
            <PantallaPerfilDocente
              perfil={estado.perfil}
              onChange={(perfil) => cambiar((e) => ({ ...e, perfil }))}
              onVolver={volver}
              almacenamientoFallido={rechazados.includes('perfil')}
            />
          ) : (
            <PanelPrincipal
              estado={estado}
              derivados={derivados}
              manejadores={panel}
              setVistaPreviaHTML={vistaSeguimiento.setVistaPreviaHTML}
              setTituloVistaPrevia={setTituloVistaPrevia}
            />
          )}
          </PantallaEnVista>
        </Suspense>
      </div>
      {vistaPreviaHTML ? (
        <VistaPrevia
          titulo={tituloVistaPrevia}
          html={vistaPreviaHTML}
          nombreArchivo={nombreVistaPrevia}
          onCerrar={() => {
            setVistaPreviaHTML('');
            setTituloVistaPrevia('');
            setNombreVistaPrevia('');
          }}
        />
      ) : null}
    </div>
  );
}
