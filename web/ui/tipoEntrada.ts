import type { MouseEvent } from 'react';

// The input kind a field is drawn with. An e-mail field is a text field with the e-mail keyboard:
// an e-mail input hands its address over with the domain in its ASCII form (Chromium gives
// ana@xn--pealara-5za.es for ana@peñalara.es), while the page stores every address as typed.
// A month field is typed part by part: a click in it puts the caret in the part clicked and opens
// no calendar, which in the desktop web view speaks the system's language, not the page's (English
// under C.UTF-8 or en_US, its week from Sunday). The days and the profile's months are fields in
// parts of the page's own (CampoFecha).

export interface AtributosEntrada {
  type: string;
  inputMode?: 'email';
  spellCheck?: boolean;
  onClick?: (evento: MouseEvent<HTMLInputElement>) => void;
}

/** The click's default action on a month or date field is opening its calendar. */
export function sinCalendario(evento: MouseEvent<HTMLInputElement>): void {
  evento.preventDefault();
}

export function atributosEntrada(tipo: string | undefined): AtributosEntrada {
  if (tipo === 'email') return { type: 'text', inputMode: 'email', spellCheck: false };
  if (tipo === 'date' || tipo === 'month') return { type: tipo, onClick: sinCalendario };
  return { type: tipo ?? 'text' };
}
