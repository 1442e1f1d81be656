export declare const CARPETA_FUENTES_CV: string;
export declare const ARCHIVOS_FUENTES_CV: string[];
export declare function rangosCubiertos(archivos?: string[]): [number, number][];
