import { describe, expect, it } from 'vitest';
import { guardarEdicionAlumno } from '../course/alumnos';
import { eliminarModulo } from '../course/estructura';
import { actualizarCampoExpediente } from '../course/expedientes';
import { entrada, hacerEstado, hacerExpediente, hacerModulo } from '../course/testing/datosPrueba';
import { fusionarImportacion } from '../cv/importacion/fusionImportacionCV';
import type { BloqueImportacionCV } from '../cv/importacion/tiposImportacion';
import type { Almacen } from '../records/almacen';
import { CLAVES } from '../records/claves';
import { construirCopia, restaurarCopia, textoCopia } from '../records/copia';
import type { EstadoTrabajo } from '../records/estado';
import { crearFactura, guardarFactura } from '../records/facturas';
import { crearEscrituraDiferida, escritorLocal } from '../records/persistencia';
import { almacenQueRechaza } from '../records/testing/almacenQueRechaza';

// Every change that spans several stored keys lands whole: with any one of its keys refused by
// storage, every key still holds the text stored before the change; once room is back, all of
// them hold the change.

function almacenEnMemoria(): Almacen & { textos: () => Record<string, string> } {
  const datos = new Map<string, string>();
  return {
    getItem: (k) => datos.get(k) ?? null,
    setItem: (k, v) => void datos.set(k, v),
    removeItem: (k) => void datos.delete(k),
    textos: () => Object.fromEntries(datos),
  };
}

const antes = hacerEstado({
  expedientes: [
    hacerExpediente('A', { alumnos: ['ANA', 'BEA'], modulos: [hacerModulo('m1'), hacerModulo('m2')] }),
    hacerExpediente('B'),
  ],
  notas: {
    A__ANA__m1: entrada({ E1: '7' }),
    A__ANA__m2: entrada({ E1: '5' }),
    A__BEA__m1: entrada({ E1: '9' }),
    B__ANA__m1: entrada({ E1: '3' }),
  },
  expedienteId: 'A',
  alumno: 'ANA',
});

const factura = { ...crearFactura(antes.expedientes[0], {}), serie: 'R', numero: 'R/007', numeroSecuencial: 7 };
const guardada = guardarFactura([], factura, { R: 2 });
if (!guardada.ok) throw new Error(guardada.mensaje);

const copia = textoCopia({
  ...construirCopia(hacerEstado({ expedientes: [hacerExpediente('C', { alumnos: ['CARLA'] })] }), new Date(0)),
  notas: { C__CARLA__m9: entrada({ E1: '10' }) },
  expedienteActivo: 'C',
});
const restaurada = restaurarCopia(copia, antes);
if (!restaurada.ok) throw new Error(restaurada.causa);

const bloque: BloqueImportacionCV = {
  id: 'b1', categoria: 'laboral', incluido: true, dudoso: false, origenTexto: '', decisiones: {}, accion: 'anadir',
  datos: { empresa: 'Łódź Formación', puesto: 'Docente', fechaInicio: '2020-01' },
};

const CAMBIOS: [string, EstadoTrabajo][] = [
  ['rename of a student', guardarEdicionAlumno({ ...antes, alumnoEditando: 'ANA', nombreEditado: 'ana maría' })],
  ['course-file number edited', actualizarCampoExpediente(antes, 'id', 'A2')],
  ['module deleted', eliminarModulo(antes, 'm1')],
  ['backup restored', restaurada.estado],
  ['CV merged', { ...antes, perfil: fusionarImportacion(antes.perfil, [bloque]).perfil }],
  ['invoice saved with its counter', { ...antes, facturas: guardada.facturas, historialSeries: guardada.historialSeries }],
];

/** The texts that storage holds once the state is written. */
function escrito(estado: EstadoTrabajo, almacen = almacenEnMemoria()) {
  const diferida = crearEscrituraDiferida(escritorLocal(almacen), () => {});
  diferida.anotar(estado);
  expect(diferida.vaciar()).toBe(true);
  return almacen.textos();
}

describe('a change of several stored keys is stored whole or not at all', () => {
  const filas = CAMBIOS.flatMap(([nombre, despues]) => {
    const previos = escrito(antes);
    const nuevos = escrito(despues);
    const claves = Object.values(CLAVES).filter((k) => previos[k] !== nuevos[k]);
    return claves.map((clave) => [nombre, clave, despues, claves] as const);
  });

  it('each change touches the keys it should', () => {
    const tocadas = Object.fromEntries(CAMBIOS.map(([n]) => [n, filas.find((f) => f[0] === n)?.[3]]));
    expect(tocadas).toEqual({
      'rename of a student': [CLAVES.expedientes, CLAVES.notas],
      'course-file number edited': [CLAVES.expedientes, CLAVES.notas, CLAVES.expedienteActivo],
      'module deleted': [CLAVES.expedientes, CLAVES.notas],
      'backup restored': [CLAVES.expedientes, CLAVES.notas, CLAVES.expedienteActivo],
      'CV merged': [CLAVES.perfilDocente],
      'invoice saved with its counter': [CLAVES.facturas, CLAVES.seriesFacturacion],
    });
  });

  it.each(filas)('%s, with %s refused: every key keeps its text until all of them fit', (_, refusada, despues) => {
    const base = almacenEnMemoria();
    let lleno = false;
    const diferida = crearEscrituraDiferida(escritorLocal(almacenQueRechaza((k) => lleno && k === refusada, base)), () => {});
    diferida.anotar(antes);
    expect(diferida.vaciar()).toBe(true);
    const previos = base.textos();

    lleno = true;
    diferida.anotar(despues);
    expect(diferida.vaciar()).toBe(false);
    expect(base.textos()).toEqual(previos);

    lleno = false;
    expect(diferida.vaciar()).toBe(true);
    expect(base.textos()).toEqual(escrito(despues));
  });
});
