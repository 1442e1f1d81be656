import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { EstadoTrabajo } from '../records/estado';
import { normalizarExpediente } from '../records/expediente';
import { crearFactura } from '../records/facturas';
import { parsearImporte } from '../records/importes';
import { leerDecimal } from '../ui/decimal';
import { EditorExpediente } from './EditorExpediente';
import { actualizarCampoExpediente } from './expedientes';
import { hacerEstado, hacerExpediente } from './testing/datosPrueba';

// The course-file editor over a working state of its own, with the root's rule for a field change.

let ultimo: EstadoTrabajo;

function Editor({ inicial }: { inicial: EstadoTrabajo }) {
  const [estado, setEstado] = useState(inicial);
  ultimo = estado;
  const activo = estado.expedientes.find((e) => e.id === estado.expedienteId) ?? estado.expedientes[0];
  if (!activo) return null;
  return (
    <EditorExpediente
      expediente={activo}
      actualizarExpediente={(campo, valor) => setEstado((e) => actualizarCampoExpediente(e, campo, valor))}
      agregarLogoExpediente={vi.fn()}
      eliminarLogoExpediente={vi.fn()}
      editandoExpediente={estado.editandoExpediente}
      setEditandoExpediente={(editando) => setEstado((e) => ({ ...e, editandoExpediente: editando }))}
    />
  );
}

function montar(inicial: EstadoTrabajo) {
  const usuario = userEvent.setup();
  render(<Editor inicial={inicial} />);
  return usuario;
}

describe('course-file editor: billing numbers copied from text', () => {
  // "1.200" is how a Spanish duration writes twelve hundred: the invoice bills 1200 h, so the
  // field shows 1200 and touching it stores 1200, not the 1.2 that "1,200" would read as.
  it.each([
    ['1.200', '1200', 1200],
    ['12,5', '12,5', 12.5],
    ['1200', '1200', 1200],
    ['7', '7', 7],
  ])('hours copied as %j show as %j and read back as %d, as an invoice made from them bills', async (duracion, mostrado, numero) => {
    // stored without billing data: its hours are copied from the duration text
    const expediente = normalizarExpediente({ ...hacerExpediente('A', { duracion }), datosFacturacion: null });
    const usuario = montar(hacerEstado({ expedientes: [expediente], expedienteId: 'A', editandoExpediente: true }));
    const campo = screen.getByLabelText('Horas totales del curso');
    expect(campo).toHaveValue(mostrado);
    expect(leerDecimal(mostrado)).toBe(numero);
    expect(parsearImporte(crearFactura(expediente).horas)).toBe(numero);
    await usuario.type(campo, '{End}0{Backspace}');
    expect(ultimo.expedientes[0]?.datosFacturacion.horasTotales).toBe(numero);
  });
});

describe('course-file editor: the course-file number while it is typed', () => {
  it('a number another course file has keeps the one from before the edit, also after "Guardar y cerrar"', async () => {
    const nuevo = hacerExpediente('NUEVO/2026/1');
    const usuario = montar(
      hacerEstado({ expedientes: [hacerExpediente('28/2026/FPE-0412'), nuevo], expedienteId: nuevo.id, editandoExpediente: true }),
    );
    const campo = screen.getByLabelText('N.º expediente');
    await usuario.clear(campo);
    expect(ultimo.expedientes[1]?.id).toBe('NUEVO/2026/1');
    await usuario.type(campo, '28/2026/FPE-0412');
    expect(campo).toHaveValue('28/2026/FPE-0412');
    expect(ultimo.expedientes[1]?.id).toBe('NUEVO/2026/1');
    expect(ultimo.expedienteId).toBe('NUEVO/2026/1');
    expect(screen.getByRole('alert')).toHaveTextContent('NUEVO/2026/1');
    await usuario.click(screen.getByRole('button', { name: 'Guardar y cerrar' }));
    expect(ultimo.expedientes.map((e) => e.id)).toEqual(['28/2026/FPE-0412', 'NUEVO/2026/1']);
    expect(screen.getAllByText('NUEVO/2026/1').length).toBeGreaterThan(0);
  });

  it('a number applied and left ends the edit: the next edit starts from it', async () => {
    const usuario = montar(hacerEstado({ expedientes: [hacerExpediente('A'), hacerExpediente('B')], expedienteId: 'A', editandoExpediente: true }));
    const campo = screen.getByLabelText('N.º expediente');
    await usuario.type(campo, '1');
    expect(ultimo.expedientes[0]?.id).toBe('A1');
    await usuario.tab();
    await usuario.clear(campo);
    expect(ultimo.expedientes[0]?.id).toBe('A1');
    await usuario.type(campo, 'B');
    expect(ultimo.expedientes[0]?.id).toBe('A1');
    await usuario.type(campo, '2');
    expect(ultimo.expedientes[0]?.id).toBe('B2');
  });
});

describe('course-file editor: billing numbers typed', () => {
  // The same text gives the same amount here and in the receipt's own fields.
  it.each([
    ['1.200', 1200],
    ['1.200,5', 1200.5],
    ['12,5', 12.5],
    ['1.5', 1.5],
    ['22.125', 22125],
  ])('%j typed into hours and price stores %d, which the receipt bills', async (tecleado, numero) => {
    const usuario = montar(hacerEstado({ expedientes: [hacerExpediente('A')], expedienteId: 'A', editandoExpediente: true }));
    for (const etiqueta of ['Horas totales del curso', 'Precio por hora']) {
      const campo = screen.getByLabelText(etiqueta);
      await usuario.clear(campo);
      await usuario.type(campo, tecleado);
      expect(campo).toHaveValue(tecleado);
      expect(campo).not.toHaveAttribute('aria-invalid');
    }
    const datos = ultimo.expedientes[0]!.datosFacturacion;
    expect([datos.horasTotales, datos.precioHora]).toEqual([numero, numero]);
    const factura = crearFactura(ultimo.expedientes[0]);
    expect([parsearImporte(factura.horas), parsearImporte(tecleado)]).toEqual([numero, numero]);
  });
});

describe('course-file editor: logos', () => {
  it('shows a stored logo only from an inline image; one held as an address is not fetched and can still be removed', () => {
    const logos = [
      { id: 'logo_1', nombre: 'propio.png', dataUrl: 'data:image/png;base64,AAAA' },
      { id: 'logo_2', nombre: 'rastreo.png', dataUrl: 'https://rastreo.invalid/pixel.png' },
      { id: 'logo_3', nombre: 'ruta.png', dataUrl: '/assets/x.png' },
    ];
    montar(hacerEstado({ expedientes: [hacerExpediente('A', { logos })], expedienteId: 'A' }));
    expect([...document.querySelectorAll('img')].map((i) => i.getAttribute('src'))).toEqual(['data:image/png;base64,AAAA']);
    expect(screen.getByRole('img', { name: /rastreo\.png$/ })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Eliminar ruta.png' })).toBeInTheDocument();
  });
});
