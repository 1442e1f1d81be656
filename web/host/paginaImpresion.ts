// The sheet a printable document declares in its own `@page` rule, read so that the desktop host
// can set its print dialog to it: the web view's print path does not take the size or the margins
// from the document (Chromium does, and keeps reading the rule itself).

/** Sheet size as the page is read (landscape: wider than high) and margins top, right, bottom, left. */
export interface PaginaImpresion {
  anchoMm: number;
  altoMm: number;
  margenesMm: readonly [number, number, number, number];
}

const HOJAS_MM: Record<string, readonly [number, number]> = {
  a5: [148, 210],
  a4: [210, 297],
  a3: [297, 420],
  b5: [176, 250],
  b4: [250, 353],
  letter: [215.9, 279.4],
  legal: [215.9, 355.6],
  ledger: [279.4, 431.8],
};

const MM_POR_UNIDAD: Record<string, number> = {
  mm: 1,
  cm: 10,
  q: 0.25,
  in: 25.4,
  pt: 25.4 / 72,
  pc: 25.4 / 6,
  px: 25.4 / 96,
};

/** A CSS length in millimetres ("1.2cm", "8mm", "0"), or null. */
export function longitudMm(texto: string): number | null {
  const m = /^([+-]?(?:\d+(?:\.\d*)?|\.\d+))([a-z]*)$/i.exec(texto.trim());
  if (!m) return null;
  const numero = Number(m[1]);
  const unidad = (m[2] ?? '').toLowerCase();
  if (unidad === '') return numero === 0 ? 0 : null;
  const factor = MM_POR_UNIDAD[unidad];
  return factor === undefined ? null : numero * factor;
}

/** The `size` descriptor as a sheet in mm (width, height), or null for "auto" and anything unknown. */
export function tamanoMm(size: string): readonly [number, number] | null {
  const partes = size.trim().toLowerCase().split(/\s+/).filter(Boolean);
  let hoja: readonly [number, number] | null = null;
  let orientacion: 'portrait' | 'landscape' | null = null;
  const longitudes: number[] = [];
  for (const parte of partes) {
    if (parte === 'portrait' || parte === 'landscape') orientacion = parte;
    else if (HOJAS_MM[parte]) hoja = HOJAS_MM[parte];
    else {
      const mm = longitudMm(parte);
      if (mm === null || mm <= 0) return null;
      longitudes.push(mm);
    }
  }
  if (longitudes.length > 0) {
    if (hoja || orientacion || longitudes.length > 2) return null;
    const [ancho, alto = ancho] = longitudes as [number, number?];
    return [ancho, alto];
  }
  const [corto, largo] = hoja ?? (orientacion ? (HOJAS_MM.a4 as readonly [number, number]) : [0, 0]);
  if (corto === 0) return null;
  return orientacion === 'landscape' ? [largo, corto] : [corto, largo];
}

/** The four margins of the rule's style in mm (a missing one counts as 0), or null for a bad one. */
function margenesMm(estilo: CSSStyleDeclaration): PaginaImpresion['margenesMm'] | null {
  const lados = ['margin-top', 'margin-right', 'margin-bottom', 'margin-left'].map((lado) => {
    const valor = estilo.getPropertyValue(lado);
    return valor === '' ? 0 : longitudMm(valor);
  });
  if (lados.some((l) => l === null || l < 0)) return null;
  return lados as unknown as PaginaImpresion['margenesMm'];
}

// The `size` descriptor as written: not every engine keeps it in the rule's style object.
function sizeDe(regla: CSSPageRule): string {
  const directo = regla.style.getPropertyValue('size');
  if (directo) return directo;
  return /(?:^|[{;\s])size\s*:\s*([^;}]+)/i.exec(regla.cssText)?.[1]?.trim() ?? '';
}

// A plain `@page` rule: no `:first` or other page selector between the keyword and its block.
function esPaginaSinSelector(regla: CSSRule): regla is CSSPageRule {
  return /^@page\s*\{/i.test(regla.cssText.trim());
}

/** The sheet of the document's plain `@page` rule, the last one when there are several, or null. */
export function paginaDeclarada(documento: Document): PaginaImpresion | null {
  let hallada: PaginaImpresion | null = null;
  for (const hoja of Array.from(documento.styleSheets)) {
    for (const regla of Array.from(hoja.cssRules)) {
      if (!esPaginaSinSelector(regla)) continue;
      const tamano = tamanoMm(sizeDe(regla));
      const margenes = margenesMm(regla.style);
      if (tamano && margenes) hallada = { anchoMm: tamano[0], altoMm: tamano[1], margenesMm: margenes };
    }
  }
  return hallada;
}
