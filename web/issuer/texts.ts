import type { CampoDatosProfesionales } from '../records/datosProfesionales';

// Every text of the issuer data screen.

export const TEXTOS_DATOS_PERSONALES = {
  kicker: 'Área profesional',
  titulo: 'Datos personales',
  descripcion: 'Configura una vez los datos que aparecerán como emisor y forma de pago.',
  volver: 'Volver',
  completos: 'Datos esenciales completos',
  iban: 'IBAN: ',
  guardado: 'Guardado',
  opcional: '(opcional)',
  pendientes: 'Pendientes para emitir: ',
  notaAvisos: 'Los avisos no bloquean el guardado y admiten documentos y cuentas extranjeras.',
  cancelar: 'Cancelar',
  guardar: 'Guardar datos',
  preguntaCerrar:
    'Los datos personales tienen cambios sin guardar y si cierras ahora se perderán.\n\n¿Cerrar Morquil de todos modos?',
} as const;

export function textoPendientes(cuantos: number): string {
  return `${cuantos} datos necesarios pendientes`;
}

export function lineaPendientes(nombres: readonly string[]): string {
  return `${TEXTOS_DATOS_PERSONALES.pendientes}${nombres.join(', ')}.`;
}

export interface CampoGrupo {
  campo: CampoDatosProfesionales;
  etiqueta: string;
  tipo?: 'tel' | 'email';
  opcional?: true;
}

export interface GrupoDatos {
  clave: 'identificacion' | 'contacto' | 'banco';
  titulo: string;
  descripcion: string;
  campos: readonly CampoGrupo[];
}

export const GRUPOS_DATOS: readonly GrupoDatos[] = [
  {
    clave: 'identificacion',
    titulo: 'Identificación',
    descripcion: 'Datos fiscales y nombre profesional del emisor.',
    campos: [
      { campo: 'nombre', etiqueta: 'Nombre' },
      { campo: 'apellidos', etiqueta: 'Apellidos' },
      { campo: 'nif', etiqueta: 'DNI/NIF' },
      { campo: 'nombreComercial', etiqueta: 'Nombre comercial o profesional', opcional: true },
    ],
  },
  {
    clave: 'contacto',
    titulo: 'Contacto y domicilio',
    descripcion: 'Dirección y medios de contacto que figurarán en el documento.',
    campos: [
      { campo: 'direccion', etiqueta: 'Dirección' },
      { campo: 'codigoPostal', etiqueta: 'Código postal' },
      { campo: 'localidad', etiqueta: 'Localidad' },
      { campo: 'provincia', etiqueta: 'Provincia' },
      { campo: 'telefono', etiqueta: 'Teléfono', tipo: 'tel' },
      { campo: 'correo', etiqueta: 'Correo electrónico', tipo: 'email' },
    ],
  },
  {
    clave: 'banco',
    titulo: 'Información bancaria',
    descripcion: 'El IBAN se muestra oculto fuera de la edición y completo en las facturas.',
    campos: [
      { campo: 'entidadBancaria', etiqueta: 'Entidad bancaria' },
      { campo: 'iban', etiqueta: 'IBAN' },
      { campo: 'bicSwift', etiqueta: 'BIC/SWIFT', opcional: true },
    ],
  },
];
