import { describe, expect, it } from 'vitest';
import { correoSugerencias, cuerpoSugerencia, direccionCorreoSugerencia, nombreSaludoSugerencias, origenCorreoWeb } from './correo';

describe('direccionCorreoSugerencia', () => {
  it('builds the compose address exactly', () => {
    const texto = 'Añadir exportación\na PDF ';
    const direccion = direccionCorreoSugerencia(texto);
    expect(direccion).toBe(
      `${origenCorreoWeb}/mail/?view=cm&fs=1&to=${correoSugerencias}` +
        '&su=Tengo%20una%20sugerencia%20para%20la%20App' +
        `&body=${encodeURIComponent(`Hola ${nombreSaludoSugerencias},\n\nTengo esta sugerencia para Morquil:\n\n${texto}\n\nUn saludo.`)}`,
    );
    expect(direccion).toContain('A%C3%B1adir%20exportaci%C3%B3n%0Aa%20PDF%20%0A%0AUn%20saludo.');
    const cuerpo = new URL(direccion).searchParams.get('body');
    expect(cuerpo).toBe(cuerpoSugerencia(texto));
  });

  it("leaves - _ . ! ~ * ' ( ) unencoded", () => {
    expect(direccionCorreoSugerencia("-_.!~*'()")).toContain("-_.!~*'()");
  });
});
