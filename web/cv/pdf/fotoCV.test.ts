import { FOTO_JPEG } from '../versiones/testing/fixturas';
import { fotoComoJPEG, recorteCentrado } from './fotoCV';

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

describe('recorte de la foto a la caja de 26 × 32 mm', () => {
  it.each([
    ['apaisada 4:3: se recortan los lados', 800, 600, { x: 156, y: 0, ancho: 488, alto: 600 }],
    ['vertical alta: se recortan arriba y abajo', 600, 1000, { x: 0, y: 131, ancho: 600, alto: 738 }],
    ['ya en proporción: entera', 260, 320, { x: 0, y: 0, ancho: 260, alto: 320 }],
    ['una línea de píxeles', 1000, 1, { x: 499, y: 0, ancho: 1, alto: 1 }],
  ])('%s', (_, ancho, alto, recorte) => {
    expect(recorteCentrado(ancho, alto, 26 / 32)).toEqual(recorte);
  });
});
