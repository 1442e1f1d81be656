// Reading picked pictures and scaling them down on a canvas; the areas decide sizes and formats.

/** The size that fits within the longest side, keeping the proportions; never enlarged. */
export function medidasReducidas(ancho: number, alto: number, maximo: number): { ancho: number; alto: number } {
  const mayor = Math.max(ancho, alto);
  if (mayor <= maximo || mayor <= 0) return { ancho, alto };
  const escala = maximo / mayor;
  return { ancho: Math.max(1, Math.round(ancho * escala)), alto: Math.max(1, Math.round(alto * escala)) };
}

export function leerComoDataURL(archivo: Blob): Promise<string> {
  return new Promise((resolver, rechazar) => {
    const lector = new FileReader();
    lector.onload = () => (typeof lector.result === 'string' ? resolver(lector.result) : rechazar(new Error('lectura vacía')));
    lector.onerror = () => rechazar(lector.error ?? new Error('lectura fallida'));
    lector.readAsDataURL(archivo);
  });
}

export function cargarImagen(url: string): Promise<HTMLImageElement> {
  return new Promise((resolver, rechazar) => {
    const imagen = new Image();
    imagen.onload = () => resolver(imagen);
    imagen.onerror = () => rechazar(new Error('imagen ilegible'));
    imagen.src = url;
  });
}

/** A canvas holding the picture drawn within the longest side. */
export function lienzoReducido(imagen: HTMLImageElement, maximo: number): { lienzo: HTMLCanvasElement; dibujo: CanvasRenderingContext2D } {
  const { ancho, alto } = medidasReducidas(imagen.naturalWidth, imagen.naturalHeight, maximo);
  const lienzo = document.createElement('canvas');
  lienzo.width = ancho;
  lienzo.height = alto;
  const dibujo = lienzo.getContext('2d');
  if (!dibujo) throw new Error('sin lienzo');
  dibujo.drawImage(imagen, 0, 0, ancho, alto);
  return { lienzo, dibujo };
}

/** JPEG of what the canvas holds, laid on white (JPEG has no transparency). */
export function jpegSobreBlanco(lienzo: HTMLCanvasElement, dibujo: CanvasRenderingContext2D, calidad: number): string {
  dibujo.globalCompositeOperation = 'destination-over';
  dibujo.fillStyle = '#ffffff';
  dibujo.fillRect(0, 0, lienzo.width, lienzo.height);
  dibujo.globalCompositeOperation = 'source-over';
  return lienzo.toDataURL('image/jpeg', calidad);
}
