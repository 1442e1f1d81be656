// The CV font's faces, made when the page is built (see fuentesCV.vite.ts): each as base64, with
// what the PDF library reads of it (MedidasCara in caraPreparada.ts, which a declaration of a
// module pattern cannot import).
declare module 'virtual:fuentes-cv-*' {
  interface CaraEnviada {
    base64: string;
    medidas: unknown;
  }
  export const normal: CaraEnviada;
  export const negrita: CaraEnviada;
}
