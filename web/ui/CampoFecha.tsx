import { CalendarDate, GregorianCalendar } from '@internationalized/date';
import { type ClipboardEvent, type KeyboardEvent, useEffect, useRef, useState } from 'react';
import { I18nProvider } from 'react-aria/I18nProvider';
import { mergeProps } from 'react-aria/mergeProps';
import { useDateField, useDateSegment } from 'react-aria/useDateField';
import { type DateFieldState, type DateSegment, useDateFieldState } from 'react-stately/useDateFieldState';
import { idEtiqueta } from './Campo';
import { type LecturaFecha, leerPartes, type PartesFecha, partesDeTexto, partesDeValor } from './lecturaFecha';
import { TEXTOS_UI } from './texts';

export interface CampoFechaProps {
  /** The control's id, the one its label names; the label itself carries `idEtiqueta(id)`. */
  id: string;
  /** The stored value: an ISO day, an ISO month for a field of months, '' for none. */
  valor: string;
  /** Each change of what is stored: the whole day (or month) shown, '' while the field shows none. */
  onCambio: (valor: string) => void;
  /** Whether the field shows a date that is not a whole, real one, each time that changes. */
  onIncompleta?: (incompleta: boolean) => void;
  /**
   * The name under which a date that is not whole is kept for the page's session: the field shows
   * it again, with its message, when it is drawn anew over the same stored value (a screen left and
   * entered again), until it is corrected or cleared.
   */
  recuerdo?: string;
  /** A field of months: month and year only. */
  meses?: boolean;
  disabled?: boolean;
  className?: string;
  'aria-describedby'?: string;
}

const LOCALE = 'es-ES';
const gregoriano = () => new GregorianCalendar();
// A field of months is a field of days whose day stays at the 1st and is not shown.
const DIA_DE_UN_MES = 1;
const SEPARADORES = new Set(['/', '-', '.', ' ']);

type Parte = 'day' | 'month' | 'year';
/** A part to put on screen once the field has drawn its value: a number, or null to clear it. */
type Paso = { parte: Parte; valor: number | null };

const borradores = new Map<string, { partes: PartesFecha; base: string }>();

/**
 * The date the field is given to draw a shown date that is not whole, and the parts to put on
 * screen after it: the missing ones cleared, a day the month lacks put back.
 */
function dibujoDe(partes: PartesFecha, meses: boolean): { fecha: CalendarDate; pasos: Paso[] } {
  const fecha = new CalendarDate(partes.anio ?? 2000, partes.mes ?? 1, meses ? DIA_DE_UN_MES : (partes.dia ?? 1));
  const pasos: Paso[] = [];
  if (!meses && partes.dia === null) pasos.push({ parte: 'day', valor: null });
  if (partes.mes === null) pasos.push({ parte: 'month', valor: null });
  if (partes.anio === null) pasos.push({ parte: 'year', valor: null });
  if (!meses && partes.dia !== null && partes.dia !== fecha.day) pasos.push({ parte: 'day', valor: partes.dia });
  return { fecha, pasos };
}

function fechaDe(partes: PartesFecha | null, meses: boolean): CalendarDate | null {
  if (!partes || partes.anio === null || partes.mes === null) return null;
  return new CalendarDate(partes.anio, partes.mes, meses ? DIA_DE_UN_MES : (partes.dia ?? 1));
}

/** Parts that the field's own parts can hold (a 13th month cannot stand in it as typed). */
const caben = ({ dia, mes, anio }: PartesFecha) =>
  (dia === null || (dia >= 1 && dia <= 31)) && mes !== null && mes >= 1 && mes <= 12 && anio !== null && anio >= 1;

function mostrada(segmentos: readonly DateSegment[], parte: Parte): number | null {
  const s = segmentos.find((x) => x.type === parte);
  return s && !s.isPlaceholder && s.value !== undefined ? s.value : null;
}

function partesMostradas(segmentos: readonly DateSegment[], meses: boolean): PartesFecha {
  return { dia: meses ? null : mostrada(segmentos, 'day'), mes: mostrada(segmentos, 'month'), anio: mostrada(segmentos, 'year') };
}

function mensaje(lectura: LecturaFecha, meses: boolean): string {
  if (lectura.estado === 'inexistente') return meses ? TEXTOS_UI.mesInexistente : TEXTOS_UI.fechaInexistente;
  if (lectura.estado === 'incompleta') return meses ? TEXTOS_UI.mesIncompleto : TEXTOS_UI.fechaIncompleta;
  return '';
}

/**
 * A date field in parts día/mes/año (or mes/año), in Spanish whatever the system's language: each
 * part is typed, edited, cleared and stepped with the arrow keys on its own, and no calendar opens.
 * Only a whole day that names a day of the calendar is stored; a part missing, a year of fewer than
 * four digits or a day the month lacks (31/02) stores no date, stays on screen as typed and is
 * explained under the field once the field is left. A separator typed after a part moves to the
 * next; a pasted day is read whole (ISO or día/mes/año, blanks around the separators allowed).
 */
export function CampoFecha(props: CampoFechaProps) {
  return (
    <I18nProvider locale={LOCALE}>
      <CampoPartes {...props} />
    </I18nProvider>
  );
}

function CampoPartes({ id, valor, onCambio, onIncompleta, recuerdo, meses = false, disabled = false, className = '', ...resto }: CampoFechaProps) {
  const [inicio] = useState(() => {
    const borrador = recuerdo === undefined ? undefined : borradores.get(recuerdo);
    return borrador?.base === valor ? dibujoDe(borrador.partes, meses) : null;
  });
  // what the field was last given or last handed on: a different value comes from elsewhere
  const [base, setBase] = useState(valor);
  const [fecha, setFecha] = useState(() => inicio?.fecha ?? fechaDe(partesDeValor(valor, meses), meses));
  if (valor !== base) {
    setBase(valor);
    setFecha(fechaDe(partesDeValor(valor, meses), meses));
  }
  // keys or a paste reached the field: only then does it hand on what it shows, so that a stored
  // text that is no ISO day (one a CV import read) stays stored while it is not edited
  const tocado = useRef(false);
  const [dejado, setDejado] = useState(inicio !== null);
  // parts to put back once the field has drawn its value: the calendar's own date keeps a day past
  // the month's end within it (31/02 is drawn as 28/02), and has every part
  const porPoner = useRef<Paso[]>(inicio?.pasos ?? []);

  const state = useDateFieldState({
    locale: LOCALE,
    createCalendar: gregoriano,
    value: fecha,
    onChange: setFecha,
    shouldForceLeadingZeros: true,
    isDisabled: disabled,
  });
  const partes = partesMostradas(state.segments, meses);
  const lectura = leerPartes(partes, meses);
  const incompleta = lectura.estado === 'incompleta' || lectura.estado === 'inexistente';

  const ref = useRef<HTMLDivElement>(null);
  const { fieldProps } = useDateField(
    {
      'aria-labelledby': idEtiqueta(id),
      'aria-describedby': resto['aria-describedby'],
      isDisabled: disabled,
      // leaving the field moves a day the month lacks to the month's last: the day typed comes back
      onBlur: () => {
        if (lectura.estado === 'inexistente') porPoner.current = [{ parte: 'day', valor: partes.dia }];
        setDejado(true);
      },
    },
    state,
    ref,
  );

  const incompletaAntes = useRef(false);
  useEffect(() => {
    // one part at a time: each is put on the value the field drew after the one before
    for (let paso = porPoner.current.shift(); paso; paso = porPoner.current.shift()) {
      if (mostrada(state.segments, paso.parte) === paso.valor) continue;
      if (paso.valor === null) state.clearSegment(paso.parte);
      else state.setSegment(paso.parte, paso.valor);
      return;
    }
    if (meses && !disabled && state.segments.some((s) => s.type === 'day' && s.isPlaceholder)) {
      state.setSegment('day', DIA_DE_UN_MES);
      return;
    }
    const guardado = lectura.estado === 'entera' ? lectura.valor : '';
    if (tocado.current && guardado !== base) {
      setBase(guardado);
      onCambio(guardado);
    }
    if (recuerdo !== undefined) {
      if (incompleta) borradores.set(recuerdo, { partes, base: guardado });
      else borradores.delete(recuerdo);
    }
    if (incompleta !== incompletaAntes.current) {
      incompletaAntes.current = incompleta;
      onIncompleta?.(incompleta);
    }
  });

  const pegar = (e: ClipboardEvent) => {
    e.preventDefault();
    tocado.current = true;
    const pegadas = partesDeTexto(e.clipboardData.getData('text/plain'), meses);
    if (!pegadas || !caben(pegadas)) return;
    const { fecha: dibujada, pasos } = dibujoDe(pegadas, meses);
    porPoner.current = pasos;
    setFecha(dibujada);
  };

  const aviso = dejado ? mensaje(lectura, meses) : '';
  const idAviso = `${id}-aviso`;
  const segmentos = meses ? sinDia(state.segments) : state.segments;
  return (
    <>
      <div
        {...mergeProps(fieldProps, { onPaste: pegar, onKeyDownCapture: () => (tocado.current = true) })}
        id={id}
        ref={ref}
        aria-invalid={aviso !== '' || undefined}
        aria-errormessage={aviso ? idAviso : undefined}
        className={`flex items-center focus-within:border-slate-500 ${className} ${disabled ? 'bg-slate-100 text-slate-400' : ''} ${aviso ? 'border-red-500! bg-red-50!' : ''}`}
      >
        {segmentos.map((s, i) => (
          <Segmento key={i} segmento={s} state={state} />
        ))}
      </div>
      {aviso ? (
        <p id={idAviso} className="text-xs font-semibold text-red-700">
          {aviso}
        </p>
      ) : null}
    </>
  );
}

/** The parts of a field of months: the day and the separator after it left out. */
function sinDia(segmentos: readonly DateSegment[]): DateSegment[] {
  const dia = segmentos.findIndex((s) => s.type === 'day');
  return dia < 0 ? [...segmentos] : segmentos.filter((_, i) => i !== dia && i !== dia + 1);
}

function Segmento({ segmento, state }: { segmento: DateSegment; state: DateFieldState }) {
  const ref = useRef<HTMLSpanElement>(null);
  const { segmentProps } = useDateSegment(segmento, state, ref);
  // a digit typed into this part since it was entered: the part may want more
  const aMedias = useRef(false);
  // "1/3/1978": a separator ends a part still open to digits, as it does when the date is written;
  // after a part the field closed itself ("15/" or "5/") it is passed over
  const teclas = (e: KeyboardEvent<HTMLSpanElement>) => {
    if (/^\d$/.test(e.key)) aMedias.current = true;
    if (!SEPARADORES.has(e.key) || !segmento.isEditable) return;
    e.preventDefault();
    if (!aMedias.current) return;
    const partes = [...(ref.current?.parentElement?.querySelectorAll<HTMLElement>('[contenteditable="true"]') ?? [])];
    partes[partes.indexOf(ref.current as HTMLElement) + 1]?.focus();
  };
  const entrar = () => {
    aMedias.current = false;
  };
  return (
    <span
      {...mergeProps(segmentProps, { onKeyDown: teclas, onFocus: entrar })}
      ref={ref}
      className={`rounded px-px tabular-nums outline-none focus:bg-slate-700 focus:text-white ${segmento.isPlaceholder ? 'text-slate-400' : ''}`}
    >
      {segmento.text}
    </span>
  );
}
