import { describe, expect, it } from 'vitest';
import { catalogoCamposPerfil, registroVacio } from './catalogoPerfil';
import { camposObligatorios, claveSeccion, esListaPerfil, idsSeccion, listasPerfil, perfilVacio } from './perfil';

const { camposListas, camposPerfilProfesional, camposOtrosDatos, seccionesPerfil } = catalogoCamposPerfil;

describe('catalogoCamposPerfil', () => {
  it('every required and summary field exists in its section, and every dependent field names a check box', () => {
    for (const seccion of idsSeccion) {
      const miembro = claveSeccion[seccion];
      const nombres = esListaPerfil(miembro)
        ? camposListas[miembro].campos.map((c) => c.nombre)
        : Object.keys(perfilVacio()[miembro]);
      expect(nombres, seccion).toEqual(expect.arrayContaining([...camposObligatorios[seccion]]));
    }
    for (const lista of listasPerfil) {
      const campos = camposListas[lista].campos;
      const nombres = campos.map((c) => c.nombre);
      expect(new Set(nombres).size, lista).toBe(nombres.length);
      expect(nombres, lista).toEqual(expect.arrayContaining([...camposListas[lista].resumen]));
      for (const c of campos.filter((c) => c.deshabilitarSi)) {
        expect(campos.find((d) => d.nombre === c.deshabilitarSi)?.tipo, `${lista}.${c.nombre}`).toBe('checkbox');
      }
      for (const c of campos) if (c.tipo === 'select') expect(c.opciones?.length, `${lista}.${c.nombre}`).toBeGreaterThan(0);
    }
  });

  it('the object forms edit the fields of their defaults, the delivery modes apart', () => {
    const vacio = perfilVacio();
    expect(camposPerfilProfesional.map((c) => c.nombre)).toEqual(
      Object.keys(vacio.perfilProfesional).filter((n) => n !== 'modalidadesImparticion'),
    );
    expect(camposOtrosDatos.map((c) => c.nombre)).toEqual(Object.keys(vacio.otrosDatos));
  });

  it('labels the ten sections in order and is frozen', () => {
    expect(seccionesPerfil.map((s) => s.id)).toEqual([...idsSeccion]);
    expect(seccionesPerfil.find((s) => s.id === 'especializacion')?.etiqueta).toBe('Formación complementaria');
    expect(Object.isFrozen(camposListas.idiomas.campos[2])).toBe(true);
    expect(catalogoCamposPerfil.modalidadesFormacion).toEqual(['Presencial', 'Teleformación', 'Aula virtual', 'Mixta']);
  });

  it('a new record has every field empty, check boxes false, and no id', () => {
    const r = registroVacio('educacion');
    expect(r).not.toHaveProperty('id');
    expect(r).toMatchObject({ titulacion: '', fechaFin: '', enCurso: false });
    expect(Object.keys(r)).toEqual(camposListas.educacion.campos.map((c) => c.nombre));
  });
});
