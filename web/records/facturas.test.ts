import { describe, expect, it } from 'vitest';
import { hacerDatosProfesionales } from './testing/datosProfesionalesPrueba';
import {
  MENSAJES_FACTURA,
  TEXTO_EXENCION,
  crearFactura,
  facturasDeCopia,
  fechaHoy,
  guardarFactura,
  historialDeSeries,
  normalizarFactura,
  normalizarFacturas,
  numeroDuplicado,
  serieAgotada,
  seriesDeCopia,
  siguienteNumero,
} from './facturas';
import { formatearNumero, interpretarNumero, MAX_SECUENCIA as MAX, normalizarSerie, numeroValido } from './numeracion';

const AHORA = new Date(2026, 2, 10, 9, 30);

const expediente = {
  id: 'EXP/7',
  nombreAula: 'Aula 3',
  certificado: 'Cocina',
  centro: 'Centro Norte',
  duracion: '380 horas',
  datosFacturacion: { nif: 'B123', precioHora: 22, conceptoHabitual: '' },
};

/** A stored document with the given number and fields. */
const doc = (id: string, numero: string, cambios: Record<string, unknown> = {}) => ({ id, numero, ...cambios });

describe('crearFactura', () => {
  it('copies the course file (billing completed first) and the issuer data, in field order', () => {
    const f = crearFactura(expediente, hacerDatosProfesionales({ nombreComercial: 5 }), AHORA);
    expect(Object.keys(f)).toEqual([
      'id', 'expedienteId', 'tipoDocumento', 'serie', 'numero', 'numeroSecuencial', 'fecha', 'concepto', 'observaciones',
      'horas', 'precioHora', 'aplicarRetencion', 'porcentajeRetencion', 'expediente', 'cliente', 'emisor', 'pago', 'textoExencion',
    ]);
    expect(f).toMatchObject({
      id: '',
      expedienteId: 'EXP/7',
      tipoDocumento: 'RECIBO DE COLABORACIÓN',
      serie: 'R',
      numero: '',
      numeroSecuencial: '',
      fecha: '2026-03-10',
      concepto: 'Cocina',
      horas: '380 horas',
      precioHora: 22,
      aplicarRetencion: true,
      porcentajeRetencion: '15',
      expediente: { numero: 'EXP/7', curso: 'Cocina' },
      cliente: { razonSocial: 'Centro Norte', nif: 'B123', telefono: '' },
      emisor: { nombre: 'Ana Ruiz Pérez', nombreComercial: '5', nif: '12345678Z' },
      pago: { entidad: 'Banco Uno', iban: 'ES91 2100 0418 4502 0005 1332', bicSwift: '' },
      textoExencion: TEXTO_EXENCION,
    });
    expect(TEXTO_EXENCION).toContain('9\u00ba');
  });

  it('with nothing given: empty copies, "Sin" nothing', () => {
    const f = crearFactura(undefined, { nombre: null, apellidos: ' Ruiz ' }, AHORA);
    expect(f.emisor.nombre).toBe('Ruiz');
    expect([f.expedienteId, f.concepto, f.cliente.razonSocial, f.horas]).toEqual(['', '', '', '']);
  });
});

describe('fechaHoy', () => {
  it('is the local calendar date: 00:30 on 1 January is the new year', () => {
    expect(fechaHoy(new Date(2027, 0, 1, 0, 30))).toBe('2027-01-01');
    expect(fechaHoy(new Date(2026, 11, 31, 23, 59))).toBe('2026-12-31');
  });
});

describe('normalizarFactura(s)', () => {
  it.each([
    ['series and sequence from the number', doc('a', 'f/012'), { serie: 'F', numeroSecuencial: 12 }],
    ['stored sequence wins when not 0', doc('a', 'R/002', { numeroSecuencial: 7 }), { numeroSecuencial: 7 }],
    ['no number: stored series, empty sequence', doc('a', '', { serie: 'X' }), { serie: 'X', numeroSecuencial: '' }],
    ['a number stored as a number is text', doc('a', 12 as unknown as string), { numero: '12', serie: 'R', numeroSecuencial: 12 }],
    ['withholding: absent is on', doc('a', 'R/001'), { aplicarRetencion: true }],
    ['missing date: today; missing exemption: the sentence', doc('a', 'R/001'), { fecha: fechaHoy(), textoExencion: TEXTO_EXENCION }],
    ['a stored empty exemption stays empty', doc('a', 'R/001', { textoExencion: '' }), { textoExencion: '' }],
    ['odd parties', doc('a', 'R/001', { cliente: 'x', pago: { iban: null, entidad: 5 } }), { cliente: { razonSocial: '' }, pago: { iban: '', entidad: '5' } }],
    ['an IBAN typed with its word "IBAN" loses it', doc('a', 'R/001', { pago: { iban: 'IBAN: ES91 2100' } }), { pago: { iban: 'ES91 2100' } }],
    ['unknown fields stay', doc('a', 'R/001', { extra: [1] }), { extra: [1] }],
  ])('%s', (_, guardada, esperado) => expect(normalizarFactura(guardada)).toMatchObject(esperado));

  it.each([1e21, 2.5, -4, 'x', Number.MAX_SAFE_INTEGER + 1])('a sequence that cannot be counted on (%j) falls back to the number', (numeroSecuencial) => {
    expect(normalizarFactura(doc('a', 'R/004', { numeroSecuencial })).numeroSecuencial).toBe(4);
  });

  it.each(['no', 'true', 1, null])('a stored withholding switch of %j reads as off, in the amounts too', (aplicarRetencion) => {
    const f = normalizarFactura(doc('a', 'R/001', { aplicarRetencion, horas: '2', precioHora: '10' }));
    expect(f).toMatchObject({ aplicarRetencion: false, calculos: { retencion: 0, total: 20 } });
  });

  it('calculos: kept when an object, computed when absent or not an object', () => {
    expect(normalizarFactura(doc('a', 'R/1', { calculos: { total: 9 } })).calculos).toEqual({ total: 9 });
    for (const calculos of [undefined, null, 'x', [1]]) {
      expect(normalizarFactura(doc('a', 'R/1', { horas: '2', precioHora: '10', calculos })).calculos).toMatchObject({ subtotal: 20, total: 17 });
    }
  });

  it('drops elements without an id and keeps stored order; not a list gives none', () => {
    expect(normalizarFacturas([null, 3, {}, { id: '' }, doc('b', 'R/2'), doc('a', 'R/1')]).map((f) => f.id)).toEqual(['b', 'a']);
    expect(normalizarFacturas({ id: 'a' })).toEqual([]);
  });

  it('normalising the JSON of a normalised document changes nothing', () => {
    const una = normalizarFactura(doc('a', 'R/001', { fecha: '2026-01-02', cliente: { razonSocial: 'C', extra: 1 } }));
    expect(normalizarFactura(JSON.parse(JSON.stringify(una)))).toEqual(una);
  });
});

describe('numbering', () => {
  it.each([
    ['f', 'F'], ['f-2024', 'F-2024'], ['serie a', 'SERIEA'], ['ñ', 'R'], ['', 'R'], [undefined, 'R'], ['ABCDEFGHIJKL', 'ABCDEFGHIJ'],
  ])('normalizarSerie(%j) → %s', (texto, serie) => expect(normalizarSerie(texto)).toBe(serie));

  it.each([
    ['R/005', { serie: 'R', numero: 5 }],
    [' f/7 ', { serie: 'F', numero: 7 }],
    ['12', { serie: 'R', numero: 12 }],
    ['SERIE_LARGA-1/3', { serie: 'SERIE_LARGA-1', numero: 3 }],
    ['R-7', { serie: '', numero: 0 }],
  ])('interpretarNumero(%j)', (texto, esperado) => expect(interpretarNumero(texto)).toEqual(esperado));

  it.each([
    ['R/001', true], ['r/7', true], [' F-2/12 ', true], ['12', false], ['R/', false], ['R/1a', false], ['Ñ/1', false],
    ['R/9007199254740991', true], ['R/9007199254740992', false], ['R/99999999999999999999', false],
  ])('numeroValido(%j) → %s', (texto, valido) => expect(numeroValido(texto)).toBe(valido));

  it.each([
    ['R', 1, 'R/001'], ['F', 12, 'F/012'], ['R', 1000, 'R/1000'], ['f', 0, 'F/001'], ['R', Number.NaN, 'R/001'],
    ['R', 1e21, 'R/1000000000000000000000'],
  ])('formatearNumero(%s, %d) → %s', (serie, n, numero) => expect(formatearNumero(serie, n)).toBe(numero));

  it.each([
    ['nothing stored', [], 'R', {}, 'R/001'],
    ['after R/001…R/005 with R/005 deleted', [1, 2, 3, 4].map((n) => doc(`${n}`, `R/00${n}`)), 'R', { R: 5 }, 'R/006'],
    ['a counter of 7 for F without documents', [], 'f', { F: 7 }, 'F/008'],
    ['series are independent', [doc('1', 'R/009')], 'F', {}, 'F/001'],
    ['counters that are not an object read as empty', [doc('1', 'R/002')], 'R', [5], 'R/003'],
    ['negative counters count as absent', [], 'R', { R: -3 }, 'R/001'],
    ['so do fractional ones', [], 'R', { R: 2.5 }, 'R/001'],
    ['a counter written in digits', [], 'R', { R: '7' }, 'R/008'],
    ['an unusable stored sequence falls back to the number', [doc('1', 'R/004', { numeroSecuencial: 1e21 })], 'R', {}, 'R/005'],
  ])('siguienteNumero: %s', (_, facturas, serie, contadores, esperado) =>
    expect(siguienteNumero(facturas, serie, contadores)).toBe(esperado));

  it.each([
    ['lower counter raised', [doc('1', 'R/005'), doc('2', 'R/002')], { R: 3 }, { R: 5 }],
    ['higher counter kept', [doc('1', 'R/005')], { R: 9 }, { R: 9 }],
    ['series without documents untouched, odd counters dropped', [doc('1', 'f/012')], { R: 2, X: 'raro', Y: 2.5, Z: 0 }, { R: 2, F: 12, Z: 0 }],
    ['digits only count as R', [doc('1', '004')], undefined, { R: 4 }],
  ])('historialDeSeries: %s', (_, facturas, contadores, esperado) => expect(historialDeSeries(facturas, contadores)).toEqual(esperado));

  // A previous build could store numbers up to 2^53 - 1 and above: none is dropped or lowered, and
  // a series at its last number proposes none.
  it.each([
    ['a document just below the bound: its last number is proposed', [doc('1', `R/${MAX - 1}`)], {}, `R/${MAX}`, false],
    ['a document at the bound', [doc('1', `R/${MAX}`)], {}, '', true],
    ['a document above it, beside a lower one', [doc('1', 'R/99999999999999999999'), doc('2', 'R/004')], {}, '', true],
    ['a counter at the bound', [doc('1', 'R/004')], { R: MAX }, '', true],
    ['a counter above it, as a number', [], { R: 1e21 }, '', true],
    ['a counter above it, in digits', [], { R: '99999999999999999999' }, '', true],
    ['another series is not held', [doc('1', `R/${MAX}`)], { F: 3 }, 'F/004', false],
  ])('the numbering bound: %s', (_, facturas, contadores, siguiente, agotada) => {
    const serie = siguiente.startsWith('F') ? 'F' : 'R';
    expect(siguienteNumero(facturas, serie, contadores)).toBe(siguiente);
    expect(serieAgotada(facturas, serie, contadores)).toBe(agotada);
    if (agotada) expect(historialDeSeries(facturas, contadores).R).toBe(MAX);
  });

  it('the last number of a series can be saved, and its counter holds it', () => {
    const r = guardarFactura([], { ...crearFactura(expediente, {}, AHORA), numero: `R/${MAX}` }, { R: MAX - 1 }, AHORA);
    if (!r.ok) throw new Error(r.mensaje);
    expect(r.factura.numeroSecuencial).toBe(MAX);
    expect(r.historialSeries).toEqual({ R: MAX });
    expect(siguienteNumero(r.facturas, 'R', r.historialSeries)).toBe('');
  });

  it('numeroDuplicado compares the full text trimmed and upper-cased, ignoring the document itself', () => {
    const lista = [doc('a', 'R/007')];
    expect(numeroDuplicado(lista, ' r/007 ')).toBe(true);
    expect(numeroDuplicado(lista, 'R/07')).toBe(false);
    expect(numeroDuplicado(lista, 'R/007', 'a')).toBe(false);
  });
});

describe('guardarFactura', () => {
  const nueva = (numero: string, cambios: Record<string, unknown> = {}) => ({
    ...crearFactura(expediente, hacerDatosProfesionales(), AHORA),
    numero,
    ...cambios,
  });

  it.each([
    ['not series/slash/digits', 'R-7', [], MENSAJES_FACTURA.numeroNoValido],
    ['digits only', '12', [], MENSAJES_FACTURA.numeroNoValido],
    ['beyond the last number of a series', 'R/9007199254740992', [], MENSAJES_FACTURA.numeroDemasiadoAlto],
    ['another document has it', 'r/001', [doc('x', 'R/001')], MENSAJES_FACTURA.numeroDuplicado],
    ['format before duplicate', 'R/1a', [doc('x', 'R/1a')], MENSAJES_FACTURA.numeroNoValido],
  ])('fails: %s', (_, numero, facturas, mensaje) => {
    expect(guardarFactura(facturas, nueva(numero), { R: 1 }, AHORA)).toEqual({ ok: false, mensaje });
  });

  it('a first save: id, times, upper-cased number, recomputed amounts, put first, counter raised', () => {
    const r = guardarFactura([doc('x', 'F/002')], nueva(' r/7 ', { horas: '10', precioHora: '25,50', calculos: { total: 1 } }), { R: 3 }, AHORA, () => 0.5);
    if (!r.ok) throw new Error(r.mensaje);
    expect(r.factura).toMatchObject({
      id: `factura_${AHORA.getTime()}_iiiiii`,
      numero: 'R/7',
      serie: 'R',
      numeroSecuencial: 7,
      guardadaEn: AHORA.toISOString(),
      modificadaEn: AHORA.toISOString(),
      calculos: { subtotal: 255, retencion: 38.25, total: 216.75 },
    });
    expect(r.facturas.map((f) => f.numero)).toEqual(['R/7', 'F/002']);
    expect(r.historialSeries).toEqual({ R: 7, F: 2 });
  });

  it('a sequence that cannot be counted on is saved as the number of the document', () => {
    const r = guardarFactura([], nueva('R/9', { numeroSecuencial: 1e21 }), { F: 2 }, AHORA);
    if (!r.ok) throw new Error(r.mensaje);
    expect(r.factura.numeroSecuencial).toBe(9);
    expect(r.historialSeries).toEqual({ R: 9, F: 2 });
  });

  it('saving a stored id replaces it in place and keeps guardadaEn; the list given is not changed', () => {
    const lista = [doc('a', 'R/001'), doc('b', 'R/002', { guardadaEn: '2026-01-01T00:00:00.000Z' })];
    const copia = structuredClone(lista);
    const despues = new Date(2026, 5, 1);
    const r = guardarFactura(lista, { ...normalizarFactura(lista[1]), concepto: 'Nuevo' }, { R: 2 }, despues);
    if (!r.ok) throw new Error(r.mensaje);
    expect(r.facturas.map((f) => [f.id, f.concepto])).toEqual([['a', ''], ['b', 'Nuevo']]);
    expect(r.factura.guardadaEn).toBe('2026-01-01T00:00:00.000Z');
    expect(r.factura.modificadaEn).toBe(despues.toISOString());
    expect(lista).toEqual(copia);
  });
});

describe('restore readers', () => {
  const actuales = [doc('vieja', 'R/001')];

  it('facturasDeCopia: a list or null replaces; absent, or no list, keeps the current', () => {
    expect(facturasDeCopia({ facturas: null }, actuales)).toEqual([]);
    expect(facturasDeCopia({ facturas: [doc('nueva', 'R/002')] }, actuales).map((f) => f.id)).toEqual(['nueva']);
    expect(facturasDeCopia({ facturas: 'x' }, actuales).map((f) => f.id)).toEqual(['vieja']);
    expect(facturasDeCopia({}, actuales).map((f) => f.id)).toEqual(['vieja']);
  });

  it.each([
    ['backup counters raised to its documents', { seriesFacturacion: { R: 3 } }, [doc('x', 'R/005')], {}, { R: 5 }],
    ['an older backup never lowers a counter', { seriesFacturacion: { R: 3, F: 9 } }, [doc('x', 'R/005')], { R: 50, P: 1 }, { R: 50, F: 9, P: 1 }],
    ['no counters in the backup: the current ones raised', {}, [doc('x', 'R/060')], { R: 50 }, { R: 60 }],
    ['odd counters in the backup', { seriesFacturacion: 'x' }, [], { R: 2 }, { R: 2 }],
    ['counters that are not whole numbers are left out, one above the bound held at it', { seriesFacturacion: { R: 1e21, F: 3 } }, [], { P: -1 }, { R: MAX, F: 3 }],
  ])('seriesDeCopia: %s', (_, copia, restauradas, actuales, esperado) =>
    expect(seriesDeCopia(copia, restauradas, actuales)).toEqual(esperado));
});
