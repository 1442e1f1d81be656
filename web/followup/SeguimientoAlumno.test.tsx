import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { crearExpediente } from '../documents/testing/fixturas';
import { estadoVacio } from '../records/carga';
import type { CambiarEstado, EstadoTrabajo } from '../records/estado';
import { expedienteActivo } from '../records/seleccion';
import { crearManejadoresSeguimiento } from './manejadores';
import { SeguimientoAlumno } from './SeguimientoAlumno';
import { ETIQUETAS_CAMPOS as E, TEXTOS_SEGUIMIENTO as T } from './texts';

interface Espias {
  estado?: EstadoTrabajo;
  cambiarAlumno?: (alumno: string) => void;
}

function Banco({ espias, inicial, preview }: { espias: Espias; inicial: EstadoTrabajo; preview: (t: string, h: string) => void }) {
  const [estado, setEstado] = useState(inicial);
  const cambiar: CambiarEstado = (cambio) => setEstado((e) => cambio(e));
  espias.estado = estado;
  espias.cambiarAlumno = (alumno) => setEstado((e) => ({ ...e, alumno }));
  const m = crearManejadoresSeguimiento(estado, cambiar);
  const expediente = expedienteActivo(estado.expedientes, estado.expedienteId)!;
  let titulo = '';
  return (
    <SeguimientoAlumno
      expediente={expediente}
      alumno={estado.alumno}
      obtenerSeguimientoAlumno={m.obtenerSeguimientoAlumno}
      actualizarSeguimientoAlumno={m.actualizarSeguimientoAlumno}
      guardarYCerrarSeguimiento={m.guardarYCerrarSeguimiento}
      guardarSeguimientoEnHistorial={m.guardarSeguimientoEnHistorial}
      setTituloVistaPrevia={(t) => {
        titulo = t;
      }}
      setVistaPreviaHTML={(html) => preview(titulo, html)}
    />
  );
}

function montar(alumno = 'ANA', seguimientos: Record<string, unknown> = {}) {
  const espias: Espias = {};
  const preview = vi.fn<(t: string, h: string) => void>();
  const expediente = { ...crearExpediente({ alumnos: ['ANA', 'LUIS'] }), seguimientos } as ReturnType<typeof crearExpediente>;
  const inicial = { ...estadoVacio(), expedientes: [expediente], alumno, seguimientoAbierto: true };
  render(<Banco espias={espias} inicial={inicial} preview={preview} />);
  const guardado = (nombre = 'ANA') => espias.estado?.expedientes[0]?.seguimientos[nombre];
  // No pause between keystrokes: typing stays quick on a busy machine.
  return { espias, preview, guardado, user: userEvent.setup({ delay: null }) };
}

describe('SeguimientoAlumno', { timeout: 20_000 }, () => {
  it('shows an empty form for a student without follow-up and stores nothing until a change', async () => {
    const { guardado, user } = montar();
    expect(screen.getByRole('heading', { name: T.titulo })).toBeInTheDocument();
    expect(screen.getByText('ANA').tagName).toBe('STRONG');
    const valoraciones = screen.getAllByPlaceholderText(T.placeholderValoracion);
    expect(valoraciones).toHaveLength(8);
    expect(valoraciones.every((v) => (v as HTMLInputElement).value === '')).toBe(true);
    expect(screen.getAllByPlaceholderText(T.placeholderObservaciones)).toHaveLength(12);
    expect(screen.getByPlaceholderText(T.placeholderComentarios)).toHaveAttribute('rows', '6');
    expect(guardado()).toBeUndefined();

    await user.type(screen.getByLabelText(E.valoracion('Asistencia')), '11');
    await user.type(screen.getByLabelText(E.observaciones('Asistencia')), 'ok');
    expect(guardado()?.actitud.asistencia).toEqual({ valoracion: '11', observaciones: 'ok' });
    expect(Object.keys(guardado()?.actitud ?? {})).toHaveLength(8);
    expect(guardado()?.historial).toEqual([]);
  });

  it('stores a judgement with its note and "—" as the empty value', async () => {
    const { guardado, user } = montar();
    const equipo = E.juicio(T.seccionEquipo, 'Ha destacado');
    await user.selectOptions(screen.getByLabelText(equipo), 'Sí');
    await user.type(screen.getByLabelText(E.notasJuicio(T.seccionEquipo, 'Ha destacado')), 'x');
    expect(guardado()?.equipo).toMatchObject({ destacado: 'sí', destacadoObs: 'x' });
    await user.selectOptions(screen.getByLabelText(equipo), '—');
    expect(guardado()?.equipo).toMatchObject({ destacado: '', destacadoObs: 'x' });
    expect(guardado()?.individual.destacado).toBe('');
    await user.type(screen.getByLabelText(T.seccionComentarios), 'Muy bien');
    expect(guardado()?.comentarios).toBe('Muy bien');
  });

  it('previews the report of the chosen type and adds a snapshot of that type', async () => {
    const { espias, guardado, preview, user } = montar();
    await user.type(screen.getByLabelText(T.seccionComentarios), 'Nota');
    await user.selectOptions(screen.getByLabelText(T.tipoEtiqueta), 'Práctica');
    await user.click(screen.getByRole('button', { name: T.vistaPrevia }));
    expect(preview).toHaveBeenCalledTimes(1);
    const [titulo, html] = preview.mock.calls[0]!;
    expect(titulo).toBe('Vista previa seguimiento - Práctica');
    const doc = new DOMParser().parseFromString(html, 'text/html');
    expect(doc.querySelector('h1')?.textContent).toMatch(/- Práctica$/);
    expect(doc.querySelector('.comentario')?.textContent).toBe('Nota');

    await user.click(screen.getByRole('button', { name: T.anadir }));
    expect(guardado()?.historial.map((h) => [h.tipo, h.comentarios])).toEqual([['practica', 'Nota']]);
    expect(espias.estado?.aviso).toBe(T.avisoHistorial);
    expect(screen.getByLabelText(T.seccionComentarios)).toHaveValue('Nota');
  });

  it('shows only the hint without a student and keeps the chosen type when one is selected again', async () => {
    const { espias, user } = montar();
    await user.selectOptions(screen.getByLabelText(T.tipoEtiqueta), 'Práctica');
    act(() => espias.cambiarAlumno?.(''));
    expect(await screen.findByText(T.sinAlumno)).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
    act(() => espias.cambiarAlumno?.('LUIS'));
    const tipo = await screen.findByLabelText(T.tipoEtiqueta);
    expect(tipo).toHaveValue('practica');
    expect(screen.getByText('LUIS').tagName).toBe('STRONG');
  });

  it('shows the parts an older record lacks as empty and stores the record complete at the first change', async () => {
    const { guardado, user } = montar('ANA', { ANA: { comentarios: 'de una copia antigua' } });
    expect(screen.getByLabelText(T.seccionComentarios)).toHaveValue('de una copia antigua');
    expect(screen.getByLabelText(E.valoracion('Conducta'))).toHaveValue('');
    await user.type(screen.getByLabelText(E.valoracion('Conducta')), '7');
    expect(guardado()).toMatchObject({ comentarios: 'de una copia antigua', historial: [], equipo: { destacado: '' } });
    expect(Object.keys(guardado()?.actitud ?? {})).toHaveLength(8);
    expect(guardado()?.actitud.conducta.valoracion).toBe('7');
  });

  it('a rating takes a decimal comma, is stored with a point and its arrow keys stay within 0 and 10', async () => {
    const { guardado, user } = montar();
    const campo = screen.getByLabelText(E.valoracion('Esfuerzo'));
    await user.type(campo, '7,5');
    expect(guardado()?.actitud.esfuerzo.valoracion).toBe('7.5');
    await user.tab();
    expect(campo).toHaveValue('7,5');
    await user.clear(campo);
    await user.type(campo, '9,5{ArrowUp}{ArrowUp}');
    expect(guardado()?.actitud.esfuerzo.valoracion).toBe('10');
    await user.type(campo, 'x');
    expect(campo).toHaveAttribute('aria-invalid', 'true');
    expect(guardado()?.actitud.esfuerzo.valoracion).toBe('10');
  });

  it('closes through "Guardar"', async () => {
    const { espias, user } = montar();
    await user.click(screen.getByRole('button', { name: T.guardar }));
    expect(espias.estado?.seguimientoAbierto).toBe(false);
  });
});
