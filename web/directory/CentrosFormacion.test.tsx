import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { FAMILIAS, paginaResultado } from '../../tests/portal/paginas-directorio.mjs';
import { CentrosFormacion } from './CentrosFormacion';
import { instalarPuentePortal } from './testing/puentePortalPrueba';
import { textos, textosError } from './texts';

afterEach(() => {
  delete window.__HOST_BRIDGE__;
  vi.useRealTimers();
});

function selectorFamilia() {
  return screen.getByLabelText(new RegExp(textos.familiaProfesional)) as HTMLSelectElement;
}

async function abrirConFamilias() {
  const usuario = userEvent.setup();
  const onVolver = vi.fn();
  render(<CentrosFormacion onVolver={onVolver} />);
  await waitFor(() => expect(selectorFamilia()).toBeEnabled());
  return { usuario, onVolver };
}

async function buscarFamilia(usuario: ReturnType<typeof userEvent.setup>, id: number) {
  await usuario.selectOptions(selectorFamilia(), String(id));
  await usuario.click(screen.getByRole('button', { name: textos.buscar }));
  await screen.findByRole('heading', { name: FAMILIAS.find((f) => f.id === id)?.nombre });
}

describe('CentrosFormacion: familias', () => {
  it('carga las familias, las ordena a la española y vuelve al panel', async () => {
    const { estado } = instalarPuentePortal();
    let soltar = () => {};
    estado.retener = new Promise<void>((ok) => (soltar = ok));
    const onVolver = vi.fn();
    render(<CentrosFormacion onVolver={onVolver} />);
    expect(selectorFamilia()).toBeDisabled();
    expect(within(selectorFamilia()).getAllByRole('option').map((o) => o.textContent)).toEqual([textos.cargandoFamilias]);
    expect(screen.getByRole('button', { name: textos.buscar })).toBeDisabled();

    act(() => soltar());
    await waitFor(() => expect(selectorFamilia()).toBeEnabled());
    const opciones = within(selectorFamilia()).getAllByRole('option').map((o) => o.textContent);
    const esperadas = FAMILIAS.map((f) => f.nombre).sort(new Intl.Collator('es').compare);
    expect(opciones).toEqual([textos.seleccionaFamilia, ...esperadas]);
    expect(opciones[1]).toBe('Actividades físicas y deportivas');

    await userEvent.click(screen.getByRole('button', { name: textos.volver }));
    expect(onVolver).toHaveBeenCalledOnce();
  });

  it('fuera del escritorio falla con el texto de la versión web y se puede reintentar', async () => {
    const usuario = userEvent.setup();
    render(<CentrosFormacion onVolver={() => {}} />);
    expect(await screen.findByRole('alert')).toHaveTextContent(textosError.entorno_no_compatible);
    expect(within(selectorFamilia()).getAllByRole('option')[0]).toHaveTextContent(textos.seleccionaFamilia);

    instalarPuentePortal();
    await usuario.click(screen.getByRole('button', { name: textos.reintentarFamilias }));
    await waitFor(() => expect(within(selectorFamilia()).getAllByRole('option')).toHaveLength(29));
    expect(screen.queryByRole('alert')).not.toBeInTheDocument();
    expect(screen.queryByRole('button', { name: textos.reintentarFamilias })).not.toBeInTheDocument();
  });

  it('27 familias muestran el texto de estructura', async () => {
    const { estado } = instalarPuentePortal();
    estado.fallo = 'Se esperaban 28 familias y se obtuvieron 27.';
    render(<CentrosFormacion onVolver={() => {}} />);
    expect(await screen.findByRole('alert')).toHaveTextContent(textosError.estructura_fuente);
  });
});

describe('CentrosFormacion: búsqueda', () => {
  it('muestra 20, 40 y 45 filas, avisa de los totales y sirve de la caché la segunda vez', async () => {
    const { llamadas } = instalarPuentePortal();
    const { usuario } = await abrirConFamilias();
    await buscarFamilia(usuario, 7);

    expect(screen.getByText(/^45 centros · Consulta \d{1,2}\/\d{1,2}\/\d{4}, \d{1,2}:\d{2}:\d{2}$/)).toBeInTheDocument();
    expect(screen.getByText(textos.totalesDistintos(46, 45))).toBeInTheDocument();
    expect(screen.getByText(textos.mostrando(20, 45))).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: textos.verTarjeta })).toHaveLength(20);

    await usuario.click(screen.getByRole('button', { name: textos.mostrarMas }));
    expect(screen.getByText(textos.mostrando(40, 45))).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: textos.mostrarMas }));
    expect(screen.getByText(textos.mostrando(45, 45))).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: textos.mostrarMas })).not.toBeInTheDocument();

    await usuario.type(screen.getByLabelText(textos.filtroProvincia), 'avila');
    expect(screen.getByText(textos.mostrando(9, 9))).toBeInTheDocument();
    await usuario.clear(screen.getByLabelText(textos.filtroProvincia));
    expect(screen.getByText(textos.mostrando(20, 45))).toBeInTheDocument();

    await usuario.type(screen.getByLabelText(textos.filtroNombre), 'zz');
    expect(screen.getByText(textos.sinCoincidencias)).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: textos.limpiarFiltros }));
    expect(screen.getByLabelText(textos.filtroNombre)).toHaveValue('');

    const antes = llamadas.length;
    await usuario.click(screen.getByRole('button', { name: textos.buscar }));
    expect(await screen.findByText(/ · resultado en caché$/)).toBeInTheDocument();
    expect(llamadas.length).toBe(antes);

    await usuario.click(screen.getByRole('button', { name: textos.actualizar }));
    await waitFor(() => expect(screen.queryByText(/ · resultado en caché$/)).not.toBeInTheDocument());
    expect(llamadas.length).toBe(antes + 8);
    expect(new Set(llamadas.slice(antes).map((l) => l.sessionId)).size).toBe(1);
    expect(llamadas[antes]?.sessionId).not.toBe(llamadas[antes - 1]?.sessionId);
  }, 20_000);

  it('bloquea los controles mientras busca y un fallo conserva el resultado anterior', async () => {
    const { estado } = instalarPuentePortal();
    const { usuario } = await abrirConFamilias();
    await buscarFamilia(usuario, 13);

    let soltar = () => {};
    estado.retener = new Promise<void>((ok) => (soltar = ok));
    estado.fallo = 'La fuente oficial respondió con HTTP 504 Gateway Timeout.';
    await usuario.click(screen.getByRole('button', { name: textos.actualizar }));
    expect(screen.getByRole('button', { name: textos.buscando })).toBeDisabled();
    expect(screen.getByRole('button', { name: textos.actualizar })).toBeDisabled();
    expect(selectorFamilia()).toBeDisabled();

    act(() => soltar());
    expect(await screen.findByText(textosError.timeout)).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Hostelería y turismo' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: textos.buscar })).toBeEnabled();
  });

  it('elegir otra familia no cambia el resultado; "Actualizar resultados" busca la nueva', async () => {
    instalarPuentePortal();
    const { usuario } = await abrirConFamilias();
    await buscarFamilia(usuario, 13);
    await usuario.selectOptions(selectorFamilia(), '2');
    expect(screen.getByRole('heading', { name: 'Hostelería y turismo' })).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: textos.actualizar }));
    expect(await screen.findByRole('heading', { name: 'Agraria' })).toBeInTheDocument();
    expect(screen.queryByRole('heading', { name: 'Hostelería y turismo' })).not.toBeInTheDocument();
  });

  it('un total declarado 0 sin centros es una lista vacía sin aviso ámbar', async () => {
    instalarPuentePortal();
    const { usuario } = await abrirConFamilias();
    await buscarFamilia(usuario, 21);
    expect(screen.getByText(textos.sinCoincidencias)).toBeInTheDocument();
    expect(screen.queryByText(/La fuente declara/)).not.toBeInTheDocument();
  });

  it('sin total y sin centros muestra el texto de respuesta vacía', async () => {
    instalarPuentePortal({ 20: paginaResultado([], { total: null }) });
    const { usuario } = await abrirConFamilias();
    await usuario.selectOptions(selectorFamilia(), '20');
    await usuario.click(screen.getByRole('button', { name: textos.buscar }));
    expect(await screen.findByRole('alert')).toHaveTextContent(textosError.respuesta_vacia);
  });
});

describe('CentrosFormacion: tarjeta', () => {
  it('copia el correo, avisa y vuelve a "Copiar email" a los 1.800 ms', async () => {
    instalarPuentePortal({
      9: paginaResultado([{ nombre: 'Centro Uno', email: 'Uno@Centro.es', direccion: 'Calle 1', especialidades: ['A', 'B'] }]),
    });
    const { usuario } = await abrirConFamilias();
    await buscarFamilia(usuario, 9);
    await usuario.click(screen.getByRole('button', { name: textos.verTarjeta }));

    const dialogo = screen.getByRole('dialog', { name: 'Centro Uno' });
    expect(within(dialogo).getByText(textos.especialidades(2))).toBeInTheDocument();
    expect(within(dialogo).getByText('Calle 1')).toBeInTheDocument();
    expect(within(dialogo).queryByText(textos.campos.fax)).not.toBeInTheDocument();
    expect(within(dialogo).getByRole('link', { name: textos.abrirCorreo })).toHaveAttribute(
      'href',
      'mailto:uno%40centro.es?subject=Candidatura%20docente%20-%20Energ%C3%ADa%20y%20agua',
    );

    // user-event waits on real timers between its steps, so under the fake clock the click is a plain event.
    const escribir = vi.spyOn(navigator.clipboard, 'writeText');
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    await act(async () => {
      fireEvent.click(within(dialogo).getByRole('button', { name: textos.copiarEmail }));
    });
    expect(escribir).toHaveBeenCalledWith('uno@centro.es');
    expect(within(dialogo).getByRole('button', { name: textos.emailCopiado })).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent(textos.correoCopiado('uno@centro.es'));
    act(() => vi.advanceTimersByTime(1_799));
    expect(within(dialogo).getByRole('button', { name: textos.emailCopiado })).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(within(dialogo).getByRole('button', { name: textos.copiarEmail })).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent(textos.correoCopiado('uno@centro.es'));

    fireEvent.click(within(dialogo).getByRole('button', { name: textos.cerrarDetalle }));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('sin portapapeles (origen no seguro) avisa del fallo sin lanzar', async () => {
    instalarPuentePortal({ 10: paginaResultado([{ nombre: 'Centro Dos', email: 'dos@centro.es' }]) });
    const { usuario } = await abrirConFamilias();
    Object.defineProperty(navigator, 'clipboard', { value: undefined, configurable: true });
    await buscarFamilia(usuario, 10);
    await usuario.click(screen.getByRole('button', { name: textos.verTarjeta }));
    await usuario.click(screen.getByRole('button', { name: textos.copiarEmail }));
    expect(screen.getByRole('status')).toHaveTextContent(textos.copiaFallida);
    expect(screen.getByRole('button', { name: textos.copiarEmail })).toBeInTheDocument();
  });

  it('un centro sin correo: "Correo no disponible", copia desactivada y enlace inerte', async () => {
    instalarPuentePortal({ 11: paginaResultado([{ nombre: 'Centro Tres' }]) });
    const { usuario } = await abrirConFamilias();
    await buscarFamilia(usuario, 11);
    expect(screen.getByText(textos.correoNoDisponible)).toBeInTheDocument();
    expect(screen.getAllByText(textos.noDisponible).length).toBeGreaterThan(0);
    await usuario.click(screen.getByRole('button', { name: textos.verTarjeta }));
    const dialogo = screen.getByRole('dialog');
    expect(within(dialogo).getByRole('button', { name: textos.copiarEmail })).toBeDisabled();
    const enlace = within(dialogo).getByText(textos.abrirCorreo).closest('a');
    expect(enlace).not.toHaveAttribute('href');
    expect(enlace).toHaveAttribute('aria-disabled', 'true');
    expect(within(dialogo).getByText(textos.sinEspecialidades)).toBeInTheDocument();
  });

  it('el texto del portal se muestra como texto, nunca como marcado, y un sustituto suelto no rompe la lista', async () => {
    instalarPuentePortal({
      12: paginaResultado([
        { nombre: '<img src=x onerror=alert(1)', direccion: '<b onclick=x', email: 'a@b.es' },
        { nombre: 'Centro roto', email: 'roto\uD800@b.es' },
      ]),
    });
    const { usuario } = await abrirConFamilias();
    await buscarFamilia(usuario, 12);
    expect(screen.getByText('<img src=x onerror=alert(1)')).toBeInTheDocument();
    expect(screen.getByText('roto\uD800@b.es').closest('a')).toHaveAttribute('href', 'mailto:roto%EF%BF%BD%40b.es');
    await usuario.click(screen.getAllByRole('button', { name: textos.verTarjeta })[0]!);
    expect(screen.getByText('<b onclick=x')).toBeInTheDocument();
    expect(document.querySelector('img')).toBeNull();
  });
});
