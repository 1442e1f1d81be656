import type { jsPDF } from 'jspdf';

// The PDF library passes every text drawn through its Arabic shaping, which rebuilds the text a
// letter at a time to put Arabic letters in their joined forms. The CV's font draws no Arabic, and
// the CV's text reaches the library with every letter the font lacks already replaced
// (textoPdf.ts), so for the CV the shaping changes nothing and only costs time: in the real window
// about a twentieth of a first export, before the library's code is warm, and up to a tenth of a
// repeat. Nor is it harmless: it splits the text at the characters "\s+" (meant as a pattern of
// spaces) and joins the parts with a space, so that a CV quoting "\s+" would print a space in its
// place. Here it is taken off the events of one document; the library's other documents keep it.

/** Takes the library's Arabic shaping (its API's `processArabic`) off the document's text. */
export function sinFormasArabes(pdf: jsPDF, api: object): void {
  const formar: unknown = (api as { processArabic?: unknown }).processArabic;
  if (typeof formar !== 'function') return;
  const eventos = pdf.internal.events;
  for (const [ficha, [atender]] of Object.entries(eventos.getTopics().preProcessText ?? {})) if (atender === formar) eventos.unsubscribe(ficha);
}
