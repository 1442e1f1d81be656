// The part of the font subsetter's interface that the page build uses.
declare module 'subset-font' {
  interface OpcionesSubconjunto {
    targetFormat?: 'truetype' | 'sfnt' | 'woff' | 'woff2';
    noHinting?: boolean;
    glyphNames?: boolean;
    dropTables?: string[];
    preserveNameIds?: number[];
  }
  export default function subsetFont(fuente: Buffer, texto: string, opciones?: OpcionesSubconjunto): Promise<Buffer>;
}
