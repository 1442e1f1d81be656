import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { DescargaFallida } from '../../host/anfitrion';
import { exportarCVPdf } from '../pdf/exportacionCVPdf';
import { crearPerfilPrueba, registroDocente } from './testing/fixturas';
import { GenerarCV } from './GenerarCV';
import { TEXTOS_GENERAR_CV as T } from './texts';
import { type ConfiguracionCV, crearConfiguracionCV } from './versionesCV';

vi.mock('../pdf/exportacionCVPdf', () => ({ exportarCVPdf: vi.fn() }));
const exportarMock = vi.mocked(exportarCVPdf);

const perfil = crearPerfilPrueba({
  experienciaDocente: [
    registroDocente('A', { cursoEspecialidad: 'Curso A' }),
    registroDocente('B', { cursoEspecialidad: 'Curso B' }),
    registroDocente('C', { cursoEspecialidad: 'Curso C' }),
  ],
  idiomas: [{ id: 'i1', idioma: 'Inglés', certificacion: 'First' }],
});

function abrir(inicial: ConfiguracionCV = crearConfiguracionCV(perfil)) {
  const onGuardar = vi.fn<(v: ConfiguracionCV) => void>();
  const onCerrar = vi.fn();
  render(<GenerarCV perfil={perfil} configuracionInicial={inicial} onGuardar={onGuardar} onCerrar={onCerrar} />);
  const ultimaGuardada = () => onGuardar.mock.lastCall?.[0] as ConfiguracionCV;
  return { onGuardar, onCerrar, ultimaGuardada, usuario: userEvent.setup() };
}

const boton = (nombre: string | RegExp) => screen.getByRole('button', { name: nombre });
const tarjeta = (titulo: string) => screen.getByRole('group', { name: titulo });

async function irAlPaso(usuario: ReturnType<typeof userEvent.setup>, paso: number) {
  for (let i = 1; i < paso; i += 1) await usuario.click(boton(T.siguiente));
}

describe('asistente del CV', () => {
  it('recorre los cinco pasos con sus botones; «Volver al perfil» cierra sin guardar', async () => {
    const { usuario, onGuardar, onCerrar } = abrir();
    expect(screen.getByText('Paso 1 de 5')).toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 2, name: 'Configuración' })).toBeInTheDocument();
    expect(boton(T.anterior)).toBeDisabled();
    expect(screen.queryByRole('button', { name: T.exportar })).toBeNull();
    expect(screen.getAllByRole('listitem').map((li) => li.textContent)).toEqual(T.pasos.map((p, i) => `${i + 1}. ${p}`));
    await usuario.click(boton(T.siguiente));
    expect(screen.getByRole('heading', { level: 2, name: 'Secciones' })).toBeInTheDocument();
    await usuario.click(boton(T.vistaPrevia));
    expect(screen.getByText('Paso 5 de 5')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: T.siguiente })).toBeNull();
    expect(boton(T.exportar)).toBeEnabled();
    await usuario.click(boton(T.anterior));
    expect(screen.getByRole('heading', { level: 2, name: 'Estilo' })).toBeInTheDocument();
    await usuario.click(boton(T.volver));
    expect(onCerrar).toHaveBeenCalledOnce();
    expect(onGuardar).not.toHaveBeenCalled();
  });

  it('el paso 1 edita la copia; sin foto en el perfil la casilla está desactivada; guardar la entrega', async () => {
    const { usuario, ultimaGuardada } = abrir();
    const nombre = screen.getByLabelText(T.nombreVersion);
    await usuario.clear(nombre);
    await usuario.type(nombre, 'CV Madrid');
    await usuario.type(screen.getByLabelText(T.destinatario), 'CRN');
    await usuario.click(screen.getByLabelText(T.mostrarDireccion));
    expect(screen.getByLabelText(T.incluirFoto)).toBeDisabled();
    expect(screen.getByText(T.sinFoto)).toBeInTheDocument();
    await usuario.click(boton(T.guardarBorrador));
    expect(screen.getByRole('status')).toHaveTextContent(T.borradorGuardado);
    expect(ultimaGuardada()).toMatchObject({ nombre: 'CV Madrid', basico: { destinatario: 'CRN', mostrarDireccion: true } });
    expect(screen.getByText('Paso 1 de 5')).toBeInTheDocument();
  });

  it('marcar C, A, B ordena el CV así con las tarjetas en orden de perfil; «Subir» en A da A, C, B', async () => {
    const inicial = { ...crearConfiguracionCV(perfil), registros: { ...crearConfiguracionCV(perfil).registros, docencia: [] } };
    const { usuario, ultimaGuardada } = abrir(inicial);
    await irAlPaso(usuario, 3);
    expect(boton(/Experiencia docente/)).toHaveAttribute('aria-expanded', 'true');
    for (const id of ['C', 'A', 'B']) await usuario.click(within(tarjeta(`Curso ${id} · Formador · Centro ${id}`)).getByRole('checkbox'));
    expect(screen.getAllByRole('group').map((g) => g.getAttribute('aria-label')?.slice(0, 7))).toEqual(['Curso A', 'Curso B', 'Curso C']);
    expect(boton(/Experiencia docente/)).toHaveTextContent('3 seleccionados');
    const tarjetaA = tarjeta('Curso A · Formador · Centro A');
    expect(within(tarjeta('Curso C · Formador · Centro C')).getByRole('button', { name: T.subir })).toBeDisabled();
    expect(within(tarjeta('Curso B · Formador · Centro B')).getByRole('button', { name: T.bajar })).toBeDisabled();
    await usuario.click(within(tarjetaA).getByRole('button', { name: T.subir }));
    await usuario.click(boton(T.guardarBorrador));
    expect(ultimaGuardada().registros.docencia).toEqual(['A', 'C', 'B']);
    // unticking and ticking again moves the record to the end
    await usuario.click(within(tarjetaA).getByRole('checkbox'));
    await usuario.click(within(tarjetaA).getByRole('checkbox'));
    await usuario.click(boton(T.guardarBorrador));
    expect(ultimaGuardada().registros.docencia).toEqual(['C', 'B', 'A']);
    await usuario.click(boton(T.deseleccionarTodos));
    expect(screen.queryByLabelText(T.textoVersion)).toBeNull();
    await usuario.click(boton(T.seleccionarTodos));
    await usuario.click(boton(T.guardarBorrador));
    expect(ultimaGuardada().registros.docencia).toEqual(['A', 'B', 'C']);
  });

  it('un texto propio se guarda con su clave, vacío oculta el texto y al volver al de serie la clave desaparece', async () => {
    const { usuario, ultimaGuardada } = abrir();
    await irAlPaso(usuario, 3);
    const area = within(tarjeta('Curso A · Formador · Centro A')).getByLabelText(T.textoVersion);
    expect(area).toHaveValue('Impartición del módulo A');
    await usuario.clear(area);
    await usuario.click(boton(T.guardarBorrador));
    expect(ultimaGuardada().textosPersonalizados).toEqual({ 'docencia:A': '' });
    await usuario.type(area, 'Impartición del módulo A');
    await usuario.click(boton(T.guardarBorrador));
    expect(ultimaGuardada().textosPersonalizados).toEqual({});
    // languages have no default text, so no text area
    await usuario.click(boton(/Idiomas/));
    expect(boton(/Experiencia docente/)).toHaveAttribute('aria-expanded', 'false');
    expect(within(tarjeta('Inglés · First')).queryByLabelText(T.textoVersion)).toBeNull();
    await usuario.click(boton(/Perfil profesional/));
    const libre = screen.getByLabelText(T.textoTemporalDe('Perfil profesional'));
    expect(libre).toHaveValue('Diez años formando adultos.\nCoordinar acciones formativas.');
    await usuario.type(libre, '!');
    await usuario.click(boton(T.guardarBorrador));
    expect(ultimaGuardada().textosPersonalizados).toEqual({ 'perfil:principal': 'Diez años formando adultos.\nCoordinar acciones formativas.!' });
  });

  it('una sección sin registros que aún guarda ids seleccionados deja quitarlos', async () => {
    const { usuario, ultimaGuardada } = abrir({ ...crearConfiguracionCV(perfil), registros: { ...crearConfiguracionCV(perfil).registros, laboral: ['l-borrado', 'l-otro'] } });
    await irAlPaso(usuario, 3);
    await usuario.click(boton(/Experiencia laboral/));
    expect(boton(/Experiencia laboral/)).toHaveTextContent('2 seleccionados');
    expect(screen.getByText(T.sinRegistros)).toBeInTheDocument();
    await usuario.click(boton(T.deseleccionarTodos));
    expect(boton(/Experiencia laboral/)).toHaveTextContent('0 seleccionados');
    await usuario.click(boton(T.guardarBorrador));
    expect(ultimaGuardada().registros.laboral).toEqual([]);
  });

  it('sin «Experiencia docente» el paso 3 abre con todo cerrado; los estilos se eligen en el paso 4', async () => {
    const { usuario, ultimaGuardada } = abrir();
    await irAlPaso(usuario, 2);
    expect(screen.getByText(T.prioritaria)).toBeInTheDocument();
    await usuario.click(screen.getByLabelText(/Experiencia docente/));
    await usuario.click(boton(T.siguiente));
    expect(screen.queryByRole('button', { name: /Experiencia docente/ })).toBeNull();
    expect(screen.getAllByRole('button', { expanded: false }).length).toBeGreaterThan(0);
    expect(screen.queryAllByRole('button', { expanded: true })).toEqual([]);
    await usuario.click(boton(T.siguiente));
    await usuario.click(screen.getByRole('radio', { name: /Docente moderno/ }));
    await usuario.click(screen.getByRole('radio', { name: /Breve/ }));
    await usuario.click(boton(T.guardarBorrador));
    expect(ultimaGuardada()).toMatchObject({ estilo: 'moderno', extension: 'breve', secciones: { docencia: false } });
  });

  it('la vista previa muestra las advertencias y numera las hojas solo cuando hay más de una', async () => {
    const { usuario } = abrir();
    await usuario.click(boton(T.vistaPrevia));
    expect(screen.getByText('La sección «Experiencia laboral» está vacía.')).toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 3, name: 'Ana Pérez Gil' })).toBeInTheDocument();
    expect(screen.getAllByText(/^Página \d+ de \d+$/).map((p) => p.textContent)).toEqual(['Página 1 de 2', 'Página 2 de 2']);
    await usuario.click(boton(T.anterior));
    await usuario.click(boton(T.anterior));
    await usuario.click(boton(T.anterior));
    await usuario.click(screen.getByLabelText('Experiencia docente'));
    await usuario.click(boton(T.vistaPrevia));
    expect(screen.getByText('No hay experiencia seleccionada.')).toBeInTheDocument();
    expect(screen.queryByText(/^Página \d+ de \d+$/)).toBeNull();
  });

  it('exportar guarda antes; si el PDF falla la versión queda guardada y se avisa', async () => {
    let terminar: (valor: Awaited<ReturnType<typeof exportarCVPdf>>) => void = () => undefined;
    exportarMock.mockReturnValueOnce(new Promise((si) => (terminar = si)));
    const { usuario, onGuardar } = abrir();
    await usuario.click(boton(T.vistaPrevia));
    await usuario.click(boton(T.exportar));
    expect(onGuardar).toHaveBeenCalledOnce();
    expect(boton(T.generando)).toBeDisabled();
    // the name and folder the host wrote, which follow an earlier CV of the same name
    terminar({ archivo: 'CV_Ana_Perez_Gil_Docente (1).pdf', carpeta: '/home/ana/Descargas', paginas: 1, avisos: [] } as unknown as Awaited<ReturnType<typeof exportarCVPdf>>);
    await waitFor(() =>
      expect(screen.getByRole('status')).toHaveTextContent('PDF generado: CV_Ana_Perez_Gil_Docente (1).pdf, en la carpeta /home/ana/Descargas'),
    );
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    exportarMock.mockRejectedValueOnce(new DescargaFallida('no se pudo escribir en la carpeta /home/ana/Descargas'));
    await usuario.click(boton(T.exportar));
    await waitFor(() =>
      expect(screen.getByRole('status')).toHaveTextContent('El PDF no se guardó: no se pudo escribir en la carpeta /home/ana/Descargas.'),
    );
    exportarMock.mockRejectedValueOnce(new Error('sin biblioteca'));
    await usuario.click(boton(T.exportar));
    await waitFor(() => expect(screen.getByRole('status')).toHaveTextContent(T.pdfError));
    expect(onGuardar).toHaveBeenCalledTimes(3);
    expect(boton(T.exportar)).toBeEnabled();
  });
});
