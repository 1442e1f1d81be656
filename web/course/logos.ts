// Logos live as data URLs inside the stored course files, and local storage holds only a few
// MiB per origin: large pictures are scaled down on the way in, small ones are kept as they are.

/** Data URLs up to this many characters are stored untouched. */
export const LIMITE_LOGO = 300_000;
/** Longest side, in pixels, of a scaled-down logo. */
export const LADO_MAXIMO_LOGO = 1000;

/** The size that fits within the longest side, keeping the proportions; never enlarged. */
export function medidasReducidas(ancho: number, alto: number, maximo = LADO_MAXIMO_LOGO): { ancho: number; alto: number } {
  const mayor = Math.max(ancho, alto);
  if (mayor <= maximo || mayor <= 0) return { ancho, alto };
  const escala = maximo / mayor;
  return { ancho: Math.max(1, Math.round(ancho * escala)), alto: Math.max(1, Math.round(alto * escala)) };
}

function leerComoDataURL(archivo: Blob): Promise<string> {
  return new Promise((resolver, rechazar) => {
    const lector = new FileReader();
    lector.onload = () => (typeof lector.result === 'string' ? resolver(lector.result) : rechazar(new Error('lectura vacía')));
    lector.onerror = () => rechazar(lector.error ?? new Error('lectura fallida'));
    lector.readAsDataURL(archivo);
  });
}

function cargarImagen(url: string): Promise<HTMLImageElement> {
  return new Promise((resolver, rechazar) => {
    const imagen = new Image();
    imagen.onload = () => resolver(imagen);
    imagen.onerror = () => rechazar(new Error('imagen ilegible'));
    imagen.src = url;
  });
}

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
  const { ancho, alto } = medidasReducidas(imagen.naturalWidth, imagen.naturalHeight);
  const lienzo = document.createElement('canvas');
  lienzo.width = ancho;
  lienzo.height = alto;
  const dibujo = lienzo.getContext('2d');
  if (!dibujo) throw new Error('sin lienzo');
  dibujo.drawImage(imagen, 0, 0, ancho, alto);
  const png = lienzo.toDataURL('image/png');
  if (png.length <= LIMITE_LOGO) return png;
  dibujo.globalCompositeOperation = 'destination-over';
  dibujo.fillStyle = '#ffffff';
  dibujo.fillRect(0, 0, ancho, alto);
  const jpeg = lienzo.toDataURL('image/jpeg', 0.85);
  return jpeg.length < original.length ? jpeg : original;
}
