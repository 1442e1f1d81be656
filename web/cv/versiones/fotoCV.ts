import { fotoMostrable } from '../../records/perfil';

// The profile photo as the PDF takes it. A stored photo may be any text (a backup can be edited), so
// only an image data URL is read, decoded by the page's own image element and drawn again as a JPEG:
// nothing is fetched, and what reaches the PDF is always a well-formed JPEG the right way up.

const CALIDAD_JPEG = 0.92;

export type PrepararFoto = (foto: string) => Promise<string | null>;

/** The photo as a JPEG data URL, or null when it is not an image data URL or cannot be decoded. */
export async function fotoComoJPEG(valor: string): Promise<string | null> {
  const foto = fotoMostrable(valor);
  if (!foto || typeof Image === 'undefined' || typeof document === 'undefined') return null;
  try {
    const imagen = new Image();
    imagen.src = foto;
    await imagen.decode();
    if (!imagen.naturalWidth || !imagen.naturalHeight) return null;
    const lienzo = document.createElement('canvas');
    lienzo.width = imagen.naturalWidth;
    lienzo.height = imagen.naturalHeight;
    const contexto = lienzo.getContext('2d');
    if (!contexto) return null;
    // a transparent PNG would turn black as a JPEG
    contexto.fillStyle = '#ffffff';
    contexto.fillRect(0, 0, lienzo.width, lienzo.height);
    contexto.drawImage(imagen, 0, 0);
    const jpeg = lienzo.toDataURL('image/jpeg', CALIDAD_JPEG);
    return jpeg.startsWith('data:image/jpeg;base64,') ? jpeg : null;
  } catch {
    return null;
  }
}
