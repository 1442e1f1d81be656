import { estadoVacio } from '../records/carga';
import type { CambiarEstado, EstadoTrabajo } from '../records/estado';
import { crearExpediente } from '../documents/testing/fixturas';
import { crearManejadoresSeguimiento, ID_LISTA_ALUMNOS, ID_PANEL_SEGUIMIENTO } from './manejadores';
import { seguimientoVacio } from './seguimiento';

function montar() {
  let estado: EstadoTrabajo = { ...estadoVacio(), expedientes: [crearExpediente({ alumnos: ['ANA'] })] };
  const cambiar: CambiarEstado = (cambio) => {
    estado = cambio(estado);
  };
  const ahora = new Date(2026, 2, 5, 10);
  return {
    get estado() {
      return estado;
    },
    manejadores: () => crearManejadoresSeguimiento(estado, cambiar, () => ahora),
    ahora,
  };
}

function destino(id: string) {
  const el = document.createElement('div');
  el.id = id;
  el.scrollIntoView = vi.fn();
  document.body.append(el);
  return el;
}

describe('crearManejadoresSeguimiento', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    document.body.replaceChildren();
  });

  it('opens the panel on the student and scrolls to it 100 ms later, smoothly', () => {
    const app = montar();
    const panel = destino(ID_PANEL_SEGUIMIENTO);
    app.manejadores().abrirSeguimientoAlumno('ANA');
    expect([app.estado.alumno, app.estado.seguimientoAbierto]).toEqual(['ANA', true]);
    vi.advanceTimersByTime(99);
    expect(panel.scrollIntoView).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(panel.scrollIntoView).toHaveBeenCalledWith({ behavior: 'smooth', block: 'start' });
  });

  it('closes without storing anything and scrolls back to the student list', () => {
    const app = montar();
    const lista = destino(ID_LISTA_ALUMNOS);
    app.manejadores().abrirSeguimientoAlumno('ANA');
    const expedientes = app.estado.expedientes;
    app.manejadores().guardarYCerrarSeguimiento();
    expect(app.estado.seguimientoAbierto).toBe(false);
    expect(app.estado.expedientes).toBe(expedientes);
    vi.advanceTimersByTime(100);
    expect(lista.scrollIntoView).toHaveBeenCalledWith({ behavior: 'smooth', block: 'start' });
  });

  it('stores a change, reads it back and adds a classroom snapshot by default', () => {
    const app = montar();
    expect(app.manejadores().obtenerSeguimientoAlumno('ANA')).toEqual(seguimientoVacio());
    app.manejadores().actualizarSeguimientoAlumno('ANA', { ...seguimientoVacio(), comentarios: 'hola' });
    expect(app.estado.expedientes[0]?.seguimientos.ANA?.comentarios).toBe('hola');
    app.manejadores().guardarSeguimientoEnHistorial('ANA');
    const registro = app.manejadores().obtenerSeguimientoAlumno('ANA');
    expect(registro.historial).toHaveLength(1);
    expect(registro.historial[0]).toMatchObject({ tipo: 'aula', comentarios: 'hola', id: `seg_${app.ahora.getTime()}` });
    expect(registro.comentarios).toBe('hola');
    expect(app.estado.aviso).toBe('Seguimiento añadido al historial del alumno.');
  });
});
