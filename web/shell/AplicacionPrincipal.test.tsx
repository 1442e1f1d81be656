import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cargarRegistrosDiferidos } from '../records/carga';
import { CLAVES } from '../records/claves';
import { hacerEstado, hacerExpediente, hacerModulo } from '../course/testing/datosPrueba';
import { TEXTOS_ALUMNOS, TEXTOS_EDITOR, TEXTOS_EXPEDIENTES, TEXTOS_NOTAS } from '../course/texts';
import { TEXTOS_SEGUIMIENTO } from '../followup/texts';
import { textos as TEXTOS_CENTROS } from '../directory/texts';
import { escritorLocal } from '../records/persistencia';
import { almacenQueRechaza } from '../records/testing/almacenQueRechaza';
import { perfilVacio } from '../records/perfil';
import { TEXTOS_DATOS_PERSONALES } from '../issuer/texts';
import { TEXTOS_PERFIL_DOCENTE } from '../profile/texts';
import { escrito, fallido, instalarDescargasPrueba, quitarDescargasPrueba } from '../host/testing/descargasPrueba';
import { AplicacionPrincipal } from './AplicacionPrincipal';
import { ENTRADAS, GRUPOS, TEXTOS_SHELL } from './texts';

const grupo = (titulo: string) => screen.getByRole('button', { name: titulo });
const entrada = (titulo: string, oculta = false) =>
  screen.getByRole('button', { name: new RegExp(`^${titulo}`), hidden: oculta });

let descargas: { nombre: string; url: string }[] = [];
let contenidos = new Map<string, Blob>();

beforeEach(() => {
  descargas = [];
  contenidos = new Map();
  let n = 0;
  vi.stubGlobal('URL', Object.assign(URL, {
    createObjectURL: (b: Blob) => {
      const url = `blob:prueba/${n++}`;
      contenidos.set(url, b);
      return url;
    },
    revokeObjectURL: () => {},
  }));
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    descargas.push({ nombre: this.download, url: this.href });
  });
});

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('AplicacionPrincipal', { timeout: 30_000 }, () => {
  it('empty storage: suggestion box, course-file area and empty-state card; keys written in empty form once the first frame is painted', async () => {
    render(<AplicacionPrincipal />);
    const principal = screen.getByRole('main');
    const titulos = within(principal).getAllByRole('heading').map((h) => h.textContent);
    expect(titulos).toEqual(['Sugerencias para Morquil', TEXTOS_EXPEDIENTES.tituloActivos, TEXTOS_SHELL.sinExpedienteTitulo]);
    expect(screen.getByText(TEXTOS_SHELL.sinExpedienteTexto)).toBeInTheDocument();
    // Nothing is written before the first frame is painted; the profile, invoices and issuer data
    // are read after it, and never written before.
    expect(localStorage.getItem(CLAVES.expedientes)).toBeNull();
    expect(localStorage.getItem(CLAVES.perfilDocente)).toBeNull();
    await waitFor(() => expect(localStorage.getItem(CLAVES.perfilDocente)).not.toBeNull());
    expect(localStorage.getItem(CLAVES.expedientes)).toBe('[]');
    expect(localStorage.getItem(CLAVES.notas)).toBe('{}');
    expect(localStorage.getItem(CLAVES.expedienteActivo)).toBe('');
    expect(localStorage.getItem(CLAVES.perfilDocente)).toBe(JSON.stringify(perfilVacio()));
    expect(localStorage.getItem(CLAVES.facturas)).toBe('[]');
    expect(localStorage.getItem(CLAVES.seriesFacturacion)).toBe('{}');
    expect(JSON.parse(localStorage.getItem(CLAVES.datosProfesionales) ?? 'null')).toMatchObject({ nombre: '', iban: '' });
    expect(localStorage.getItem(CLAVES.sugerenciaBorrador)).toBeNull();
  });

  it('the records no course panel shows are read after the first frame, or at once by a screen opened sooner', async () => {
    localStorage.setItem(CLAVES.datosProfesionales, JSON.stringify({ nombre: 'Ana', campoFuturo: 1 }));
    const cargar = vi.fn(cargarRegistrosDiferidos);
    render(<AplicacionPrincipal registrosDiferidos={cargar} />);
    expect(cargar).not.toHaveBeenCalled();
    fireEvent.click(grupo(GRUPOS.profesional));
    fireEvent.click(entrada(ENTRADAS.datosPersonales.titulo));
    expect(cargar).toHaveBeenCalledTimes(1);
    expect(await screen.findByLabelText('Nombre')).toHaveValue('Ana');
    await waitFor(() => expect(localStorage.getItem(CLAVES.perfilDocente)).not.toBeNull());
    expect(JSON.parse(localStorage.getItem(CLAVES.datosProfesionales) ?? '{}')).toMatchObject({ nombre: 'Ana', campoFuturo: 1 });
    await new Promise((r) => setTimeout(r, 600));
    expect(cargar).toHaveBeenCalledTimes(1);
  });

  it('menu groups fold independently and keep their state across screens', async () => {
    const usuario = userEvent.setup();
    render(<AplicacionPrincipal />);
    for (const titulo of Object.values(GRUPOS)) expect(grupo(titulo)).toHaveAttribute('aria-expanded', 'false');
    await usuario.click(grupo(GRUPOS.centros));
    await usuario.click(grupo(GRUPOS.utilidades));
    expect(grupo(GRUPOS.centros)).toHaveAttribute('aria-expanded', 'true');
    expect(grupo(GRUPOS.utilidades)).toHaveAttribute('aria-expanded', 'true');
    expect(grupo(GRUPOS.documentacion)).toHaveAttribute('aria-expanded', 'false');
    await usuario.click(entrada(ENTRADAS.centrosFormacion.titulo));
    const volver = await screen.findByRole('button', { name: TEXTOS_CENTROS.volver });
    expect(screen.queryByText('Sugerencias para Morquil')).not.toBeInTheDocument();
    await usuario.click(volver);
    expect(screen.getByText('Sugerencias para Morquil')).toBeInTheDocument();
    expect(grupo(GRUPOS.centros)).toHaveAttribute('aria-expanded', 'true');
    expect(grupo(GRUPOS.utilidades)).toHaveAttribute('aria-expanded', 'true');
    const controlado = document.getElementById(grupo(GRUPOS.utilidades).getAttribute('aria-controls') ?? '');
    expect(controlado).toBeVisible();
  });

  it('every full screen has its menu entry enabled', () => {
    render(<AplicacionPrincipal />);
    for (const t of [ENTRADAS.centrosFormacion, ENTRADAS.perfilDocente, ENTRADAS.datosPersonales, ENTRADAS.facturacion]) {
      expect(entrada(t.titulo, true)).toBeEnabled();
    }
  });

  it('opens the teacher profile from the menu, stores each keystroke and comes back', async () => {
    const usuario = userEvent.setup();
    render(<AplicacionPrincipal />);
    await usuario.click(grupo(GRUPOS.centros));
    await usuario.click(entrada(ENTRADAS.perfilDocente.titulo));
    await usuario.type(await screen.findByLabelText('Nombre'), 'Ana');
    await waitFor(() => expect(JSON.parse(localStorage.getItem(CLAVES.perfilDocente) ?? '{}').informacionPersonal.nombre).toBe('Ana'));
    await usuario.click(screen.getByRole('button', { name: TEXTOS_PERFIL_DOCENTE.volver }));
    expect(screen.getByText('Sugerencias para Morquil')).toBeInTheDocument();
  });

  it('the profile never reads "Guardado" while its write is refused, and does once it goes through', async () => {
    let lleno = true;
    const escritor = escritorLocal(almacenQueRechaza((clave) => lleno && clave === CLAVES.perfilDocente));
    render(<AplicacionPrincipal escritor={escritor} />);
    fireEvent.click(grupo(GRUPOS.centros));
    fireEvent.click(entrada(ENTRADAS.perfilDocente.titulo));
    const indicador = await screen.findByRole('status');  // the screen is read on first use
    vi.useFakeTimers();
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Ana' } });
    act(() => vi.advanceTimersByTime(2000));
    expect(indicador).toHaveTextContent(TEXTOS_PERFIL_DOCENTE.guardando);
    expect(screen.getByRole('alert')).toHaveTextContent('el almacenamiento local de la aplicación está lleno');
    lleno = false;
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Ana M' } });
    act(() => vi.advanceTimersByTime(450));
    expect(indicador).toHaveTextContent(TEXTOS_PERFIL_DOCENTE.guardado);
    expect(screen.queryByRole('alert')).not.toBeInTheDocument();
  });

  it('with only the course files refused, the profile and the issuer data still read as saved; the banner stays', async () => {
    const escritor = escritorLocal(almacenQueRechaza((clave) => clave === CLAVES.expedientes));
    localStorage.setItem(CLAVES.expedientes, JSON.stringify([{ id: 'A' }]));
    render(<AplicacionPrincipal escritor={escritor} />);
    const banner = 'el almacenamiento local de la aplicación está lleno';
    expect(await screen.findByRole('alert')).toHaveTextContent(banner);

    fireEvent.click(grupo(GRUPOS.centros));
    fireEvent.click(entrada(ENTRADAS.perfilDocente.titulo));
    const indicador = await screen.findByRole('status');
    expect(indicador).toHaveTextContent(TEXTOS_PERFIL_DOCENTE.guardado);
    vi.useFakeTimers();
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Ana' } });
    act(() => vi.advanceTimersByTime(450));
    expect(indicador).toHaveTextContent(TEXTOS_PERFIL_DOCENTE.guardado);
    expect(JSON.parse(localStorage.getItem(CLAVES.perfilDocente) ?? '{}').informacionPersonal.nombre).toBe('Ana');
    vi.useRealTimers();

    fireEvent.click(grupo(GRUPOS.profesional));
    fireEvent.click(entrada(ENTRADAS.datosPersonales.titulo));
    const guardar = await screen.findByRole('button', { name: TEXTOS_DATOS_PERSONALES.guardar });
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Ana' } });
    fireEvent.click(guardar);
    expect(await screen.findByText(TEXTOS_DATOS_PERSONALES.guardado)).toBeInTheDocument();
    expect(JSON.parse(localStorage.getItem(CLAVES.datosProfesionales) ?? '{}').nombre).toBe('Ana');
    expect(screen.getByRole('alert')).toHaveTextContent(banner);
  });

  it('the issuer data never read "Guardado" while their own write is refused', async () => {
    const escritor = escritorLocal(almacenQueRechaza((clave) => clave === CLAVES.datosProfesionales));
    render(<AplicacionPrincipal escritor={escritor} />);
    fireEvent.click(grupo(GRUPOS.profesional));
    fireEvent.click(entrada(ENTRADAS.datosPersonales.titulo));
    const guardar = await screen.findByRole('button', { name: TEXTOS_DATOS_PERSONALES.guardar });
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Ana' } });
    fireEvent.click(guardar);
    expect(await screen.findByRole('alert')).toHaveTextContent('el almacenamiento local de la aplicación está lleno');
    expect(screen.queryByText(TEXTOS_DATOS_PERSONALES.guardado)).not.toBeInTheDocument();
  });

  it('the notice survives a full screen and the way back', async () => {
    const usuario = userEvent.setup();
    render(<AplicacionPrincipal />);
    await usuario.click(grupo(GRUPOS.utilidades));
    await usuario.click(entrada(ENTRADAS.exportarCopia.titulo));
    expect(screen.getByRole('status')).toHaveTextContent('Copia de seguridad exportada correctamente.');
    await usuario.click(grupo(GRUPOS.centros));
    await usuario.click(entrada(ENTRADAS.centrosFormacion.titulo));
    const volver = await screen.findByRole('button', { name: TEXTOS_CENTROS.volver });
    expect(screen.queryByRole('status')).not.toBeInTheDocument();
    await usuario.click(volver);
    expect(screen.getByRole('status')).toHaveTextContent('Copia de seguridad exportada correctamente.');
  });

  it('the preview closes only on "Cerrar"', async () => {
    const usuario = userEvent.setup();
    render(<AplicacionPrincipal />);
    await usuario.click(grupo(GRUPOS.utilidades));
    await usuario.click(entrada(ENTRADAS.guiaRapida.titulo));
    const dialogo = await screen.findByRole('dialog');
    expect(within(dialogo).getByRole('heading')).toHaveTextContent('Guía rápida de Morquil');
    const marco = within(dialogo).getByTitle(TEXTOS_SHELL.tituloMarco);
    expect(marco).toHaveAttribute('id', 'vista-previa-iframe');
    expect(marco.getAttribute('sandbox')?.split(' ')).not.toContain('allow-scripts');
    await usuario.keyboard('{Escape}');
    await usuario.click(dialogo);
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    await usuario.click(within(dialogo).getByRole('button', { name: TEXTOS_SHELL.cerrar }));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('opens the guide over a full screen and leaves that screen as it was on "Cerrar"', async () => {
    const usuario = userEvent.setup();
    render(<AplicacionPrincipal />);
    await usuario.click(grupo(GRUPOS.centros));
    await usuario.click(entrada(ENTRADAS.centrosFormacion.titulo));
    await usuario.click(grupo(GRUPOS.utilidades));
    await usuario.click(entrada(ENTRADAS.guiaRapida.titulo));
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: TEXTOS_SHELL.cerrar }));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(screen.getByRole('button', { name: TEXTOS_CENTROS.volver })).toBeInTheDocument();
    expect(screen.queryByText('Sugerencias para Morquil')).not.toBeInTheDocument();
  });

  it('in the desktop host the notice names the file written; one the host could not write is not told as exported', async () => {
    const respuestas = [
      escrito('Morquil_backup_2026-03-04 (1).json', '/home/ana/Descargas'),
      fallido('no se pudo escribir en la carpeta /home/ana/Descargas'),
    ];
    const preguntas = instalarDescargasPrueba(() => respuestas.shift() ?? fallido('sin respuesta'));
    try {
      const usuario = userEvent.setup();
      render(<AplicacionPrincipal />);
      await usuario.click(grupo(GRUPOS.utilidades));
      await usuario.click(entrada(ENTRADAS.exportarCopia.titulo));
      await waitFor(() =>
        expect(screen.getByRole('status')).toHaveTextContent(
          'Copia de seguridad exportada correctamente: Morquil_backup_2026-03-04 (1).json, en la carpeta /home/ana/Descargas.',
        ),
      );
      vi.spyOn(console, 'error').mockImplementation(() => undefined);
      await usuario.click(entrada(ENTRADAS.exportarCopia.titulo));
      await waitFor(() =>
        expect(screen.getByRole('status')).toHaveTextContent(
          'La copia de seguridad no se guardó: no se pudo escribir en la carpeta /home/ana/Descargas.',
        ),
      );
      expect(preguntas).toEqual(descargas.map((d) => d.url));
    } finally {
      quitarDescargasPrueba();
    }
  });

  it('the backup file is named by the UTC date in a time zone ahead of UTC', async () => {
    const zona = process.env.TZ;
    process.env.TZ = 'Europe/Madrid';
    try {
      vi.useFakeTimers({ toFake: ['Date'] });
      vi.setSystemTime(new Date('2026-03-05T00:30:00+01:00'));
      expect(new Date().getDate()).toBe(5);
      render(<AplicacionPrincipal />);
      fireEvent.click(grupo(GRUPOS.utilidades));
      // the notice follows the download's end, a step later
      await act(async () => fireEvent.click(entrada(ENTRADAS.exportarCopia.titulo)));
      expect(descargas.map((d) => d.nombre)).toEqual(['Morquil_backup_2026-03-04.json']);
      const blob = contenidos.get(descargas[0]?.url ?? '');
      expect(blob?.type).toBe('application/json');
      expect(JSON.parse((await blob?.text()) ?? '')).toMatchObject({ version: '1.0', fecha: '2026-03-04T23:30:00.000Z' });
      expect(screen.getByRole('status')).toHaveTextContent('Copia de seguridad exportada correctamente.');
    } finally {
      process.env.TZ = zona;
    }
  });

  it('restores a backup, clears the picker, restores the same file again and refuses a bad one', async () => {
    render(<AplicacionPrincipal />);
    const selector = document.querySelector<HTMLInputElement>('input[type="file"][accept=".json"]');
    if (!selector) throw new Error('sin selector');
    const elegir = async (contenido: string) => {
      const archivo = new File([contenido], 'copia.json', { type: 'application/json' });
      Object.defineProperty(selector, 'files', { value: [archivo], configurable: true });
      await act(async () => {
        fireEvent.change(selector);
        await archivo.text();
      });
    };
    await elegir(JSON.stringify({ expedientes: [{ id: 'B1', nombreAula: 'Aula B', alumnos: ['ANA'] }], notas: null }));
    expect(selector.value).toBe('');
    expect(await screen.findByText('Copia de seguridad restaurada correctamente.')).toBeInTheDocument();
    expect(screen.queryByText(TEXTOS_SHELL.sinExpedienteTitulo)).not.toBeInTheDocument();
    await waitFor(() => expect(localStorage.getItem(CLAVES.expedienteActivo)).toBe('B1'));
    expect(JSON.parse(localStorage.getItem(CLAVES.expedientes) ?? '[]')[0].id).toBe('B1');

    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    await elegir('{"expedientes": 5}');
    expect(await screen.findByText('Error al restaurar la copia de seguridad.')).toBeInTheDocument();
    expect(error).toHaveBeenCalled();
    expect(localStorage.getItem(CLAVES.expedienteActivo)).toBe('B1');

    await elegir(JSON.stringify({ expedientes: [{ id: 'B1' }] }));
    expect(await screen.findByText('Copia de seguridad restaurada correctamente.')).toBeInTheDocument();
  });

  it('the window closed right after a keystroke keeps the letter the field has not handed over yet', () => {
    const estado = hacerEstado({ expedientes: [hacerExpediente('A')], editandoExpediente: true });
    render(<AplicacionPrincipal estadoInicial={() => estado} />);
    fireEvent.change(screen.getByLabelText('Centro de formación'), { target: { value: 'IES Uno' } });
    let respuesta: unknown;
    act(() => {
      respuesta = window.__MORQUIL_ANTES_DE_CERRAR__?.();
    });
    expect(respuesta).toEqual({ guardado: true });
    expect(JSON.parse(localStorage.getItem(CLAVES.expedientes) ?? '[]')[0]?.centro).toBe('IES Uno');
  });

  it('a refused write warns on the page, keeps working in memory and is retried on the next change', async () => {
    const usuario = userEvent.setup();
    let lleno = true;
    const escritor = escritorLocal(almacenQueRechaza((clave) => lleno && clave === CLAVES.expedientes));
    localStorage.setItem(CLAVES.expedientes, JSON.stringify([{ id: 'A' }]));
    render(<AplicacionPrincipal escritor={escritor} />);
    expect(await screen.findByRole('alert')).toHaveTextContent('el almacenamiento local de la aplicación está lleno');
    lleno = false;
    await usuario.click(grupo(GRUPOS.utilidades));
    await usuario.click(entrada(ENTRADAS.exportarCopia.titulo));
    await waitFor(() => expect(screen.queryByRole('alert')).not.toBeInTheDocument());
    expect(localStorage.getItem(CLAVES.expedientes)).toContain('"datosFacturacion"');
  });
});

describe('AplicacionPrincipal: sections drawn again only when what they show changes', { timeout: 30_000 }, () => {
  it('still show the latest state, and their actions act on it', async () => {
    const usuario = userEvent.setup();
    const confirmar = vi.spyOn(window, 'confirm').mockReturnValue(false);
    // jsdom draws nothing, so it cannot scroll the page to the follow-up form
    Element.prototype.scrollIntoView = vi.fn();
    const expediente = hacerExpediente('A', { alumnos: ['ANA', 'BEA'], modulos: [hacerModulo('m1')] });
    render(<AplicacionPrincipal estadoInicial={() => hacerEstado({ expedientes: [expediente] })} />);

    // A student renamed while another one is selected: the list, the marks entry and the summary
    // table all show the new name.
    await usuario.click(screen.getByRole('button', { name: TEXTOS_ALUMNOS.verAlumnos }));
    await usuario.click(screen.getAllByRole('button', { name: TEXTOS_ALUMNOS.editar })[1]!);
    const nombre = screen.getByRole('textbox', { name: TEXTOS_ALUMNOS.nombreEditado });
    await usuario.clear(nombre);
    await usuario.type(nombre, 'carla');
    await usuario.click(screen.getByRole('button', { name: TEXTOS_ALUMNOS.guardar }));
    const alumno = screen.getByLabelText(TEXTOS_NOTAS.alumno);
    expect(alumno).toHaveValue('ANA');
    expect(within(alumno).getAllByRole('option').map((o) => o.textContent)).toEqual(['ANA', 'CARLA']);
    expect(screen.getByRole('rowheader', { name: 'CARLA' })).toBeInTheDocument();

    // The list's actions name the course file as it is after typing in the editor.
    await usuario.click(screen.getByRole('button', { name: TEXTOS_EDITOR.editar }));
    const aula = screen.getByLabelText('Nombre aula');
    await usuario.clear(aula);
    await usuario.type(aula, 'Aula nueva');
    await usuario.click(screen.getByRole('button', { name: TEXTOS_EXPEDIENTES.archivar }));
    expect(confirmar).toHaveBeenCalledWith('¿Archivar el expediente "Aula nueva"?');

    // The follow-up form reads its record while it is drawn: every letter typed stays.
    await usuario.click(screen.getAllByRole('button', { name: TEXTOS_ALUMNOS.seguimiento })[0]!);
    const comentarios = await screen.findByRole('textbox', { name: TEXTOS_SEGUIMIENTO.seccionComentarios });
    await usuario.type(comentarios, 'puntual');
    expect(comentarios).toHaveValue('puntual');
  });
});
