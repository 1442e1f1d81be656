import { render, screen } from '@testing-library/react';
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
  it('«Generar CV» abre el asistente en lugar de la página; cerrar sin guardar no deja rastro', async () => {
    const usuario = userEvent.setup();
    render(<Pantalla />);
    const lista = screen.getByText(TM.titulo);
    // the saved versions sit between the header and the sections
    expect(lista.compareDocumentPosition(screen.getByText('Información personal'))).toBe(Node.DOCUMENT_POSITION_FOLLOWING);
    expect(screen.getByText(T.titulo).compareDocumentPosition(lista)).toBe(Node.DOCUMENT_POSITION_FOLLOWING);
    await usuario.click(screen.getByText(T.generarCV));
    expect(screen.getByText(TG.titulo)).toBeInTheDocument();
    expect(screen.queryByText(TM.titulo)).toBeNull();
    await usuario.click(screen.getByText(TG.volver));
    expect(screen.getByText(TM.vacio)).toBeInTheDocument();
  });

  it('«Exportar PDF» de una versión nueva la deja en la lista aunque el PDF falle', async () => {
    const usuario = userEvent.setup();
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<Pantalla />);
    await usuario.click(screen.getByText(TM.crear));
    await usuario.click(screen.getByText(TG.vistaPrevia));
    await usuario.click(screen.getByText(TG.exportar));
    expect(await screen.findByText(TG.pdfError)).toBeInTheDocument();
    await usuario.click(screen.getByText(TG.volver));
    expect(screen.getByTitle('Nuevo CV Docente')).toBeInTheDocument();
  });
});
