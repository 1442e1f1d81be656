import { fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { generarInformeIndividualizado } from '../documents/informeIndividualizado';
import { crearManejadoresSeguimiento } from '../followup/manejadores';
import type { CambiarEstado, EstadoTrabajo } from '../records/estado';
import { claveNotas, mantenerSeleccion } from '../records/seleccion';
import { PanelPrincipal } from '../shell/PanelPrincipal';
import { derivarCurso } from './derivados';
import { crearManejadoresCurso, type ServiciosCurso } from './manejadores';
import { entrada, hacerEstado, hacerExpediente, hacerModulo } from './testing/datosPrueba';

// Finals at and around the pass mark and the grade thresholds: the verdict is that of the mark as
// shown beside it, on the screen and in the printed report alike. One process mark and an exam of
// the same value make the weighted final exactly that value.
const CASOS: [final: string, etiqueta: string][] = [
  ['4.994', 'NO APTO (4,99)'],
  ['4.995', 'APTO (5,00)'],
  ['4.997', 'APTO (5,00)'],
  ['5', 'APTO (5,00)'],
  ['6.994', 'APTO (6,99)'],
  ['6.995', 'APTO (7,00)\nNOTABLE'],
  ['8.995', 'APTO (9,00)\nSOBRESALIENTE'],
  ['9', 'APTO (9,00)\nSOBRESALIENTE'],
];

const alumnos = CASOS.map((_, i) => `ALUMNO ${i + 1}`);

function estadoCasos(): EstadoTrabajo {
  const expediente = hacerExpediente('X', { alumnos, modulos: [hacerModulo('mf1', { evaluacionesModulo: 1 })] });
  const notas = Object.fromEntries(CASOS.map(([final], i) => [claveNotas('X', alumnos[i]!, 'mf1'), entrada({ E1: final }, final)]));
  return hacerEstado({ expedientes: [expediente], expedienteId: 'X', notas, alumno: alumnos[0]! });
}

const servicios: ServiciosCurso = {
  confirmar: () => true,
  pedirTexto: () => '',
  leerHoja: async () => [],
  prepararLogo: async () => '',
  ahora: () => new Date(2026, 0, 15, 10, 0, 0),
  registrarError: () => {},
};

function Panel({ inicial }: { inicial: EstadoTrabajo }) {
  const [estado, setEstado] = useState(() => mantenerSeleccion(inicial));
  const cambiar: CambiarEstado = (cambio) => setEstado((e) => mantenerSeleccion(cambio(e)));
  const manejadores = { ...crearManejadoresSeguimiento(estado, cambiar), ...crearManejadoresCurso(estado, cambiar, servicios) };
  return (
    <PanelPrincipal
      estado={estado}
      derivados={derivarCurso(estado)}
      manejadores={manejadores}
      setVistaPreviaHTML={vi.fn()}
      setTituloVistaPrevia={vi.fn()}
    />
  );
}

describe('the result label beside its mark', () => {
  it('agrees with the shown final in the summary and in the mark entry', () => {
    render(<Panel inicial={estadoCasos()} />);
    const resumen = screen.getByRole('table');
    const filas = within(resumen).getAllByRole('row').slice(1);
    const enResumen = filas.map((fila) => {
      const celdas = [...fila.querySelectorAll('td')];
      return [celdas.at(-2)?.textContent, celdas.at(-1)?.textContent];
    });
    const enEntrada = alumnos.map((nombre) => {
      fireEvent.change(screen.getByLabelText('Alumno'), { target: { value: nombre } });
      return [screen.getByTestId('tile-Final').textContent, screen.getByTestId('resultado-oficial').textContent];
    });
    const esperado = CASOS.map(([, etiqueta]) => [/\((.*)\)/.exec(etiqueta)?.[1], etiqueta]);
    expect(enResumen).toEqual(esperado);
    expect(enEntrada.map(([tile, etiqueta]) => [tile?.replace(/^Final/, ''), etiqueta])).toEqual(esperado);
  });

  it('agrees with it in the printed marks report', () => {
    const estado = estadoCasos();
    const html = generarInformeIndividualizado(estado.expedientes[0]!, estado.notas);
    const paginas = [...new DOMParser().parseFromString(html, 'text/html').querySelectorAll('div.pagina')];
    const resultados = paginas.map((p) => p.querySelector('td.resultado')?.textContent);
    expect(resultados).toEqual(CASOS.map(([, etiqueta]) => etiqueta));
  });
});
