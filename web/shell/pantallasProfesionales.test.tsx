import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { TEXTOS_DATOS_PERSONALES } from '../issuer/texts';
import { TEXTOS_EDITOR, TEXTOS_FACTURACION } from '../invoicing/texts';
import { CLAVES } from '../records/claves';
import { AplicacionPrincipal } from './AplicacionPrincipal';
import { ENTRADAS, GRUPOS } from './texts';

// The screens are read on first use: each is awaited once opened.
const titulo = (t: string) => screen.findByRole('heading', { name: t, level: 2 });

describe('invoicing and issuer screens in the shell', { timeout: 30_000 }, () => {
  it('a document saved on the invoicing screen is stored with its counter; the banner leads to the issuer screen, whose back leads home', async () => {
    localStorage.setItem(CLAVES.expedientes, JSON.stringify([{ id: 'EXP/1', centro: 'Centro Norte' }]));
    const usuario = userEvent.setup();
    render(<AplicacionPrincipal />);
    await usuario.click(screen.getByRole('button', { name: GRUPOS.profesional }));
    await usuario.click(screen.getByRole('button', { name: new RegExp(`^${ENTRADAS.facturacion.titulo}`) }));
    expect(await titulo(TEXTOS_FACTURACION.titulo)).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: TEXTOS_FACTURACION.nuevo }));
    await usuario.selectOptions(screen.getByLabelText(TEXTOS_EDITOR.expediente), 'EXP/1');
    await usuario.click(screen.getByRole('button', { name: TEXTOS_EDITOR.guardarDocumento }));
    expect(JSON.parse(localStorage.getItem(CLAVES.facturas) ?? '[]')).toMatchObject([{ numero: 'R/001', cliente: { razonSocial: 'Centro Norte' } }]);
    expect(localStorage.getItem(CLAVES.seriesFacturacion)).toBe('{"R":1}');

    await usuario.click(screen.getByRole('button', { name: TEXTOS_FACTURACION.configurar }));
    expect(await titulo(TEXTOS_DATOS_PERSONALES.titulo)).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: TEXTOS_DATOS_PERSONALES.volver }));
    expect(screen.getByText('Sugerencias para Morquil')).toBeInTheDocument();
  });
});
