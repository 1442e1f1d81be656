import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { normalizarFactura } from '../records/facturas';
import { TEXTOS_VISTA_PREVIA as T } from './texts';
import { VistaPreviaFactura } from './VistaPreviaFactura';

const previa = (cambios: Record<string, unknown>) =>
  render(<VistaPreviaFactura factura={normalizarFactura({ id: 'a', numero: 'R/001', fecha: '2024-03-05', ...cambios })} />);

describe('VistaPreviaFactura', () => {
  it('amounts recomputed from the fields (stored ones ignored), Spanish hours, IRPF line, IBAN in full', () => {
    previa({
      horas: '12,5',
      precioHora: '10',
      porcentajeRetencion: '15',
      calculos: { subtotal: 1, total: 1 },
      expediente: { numero: 'EXP/1', curso: 'Cocina' },
      pago: { iban: 'ES91 2100 0418 4502 0005 1332' },
    });
    expect(screen.getByText('5/3/2024')).toBeInTheDocument();
    expect(screen.getByText('12,5')).toBeInTheDocument();
    expect(screen.getByText('Cocina')).toBeInTheDocument();
    expect(screen.getByText('N.º EXP.: EXP/1')).toBeInTheDocument();
    expect(screen.getByText('IRPF (15%):')).toBeInTheDocument();
    expect(screen.getByText('-18,75 €')).toBeInTheDocument();
    expect(screen.getByText('106,25 €')).toBeInTheDocument();
    expect(screen.getByText('IBAN: ES91 2100 0418 4502 0005 1332')).toBeInTheDocument();
  });

  it('12,125 € an hour for 4 h: the price keeps its decimals beside the total; 1,5 h and 15,5 % the Spanish way', () => {
    const { unmount } = previa({ horas: '4', precioHora: '12,125', porcentajeRetencion: '15' });
    const linea = () => screen.getByText(T.precioCorto).parentElement as HTMLElement;
    expect(linea()).toHaveTextContent('12,125 €');
    expect(screen.getByText(T.subtotalCorto).parentElement).toHaveTextContent('48,50 €');
    unmount();
    previa({ horas: 1.5, precioHora: '10', porcentajeRetencion: '15,5' });
    expect(screen.getByText(T.horasCorto).parentElement).toHaveTextContent(/^Horas1,5$/);
    expect(linea()).toHaveTextContent('10,00 €');
    expect(screen.getByText('IRPF (15,5%):')).toBeInTheDocument();
    // 15,00 € × 15,5 % = 2,325 €, to cents halves up
    expect(screen.getByText('-2,33 €')).toBeInTheDocument();
  });

  it('withholding off hides the IRPF line even with a percentage; only a BIC is no bank data; no parties', () => {
    previa({ aplicarRetencion: false, porcentajeRetencion: '15', pago: { bicSwift: 'CAIXESBBXXX' }, textoExencion: '' });
    expect(screen.queryByText(/IRPF/)).not.toBeInTheDocument();
    expect(screen.getByText('Datos bancarios pendientes de configurar')).toBeInTheDocument();
    expect(screen.queryByText(/BIC\/SWIFT/)).not.toBeInTheDocument();
    expect(screen.getByText('Datos del emisor pendientes de configurar')).toBeInTheDocument();
    expect(screen.getByText('Datos del centro sin completar')).toBeInTheDocument();
    expect(screen.queryByText(/Enseñanza exenta/)).not.toBeInTheDocument();
  });

  it('party lines in order, the first bold; the client named by its razonSocial', () => {
    previa({
      emisor: { nombreComercial: 'Formaciones Ana', nombre: 'Ana Ruiz', codigoPostal: '28001', localidad: 'Madrid', nif: '123', telefono: '600' },
      cliente: { razonSocial: 'Centro Norte', localidad: 'León' },
    });
    const emisor = screen.getByRole('heading', { name: 'Emisor' }).parentElement as HTMLElement;
    expect([...emisor.querySelectorAll('p')].map((p) => p.textContent)).toEqual(['Formaciones Ana', 'Ana Ruiz', '28001 Madrid', 'NIF/CIF: 123']);
    expect(screen.getByText('Formaciones Ana')).toHaveClass('font-bold');
    expect(screen.getByText('Centro Norte')).toHaveClass('font-bold');
  });
});
