import { fotoMostrable } from '../../records/perfil';

// The profile photo as the PDF takes it. A stored photo may be any text (a backup can be edited), so
// only an image data URL is read, decoded by the page's own image element and drawn again as a JPEG:
// nothing is fetched, and what reaches the PDF is always a well-formed JPEG the right way up. The
// redraw also crops it to the proportions of the CV's photo box, as the preview shows it, so that
// the PDF fills the box without stretching the face. The last photo drawn is kept, so that exporting
// the CV again does not draw it again.

const CALIDAD_JPEG = 0.92;

/** The photo's box on the CV's first page, in millimetres. */
export const CAJA_FOTO_CV = { x: 165, y: 14, ancho: 26, alto: 32 } as const;

export type PrepararFoto = (foto: string) => Promise<string | null>;

export interface Recorte {
  x: number;
  y: number;
  ancho: number;
  alto: number;
}

/** The largest centred part of a picture with the proportions (width / height) asked for, in whole pixels. */
export function recorteCentrado(ancho: number, alto: number, proporcion: number): Recorte {
  if (ancho / alto > proporcion) {
    const recortado = Math.max(1, Math.round(alto * proporcion));
    return { x: Math.floor((ancho - recortado) / 2), y: 0, ancho: recortado, alto };
  }
  const recortado = Math.max(1, Math.round(ancho / proporcion));
  return { x: 0, y: Math.floor((alto - recortado) / 2), ancho, alto: recortado };
}

let ultima: { valor: string; jpeg: Promise<string | null> } | null = null;

/** The photo, centre-cropped to the box's proportions, as a JPEG data URL, or null when it is not an image data URL or cannot be decoded. */
export function fotoComoJPEG(valor: string): Promise<string | null> {
  if (ultima?.valor === valor) return ultima.jpeg;
  const preparada = { valor, jpeg: redibujarComoJPEG(valor) };
  ultima = preparada;
  // a photo that could not be drawn is tried again on the next export
  void preparada.jpeg.then((jpeg) => {
    if (jpeg === null && ultima === preparada) ultima = null;
  });
  return preparada.jpeg;
}

async function redibujarComoJPEG(valor: string): Promise<string | null> {
  const foto = fotoMostrable(valor);
  if (!foto || typeof Image === 'undefined' || typeof document === 'undefined') return null;
  try {
    const imagen = new Image();
    imagen.src = foto;
    await imagen.decode();
    if (!imagen.naturalWidth || !imagen.naturalHeight) return null;
    const recorte = recorteCentrado(imagen.naturalWidth, imagen.naturalHeight, CAJA_FOTO_CV.ancho / CAJA_FOTO_CV.alto);
    const lienzo = document.createElement('canvas');
    lienzo.width = recorte.ancho;
    lienzo.height = recorte.alto;
    const contexto = lienzo.getContext('2d');
    if (!contexto) return null;
    // a transparent PNG would turn black as a JPEG
    contexto.fillStyle = '#ffffff';
    contexto.fillRect(0, 0, lienzo.width, lienzo.height);
    contexto.drawImage(imagen, recorte.x, recorte.y, recorte.ancho, recorte.alto, 0, 0, recorte.ancho, recorte.alto);
    const jpeg = lienzo.toDataURL('image/jpeg', CALIDAD_JPEG);
    return jpeg.startsWith('data:image/jpeg;base64,') ? jpeg : null;
  } catch {
    return null;
  }
}
