import { estadoVacio } from '../records/carga';
import { crearExpediente } from './testing/fixturas';
import { guiaRapida } from './guiaRapida';
import { crearManejadoresDocumentos } from './manejadores';
import { nombreArchivoDocumento } from './nombreArchivo';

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
    expect(abrir).toHaveBeenCalledWith('Guía rápida de Morquil', guiaRapida, 'Guia_rapida');
  });

  it('builds the documents of the active course file with their titles and today as the date', async () => {
    const abrir = vi.fn<(titulo: string, html: string, nombreArchivo: string) => void>();
    const m = crearManejadoresDocumentos(conExpedientes, abrir, () => new Date(2026, 0, 7, 12));
    await m.visualizarInforme();
    await m.visualizarDiplomas();
    const [[tInforme, informe, nInforme], [tDiplomas, diplomas, nDiplomas]] = abrir.mock.calls as [[string, string, string], [string, string, string]];
    expect([nInforme, nDiplomas]).toEqual(['Informe_B', 'Diplomas_B']);
    expect(tInforme).toBe('Vista previa del informe individualizado');
    expect(informe).toContain('Segundo');
    expect(informe).not.toContain('Primero');
    expect(tDiplomas).toBe('Vista previa de diplomas');
    expect(new DOMParser().parseFromString(diplomas, 'text/html').querySelector('.fecha')?.textContent).toBe('Tarancón, 7 de enero de 2026');
  });
});

describe('nombreArchivoDocumento', () => {
  it.each([
    ['a plain course file', ['Informe', 'EXP-2026-001'], 'Informe_EXP-2026-001'],
    ['slashes of a new course file', ['Diplomas', 'NUEVO/2026/1767790800000'], 'Diplomas_NUEVO_2026_1767790800000'],
    ['accents and spaces of a name', ['Seguimiento', 'María Núñez  Peña', 'EXP-1'], 'Seguimiento_Maria_Nunez_Pena_EXP-1'],
    ['path and dots', ['Informe', '../../etc/passwd'], 'Informe_etc_passwd'],
    ['empty parts left out', ['Seguimiento', '', '***', 'EXP-1'], 'Seguimiento_EXP-1'],
  ])('%s', (_, partes, esperado) => expect(nombreArchivoDocumento(...partes)).toBe(esperado));

  it('stays within 120 characters', () => {
    expect(nombreArchivoDocumento('Seguimiento', 'A'.repeat(300)).length).toBe(120);
  });
});
