import { render, screen } from '@testing-library/react';
import { construirDocumentoCV } from './documentoCV';
import { crearPerfilPrueba } from './testing/fixturas';
import { crearConfiguracionCV } from './versionesCV';
import { VistaPreviaCV } from './VistaPreviaCV';

describe('vista previa del CV', () => {
  it('muestra cada texto como lo dibuja el PDF', () => {
    const perfil = crearPerfilPrueba({
      informacionPersonal: { nombre: 'Ștefan', apellidos: 'Łukasz 😀' },
      perfilProfesional: { resumenProfesional: '\uF0A7 Moodle\u2028⇒ aula ✓' },
    });
    render(<VistaPreviaCV documento={construirDocumentoCV(perfil, crearConfiguracionCV(perfil))} />);
    expect(screen.getByRole('heading', { level: 3 })).toHaveTextContent('Ștefan Łukasz ?');
    expect(screen.getByText(/Moodle/).textContent).toBe('• Moodle\n-> aula •');
  });
});
