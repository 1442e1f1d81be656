import { FOTO_JPEG } from './testing/fixturas';
import { fotoComoJPEG } from './fotoCV';

describe('foto del CV', () => {
  it.each([
    ['una dirección de la red', 'https://example.com/foto.jpg'],
    ['un SVG', 'data:image/svg+xml;base64,PHN2Zz48L3N2Zz4='],
    ['texto con la cabecera buena y basura detrás', 'data:image/png;base64,AAAA"><img src=x>'],
    ['nada', ''],
  ])('%s no llega a cargarse como imagen', async (_, foto) => {
    const Imagen = vi.spyOn(window, 'Image');
    await expect(fotoComoJPEG(foto)).resolves.toBeNull();
    expect(Imagen).not.toHaveBeenCalled();
  });

  it('una imagen que el navegador no descodifica deja el CV sin foto', async () => {
    // jsdom decodes no pictures: the decode step fails as a broken file would
    await expect(fotoComoJPEG(FOTO_JPEG)).resolves.toBeNull();
  });
});
