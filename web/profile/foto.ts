import { fotoMostrable } from '../records/perfil';
import { cargarImagen, jpegSobreBlanco, leerComoDataURL, lienzoReducido } from '../ui/imagen';

// The profile photo lives as a data URL inside the stored profile, beside the course logos in the
// few MiB that local storage holds per origin. A picked file of up to 2 MiB is accepted; a large
// one is stored as a smaller JPEG, ample for the 80-pixel frame and a CV page.

/** Largest file accepted, in bytes. */
export const TAMANO_MAXIMO_FOTO = 2_097_152;
/** Data URLs up to this many characters are stored untouched. */
export const LIMITE_FOTO = 400_000;
/** Longest side and JPEG quality of each scaled-down try, largest first. */
const REDUCCIONES = [
  [800, 0.85],
  [600, 0.75],
  [400, 0.7],
] as const;

/**
 * The data URL to store for a picked photo: the file itself when it is a small JPEG, PNG or WebP
 * picture; otherwise the picture drawn again as a JPEG within the limit. Every file is decoded
 * first: one that is not a picture the web view can draw (a PDF named .jpg) is refused, whatever
 * its name and type say, so that it never replaces a good photo.
 */
export async function prepararFoto(archivo: Blob, decodificar: (url: string) => Promise<HTMLImageElement> = cargarImagen): Promise<string> {
  const original = await leerComoDataURL(archivo);
  const imagen = await decodificar(original);
  if (imagen.naturalWidth <= 0 || imagen.naturalHeight <= 0) throw new Error('imagen sin medidas');
  if (original.length <= LIMITE_FOTO && fotoMostrable(original) !== '') return original;
  let jpeg = '';
  for (const [lado, calidad] of REDUCCIONES) {
    const { lienzo, dibujo } = lienzoReducido(imagen, lado);
    jpeg = jpegSobreBlanco(lienzo, dibujo, calidad);
    if (jpeg.length <= LIMITE_FOTO) break;
  }
  if (fotoMostrable(jpeg) === '') throw new Error('lienzo sin JPEG');
  return jpeg;
}
