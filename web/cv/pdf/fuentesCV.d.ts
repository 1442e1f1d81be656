// The CV font's faces, made when the page is built (see fuentesCV.vite.ts): each a TrueType file in base64.
declare module 'virtual:fuentes-cv-*' {
  export const normal: string;
  export const negrita: string;
}
