import { cargarImagen, jpegSobreBlanco, leerComoDataURL, lienzoReducido } from '../ui/imagen';

// Logos live as data URLs inside the stored course files, and local storage holds only a few
// MiB per origin: large pictures are scaled down on the way in, small ones are kept as they are.

/** Data URLs up to this many characters are stored untouched. */
export const LIMITE_LOGO = 300_000;
/** Longest side, in pixels, of a scaled-down logo. */
export const LADO_MAXIMO_LOGO = 1000;

/**
 * The data URL to store for a picked image: the file itself when small, else a copy scaled to
 * the longest side (PNG, or JPEG on white when the PNG is still too large).
 */
export async function prepararLogo(archivo: Blob): Promise<string> {
  const original = await leerComoDataURL(archivo);
  if (original.length <= LIMITE_LOGO) return original;
  const imagen = await cargarImagen(original);
  // a picture without its own size (some SVG files) cannot be scaled: kept as it is
  if (imagen.naturalWidth <= 0 || imagen.naturalHeight <= 0) return original;
  const { lienzo, dibujo } = lienzoReducido(imagen, LADO_MAXIMO_LOGO);
  const png = lienzo.toDataURL('image/png');
  if (png.length <= LIMITE_LOGO) return png;
  const jpeg = jpegSobreBlanco(lienzo, dibujo, 0.85);
  return jpeg.length < original.length ? jpeg : original;
}
