import { act, render } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { useManejadoresFijos } from './useManejadoresFijos';

describe('useManejadoresFijos', () => {
  it('keeps the same functions across displays, each calling the latest display\'s handler', () => {
    const vistos: { leer: () => number; sumar: (n: number) => void }[] = [];
    let sumarAlEstado: (n: number) => void = () => {};
    function Contador() {
      const [valor, setValor] = useState(1);
      sumarAlEstado = (n) => setValor((v) => v + n);
      vistos.push(useManejadoresFijos({ leer: () => valor, sumar: (n: number) => setValor(valor + n) }));
      return null;
    }
    render(<Contador />);
    act(() => sumarAlEstado(1));
    const [primero] = vistos;
    expect(vistos.every((m) => m === primero)).toBe(true);
    expect(primero?.leer()).toBe(2);
    act(() => primero?.sumar(10));
    expect(vistos.at(-1)?.leer()).toBe(12);
  });
});
