import { act, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { catalogoCamposPerfil } from '../records/catalogoPerfil';
import { normalizarPerfil, type PerfilDocente, perfilVacio } from '../records/perfil';
import { PantallaPerfilDocente } from './PantallaPerfilDocente';
import { TEXTOS_PERFIL_DOCENTE as T } from './texts';
import type { VistasCV } from './vistasCV';

type PropsBanco = Partial<Parameters<typeof PantallaPerfilDocente>[0]> & { inicial?: PerfilDocente };

let ultimo: PerfilDocente = perfilVacio();

/** The screen over a profile held as the shell holds it. */
function Banco({ inicial = perfilVacio(), ...resto }: PropsBanco) {
  const [perfil, setPerfil] = useState(inicial);
  ultimo = perfil;
  return (
    <PantallaPerfilDocente
      perfil={perfil}
      onChange={(p) => {
        ultimo = p;
        setPerfil(p);
      }}
      onVolver={() => {}}
      {...resto}
    />
  );
}

const cabecera = (titulo: string) => screen.getByRole('button', { name: new RegExp(`^${titulo}`) });
const abrir = async (titulo: string) => userEvent.click(cabecera(titulo));
const selectorFoto = () => {
  const s = document.querySelector<HTMLInputElement>('input[type="file"]');
  if (!s) throw new Error('sin selector de foto');
  return s;
};
function elegirArchivo(selector: HTMLInputElement, archivo: File) {
  Object.defineProperty(selector, 'files', { value: [archivo], configurable: true });
  fireEvent.change(selector);
}
const archivoDe = (bytes: number) => new File([new Uint8Array(bytes)], 'foto.jpg', { type: 'image/jpeg' });

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('PantallaPerfilDocente', () => {
  it('shows the header, 0 % and one section open at a time; the open one closes to none', async () => {
    render(<Banco />);
    expect(screen.getByRole('heading', { name: T.titulo })).toBeInTheDocument();
    expect(screen.getByText(`0${T.completado}`)).toBeInTheDocument();
    const barra = screen.getByRole('progressbar', { name: T.nombreBarra });
    expect(barra).toHaveAttribute('aria-valuenow', '0');
    expect(screen.getByRole('button', { name: T.vistaPrevia })).toBeDisabled();
    expect(screen.getByRole('button', { name: T.importarCV })).toBeEnabled();
    expect(screen.getByRole('button', { name: T.generarCV })).toBeEnabled();

    // the section headings are the level-two headings that hold a button
    const botones = screen.getAllByRole('heading', { level: 2 }).flatMap((h) => within(h).queryAllByRole('button'));
    expect(botones).toHaveLength(10);
    expect(botones.map((b) => b.getAttribute('aria-expanded'))).toEqual(['true', ...Array(9).fill('false')]);
    expect(document.getElementById(botones[0]?.getAttribute('aria-controls') ?? '')).toContainElement(screen.getByLabelText('Nombre'));

    await abrir('Idiomas');
    expect(cabecera('Idiomas')).toHaveAttribute('aria-expanded', 'true');
    expect(cabecera('Información personal')).toHaveAttribute('aria-expanded', 'false');
    expect(screen.queryByLabelText('Nombre')).not.toBeInTheDocument();
    await abrir('Idiomas');
    expect(botones.every((b) => b.getAttribute('aria-expanded') === 'false')).toBe(true);
    expect(within(cabecera('Idiomas')).getByText('Sin registros')).toHaveAttribute('title', 'Sin registros');
    expect(within(cabecera('Información personal')).getByText('Sin datos')).toBeInTheDocument();
    expect(within(cabecera('Idiomas')).getByText('Sin completar')).toBeInTheDocument();
  });

  it('the save indicator: no "Guardando…" at first, "Guardado" 450 ms after the last change, never after a refused write', () => {
    vi.useFakeTimers();
    const { rerender } = render(<Banco />);
    const indicador = screen.getByRole('status');
    expect(indicador).toHaveTextContent(T.guardado);
    const nombre = screen.getByLabelText('Nombre');
    fireEvent.change(nombre, { target: { value: 'A' } });
    expect(indicador).toHaveTextContent(T.guardando);
    act(() => vi.advanceTimersByTime(300));
    fireEvent.change(nombre, { target: { value: 'An' } });
    act(() => vi.advanceTimersByTime(449));
    expect(indicador).toHaveTextContent(T.guardando);
    act(() => vi.advanceTimersByTime(1));
    expect(indicador).toHaveTextContent(T.guardado);
    expect(ultimo.informacionPersonal.nombre).toBe('An');

    rerender(<Banco almacenamientoFallido />);
    act(() => vi.advanceTimersByTime(1000));
    expect(screen.getByRole('status')).toHaveTextContent(T.guardando);
  });

  it('typing a personal field replaces only that member; autocomplete hints and optional flags', async () => {
    const usuario = userEvent.setup();
    render(<Banco inicial={normalizarPerfil({ informacionPersonal: { nombre: null, extra: 'x' }, otrosDatos: { referencias: 'R' } })} />);
    expect(screen.getByLabelText('Nombre')).toHaveValue('');
    expect(screen.getByLabelText('Apellidos')).toHaveAttribute('autocomplete', 'family-name');
    expect(screen.getByLabelText('Correo')).toHaveAttribute('inputmode', 'email');
    await usuario.type(screen.getByLabelText('Nombre'), 'Ana');
    await usuario.click(screen.getByLabelText('Mostrar la nacionalidad en los CV'));
    expect(ultimo.informacionPersonal).toMatchObject({ nombre: 'Ana', extra: 'x', mostrarNacionalidad: true, nacionalidad: '' });
    expect(ultimo.otrosDatos.referencias).toBe('R');
    await abrir('Información personal');
    expect(within(cabecera('Información personal')).getByText('Ana')).toBeInTheDocument();
  });

  it('delivery modes are kept in the order ticked', async () => {
    const usuario = userEvent.setup();
    render(<Banco />);
    await abrir('Perfil profesional');
    const grupo = screen.getByRole('group', { name: T.modalidad });
    await usuario.click(within(grupo).getByLabelText('Mixta'));
    await usuario.click(within(grupo).getByLabelText('Presencial'));
    expect(ultimo.perfilProfesional.modalidadesImparticion).toEqual(['Mixta', 'Presencial']);
    await usuario.click(within(grupo).getByLabelText('Mixta'));
    expect(ultimo.perfilProfesional.modalidadesImparticion).toEqual(['Presencial']);
    await usuario.type(screen.getByLabelText('Años de experiencia docente'), '12,5');
    expect(ultimo.perfilProfesional.anosExperienciaDocente).toBe('12,5');
    expect(screen.getByText('Una por línea o separadas por comas.', { selector: '#' + CSS.escape(screen.getByLabelText('Familias profesionales').getAttribute('aria-describedby') ?? '') })).toBeInTheDocument();
  });
});

describe('number fields', () => {
  it('show the text as typed once left ("1.200" stays), and a stored number the Spanish way', async () => {
    render(<Banco inicial={normalizarPerfil({ formacionComplementaria: [{ id: 'f1', nombre: 'Curso', horas: 1.5 }] })} />);
    await abrir('Perfil profesional');
    const anos = screen.getByLabelText('Años de experiencia docente');
    fireEvent.change(anos, { target: { value: '1.200' } });
    fireEvent.blur(anos);
    expect(anos).toHaveValue('1.200');
    expect(ultimo.perfilProfesional.anosExperienciaDocente).toBe('1.200');

    await abrir('Especialización y formación complementaria');
    await userEvent.click(screen.getByRole('button', { name: T.editar }));
    expect(screen.getByLabelText('Horas')).toHaveValue('1,5');
  });
});

describe('the photo', () => {
  it('accepts 2,097,152 bytes, refuses one byte more and keeps the stored photo', async () => {
    const prepararFoto = vi.fn(async () => 'data:image/jpeg;base64,AAAA');
    render(<Banco prepararFoto={prepararFoto} />);
    const selector = selectorFoto();
    await act(async () => elegirArchivo(selector, archivoDe(2_097_152)));
    expect(selector.value).toBe('');
    expect(ultimo.informacionPersonal.foto).toBe('data:image/jpeg;base64,AAAA');
    expect(screen.getByRole('img', { name: T.fotoAlternativa })).toHaveAttribute('src', 'data:image/jpeg;base64,AAAA');
    await act(async () => elegirArchivo(selector, archivoDe(2_097_153)));
    expect(screen.getByRole('alert')).toHaveTextContent(T.fotoGrande);
    expect(ultimo.informacionPersonal.foto).toBe('data:image/jpeg;base64,AAAA');
    expect(prepararFoto).toHaveBeenCalledTimes(1);
  });

  it('reads the same file twice, reports an unreadable one, and "Quitar foto" keeps the warning', async () => {
    const usuario = userEvent.setup();
    const prepararFoto = vi.fn<(a: File) => Promise<string>>(async () => 'data:image/png;base64,AA==');
    render(<Banco prepararFoto={prepararFoto} />);
    const archivo = archivoDe(10);
    await act(async () => elegirArchivo(selectorFoto(), archivo));
    await act(async () => elegirArchivo(selectorFoto(), archivo));
    expect(prepararFoto).toHaveBeenCalledTimes(2);
    prepararFoto.mockRejectedValueOnce(new Error('no'));
    await act(async () => elegirArchivo(selectorFoto(), archivo));
    expect(screen.getByRole('alert')).toHaveTextContent(T.fotoIlegible);
    expect(ultimo.informacionPersonal.foto).toBe('data:image/png;base64,AA==');
    await usuario.click(screen.getByRole('button', { name: T.quitarFoto }));
    expect(ultimo.informacionPersonal.foto).toBe('');
    expect(screen.queryByRole('button', { name: T.quitarFoto })).not.toBeInTheDocument();
    expect(screen.getByRole('alert')).toHaveTextContent(T.fotoIlegible);
  });

  it('a read that ends after later edits goes into the profile as it is then', async () => {
    let terminar: (foto: string) => void = () => {};
    const prepararFoto = () => new Promise<string>((r) => (terminar = r));
    render(<Banco prepararFoto={prepararFoto} />);
    elegirArchivo(selectorFoto(), archivoDe(10));
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Ana' } });
    await act(async () => terminar('data:image/webp;base64,AA=='));
    expect(ultimo.informacionPersonal).toMatchObject({ nombre: 'Ana', foto: 'data:image/webp;base64,AA==' });
  });

  it('a read that ends after the screen was left still goes into the profile', async () => {
    let terminar: (foto: string) => void = () => {};
    const prepararFoto = () => new Promise<string>((r) => (terminar = r));
    const { unmount } = render(<Banco inicial={normalizarPerfil({ informacionPersonal: { nombre: 'Ana' } })} prepararFoto={prepararFoto} />);
    elegirArchivo(selectorFoto(), archivoDe(10));
    unmount();
    await act(async () => terminar('data:image/webp;base64,AA=='));
    expect(ultimo.informacionPersonal).toMatchObject({ nombre: 'Ana', foto: 'data:image/webp;base64,AA==' });
  });

  it('shows only an inline JPEG, PNG or WebP photo; any other address is not loaded', () => {
    render(<Banco inicial={normalizarPerfil({ informacionPersonal: { foto: 'https://ejemplo.invalid/f.jpg' } })} />);
    expect(screen.queryByRole('img')).not.toBeInTheDocument();
    expect(document.querySelector('img')).toBeNull();
    expect(screen.getByRole('button', { name: T.quitarFoto })).toBeInTheDocument();
  });
});

describe('EditorRegistros', () => {
  const docencia = catalogoCamposPerfil.camposListas.experienciaDocente;

  it('an untouched new record is stored as "Registro 1" and the section is then in progress', async () => {
    const usuario = userEvent.setup();
    render(<Banco />);
    await abrir('Experiencia docente');
    expect(screen.getByText(T.sinRegistros)).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: docencia.boton }));
    expect(screen.getByRole('heading', { name: T.nuevoRegistro })).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: T.guardarRegistro }));
    expect(screen.queryByRole('heading', { name: T.nuevoRegistro })).not.toBeInTheDocument();
    expect(screen.getByText(T.registroN(1))).toBeInTheDocument();
    expect(screen.getByText(T.registrosGuardados(1))).toBeInTheDocument();
    expect(screen.getByRole('button', { name: T.subir })).toBeDisabled();
    expect(screen.getByRole('button', { name: T.bajar })).toBeDisabled();
    expect(within(cabecera('Experiencia docente')).getByText('En progreso')).toBeInTheDocument();
    expect(String(ultimo.experienciaDocente[0]?.id)).toMatch(/^experienciaDocente_/);
    expect(screen.getByText(`5${T.completado}`)).toBeInTheDocument();
  });

  it('ticking "Actualmente" empties and disables the end date; unticking leaves it empty and enabled', async () => {
    const usuario = userEvent.setup();
    render(<Banco />);
    await abrir('Experiencia docente');
    await usuario.click(screen.getByRole('button', { name: docencia.boton }));
    const fin = () => screen.getByRole('group', { name: 'Fecha de fin' });
    await usuario.click(within(fin()).getAllByRole('spinbutton')[0] as HTMLElement);
    await usuario.keyboard('052024');
    expect(fin()).toHaveTextContent('05/2024');
    await usuario.click(screen.getByLabelText('Actualmente'));
    expect(fin()).toHaveAttribute('aria-disabled', 'true');
    expect(fin()).toHaveTextContent('mm/aaaa');
    await usuario.click(screen.getByLabelText('Actualmente'));
    expect(fin()).not.toHaveAttribute('aria-disabled');
    expect(fin()).toHaveTextContent('mm/aaaa');
    await usuario.click(screen.getByRole('button', { name: T.guardarRegistro }));
    expect(ultimo.experienciaDocente[0]).toMatchObject({ fechaFin: '', actualmente: false });
  });

  it('warns, without refusing the record, while its end month comes before its start month', async () => {
    const usuario = userEvent.setup();
    render(<Banco />);
    await abrir('Experiencia docente');
    await usuario.click(screen.getByRole('button', { name: docencia.boton }));
    const escribirMes = async (etiqueta: string, teclas: string) => {
      await usuario.click(within(screen.getByRole('group', { name: etiqueta })).getAllByRole('spinbutton')[0] as HTMLElement);
      await usuario.keyboard(teclas);
    };
    await escribirMes('Fecha de inicio', '062016');
    await escribirMes('Fecha de fin', '012014');
    expect(screen.getByText(T.finAntesDeInicio)).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: T.guardarRegistro }));
    expect(ultimo.experienciaDocente[0]).toMatchObject({ fechaInicio: '2016-06', fechaFin: '2014-01' });
    expect(screen.getByText(T.finAntesDeInicio)).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: T.editar }));
    await escribirMes('Fecha de fin', '012017');
    expect(screen.getAllByText(T.finAntesDeInicio)).toHaveLength(1);
  });

  it('edits in place, moves, and names the record in the delete question; no changes nothing', async () => {
    const usuario = userEvent.setup();
    const confirmar = vi.spyOn(window, 'confirm').mockReturnValue(false);
    render(<Banco inicial={normalizarPerfil({ experienciaDocente: [
      { id: 'a', entidad: 'Centro A', puesto: 'Tutor', otro: 1 },
      { id: 'b' },
    ] })} />);
    await abrir('Experiencia docente');
    const tarjetas = () => screen.getAllByRole('listitem');
    expect(within(tarjetas()[0] as HTMLElement).getByText('Tutor')).toBeInTheDocument();
    expect(within(tarjetas()[1] as HTMLElement).getByText(T.registroN(2))).toBeInTheDocument();

    await usuario.click(within(tarjetas()[0] as HTMLElement).getByRole('button', { name: T.editar }));
    expect(screen.getByRole('heading', { name: T.editarRegistro })).toBeInTheDocument();
    await usuario.clear(screen.getByLabelText('Entidad o centro'));
    await usuario.type(screen.getByLabelText('Entidad o centro'), 'Centro B');
    await usuario.click(screen.getByRole('button', { name: T.guardarRegistro }));
    expect(ultimo.experienciaDocente).toEqual([{ id: 'a', entidad: 'Centro B', puesto: 'Tutor', otro: 1 }, { id: 'b' }]);

    await usuario.click(within(tarjetas()[1] as HTMLElement).getByRole('button', { name: T.subir }));
    expect(ultimo.experienciaDocente.map((r) => r.id)).toEqual(['b', 'a']);

    await usuario.click(within(tarjetas()[0] as HTMLElement).getByRole('button', { name: T.eliminar }));
    expect(confirmar).toHaveBeenLastCalledWith(T.preguntaEliminar(T.esteRegistro));
    await usuario.click(within(tarjetas()[1] as HTMLElement).getByRole('button', { name: T.eliminar }));
    expect(confirmar).toHaveBeenLastCalledWith('¿Eliminar Centro B? Esta acción no se puede deshacer.');
    expect(ultimo.experienciaDocente).toHaveLength(2);
  });

  it('deleting the record open in the panel closes it; deleting another leaves it open', async () => {
    const usuario = userEvent.setup();
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    render(<Banco inicial={normalizarPerfil({ idiomas: [{ id: 'a', idioma: 'Inglés' }, { id: 'b', idioma: 'Francés' }, { id: 'c', idioma: 'Alemán' }] })} />);
    await abrir('Idiomas');
    const tarjeta = (texto: string) => screen.getByText(texto).closest('li') as HTMLElement;
    await usuario.click(within(tarjeta('Inglés')).getByRole('button', { name: T.editar }));
    await usuario.click(within(tarjeta('Francés')).getByRole('button', { name: T.eliminar }));
    expect(screen.getByRole('heading', { name: T.editarRegistro })).toBeInTheDocument();
    await usuario.click(within(tarjeta('Inglés')).getByRole('button', { name: T.eliminar }));
    expect(screen.queryByRole('heading', { name: T.editarRegistro })).not.toBeInTheDocument();
    expect(ultimo.idiomas.map((r) => r.id)).toEqual(['c']);
  });

  it('the add button drops an unsaved edit; "Cerrar editor" and closing the section drop the panel', async () => {
    const usuario = userEvent.setup();
    render(<Banco inicial={normalizarPerfil({ habilidades: [{ id: 'a', nombre: 'Moodle' }] })} />);
    await abrir('Habilidades');
    await usuario.click(screen.getByRole('button', { name: T.editar }));
    await usuario.type(screen.getByLabelText('Nombre'), ' 4');
    await usuario.click(screen.getByRole('button', { name: catalogoCamposPerfil.camposListas.habilidades.boton }));
    expect(screen.getByRole('heading', { name: T.nuevoRegistro })).toBeInTheDocument();
    expect(screen.getByLabelText('Nombre')).toHaveValue('');
    await usuario.click(screen.getByRole('button', { name: T.cerrarEditor }));
    expect(screen.queryByRole('heading', { name: T.nuevoRegistro })).not.toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: T.editar }));
    await abrir('Habilidades');
    await abrir('Habilidades');
    expect(screen.queryByRole('heading', { name: T.editarRegistro })).not.toBeInTheDocument();
    expect(ultimo.habilidades).toEqual([{ id: 'a', nombre: 'Moodle' }]);
  });
});

describe('CV screens', () => {
  it('the import stands in place of the page before the wizard; the page keeps its open section', async () => {
    const usuario = userEvent.setup();
    const importado = normalizarPerfil({ informacionPersonal: { nombre: 'Importada' } });
    const vistasCV: VistasCV = {
      ImportacionCV: ({ onImportar, onCancelar }) => (
        <div>
          <button type="button" onClick={() => onImportar(importado)}>importar</button>
          <button type="button" onClick={onCancelar}>cancelar importación</button>
        </div>
      ),
      asistente: {
        Vista: ({ configuracionInicial, onGuardar, onCerrar }) => (
          <div>
            <p>asistente {JSON.stringify(configuracionInicial)}</p>
            <button type="button" onClick={() => onGuardar({ id: 'cv_1' })}>guardar versión</button>
            <button type="button" onClick={onCerrar}>cerrar asistente</button>
          </div>
        ),
        crearVersion: () => ({ nueva: true }),
        guardarVersion: (perfil, version) => ({ ...perfil, curriculums: [...perfil.curriculums, version as Record<string, unknown>] }),
      },
      MisCurriculums: ({ onAbrir }) => <button type="button" onClick={() => onAbrir({ id: 'guardada' })}>abrir guardada</button>,
    };
    render(<Banco vistasCV={vistasCV} />);
    await abrir('Idiomas');
    await usuario.click(screen.getByRole('button', { name: T.importarCV }));
    expect(screen.queryByRole('heading', { name: T.titulo })).not.toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: 'importar' }));
    expect(ultimo.informacionPersonal.nombre).toBe('Importada');
    await usuario.click(screen.getByRole('button', { name: 'cancelar importación' }));
    expect(cabecera('Idiomas')).toHaveAttribute('aria-expanded', 'true');

    await usuario.click(screen.getByRole('button', { name: T.generarCV }));
    expect(screen.getByText('asistente {"nueva":true}')).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: 'guardar versión' }));
    expect(ultimo.curriculums).toEqual([{ id: 'cv_1' }]);
    expect(ultimo.informacionPersonal.nombre).toBe('Importada');
    await usuario.click(screen.getByRole('button', { name: 'cerrar asistente' }));
    await usuario.click(screen.getByRole('button', { name: 'abrir guardada' }));
    expect(screen.getByText('asistente {"id":"guardada"}')).toBeInTheDocument();
  });
});
