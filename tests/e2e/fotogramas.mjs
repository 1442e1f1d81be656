// The page's longest stall, seen as it is felt: the longest gap between two animation frames
// while something runs. Used by the CV import's end-to-end test and its benchmark.

/** Starts counting frames in the page; the function it gives stops and answers the gap in ms. */
export async function vigilarFotogramas(page) {
  await page.evaluate(() => {
    const h = { max: 0, previo: performance.now(), activo: true };
    globalThis.__fotogramas = h;
    const paso = () => {
      if (!h.activo) return;
      const ahora = performance.now();
      h.max = Math.max(h.max, ahora - h.previo);
      h.previo = ahora;
      requestAnimationFrame(paso);
    };
    requestAnimationFrame(paso);
  });
  return () =>
    page.evaluate(() => {
      const h = globalThis.__fotogramas;
      h.activo = false;
      return Math.max(h.max, performance.now() - h.previo);
    });
}
