import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { TEXTOS_GENERAR_CV as TG, TEXTOS_MIS_CURRICULUMS as TM } from '../cv/versiones/texts';
import { type PerfilDocente, normalizarPerfil } from '../records/perfil';
import { PantallaPerfilDocente } from './PantallaPerfilDocente';
import { TEXTOS_PERFIL_DOCENTE as T } from './texts';

vi.mock('jspdf', () => ({
  jsPDF: class {
    constructor() {
      throw new Error('biblioteca rota');
    }
  },
}));

function Pantalla() {
  const [perfil, setPerfil] = useState<PerfilDocente>(normalizarPerfil({ informacionPersonal: { nombre: 'Ana' } }));
  return <PantallaPerfilDocente perfil={perfil} onChange={setPerfil} onVolver={() => {}} />;
}

describe('el perfil con el asistente y las versiones guardadas', () => {
  it('«Generar CV» abre el asistente; cerrar sin guardar no deja rastro; un PDF fallido deja la versión en la lista', async () => {
    const usuario = userEvent.setup();
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<Pantalla />);
    expect(screen.getByText(TM.vacio)).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: T.generarCV }));
    expect(screen.getByRole('heading', { name: TG.titulo })).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: TG.volver }));
    expect(screen.getByText(TM.vacio)).toBeInTheDocument();

    await usuario.click(screen.getByRole('button', { name: TM.crear }));
    await usuario.click(screen.getByRole('button', { name: TG.vistaPrevia }));
    await usuario.click(screen.getByRole('button', { name: TG.exportar }));
    await waitFor(() => expect(screen.getByRole('status')).toHaveTextContent(TG.pdfError));
    await usuario.click(screen.getByRole('button', { name: TG.volver }));
    expect(screen.getByRole('listitem', { name: 'Nuevo CV Docente' })).toBeInTheDocument();
    // the section headings follow the list
    expect(screen.getByRole('heading', { name: TM.titulo }).compareDocumentPosition(screen.getByRole('button', { name: /^Información personal/ }))).toBe(
      Node.DOCUMENT_POSITION_FOLLOWING,
    );
  });
});
