import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { hacerDatosProfesionales } from '../records/testing/datosProfesionalesPrueba';
import { normalizarExpedientes } from '../records/expediente';
import { type ContadoresSeries, type Factura, MENSAJES_FACTURA, normalizarFacturas } from '../records/facturas';
import { alCerrarVentana } from '../host/cierre';
import { Facturacion } from './Facturacion';
import { ACCIONES, etiquetaAccion, TEXTOS_EDITOR as E, TEXTOS_FACTURACION as T } from './texts';

const expedientes = normalizarExpedientes([
  {
    id: 'EXP/1',
    certificado: 'Cocina',
    centro: 'Centro Norte',
    datosFacturacion: { horasTotales: '40', precioHora: '25,50', conceptoHabitual: 'Docencia de cocina' },
  },
  { id: 'EXP/2', nombreAula: 'Aula 2', centro: 'Centro Sur' },
]);

let estado: { facturas: Factura[]; historialSeries: ContadoresSeries };

function Pantalla(props: { facturas: Factura[]; historialSeries: ContadoresSeries; datos: Record<string, unknown>; preguntar: (p: string) => boolean; configurar: () => void }) {
  const [facturas, setFacturas] = useState(props.facturas);
  const [historialSeries, setHistorialSeries] = useState(props.historialSeries);
  estado = { facturas, historialSeries };
  return (
    <Facturacion
      expedientes={expedientes}
      facturas={facturas}
      historialSeries={historialSeries}
      datosProfesionales={props.datos}
      onChange={setFacturas}
      onHistorialSeriesChange={setHistorialSeries}
      onConfigurarDatosPersonales={props.configurar}
      onVolver={vi.fn()}
      preguntar={props.preguntar}
    />
  );
}

function montar(facturas: unknown[] = [], historialSeries: ContadoresSeries = {}, datos = hacerDatosProfesionales()) {
  const preguntar = vi.fn((_: string) => true);
  const configurar = vi.fn();
  const usuario = userEvent.setup();
  render(<Pantalla facturas={normalizarFacturas(facturas)} historialSeries={historialSeries} datos={datos} preguntar={preguntar} configurar={configurar} />);
  return { usuario, preguntar, configurar };
}

const boton = (nombre: string) => screen.getByRole('button', { name: nombre });
const campo = (etiqueta: string) => screen.getByLabelText(etiqueta);
/** The action buttons of the wide table (the narrow cards carry the same ones). */
const accion = (nombre: keyof typeof ACCIONES, numero: string) =>
  within(screen.getByRole('table')).getByRole('button', { name: etiquetaAccion(ACCIONES[nombre], numero) });
const numerosListados = () =>
  within(screen.getByRole('table'))
    .getAllByRole('row')
    .slice(1)
    .map((fila) => within(fila).getAllByRole('cell')[0]?.textContent);

const guardado = (id: string, numero: string, cambios: Record<string, unknown> = {}) => ({
  id,
  numero,
  fecha: '2026-03-01',
  expedienteId: 'EXP/1',
  cliente: { razonSocial: 'Centro Norte' },
  expediente: { numero: 'EXP/1' },
  ...cambios,
});

describe('Facturacion: new, save, delete', { timeout: 30_000 }, () => {
  it('R/001 and R/002 saved, R/002 deleted with its preview, the next proposal R/003', async () => {
    const { usuario, preguntar } = montar();
    expect(screen.getByText(T.sinDocumentos)).toBeInTheDocument();
    for (const numero of ['R/001', 'R/002']) {
      await usuario.click(boton(T.nuevo));
      expect(campo(E.numero)).toHaveValue(numero);
      expect(boton(E.guardarDocumento)).toBeDisabled();
      await usuario.selectOptions(campo(E.expediente), 'EXP/1');
      await usuario.click(boton(E.guardarDocumento));
      expect(screen.getByRole('heading', { name: `${T.vistaPreviaDe}${numero}` })).toBeInTheDocument();
    }
    expect(estado.historialSeries).toEqual({ R: 2 });
    await usuario.click(accion('eliminar', 'R/002'));
    expect(preguntar).toHaveBeenLastCalledWith('¿Eliminar R/002? Su número no se reutilizará automáticamente.');
    expect(screen.queryByRole('heading', { name: `${T.vistaPreviaDe}R/002` })).not.toBeInTheDocument();
    expect(estado.facturas.map((f) => f.numero)).toEqual(['R/001']);
    expect(estado.historialSeries).toEqual({ R: 2 });
    await usuario.click(boton(T.nuevo));
    expect(campo(E.numero)).toHaveValue('R/003');
  });

  it('a date that is not a whole day is not saved, nor the one before it: the field says why', async () => {
    const { usuario } = montar();
    await usuario.click(boton(T.nuevo));
    await usuario.selectOptions(campo(E.expediente), 'EXP/1');
    const fecha = screen.getByRole('group', { name: E.fecha });
    const dia = within(fecha).getAllByRole('spinbutton')[0] as HTMLElement;
    await usuario.click(dia);
    await usuario.keyboard('31022026');
    expect(fecha).toHaveTextContent('31/02/2026');
    await usuario.click(boton(E.guardarDocumento));
    expect(estado.facturas).toEqual([]);
    expect(fecha).toHaveTextContent('31/02/2026');
    expect(screen.getByText(/Ese día no existe/)).toBeInTheDocument();
    expect(screen.getAllByText('Pendiente').length).toBeGreaterThan(0);
    await usuario.click(dia);
    await usuario.keyboard('28');
    await usuario.click(boton(E.guardarDocumento));
    expect(estado.facturas[0]).toMatchObject({ numero: 'R/001', fecha: '2026-02-28' });
  });

  it('choosing a course file replaces typed hours and concept with its billing values; amounts follow', async () => {
    const { usuario } = montar();
    await usuario.click(boton(T.nuevo));
    await usuario.type(campo(E.horas), '3');
    await usuario.type(campo(E.concepto), 'Algo escrito');
    await usuario.selectOptions(campo(E.expediente), 'EXP/1');
    expect(campo(E.horas)).toHaveValue('40');
    expect(campo(E.precioHora)).toHaveValue('25,50');
    expect(campo(E.concepto)).toHaveValue('Docencia de cocina');
    expect(campo(E.numero)).toHaveValue('R/001');
    // 40 × 25,50 = 1020; 15 % = 153; total 867
    expect(screen.getAllByText('867,00 €').length).toBeGreaterThan(0);
    await usuario.clear(campo(E.precioHora));
    await usuario.type(campo(E.precioHora), '22,125');
    expect(campo(E.precioHora)).toHaveValue('22,125');
    expect(screen.getAllByText('885,00 €').length).toBeGreaterThan(0);
  });

  it('series field: f gives F and proposes F/008 from its counter; clearing it gives R', async () => {
    const { usuario } = montar([guardado('a', 'R/004')], { F: 7 });
    await usuario.click(boton(T.nuevo));
    await usuario.clear(campo(E.serie));
    expect(campo(E.serie)).toHaveValue('R');
    expect(campo(E.numero)).toHaveValue('R/005');
    await usuario.type(campo(E.serie), 'f', { initialSelectionStart: 0, initialSelectionEnd: 1 });
    expect(campo(E.serie)).toHaveValue('F');
    expect(campo(E.numero)).toHaveValue('F/008');
  });

  it('number field: F/7 sets the series; unparsable text leaves it and fails on save; duplicates are refused first', async () => {
    const { usuario } = montar([guardado('a', 'R/007')]);
    await usuario.click(boton(T.nuevo));
    await usuario.selectOptions(campo(E.expediente), 'EXP/2');
    await usuario.clear(campo(E.numero));
    await usuario.type(campo(E.numero), 'f/7');
    expect(campo(E.numero)).toHaveValue('F/7');
    expect(campo(E.serie)).toHaveValue('F');
    await usuario.clear(campo(E.numero));
    await usuario.type(campo(E.numero), 'r/007');
    await usuario.click(boton(E.guardarDocumento));
    expect(screen.getByRole('alert')).toHaveTextContent(MENSAJES_FACTURA.numeroDuplicado);
    await usuario.type(campo(E.numero), 'x');
    expect(screen.queryByRole('alert')).not.toBeInTheDocument();
    expect(campo(E.serie)).toHaveValue('R');
    await usuario.click(boton(E.guardarDocumento));
    expect(screen.getByRole('alert')).toHaveTextContent(MENSAJES_FACTURA.numeroNoValido);
    await usuario.clear(campo(E.numero));
    await usuario.type(campo(E.numero), 'R/07');
    await usuario.click(boton(E.guardarDocumento));
    expect(estado.facturas.map((f) => f.numero)).toEqual(['R/07', 'R/007']);
  });

  it('a series at its last number proposes none and says so; another series proposes its next', async () => {
    const { usuario } = montar([guardado('a', 'R/9007199254740991')], { F: 2 });
    await usuario.click(boton(T.nuevo));
    expect(campo(E.numero)).toHaveValue('');
    expect(screen.getByRole('alert')).toHaveTextContent(MENSAJES_FACTURA.serieAgotada('R'));
    expect(boton(E.guardarDocumento)).toBeDisabled();
    await usuario.type(campo(E.serie), 'f', { initialSelectionStart: 0, initialSelectionEnd: 1 });
    expect(campo(E.numero)).toHaveValue('F/003');
    expect(screen.queryByRole('alert')).not.toBeInTheDocument();
  });
});

describe('Facturacion: closing the window', { timeout: 30_000 }, () => {
  it('asks first while a document is open in the editor, and no more once it is saved or cancelled', async () => {
    const quitar = alCerrarVentana(() => true);
    try {
      const { usuario } = montar();
      const alCerrar = () => window.__MORQUIL_ANTES_DE_CERRAR__?.();
      expect(alCerrar()).toEqual({ guardado: true });
      await usuario.click(boton(T.nuevo));
      expect(alCerrar()).toEqual({ guardado: true, pregunta: T.preguntaCerrar });
      await usuario.selectOptions(campo(E.expediente), 'EXP/1');
      await usuario.click(boton(E.guardarDocumento));
      expect(alCerrar()).toEqual({ guardado: true });
      await usuario.click(accion('editar', 'R/001'));
      expect(alCerrar()).toEqual({ guardado: true, pregunta: T.preguntaCerrar });
      await usuario.click(boton(E.cancelar));
      expect(alCerrar()).toEqual({ guardado: true });
    } finally {
      quitar();
    }
  });
});

describe('Facturacion: edit and duplicate', { timeout: 30_000 }, () => {
  it('edit asks first; a no changes nothing; a yes locks number, series and course file and saves in place', async () => {
    const { usuario, preguntar } = montar([guardado('a', 'R/001'), guardado('b', 'R/002')], { R: 5 });
    preguntar.mockReturnValueOnce(false);
    await usuario.click(accion('editar', 'R/001'));
    expect(preguntar).toHaveBeenCalledWith('Vas a modificar el documento guardado R/001. ¿Continuar?');
    expect(screen.queryByRole('heading', { name: `${E.editar}R/001` })).not.toBeInTheDocument();
    await usuario.click(accion('editar', 'R/001'));
    expect(screen.getByRole('heading', { name: `${E.editar}R/001` })).toBeInTheDocument();
    for (const etiqueta of [E.serie, E.numero, E.expediente]) expect(campo(etiqueta)).toBeDisabled();
    await usuario.type(campo(E.concepto), 'Cambiado');
    await usuario.click(boton(E.guardarCambios));
    expect(estado.facturas.map((f) => [f.id, f.numero, f.concepto])).toEqual([['a', 'R/001', 'Cambiado'], ['b', 'R/002', '']]);
    expect(estado.historialSeries).toEqual({ R: 5 });
  });

  it('a stored number of hours shows as 12,125, and retyping what is shown keeps the total', async () => {
    const { usuario } = montar([guardado('a', 'R/001', { horas: 12.125, precioHora: 10, aplicarRetencion: false })]);
    await usuario.click(accion('editar', 'R/001'));
    const mostrado = (campo(E.horas) as HTMLInputElement).value;
    expect(mostrado).toBe('12,125');
    await usuario.clear(campo(E.horas));
    await usuario.type(campo(E.horas), mostrado);
    await usuario.click(boton(E.guardarCambios));
    expect(estado.facturas[0]).toMatchObject({ horas: '12,125', calculos: { horas: 12.125, subtotal: 121.25, total: 121.25 } });
  });

  it('a duplicate keeps the source date and takes the next number of its series', async () => {
    const { usuario } = montar([guardado('a', 'F/002', { fecha: '2025-11-20' }), guardado('b', 'F/009')]);
    await usuario.click(accion('duplicar', 'F/002'));
    expect(screen.getByRole('heading', { name: E.nuevo })).toBeInTheDocument();
    expect(campo(E.numero)).toHaveValue('F/010');
    expect(screen.getByRole('group', { name: E.fecha })).toHaveTextContent('20/11/2025');
    await usuario.click(boton(E.guardarDocumento));
    expect(estado.facturas[0]).toMatchObject({ numero: 'F/010', fecha: '2025-11-20' });
    expect(estado.facturas[0]?.id).not.toBe('a');
  });

  it('the issuer copy of one document changes alone; markup typed shows literally in the preview', async () => {
    const { usuario } = montar();
    await usuario.click(boton(T.nuevo));
    await usuario.selectOptions(campo(E.expediente), 'EXP/1');
    await usuario.click(screen.getByText(E.panelEmisor));
    await usuario.clear(campo('Nombre y apellidos'));
    await usuario.type(campo('Nombre y apellidos'), '<b>Ana</b>');
    expect(screen.getByText('<b>Ana</b>')).toBeInTheDocument();
    expect(document.querySelector('article b')).toBeNull();
    expect(screen.getByText('IBAN: ES91 2100 0418 4502 0005 1332')).toBeInTheDocument();
  });
});

describe('Facturacion: history', { timeout: 30_000 }, () => {
  const lista = [
    guardado('1', 'R/009', { fecha: '2026-03-01', concepto: 'Cocina básica' }),
    guardado('2', 'R/010', { fecha: '2026-03-01', observaciones: 'Pago en José' }),
    guardado('3', 'F/001', { fecha: '2025-12-31', cliente: { razonSocial: 'Ábaco' }, expediente: { numero: 'EXP/2' } }),
    guardado('4', 'R/1000', { fecha: '' }),
  ];

  it('sorts by date then number, filters by each key and by text, and keeps the filters across the editor', async () => {
    const { usuario } = montar(lista);
    expect(numerosListados()).toEqual(['R/010', 'R/009', 'F/001', 'R/1000']);
    const opciones = (etiqueta: string) => [...(campo(etiqueta) as HTMLSelectElement).options].map((o) => o.text);
    expect(opciones('Serie')).toEqual(['Todos', 'F', 'R']);
    expect(opciones('Año')).toEqual(['Todos', '2026', '2025']);
    expect(opciones('Centro')).toEqual(['Todos', 'Ábaco', 'Centro Norte']);
    expect(screen.getByText('Más recientes primero · 4 documentos')).toBeInTheDocument();

    await usuario.selectOptions(campo('Año'), '2025');
    expect(numerosListados()).toEqual(['F/001']);
    expect(screen.getByText('Más recientes primero · 1 documentos')).toBeInTheDocument();
    await usuario.click(boton(T.nuevo));
    await usuario.click(boton(E.cancelar));
    expect(campo('Año')).toHaveValue('2025');
    await usuario.selectOptions(campo('Año'), '');

    for (const [texto, numeros] of [
      ['JOSÉ', ['R/010']],
      ['jose', []],
      ['básica', ['R/009']],
      ['exp/2', ['F/001']],
      ['r/1000', ['R/1000']],
    ] as const) {
      await usuario.clear(campo('Buscar'));
      await usuario.type(campo('Buscar'), texto);
      if (numeros.length === 0) expect(screen.getByText(T.sinCoincidencias)).toBeInTheDocument();
      else expect(numerosListados()).toEqual(numeros);
    }
  });

  it('a cleared date lists empty and previews as Pendiente; stored amounts are listed as stored', async () => {
    const { usuario } = montar([guardado('4', 'R/001', { fecha: '', calculos: { subtotal: 10, retencion: 1.5, total: 8.5 } })]);
    const fila = within(screen.getByRole('table')).getAllByRole('row')[1] as HTMLElement;
    expect(within(fila).getAllByRole('cell').map((c) => c.textContent).slice(1, 8)).toEqual([
      '', 'Centro Norte', 'EXP/1', T.sinConcepto, '10,00\u00a0€', '1,50\u00a0€', '8,50\u00a0€',
    ]);
    await usuario.click(accion('abrir', 'R/001'));
    const previa = screen.getByRole('article');
    expect(within(previa).getByText('FECHA:').nextSibling).toHaveTextContent('Pendiente');
    await usuario.click(boton(T.cerrar));
    expect(screen.queryByRole('article')).not.toBeInTheDocument();
  });

  it('incomplete issuer data: the banner leads to the issuer screen and blocks nothing', async () => {
    const { usuario, configurar } = montar([], {}, {});
    expect(screen.getByText(T.banner)).toBeInTheDocument();
    await usuario.click(boton(T.configurar));
    expect(configurar).toHaveBeenCalledTimes(1);
    await usuario.click(boton(T.nuevo));
    await usuario.selectOptions(campo(E.expediente), 'EXP/2');
    expect(screen.getByText('Datos del emisor pendientes de configurar')).toBeInTheDocument();
    expect(screen.getByText('Datos bancarios pendientes de configurar')).toBeInTheDocument();
    await usuario.click(boton(E.guardarDocumento));
    expect(estado.facturas).toHaveLength(1);
  });
});
