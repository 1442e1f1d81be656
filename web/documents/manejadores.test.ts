import { estadoVacio } from '../records/carga';
import { crearExpediente } from './testing/fixturas';
import { guiaRapida } from './guiaRapida';
import { crearManejadoresDocumentos } from './manejadores';

describe('crearManejadoresDocumentos', () => {
  const conExpedientes = {
    ...estadoVacio(),
    expedientes: [crearExpediente({ id: 'A', certificado: 'Primero' }), crearExpediente({ id: 'B', certificado: 'Segundo', alumnos: ['ANA'] })],
    expedienteId: 'B',
  };

  it('opens nothing without an active course file, except the guide', async () => {
    const abrir = vi.fn();
    const m = crearManejadoresDocumentos(estadoVacio(), abrir);
    await m.visualizarInforme();
    await m.visualizarDiplomas();
    expect(abrir).not.toHaveBeenCalled();
    await m.mostrarGuiaRapida();
    expect(abrir).toHaveBeenCalledWith('Guía rápida de Morquil', guiaRapida);
  });

  it('builds the documents of the active course file with their titles and today as the date', async () => {
    const abrir = vi.fn<(titulo: string, html: string) => void>();
    const m = crearManejadoresDocumentos(conExpedientes, abrir, () => new Date(2026, 0, 7, 12));
    await m.visualizarInforme();
    await m.visualizarDiplomas();
    const [[tInforme, informe], [tDiplomas, diplomas]] = abrir.mock.calls as [[string, string], [string, string]];
    expect(tInforme).toBe('Vista previa del informe individualizado');
    expect(informe).toContain('Segundo');
    expect(informe).not.toContain('Primero');
    expect(tDiplomas).toBe('Vista previa de diplomas');
    expect(new DOMParser().parseFromString(diplomas, 'text/html').querySelector('.fecha')?.textContent).toBe('Tarancón, 7 de enero de 2026');
  });
});
