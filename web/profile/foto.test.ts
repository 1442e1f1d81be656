import { describe, expect, it, vi } from 'vitest';
import { prepararFoto } from './foto';

// The web view decodes the picture; here a decoder stands in for it.
const dibujable = (ancho: number, alto: number) => vi.fn(async () => ({ naturalWidth: ancho, naturalHeight: alto }) as HTMLImageElement);

describe('prepararFoto', () => {
  const pdfComoJpeg = new File([new TextEncoder().encode('%PDF-1.4\n1 0 obj<<>>endobj\n%%EOF')], 'foto.jpg', { type: 'image/jpeg' });

  it('decodes even a small file that says it is a JPEG, and refuses one that is not a picture', async () => {
    const ilegible = vi.fn(async () => {
      throw new Error('imagen ilegible');
    });
    await expect(prepararFoto(pdfComoJpeg, ilegible)).rejects.toThrow();
    expect(ilegible).toHaveBeenCalledWith(expect.stringMatching(/^data:image\/jpeg;base64,JVBER/));
    await expect(prepararFoto(pdfComoJpeg, dibujable(0, 0))).rejects.toThrow();
  });

  it('keeps a small picture that decodes as it is', async () => {
    const decodificar = dibujable(40, 30);
    const foto = await prepararFoto(new File([new Uint8Array([0xff, 0xd8, 0xff])], 'f.jpg', { type: 'image/jpeg' }), decodificar);
    expect(foto).toBe('data:image/jpeg;base64,/9j/');
    expect(decodificar).toHaveBeenCalledTimes(1);
  });
});
