import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { CLAVES } from '../records/claves';
import { AVISOS_DATOS_PROFESIONALES, datosProfesionalesVacios } from '../records/datosProfesionales';
import { hacerDatosProfesionales } from '../records/testing/datosProfesionalesPrueba';
import { escritorLocal } from '../records/persistencia';
import { almacenQueRechaza } from '../records/testing/almacenQueRechaza';
import { AplicacionPrincipal } from '../shell/AplicacionPrincipal';
import { ENTRADAS, GRUPOS } from '../shell/texts';
import { DatosPersonales } from './DatosPersonales';
import { TEXTOS_DATOS_PERSONALES as T, textoPendientes } from './texts';

const lleno = hacerDatosProfesionales();

function montar(datos: Record<string, unknown> = {}) {
  const onChange = vi.fn();
  const onVolver = vi.fn();
  const usuario = userEvent.setup();
  const vista = render(<DatosPersonales datos={datos} onChange={onChange} onVolver={onVolver} />);
  return { onChange, onVolver, usuario, vista };
}

describe('DatosPersonales', () => {
  it('wrong-typed stored values are read as text: a null IBAN is not configured, a bank 5 counts as filled', () => {
    montar({ iban: null, entidadBancaria: 5 });
    expect(screen.getByText(textoPendientes(8))).toBeInTheDocument();
    expect(screen.getByText('IBAN: Sin configurar')).toBeInTheDocument();
    expect(screen.getByLabelText('Entidad bancaria')).toHaveValue('5');
  });

  it('the empty record lists the nine missing fields in order', () => {
    montar();
    expect(screen.getByText('9 datos necesarios pendientes')).toBeInTheDocument();
    expect(
      screen.getByText(
        'Pendientes para emitir: nombre, apellidos, DNI/NIF, dirección, código postal, localidad, provincia, entidad bancaria, IBAN.',
      ),
    ).toBeInTheDocument();
    expect(screen.getByText(T.notaAvisos)).toBeInTheDocument();
  });

  it('counts follow each keystroke; a typed IBAN shows masked; a bad IBAN warns on a complete record', async () => {
    const { usuario } = montar({ ...lleno, iban: '' });
    expect(screen.getByText(textoPendientes(1))).toBeInTheDocument();
    await usuario.type(screen.getByLabelText('IBAN'), 'es91');
    expect(screen.getByText(T.completos)).toBeInTheDocument();
    expect(screen.getByText('IBAN: ES••••')).toBeInTheDocument();
    expect(screen.getByText(AVISOS_DATOS_PROFESIONALES.iban)).toBeInTheDocument();
    expect(screen.queryByText(/Pendientes para emitir/)).not.toBeInTheDocument();
    await usuario.type(screen.getByLabelText('IBAN'), ' 2100 0418 4502 0005 1333');
    expect(screen.getByText(AVISOS_DATOS_PROFESIONALES.ibanControl)).toBeInTheDocument();
    await usuario.type(screen.getByLabelText('IBAN'), '{Backspace}2');
    expect(screen.getByText('IBAN: ES91 •••• •••• •••• 1332')).toBeInTheDocument();
    expect(screen.queryByText(T.notaAvisos)).not.toBeInTheDocument();
  });

  it('"Guardar datos" hands over the normalised copy whatever the warnings; typing hides "Guardado"', async () => {
    const { usuario, onChange } = montar({ nif: '12', extra: 'x' });
    await usuario.click(screen.getByRole('button', { name: T.guardar }));
    expect(onChange).toHaveBeenCalledWith({ ...datosProfesionalesVacios, nif: '12', extra: 'x' });
    expect(screen.getByRole('status')).toHaveTextContent(T.guardado);
    await usuario.type(screen.getByLabelText('Nombre'), 'A');
    expect(screen.getByRole('status')).toHaveTextContent('');
    expect(screen.getByRole('heading', { name: T.titulo })).toBeInTheDocument();
  });

  it('an IBAN pasted as a bank prints it is stored, and then shown, without the word "IBAN"', async () => {
    const { usuario, onChange } = montar({ ...lleno, iban: '' });
    await usuario.click(screen.getByLabelText('IBAN'));
    await usuario.paste('IBAN ES91 2100 0418 4502 0005 1332');
    expect(screen.getByText('IBAN: ES91 •••• •••• •••• 1332')).toBeInTheDocument();
    await usuario.click(screen.getByRole('button', { name: T.guardar }));
    expect(onChange).toHaveBeenCalledWith(expect.objectContaining({ iban: 'ES91 2100 0418 4502 0005 1332' }));
    expect(screen.getByLabelText('IBAN')).toHaveValue('ES91 2100 0418 4502 0005 1332');
  });

  it.each([T.cancelar, T.volver])('"%s" leaves at once and hands nothing over', async (boton) => {
    const { usuario, onChange, onVolver } = montar();
    await usuario.type(screen.getByLabelText('Nombre'), 'Ana');
    await usuario.click(screen.getByRole('button', { name: boton }));
    expect(onVolver).toHaveBeenCalledTimes(1);
    expect(onChange).not.toHaveBeenCalled();
  });
});

describe('issuer screen in the shell', { timeout: 30_000 }, () => {
  const abrir = async (usuario: ReturnType<typeof userEvent.setup>) => {
    await usuario.click(screen.getByRole('button', { name: GRUPOS.profesional }));
    await usuario.click(screen.getByRole('button', { name: new RegExp(`^${ENTRADAS.datosPersonales.titulo}`) }));
    await screen.findByLabelText('Nombre');  // the screen is read on first use
  };

  it('saves to storage; after "Cancelar" the stored record is the saved one', async () => {
    const usuario = userEvent.setup();
    render(<AplicacionPrincipal />);
    await abrir(usuario);
    await usuario.type(screen.getByLabelText('Nombre'), 'Ana');
    await usuario.click(screen.getByRole('button', { name: T.guardar }));
    await usuario.type(screen.getByLabelText('Apellidos'), 'Ruiz');
    await usuario.click(screen.getByRole('button', { name: T.cancelar }));
    expect(screen.getByText('Sugerencias para Morquil')).toBeInTheDocument();
    expect(JSON.parse(localStorage.getItem(CLAVES.datosProfesionales) ?? '{}')).toMatchObject({ nombre: 'Ana', apellidos: '' });
  });

  it('closing the window asks first while the screen holds edits not saved, and no more once saved', async () => {
    const usuario = userEvent.setup();
    render(<AplicacionPrincipal />);
    await abrir(usuario);
    const alCerrar = () => window.__MORQUIL_ANTES_DE_CERRAR__?.();
    expect(alCerrar()).toEqual({ guardado: true });
    await usuario.type(screen.getByLabelText('Nombre'), 'Ana');
    expect(alCerrar()).toEqual({ guardado: true, pregunta: T.preguntaCerrar });
    await usuario.click(screen.getByRole('button', { name: T.guardar }));
    expect(alCerrar()).toEqual({ guardado: true });
    // typed back to what is stored: nothing to lose
    await usuario.type(screen.getByLabelText('Apellidos'), 'R{Backspace}');
    expect(alCerrar()).toEqual({ guardado: true });
    await usuario.type(screen.getByLabelText('Apellidos'), 'Ruiz');
    await usuario.click(screen.getByRole('button', { name: T.cancelar }));
    expect(alCerrar()).toEqual({ guardado: true });
  });

  it('a refused write never shows "Guardado"', async () => {
    const usuario = userEvent.setup();
    const escritor = escritorLocal(
      almacenQueRechaza((clave, valor) => clave === CLAVES.datosProfesionales && valor.includes('"nombre":"Ana"')),
    );
    render(<AplicacionPrincipal escritor={escritor} />);
    await abrir(usuario);
    await usuario.type(screen.getByLabelText('Nombre'), 'Ana');
    await usuario.click(screen.getByRole('button', { name: T.guardar }));
    expect(screen.getByRole('alert')).toHaveTextContent('el almacenamiento local de la aplicación está lleno');
    expect(screen.queryByText(T.guardado)).not.toBeInTheDocument();
  });
});
