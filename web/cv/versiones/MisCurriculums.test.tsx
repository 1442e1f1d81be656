import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { DescargaFallida } from '../../host/anfitrion';
import { exportarCVPdf } from '../pdf/exportacionCVPdf';
import { crearPerfilPrueba } from './testing/fixturas';
import { MisCurriculums } from './MisCurriculums';
import { TEXTOS_GENERAR_CV as TG, TEXTOS_MIS_CURRICULUMS as T } from './texts';
import { type ConfiguracionCV, crearConfiguracionCV } from './versionesCV';

vi.mock('../pdf/exportacionCVPdf', () => ({ exportarCVPdf: vi.fn() }));
const exportarMock = vi.mocked(exportarCVPdf);

function version(id: string, nombre: string, extra: Record<string, unknown> = {}): ConfiguracionCV {
  return { ...crearConfiguracionCV(crearPerfilPrueba(), nombre), id, modificadoEn: '2025-03-04T09:15:27.123Z', ...extra };
}

function montar(curriculums: unknown[]) {
  const perfiles: unknown[] = [];
  const onAbrir = vi.fn();
  const onCrear = vi.fn();
  function Pantalla() {
    const [perfil, setPerfil] = useState<unknown>(crearPerfilPrueba({ curriculums }));
    return (
      <MisCurriculums
        perfil={perfil}
        onChange={(p) => {
          perfiles.push(p);
          setPerfil(p);
        }}
        onCrear={onCrear}
        onAbrir={onAbrir}
      />
    );
  }
  render(<Pantalla />);
  const nombres = () => screen.queryAllByRole('listitem').map((li) => li.getAttribute('aria-label'));
  return { perfiles, onAbrir, onCrear, nombres, usuario: userEvent.setup() };
}

const tarjeta = (nombre: string) => within(screen.getByRole('listitem', { name: nombre }));

describe('mis currículums', () => {
  it('sin versiones muestra el recuadro vacío; «Crear nuevo» llama a onCrear', async () => {
    const { usuario, onCrear } = montar([]);
    expect(screen.getByText(T.vacio)).toBeInTheDocument();
    expect(screen.getByText(T.vacioAyuda)).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: T.crear }));
    expect(onCrear).toHaveBeenCalledOnce();
  });

  it('cada versión muestra estilo, extensión y fecha; una versión de forma equivocada se lee igual', async () => {
    const { usuario, onAbrir } = montar([
      version('cv_a', 'CV Madrid', { estilo: 'moderno', extension: 'breve' }),
      { id: 'cv_b', nombre: {}, modificadoEn: 'ayer', registros: { docencia: 'x' } },
    ]);
    expect(tarjeta('CV Madrid').getByText('Docente moderno · Breve · Actualizado 4/3/2025')).toBeInTheDocument();
    expect(tarjeta('Nuevo CV Docente').getByText(/^Docente clásico · Completo · Actualizado \d+\/\d+\/\d{4}$/)).toBeInTheDocument();
    expect(screen.queryByText(/Invalid Date/)).toBeNull();
    await usuario.click(tarjeta('CV Madrid').getByRole('button', { name: T.abrir }));
    expect(onAbrir.mock.lastCall?.[0]).toMatchObject({ id: 'cv_a', nombre: 'CV Madrid' });
  });

  it('duplicar, renombrar y eliminar pasan por sus diálogos y dejan su estado', async () => {
    const { usuario, nombres, perfiles } = montar([version('cv_a', 'CV Madrid')]);
    await usuario.click(tarjeta('CV Madrid').getByRole('button', { name: T.duplicar }));
    expect(nombres()).toEqual(['CV Madrid', 'CV Madrid (copia)']);
    expect(screen.getByRole('status')).toHaveTextContent(T.duplicada);

    const prompt = vi.spyOn(window, 'prompt').mockReturnValueOnce(null).mockReturnValueOnce('  CV Sevilla ').mockReturnValueOnce('   ');
    await usuario.click(tarjeta('CV Madrid (copia)').getByRole('button', { name: T.renombrar }));
    expect(prompt).toHaveBeenLastCalledWith(T.preguntaNombre, 'CV Madrid (copia)');
    expect(perfiles).toHaveLength(1);
    await usuario.click(tarjeta('CV Madrid (copia)').getByRole('button', { name: T.renombrar }));
    expect(nombres()).toEqual(['CV Madrid', 'CV Sevilla']);
    expect(screen.getByRole('status')).toHaveTextContent(T.renombrada);
    await usuario.click(tarjeta('CV Sevilla').getByRole('button', { name: T.renombrar }));
    expect(nombres()).toEqual(['CV Madrid', 'CV Sevilla']);

    const confirm = vi.spyOn(window, 'confirm').mockReturnValueOnce(false).mockReturnValueOnce(true);
    await usuario.click(tarjeta('CV Madrid').getByRole('button', { name: T.eliminar }));
    expect(confirm).toHaveBeenLastCalledWith('¿Eliminar «CV Madrid»? Esta acción no se puede deshacer.');
    expect(nombres()).toEqual(['CV Madrid', 'CV Sevilla']);
    await usuario.click(tarjeta('CV Madrid').getByRole('button', { name: T.eliminar }));
    expect(nombres()).toEqual(['CV Sevilla']);
    expect(screen.getByRole('status')).toHaveTextContent(T.eliminada);
  });

  it('exportar usa la versión tal como está guardada, marca la tarjeta y no guarda nada', async () => {
    const guardada = { id: 'cv_b', nombre: 'Antigua', extension: 'breve' };
    let terminar: (valor: Awaited<ReturnType<typeof exportarCVPdf>>) => void = () => undefined;
    exportarMock.mockReturnValueOnce(new Promise((si) => (terminar = si)));
    const { usuario, perfiles } = montar([guardada]);
    await usuario.click(tarjeta('Antigua').getByRole('button', { name: T.exportar }));
    expect(tarjeta('Antigua').getByRole('button', { name: TG.generando })).toBeDisabled();
    expect(exportarMock.mock.lastCall?.[1]).toEqual(guardada);
    terminar({ archivo: 'CV_Ana_Perez_Gil_Docente (2).pdf', carpeta: '/home/ana/Descargas' } as Awaited<ReturnType<typeof exportarCVPdf>>);
    await waitFor(() =>
      expect(screen.getByRole('status')).toHaveTextContent('PDF generado: CV_Ana_Perez_Gil_Docente (2).pdf, en la carpeta /home/ana/Descargas'),
    );
    expect(tarjeta('Antigua').getByRole('button', { name: T.exportar })).toBeEnabled();
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    exportarMock.mockRejectedValueOnce(new DescargaFallida('la descarga se canceló'));
    await usuario.click(tarjeta('Antigua').getByRole('button', { name: T.exportar }));
    await waitFor(() => expect(screen.getByRole('status')).toHaveTextContent('El PDF no se guardó: la descarga se canceló.'));
    exportarMock.mockRejectedValueOnce(new Error('no'));
    await usuario.click(tarjeta('Antigua').getByRole('button', { name: T.exportar }));
    await waitFor(() => expect(screen.getByRole('status')).toHaveTextContent(TG.pdfError));
    expect(perfiles).toEqual([]);
  });
});
