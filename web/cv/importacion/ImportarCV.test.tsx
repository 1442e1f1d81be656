import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { normalizarPerfil, type PerfilDocente } from '../../records/perfil';
import { analizarCV } from './analizarCV';
import { marcarDuplicados } from './fusionImportacionCV';
import type { AnalizarCV } from './analizarEnSegundoPlano';
import { ERRORES_EXTRACCION } from './texts';
import type { LectoresCV } from './extraerTextoCV';
import { archivoDe, crearDocx } from './testing/fixturasCV';
import { ImportarCV } from './ImportarCV';
import { leerTextoDocx } from './leerDocx.texto.worker';
import { ACCIONES, CONTADORES_RESUMEN, DECISIONES, TEXTOS_IMPORTACION as T, continuarCon, seIncorporaran, TEXTOS_TARJETA } from './texts';

const CV = [
  'Ana López',
  'ana@correo.es',
  'Idiomas',
  'Inglés C1',
  'Habilidades',
  'Trabajo <b>en</b> equipo',
];

function montar(perfil: PerfilDocente = normalizarPerfil({}), lectores?: LectoresCV, analizar: AnalizarCV = async (texto, archivo, p) => marcarDuplicados(analizarCV(texto, archivo), p)) {
  const onImportar = vi.fn();
  const onCancelar = vi.fn();
  const usuario = userEvent.setup({ applyAccept: false });
  const vista = render(<ImportarCV perfil={perfil} onImportar={onImportar} onCancelar={onCancelar} lectores={lectores ?? { docx: (b) => leerTextoDocx(b), abrirPdf: () => Promise.reject(new Error('sin PDF')) }} analizar={analizar} />);
  const elegir = async (archivo: File) => usuario.upload(screen.getByLabelText(T.seleccionar), archivo);
  return { onImportar, onCancelar, usuario, vista, elegir };
}

const docx = async (lineas: readonly string[] = CV) => archivoDe('cv.docx', await crearDocx(lineas));

describe('ImportarCV', () => {
  it('reads, reviews, confirms and merges into the profile', async () => {
    const { elegir, usuario, onImportar, onCancelar } = montar();
    await elegir(await docx());
    expect(await screen.findByText(T.extraccionCompletada)).toBeInTheDocument();
    expect(screen.getByText('cv.docx')).toBeInTheDocument();
    expect(screen.getByText('DOCX')).toBeInTheDocument();
    const continuar = screen.getByRole('button', { name: continuarCon(3) });
    await usuario.click(screen.getByRole('checkbox', { name: TEXTOS_TARJETA.incluir('Inglés') }));
    expect(screen.getByRole('button', { name: continuarCon(2) })).toBe(continuar);
    await usuario.click(continuar);
    expect(screen.getByText(seIncorporaran(2))).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: T.importarSeleccionados }));
    expect(onImportar).toHaveBeenCalledTimes(1);
    const perfil = onImportar.mock.calls[0]?.[0] as PerfilDocente;
    expect(perfil.informacionPersonal).toMatchObject({ nombre: 'Ana', apellidos: 'López', correo: 'ana@correo.es' });
    expect(perfil.habilidades).toMatchObject([{ nombre: 'Trabajo <b>en</b> equipo', categoria: 'Personales' }]);
    expect(perfil.idiomas).toEqual([]);
    expect(screen.getByRole('heading', { name: T.completadaTitulo })).toBeInTheDocument();
    const omitidos = screen.getByText(CONTADORES_RESUMEN.omitidos).previousElementSibling;
    expect(omitidos).toHaveTextContent('1');
    await usuario.click(screen.getByRole('button', { name: T.volverAlPerfil }));
    expect(onCancelar).toHaveBeenCalledTimes(1);
  });

  it('"Volver a revisar" keeps every choice; the CV text is shown as text', async () => {
    const { elegir, usuario } = montar();
    await elegir(await docx());
    await screen.findByText(T.extraccionCompletada);
    // a skill card is titled by its first field, the skill category
    await usuario.click(screen.getByRole('button', { name: /^Personales/ }));
    const accion = screen.getByLabelText(TEXTOS_TARJETA.accion);
    await usuario.selectOptions(accion, ACCIONES.omitir);
    expect(screen.getByRole('button', { name: continuarCon(2) })).toBeEnabled();
    expect(document.querySelector('b')).toBeNull();
    expect(screen.getByText('Trabajo <b>en</b> equipo', { selector: 'pre' })).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: continuarCon(2) }));
    await usuario.click(screen.getByRole('button', { name: T.volverARevisar }));
    expect(screen.getByLabelText(TEXTOS_TARJETA.accion)).toHaveValue('omitir');
    expect(screen.getByRole('button', { name: continuarCon(2) })).toBeInTheDocument();
  });

  it('with every item already in the profile the continue button shows 0 and stays disabled', async () => {
    const perfil = normalizarPerfil({ idiomas: [{ id: 'i1', idioma: 'Inglés' }] });
    const { elegir, usuario } = montar(perfil);
    await elegir(await docx(['Idiomas', 'Inglés C1']));
    const continuar = await screen.findByRole('button', { name: continuarCon(0) });
    expect(continuar).toBeDisabled();
    await usuario.click(screen.getByRole('button', { name: /Inglés/ }));
    expect(screen.getByText(TEXTOS_TARJETA.posibleDuplicado)).toBeInTheDocument();
    await usuario.selectOptions(screen.getByLabelText(TEXTOS_TARJETA.accion), ACCIONES.sustituir);
    expect(screen.getByRole('button', { name: continuarCon(1) })).toBeEnabled();
  });

  it('personal data show the current value and start on the choice the merge applies', async () => {
    const { elegir, usuario } = montar(normalizarPerfil({ informacionPersonal: { correo: 'ana@antes.es' } }));
    await elegir(await docx());
    await usuario.click(await screen.findByRole('button', { name: /^Ana/ }));
    expect(screen.getByText(`${TEXTOS_TARJETA.actual}ana@antes.es`)).toBeInTheDocument();
    expect(screen.getByRole('combobox', { name: TEXTOS_TARJETA.conflicto('Correo') })).toHaveValue('conservar');
    const apellidos = screen.getByRole('combobox', { name: TEXTOS_TARJETA.conflicto('Apellidos') });
    expect(apellidos).toHaveValue('sustituir');
    expect(within(apellidos).getByRole('option', { name: DECISIONES.importar })).toBeInTheDocument();
    expect(within(apellidos).queryByRole('option', { name: DECISIONES.conservar })).toBeNull();
  });

  it.each([
    ['a text file', () => archivoDe('cv.txt', 'hola'), ERRORES_EXTRACCION.formato_no_compatible],
    ['a document with nothing to import', () => docx(['Idiomas', '', 'Habilidades']), T.sinBloques],
  ])('%s shows its message and stays at the file choice', async (_, hacer, mensaje) => {
    const { elegir } = montar();
    await elegir(await hacer());
    expect(await screen.findByRole('alert')).toHaveTextContent(mensaje);
    expect(screen.getByLabelText(T.seleccionar)).toBeInTheDocument();
  });

  it('leaving while a file is read ends the reading and changes nothing', async () => {
    let senal: AbortSignal | undefined;
    const lectores: LectoresCV = {
      docx: (_, s) => {
        senal = s;
        return new Promise(() => {});
      },
      abrirPdf: () => Promise.reject(new Error('sin PDF')),
    };
    const { elegir, onImportar, vista } = montar(normalizarPerfil({}), lectores);
    await elegir(await docx());
    expect(screen.getByRole('status')).toHaveTextContent(T.extrayendo);
    expect(within(screen.getByRole('status').parentElement as HTMLElement).getByText('cv.docx')).toBeInTheDocument();
    vista.unmount();
    expect(senal?.aborted).toBe(true);
    expect(onImportar).not.toHaveBeenCalled();
  });

  it('leaving while the text is analysed ends the analysis and changes nothing', async () => {
    let senal: AbortSignal | undefined;
    const { elegir, onImportar, vista } = montar(normalizarPerfil({}), undefined, (_, __, ___, s) => {
      senal = s;
      return new Promise(() => {});
    });
    await elegir(await docx());
    expect(await screen.findByText(T.clasificando)).toBeInTheDocument();
    vista.unmount();
    expect(senal?.aborted).toBe(true);
    expect(onImportar).not.toHaveBeenCalled();
  });
});
