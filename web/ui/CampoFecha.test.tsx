import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { Campo } from './Campo';
import { CampoFecha } from './CampoFecha';

function Ficha({ inicial, guardados, meses = false, recuerdo }: { inicial: string; guardados: string[]; meses?: boolean; recuerdo?: string }) {
  const [fecha, setFecha] = useState(inicial);
  const [incompleta, setIncompleta] = useState(false);
  return (
    <>
      <Campo etiqueta="Fecha">
        {(id) => (
          <CampoFecha
            id={id}
            meses={meses}
            recuerdo={recuerdo}
            valor={fecha}
            onCambio={(f) => {
              guardados.push(f);
              setFecha(f);
            }}
            onIncompleta={setIncompleta}
          />
        )}
      </Campo>
      <button type="button">fuera</button>
      <output>{incompleta ? 'incompleta' : 'lista'}</output>
    </>
  );
}

const campo = () => screen.getByRole('group', { name: 'Fecha' });
const texto = () => campo().textContent;
const parte = (nombre: RegExp) => screen.getAllByRole('spinbutton').find((s) => nombre.test(s.getAttribute('aria-label') ?? '')) as HTMLElement;

function montar(inicial: string, meses = false) {
  const guardados: string[] = [];
  render(<Ficha inicial={inicial} guardados={guardados} meses={meses} />);
  return { guardados, usuario: userEvent.setup() };
}

describe('CampoFecha', () => {
  it('shows the stored day in Spanish parts and stores a day typed from the first part', async () => {
    const { guardados, usuario } = montar('');
    expect(texto()).toBe('dd/mm/aaaa');
    await usuario.click(parte(/^día/));
    await usuario.keyboard('15031978');
    expect(texto()).toBe('15/03/1978');
    expect(guardados.at(-1)).toBe('1978-03-15');
    expect(guardados.every((g) => g === '' || g === '1978-03-15')).toBe(true);
  });

  it.each([
    ['', '1/3/1978', '01/03/1978'],
    ['2026-12-17', '05/03/2026', '05/03/2026'],
    ['2026-12-17', '5/3/2026', '05/03/2026'],
  ])('over %j, takes the separators of %j as the ends of the parts', async (inicial, teclas, mostrado) => {
    const { usuario } = montar(inicial);
    await usuario.click(parte(/^día/));
    await usuario.keyboard(teclas);
    expect(texto()).toBe(mostrado);
  });

  it('gives the date edited when one part of a whole date is typed over', async () => {
    const { guardados, usuario } = montar('1978-03-15');
    await usuario.click(parte(/^día/));
    await usuario.keyboard('16');
    expect(texto()).toBe('16/03/1978');
    expect(guardados.at(-1)).toBe('1978-03-16');
    await usuario.click(parte(/^año/));
    await usuario.keyboard('1979');
    expect(guardados.at(-1)).toBe('1979-03-16');
    await usuario.keyboard('{ArrowUp}');
    expect(guardados.at(-1)).toBe('1980-03-16');
  });

  it.each([
    ['a year of fewer than four digits', '1978-03-15', /^año/, '{Backspace}{Backspace}', '15/03/19', 'Falta parte de la fecha'],
    ['a part cleared', '1978-03-15', /^día/, '{Backspace}{Backspace}', 'dd/03/1978', 'Falta parte de la fecha'],
    ['a day the month lacks', '2026-02-15', /^día/, '31', '31/02/2026', 'Ese día no existe'],
  ])('stores no date while it shows %s, keeps it as typed and says why once left', async (_, inicial, nombre, teclas, mostrado, aviso) => {
    const { guardados, usuario } = montar(inicial);
    await usuario.click(parte(nombre));
    await usuario.keyboard(teclas);
    expect(texto()).toBe(mostrado);
    expect(guardados.at(-1)).toBe('');
    expect(screen.getByRole('status').textContent).toBe('incompleta');
    expect(screen.queryByText(new RegExp(aviso))).toBeNull();
    await usuario.click(screen.getByText('fuera'));
    expect(texto()).toBe(mostrado);
    expect(guardados.at(-1)).toBe('');
    expect(screen.getByText(new RegExp(aviso))).toBeTruthy();
    expect(campo().getAttribute('aria-invalid')).toBe('true');
  });

  it('leaves a stored text that is no ISO day stored until keys reach the field', async () => {
    const { guardados, usuario } = montar('marzo de 1978');
    await usuario.click(parte(/^día/));
    await usuario.click(screen.getByText('fuera'));
    expect([texto(), guardados]).toEqual(['dd/mm/aaaa', []]);
    await usuario.click(parte(/^día/));
    await usuario.keyboard('15031978');
    expect(guardados.at(-1)).toBe('1978-03-15');
  });

  it('stores no date once every part is cleared', async () => {
    const { guardados, usuario } = montar('1978-03-15');
    await usuario.click(parte(/^año/));
    await usuario.keyboard('{Backspace>6/}');
    await usuario.click(parte(/^mes/));
    await usuario.keyboard('{Backspace>3/}');
    await usuario.click(parte(/^día/));
    await usuario.keyboard('{Backspace>3/}');
    await usuario.click(screen.getByText('fuera'));
    expect(texto()).toBe('dd/mm/aaaa');
    expect(guardados.at(-1)).toBe('');
    expect(screen.queryByText(/Falta parte/)).toBeNull();
    expect(screen.getByRole('status').textContent).toBe('lista');
  });

  it.each([
    ['1978-03-15', '15/03/1978', '1978-03-15'],
    [' 15/03/1978', '15/03/1978', '1978-03-15'],
    ['15 / 03 / 1978 ', '15/03/1978', '1978-03-15'],
    ['5-3-1978', '05/03/1978', '1978-03-05'],
  ])('reads a pasted %j as a whole day', (pegado, mostrado, guardado) => {
    const { guardados } = montar('2026-01-01');
    fireEvent.paste(parte(/^día/), { clipboardData: { getData: () => pegado } });
    expect(texto()).toBe(mostrado);
    expect(guardados.at(-1)).toBe(guardado);
  });

  it('keeps a pasted day the month lacks as pasted, and text that is no date changes nothing', async () => {
    const { guardados } = montar('2026-01-01');
    for (const pegado of ['mañana', '15/13/2020', '2026-1-1x']) fireEvent.paste(parte(/^día/), { clipboardData: { getData: () => pegado } });
    expect([texto(), guardados]).toEqual(['01/01/2026', []]);
    await act(async () => {
      fireEvent.paste(parte(/^día/), { clipboardData: { getData: () => '31/02/2026' } });
    });
    expect(texto()).toBe('31/02/2026');
    expect(guardados.at(-1)).toBe('');
  });

  it.each([
    ['a part missing', '{Backspace}{Backspace}', 'dd/03/1978', /Falta parte/],
    ['a day the month lacks', '{Backspace}{Backspace}30', '30/02/1978', /Ese día no existe/],
  ])('shows a date with %s again, with its message, when drawn anew over the same stored value', async (_, teclas, mostrado, aviso) => {
    const guardados: string[] = [];
    const usuario = userEvent.setup();
    const inicial = mostrado.includes('/02/') ? '1978-02-15' : '1978-03-15';
    const { unmount } = render(<Ficha inicial={inicial} guardados={guardados} recuerdo={`prueba ${mostrado}`} />);
    await usuario.click(parte(/^día/));
    await usuario.keyboard(teclas);
    unmount();
    render(<Ficha inicial="" guardados={guardados} recuerdo={`prueba ${mostrado}`} />);
    await act(async () => {});
    expect(texto()).toBe(mostrado);
    expect(screen.getByText(aviso)).toBeTruthy();
    expect(guardados.at(-1)).toBe('');
  });

  it('holds a month and a year in a field of months', async () => {
    const { guardados, usuario } = montar('2016-06', true);
    expect(texto()).toBe('06/2016');
    await usuario.click(parte(/^mes/));
    await usuario.keyboard('01');
    expect(guardados.at(-1)).toBe('2016-01');
    fireEvent.paste(parte(/^mes/), { clipboardData: { getData: () => '9 / 2014' } });
    expect(guardados.at(-1)).toBe('2014-09');
    await usuario.click(parte(/^año/));
    await usuario.keyboard('{Backspace}');
    expect(guardados.at(-1)).toBe('');
  });

  it('types a month and a year into an empty field of months', async () => {
    const { guardados, usuario } = montar('', true);
    expect(texto()).toBe('mm/aaaa');
    await usuario.click(parte(/^mes/));
    await usuario.keyboard('8/2026');
    expect(guardados.at(-1)).toBe('2026-08');
  });
});
