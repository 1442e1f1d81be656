// Summaries of a benchmark's rounds. On a busy machine one slow launch moves a mean by a tenth, so
// the benchmarks print the ratio of the medians beside that of the means.

export const media = (valores) => valores.reduce((suma, v) => suma + v, 0) / valores.length;

export function mediana(valores) {
  const orden = [...valores].sort((a, b) => a - b);
  const medio = orden.length >> 1;
  return orden.length % 2 ? orden[medio] : (orden[medio - 1] + orden[medio]) / 2;
}
