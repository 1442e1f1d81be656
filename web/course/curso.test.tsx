import { act, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { utils, write } from 'xlsx';
import type { CambiarEstado, EstadoTrabajo } from '../records/estado';
import { crearManejadoresSeguimiento } from '../followup/manejadores';
import { mantenerSeleccion } from '../records/seleccion';
import { PanelPrincipal } from '../shell/PanelPrincipal';
import { entrada, hacerEstado, hacerExpediente, hacerModulo } from './testing/datosPrueba';
import { entregarPendientes } from '../ui/entregaTrasPintar';
import { derivarCurso } from './derivados';
import { leerFilasHoja } from './leerHoja.filas.worker';
import { type ServiciosCurso, crearManejadoresCurso } from './manejadores';

// A small stand-in for the root: the working state with the selection upkeep, and the shell's main
// panel wired to the course handlers with test services.

function servicios(cambios: Partial<ServiciosCurso> = {}): ServiciosCurso {
  return {
    confirmar: vi.fn(() => true),
    pedirTexto: vi.fn(() => 'ELIMINAR'),
    leerHoja: async (bytes) => leerFilasHoja(new Uint8Array(bytes)),
    prepararLogo: async (archivo) => `data:${archivo.type};base64,AAAA`,
    ahora: () => new Date(2026, 0, 15, 10, 0, 0),
    registrarError: vi.fn(),
    ...cambios,
  };
}

let ultimo: EstadoTrabajo;

function Panel({ inicial, s }: { inicial: EstadoTrabajo; s: ServiciosCurso }) {
  const [estado, setEstado] = useState(() => mantenerSeleccion(inicial));
  ultimo = estado;
  const cambiar: CambiarEstado = (cambio) => setEstado((e) => mantenerSeleccion(cambio(e)));
  const m = crearManejadoresCurso(estado, cambiar, s);
  const manejadores = { ...crearManejadoresSeguimiento(estado, cambiar), ...m };
  return (
    <div>
      <PanelPrincipal
        estado={estado}
        derivados={derivarCurso(estado)}
        manejadores={manejadores}
        setVistaPreviaHTML={vi.fn()}
        setTituloVistaPrevia={vi.fn()}
      />
      <input
        type="file"
        data-testid="importar"
        onChange={(e) => {
          void m.importarInforme(e);
        }}
      />
    </div>
  );
}

function montar(inicial: EstadoTrabajo, s = servicios()) {
  const usuario = userEvent.setup();
  render(<Panel inicial={inicial} s={s} />);
  return { usuario, s };
}

const tres = () =>
  hacerEstado({
    expedientes: [
      hacerExpediente('A', { nombreAula: 'Aula A' }),
      hacerExpediente('B', { nombreAula: '', archivado: true }),
      hacerExpediente('C', { nombreAula: 'Aula C' }),
    ],
    expedienteId: 'A',
  });

describe('course-file list', () => {
  it('archives after a yes, shows it in the archived view, restores it', async () => {
    const { usuario, s } = montar(tres());
    const tarjetaA = screen.getByRole('button', { name: /Aula A/ });
    expect(tarjetaA).toHaveAttribute('aria-pressed', 'true');
    await usuario.click(within(tarjetaA.closest('li')!).getByRole('button', { name: 'Archivar expediente' }));
    expect(s.confirmar).toHaveBeenCalledWith('¿Archivar el expediente "Aula A"?');
    expect(screen.getByRole('status')).toHaveTextContent('Expediente archivado correctamente.');
    expect(ultimo.expedienteId).toBe('C');
    await usuario.click(screen.getByRole('button', { name: 'Ver archivados' }));
    expect(screen.getByRole('heading', { name: 'Expedientes archivados' })).toBeInTheDocument();
    const lista = screen.getByRole('list', { name: 'Expedientes archivados' });
    expect(within(lista).getAllByRole('listitem')).toHaveLength(2);
    await usuario.click(within(screen.getByRole('button', { name: /Aula A/ }).closest('li')!).getByRole('button', { name: 'Recuperar expediente' }));
    expect(ultimo).toMatchObject({ expedienteId: 'A', aviso: 'Expediente recuperado correctamente.' });
    expect(within(screen.getByRole('list', { name: 'Expedientes archivados' })).getAllByRole('listitem')).toHaveLength(1);
  });

  it('a no to the archive question changes nothing', async () => {
    const { usuario } = montar(tres(), servicios({ confirmar: vi.fn(() => false) }));
    await usuario.click(screen.getAllByRole('button', { name: 'Archivar expediente' })[0]!);
    expect(ultimo.expedientes[0]?.archivado).toBe(false);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it.each([
    ['eliminar', false],
    [' ELIMINAR', false],
    [null, false],
    ['ELIMINAR', true],
  ])('deleting for good with the answer %j deletes: %s', async (respuesta, borra) => {
    const pedirTexto = vi.fn(() => respuesta);
    const { usuario } = montar(tres(), servicios({ pedirTexto }));
    await usuario.click(screen.getByRole('button', { name: 'Ver archivados' }));
    await usuario.click(screen.getByRole('button', { name: 'Eliminar definitivamente' }));
    expect(pedirTexto).toHaveBeenCalledWith(
      'ATENCIÓN:\n\nVas a eliminar definitivamente el expediente:\n"B"\n\nEsta acción no se puede deshacer.\n\nPara confirmar, escribe exactamente:\nELIMINAR',
      '',
    );
    expect(ultimo.expedientes.map((e) => e.id)).toEqual(borra ? ['A', 'C'] : ['A', 'B', 'C']);
    expect(screen.getByRole('status')).toHaveTextContent(borra ? 'Expediente eliminado definitivamente.' : 'Eliminación cancelada.');
  });

  it('a new course file opens the editor fields', async () => {
    const { usuario } = montar(hacerEstado());
    await usuario.click(screen.getByRole('button', { name: 'Nuevo expediente' }));
    expect(screen.getByLabelText('N.º expediente')).toHaveValue(`NUEVO/2026/${new Date(2026, 0, 15, 10, 0, 0).getTime()}`);
    expect(screen.getByLabelText('Nombre aula')).toHaveValue('Nueva aula');
    expect(screen.getByRole('button', { name: 'Guardar y cerrar' })).toBeInTheDocument();
  });
});

describe('course-file editor', () => {
  it('keeps marks visible when the id is edited, and holds back an id another course file has', async () => {
    const inicial = hacerEstado({
      expedientes: [
        hacerExpediente('A', { alumnos: ['ANA'], modulos: [hacerModulo('m1', { evaluacionesModulo: 1 })] }),
        hacerExpediente('AB'),
      ],
      expedienteId: 'A',
      editandoExpediente: true,
      notas: { 'A__ANA__m1': entrada({ E1: '8' }, '6') },
    });
    const { usuario } = montar(inicial);
    const campo = screen.getByLabelText('N.º expediente');
    await usuario.type(campo, 'B');
    expect(campo).toHaveValue('AB');
    expect(screen.getByRole('alert')).toHaveTextContent('se mantiene el anterior: A');
    expect(ultimo.expedientes[0]?.id).toBe('A');
    await usuario.type(campo, '2');
    expect(ultimo.expedientes[0]?.id).toBe('AB2');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(Object.keys(ultimo.notas)).toEqual(['AB2__ANA__m1']);
    expect(screen.getByTestId('tile-Final')).toHaveTextContent('6,60');
    // emptied within the same edit: the course file has the number the edit began with
    await usuario.clear(campo);
    expect(ultimo.expedientes[0]?.id).toBe('A');
    expect(Object.keys(ultimo.notas)).toEqual(['A__ANA__m1']);
    expect(campo).toHaveValue('');
  });

  it('the report preview follows the fields once the typing pauses, and shows another course file at once', () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      const inicial = hacerEstado({
        expedientes: [
          hacerExpediente('A', { nombreAula: 'Aula A', centro: 'IES Uno' }),
          hacerExpediente('C', { nombreAula: 'Aula C', centro: 'CIFP Dos' }),
        ],
        expedienteId: 'A',
        editandoExpediente: true,
      });
      render(<Panel inicial={inicial} s={servicios()} />);
      const caja = () => within(screen.getByRole('region', { name: 'INFORME DE EVALUACIÓN INDIVIDUALIZADO' }));
      const centro = screen.getByLabelText('Centro de formación');
      expect(caja().getByText('IES Uno')).toBeInTheDocument();

      // Each change reaches the course file a frame later, as the field hands it over.
      fireEvent.change(centro, { target: { value: 'IES Uno S' } });
      act(() => entregarPendientes());
      act(() => vi.advanceTimersByTime(150));
      fireEvent.change(centro, { target: { value: 'IES Uno Sur' } });
      act(() => entregarPendientes());
      expect(centro).toHaveValue('IES Uno Sur');
      expect(ultimo.expedientes[0]?.centro).toBe('IES Uno Sur');
      expect(caja().getByText('IES Uno')).toBeInTheDocument();
      act(() => vi.advanceTimersByTime(199));
      expect(caja().queryByText('IES Uno Sur')).toBeNull();
      act(() => vi.advanceTimersByTime(1));
      expect(caja().getByText('IES Uno Sur')).toBeInTheDocument();

      fireEvent.click(screen.getByRole('button', { name: /Aula C/ }));
      expect(caja().getByText('CIFP Dos')).toBeInTheDocument();
      expect(caja().getByText('C')).toBeInTheDocument();
    } finally {
      vi.useRealTimers();
    }
  });

  it('number fields read a decimal comma or point, store 0 when emptied and never take text that is not a number', async () => {
    const { usuario } = montar(hacerEstado({ expedientes: [hacerExpediente('A')], editandoExpediente: true }));
    const horas = screen.getByLabelText('Horas totales del curso');
    const precio = screen.getByLabelText('Precio por hora');
    await usuario.type(precio, '12,35');
    expect(ultimo.expedientes[0]?.datosFacturacion.precioHora).toBe(12.35);
    await usuario.type(horas, '1.5');
    expect(ultimo.expedientes[0]?.datosFacturacion.horasTotales).toBe(1.5);
    await usuario.tab();
    expect(horas).toHaveValue('1,5');
    await usuario.clear(horas);
    expect(ultimo.expedientes[0]?.datosFacturacion.horasTotales).toBe(0);
    expect(horas).toHaveDisplayValue('');
    await usuario.tab();
    expect(horas).toHaveValue('0');
    // text that is not a number stays on screen, marked, and the stored price is kept
    await usuario.clear(precio);
    await usuario.type(precio, '12,3x');
    await usuario.tab();
    expect(ultimo.expedientes[0]?.datosFacturacion.precioHora).toBe(12.3);
    expect(precio).toHaveValue('12,3x');
    expect(precio).toHaveAttribute('aria-invalid', 'true');
  });

  it('adds a logo to the course file chosen, then removes it', async () => {
    const { usuario } = montar(hacerEstado({ expedientes: [hacerExpediente('A')] }));
    const entradaLogo = screen.getByLabelText('Añadir logo') as HTMLInputElement;
    await usuario.upload(entradaLogo, new File(['x'], 'sepe.png', { type: 'image/png' }));
    expect(await screen.findByRole('img', { name: 'sepe.png' })).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('Logo añadido: sepe.png');
    expect(entradaLogo.value).toBe('');
    await usuario.click(screen.getByRole('button', { name: 'Eliminar sepe.png' }));
    expect(screen.getByText('No hay logos cargados en este expediente.')).toBeInTheDocument();
  });
});

describe('students', () => {
  const conAna = () =>
    hacerEstado({
      expedientes: [hacerExpediente('A', { alumnos: ['ANA PÉREZ'], modulos: [hacerModulo('m1', { evaluacionesModulo: 2 })] })],
      mostrarAlumnos: true,
      notas: { 'A__ANA PÉREZ__m1': entrada({ E1: '6', E2: '8' }, '5') },
    });

  it('adding " ana pérez " to a list holding ANA PÉREZ adds nothing and selects her', async () => {
    const { usuario } = montar({ ...conAna(), alumno: '' });
    await usuario.type(screen.getByPlaceholderText('Nombre y apellidos del alumno/a'), ' ana pérez {Enter}');
    expect(ultimo.expedientes[0]?.alumnos).toEqual(['ANA PÉREZ']);
    expect(ultimo.alumno).toBe('ANA PÉREZ');
    expect(screen.getByPlaceholderText('Nombre y apellidos del alumno/a')).toHaveValue('');
  });

  it('deleting and re-adding a student brings her marks back', async () => {
    const { usuario } = montar(conAna());
    expect(screen.getByTestId('tile-Media')).toHaveTextContent('7,00');
    await usuario.click(screen.getByRole('button', { name: 'Eliminar' }));
    expect(screen.getByText(/todavía no tiene alumnos/)).toBeInTheDocument();
    expect(screen.getByTestId('tile-Media')).toHaveTextContent('—');
    await usuario.type(screen.getByPlaceholderText('Nombre y apellidos del alumno/a'), 'Ana Pérez');
    await usuario.click(screen.getByRole('button', { name: 'Añadir alumno' }));
    expect(screen.getByTestId('tile-Media')).toHaveTextContent('7,00');
    expect(screen.getByTestId('resultado-oficial')).toHaveTextContent('APTO (5,60)');
  });

  it('renames with Enter, cancels with Escape', async () => {
    const { usuario } = montar(conAna());
    await usuario.click(screen.getByRole('button', { name: 'Editar' }));
    const campo = screen.getByLabelText('Nuevo nombre del alumno');
    await usuario.keyboard('{Escape}');
    expect(screen.queryByLabelText('Nuevo nombre del alumno')).toBeNull();
    await usuario.click(screen.getByRole('button', { name: 'Editar' }));
    await usuario.clear(screen.getByLabelText('Nuevo nombre del alumno'));
    await usuario.type(screen.getByLabelText('Nuevo nombre del alumno'), 'ana gil{Enter}');
    expect(campo).not.toBeInTheDocument();
    expect(ultimo.expedientes[0]?.alumnos).toEqual(['ANA GIL']);
    expect(Object.keys(ultimo.notas)).toEqual(['A__ANA GIL__m1']);
    expect(screen.getByTestId('tile-Media')).toHaveTextContent('7,00');
  });
});

describe('marks', () => {
  const conModulo = () =>
    hacerEstado({ expedientes: [hacerExpediente('A', { alumnos: ['ANA'], modulos: [hacerModulo('m1', { evaluacionesModulo: 3 })] })] });

  it('guardarNota ignores -1 and 10.5, keeps 0 and 10, and the summary follows', async () => {
    const { usuario } = montar(conModulo());
    const nota = screen.getByLabelText('Nota');
    const guardar = screen.getByRole('button', { name: 'Guardar nota' });
    for (const valor of ['-1', '10.5']) {
      await usuario.clear(nota);
      await usuario.type(nota, valor);
      await usuario.click(guardar);
      expect(ultimo.notas).toEqual({});
      expect(nota).toHaveValue(valor.replace('.', ','));
    }
    await usuario.clear(nota);
    await usuario.type(nota, '0');
    await usuario.click(guardar);
    expect(nota).toHaveValue('');
    await usuario.selectOptions(screen.getByLabelText('Tipo de nota'), 'E2 - Evaluación');
    await usuario.type(nota, '10');
    await usuario.click(guardar);
    await usuario.selectOptions(screen.getByLabelText('Tipo de nota'), 'Prueba final 1ª convocatoria');
    await usuario.type(nota, '9');
    await usuario.click(guardar);
    expect(ultimo.notas['A__ANA__m1']).toEqual(entrada({ E1: '0', E2: '10' }, '9'));
    const fila = screen.getByRole('row', { name: /ANA/ });
    expect(within(fila).getAllByRole('cell').map((c) => c.textContent)).toEqual([
      '0,00',
      '10,00',
      '—',
      '5,00',
      '9,00',
      '—',
      '7,80',
      'APTO (7,80)\nNOTABLE',
    ]);
  });

  it('a block without process marks offers only the exams and hides the mean', async () => {
    const { usuario } = montar(conModulo());
    await usuario.clear(screen.getByLabelText('Evaluaciones MF'));
    expect(ultimo.tipoNota).toBe('examenFinal1');
    const opciones = within(screen.getByLabelText('Tipo de nota')).getAllByRole('option');
    expect(opciones.map((o) => o.textContent)).toEqual(['Prueba final 1ª convocatoria', 'Prueba final 2ª convocatoria']);
    expect(screen.queryByTestId('tile-Media')).toBeNull();
    expect(screen.getByRole('columnheader', { name: 'Media' })).toBeInTheDocument();
  });

  it('asks before deleting a module and refuses the only one', async () => {
    const { usuario, s } = montar(conModulo());
    await usuario.click(screen.getByRole('button', { name: 'Eliminar módulo' }));
    expect(s.confirmar).toHaveBeenCalledWith(
      '¿Seguro que quieres eliminar este módulo? También se perderán sus unidades formativas y sus notas asociadas.',
    );
    expect(screen.getByRole('status')).toHaveTextContent('No puedes eliminar todos los módulos. Debe quedar al menos uno.');
  });

  it('the units switch shows the unit box and its first unit', async () => {
    const { usuario } = montar(conModulo());
    await usuario.click(screen.getByLabelText('Este módulo tiene unidades formativas'));
    expect(screen.getByText('UF seleccionada')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: /Unidad formativa 1/ })).toHaveTextContent('3 evaluaciones configuradas');
    expect(screen.getByText('Unidad formativa: Nueva unidad formativa 1')).toBeInTheDocument();
  });
});

describe('student import', () => {
  function xlsx(filas: unknown[][]): File {
    const libro = utils.book_new();
    utils.book_append_sheet(libro, utils.aoa_to_sheet(filas), 'Hoja');
    return new File([write(libro, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer], 'alumnos.xlsx');
  }

  it('imports new names in Spanish order, after those already there, and clears the picker', async () => {
    const inicial = hacerEstado({ expedientes: [hacerExpediente('A', { alumnos: ['ZOE'] })], mostrarAlumnos: true });
    const { usuario } = montar(inicial);
    const picker = screen.getByTestId('importar') as HTMLInputElement;
    await usuario.upload(picker, xlsx([['Nombre'], ['ñuño'], ['zoe'], ['álvaro'], ['Óscar']]));
    expect(await screen.findByRole('status')).toHaveTextContent('Importación completada. 3 alumno(s) añadido(s) al expediente.');
    expect(ultimo.expedientes[0]?.alumnos).toEqual(['ZOE', 'ÁLVARO', 'ÑUÑO', 'ÓSCAR']);
    expect(picker.value).toBe('');
  });

  it('a corrupt file gives the error notice and changes nothing', async () => {
    const inicial = hacerEstado({ expedientes: [hacerExpediente('A', { alumnos: ['ZOE'] })] });
    const { usuario, s } = montar(inicial);
    await usuario.upload(screen.getByTestId('importar'), new File([new Uint8Array([0x50, 0x4b, 0x03, 0x04, 1, 2, 3])], 'roto.xlsx'));
    expect(await screen.findByRole('status')).toHaveTextContent('Error al importar alumnos. Revisa el formato del archivo.');
    expect(s.registrarError).toHaveBeenCalled();
    expect(ultimo.expedientes[0]?.alumnos).toEqual(['ZOE']);
  });

  it('applies its result on the latest state, to the course file chosen at the start', async () => {
    let soltar: (filas: string[][]) => void = () => {};
    const leerHoja = () => new Promise<string[][]>((r) => (soltar = r));
    const inicial = hacerEstado({ expedientes: [hacerExpediente('A'), hacerExpediente('B')], expedienteId: 'A', mostrarAlumnos: true });
    const { usuario } = montar(inicial, servicios({ leerHoja }));
    await usuario.upload(screen.getByTestId('importar'), new File(['x'], 'a.csv'));
    await usuario.type(screen.getByPlaceholderText('Nombre y apellidos del alumno/a'), 'luis{Enter}');
    await usuario.click(screen.getByRole('button', { name: /Aula B/ }));
    await act(async () => soltar([['MARTA']]));
    expect(ultimo.expedientes[0]?.alumnos).toEqual(['LUIS', 'MARTA']);
    expect(ultimo.expedientes[1]?.alumnos).toEqual([]);
    expect(ultimo.expedienteId).toBe('B');
  });
});
