// Pictures made inside the page for the profile photo tests of both browser tiers (Chromium and the
// real window), and picked through the page's own file inputs as a user's files are.
//
//   await page.evaluate(`(async () => { ${EN_PAGINA} return await ponerLogosGrandes(4); })()`);
//
// ponerLogosGrandes(n): n photo-like pictures of per-pixel noise picked through "Añadir logo" of the
// open course file, so each goes through the logo scaling to about the largest it stores; resolves
// once the n logos are stored. ponerFoto(bytes): a JPEG padded to exactly `bytes` bytes picked
// through "Seleccionar foto". medidasGuardadas(): what local storage holds (characters per key,
// the photo's size in pixels).

export const BYTES_FOTO = 2_097_152;
/** Characters local storage holds per origin, all keys and values together. */
export const CUOTA = 5_242_880;

export const EN_PAGINA = String.raw`
const dormir = (ms) => new Promise((r) => setTimeout(r, ms));
async function ruido(ancho, alto, calidad) {
  const lienzo = document.createElement('canvas');
  lienzo.width = ancho;
  lienzo.height = alto;
  const g = lienzo.getContext('2d');
  const datos = g.createImageData(ancho, alto);
  for (let i = 0; i < datos.data.length; i += 65536) crypto.getRandomValues(datos.data.subarray(i, i + 65536));
  for (let i = 3; i < datos.data.length; i += 4) datos.data[i] = 255;
  g.putImageData(datos, 0, 0);
  return new Promise((r) => lienzo.toBlob(r, 'image/jpeg', calidad));
}
function elegir(entrada, archivo) {
  const dt = new DataTransfer();
  dt.items.add(archivo);
  entrada.files = dt.files;
  entrada.dispatchEvent(new Event('change', { bubbles: true }));
}
function entradaDe(texto) {
  const etiqueta = [...document.querySelectorAll('label')].find((l) => l.textContent.trim() === texto);
  const entrada = etiqueta?.querySelector('input[type=file]');
  if (!entrada) throw new Error('no hay selector «' + texto + '»');
  return entrada;
}
const logosGuardados = () => JSON.parse(localStorage.getItem('morquil_expedientes') ?? '[]')[0]?.logos ?? [];
async function ponerLogosGrandes(n) {
  for (let i = 0; i < n; i += 1) {
    const blob = await ruido(1500, 1000, 0.92);
    elegir(entradaDe('Añadir logo'), new File([blob], 'logo' + (i + 1) + '.jpg', { type: 'image/jpeg' }));
    for (let t = 0; logosGuardados().length <= i; t += 1) {
      if (t > 600) throw new Error('el logo ' + (i + 1) + ' no se guardó');
      await dormir(50);
    }
  }
  return logosGuardados().map((l) => l.dataUrl.length);
}
async function ponerFoto(bytes) {
  const jpeg = await ruido(1600, 1200, 0.8);
  if (jpeg.size > bytes) throw new Error('la foto de prueba ya ocupa ' + jpeg.size + ' bytes');
  // bytes after the end of the picture: decoders ignore them, the size check does not
  const archivo = new File([jpeg, new Uint8Array(bytes - jpeg.size)], 'foto.jpg', { type: 'image/jpeg' });
  elegir(entradaDe('Seleccionar foto'), archivo);
  return archivo.size;
}
async function medidasGuardadas() {
  const claves = {};
  let total = 0;
  for (let i = 0; i < localStorage.length; i += 1) {
    const clave = localStorage.key(i);
    const largo = clave.length + (localStorage.getItem(clave) ?? '').length;
    claves[clave] = largo;
    total += largo;
  }
  const foto = JSON.parse(localStorage.getItem('morquil_perfil_docente') ?? '{}').informacionPersonal?.foto ?? '';
  let ancho = 0;
  let alto = 0;
  if (foto) {
    const img = new Image();
    img.src = foto;
    await img.decode();
    ancho = img.naturalWidth;
    alto = img.naturalHeight;
  }
  return { claves, total, foto: { largo: foto.length, inicio: foto.slice(0, 23), ancho, alto } };
}
`;

/** Characters of the data URL of a JPEG file of `bytes` bytes, as the page would have stored it unscaled. */
export function largoDataURL(bytes) {
  return 'data:image/jpeg;base64,'.length + 4 * Math.ceil(bytes / 3);
}
