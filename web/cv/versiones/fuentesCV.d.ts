// The CV font's faces, made when the page is built (see fuentesCV.vite.ts).
declare module 'virtual:fuentes-cv-*' {
  export const normal: string;
  export const negrita: string;
}
