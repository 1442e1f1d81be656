// The input kind a field is drawn with. An e-mail field is a text field with the e-mail keyboard:
// an e-mail input hands its address over with the domain in its ASCII form (Chromium gives
// ana@xn--pealara-5za.es for ana@peñalara.es), while the page stores every address as typed.
// Days and months are not inputs of the web view's at all, whose parts and calendar follow the
// desktop's locale: they are fields in parts of the page's own (CampoFecha).

export interface AtributosEntrada {
  type: string;
  inputMode?: 'email';
  spellCheck?: boolean;
}

export function atributosEntrada(tipo: string | undefined): AtributosEntrada {
  if (tipo === 'email') return { type: 'text', inputMode: 'email', spellCheck: false };
  return { type: tipo ?? 'text' };
}
