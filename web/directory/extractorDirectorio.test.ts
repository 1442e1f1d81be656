import {
  ACCION,
  FAMILIAS,
  paginaFamilias,
  paginaFormulario,
  paginaResultado,
  paginasFamilias,
  RUTAS,
  tarjetaCentro,
} from '../../tests/portal/paginas-directorio.mjs';
import {
  accionFormulario,
  campoEtiquetado,
  type ClientePortal,
  consultarCentrosFamilia,
  type Centro,
  decodificarEntidades,
  diagnosticarCentros,
  enlacePagina,
  extraerCentros,
  extraerEspecialidades,
  extraerFamilias,
  leerTotalDeclarado,
  normalizarCodigoPostal,
  normalizarEmail,
  normalizarTelefono,
  obtenerFamilias,
  textoPlano,
  VelmError,
} from './extractorDirectorio';

describe('decodificarEntidades', () => {
  it.each([
    ['nombrada', '&Aacute;vila', 'Ávila'],
    ['nombre en mayúsculas no está en la tabla', '&AACUTE;vila', '&AACUTE;vila'],
    ['hexadecimal', 'Espa&#xF1;a', 'España'],
    ['hexadecimal con x mayúscula y minúsculas', 'Espa&#Xf1;a', 'España'],
    ['decimal', 'Espa&#241;a', 'España'],
    ['nbsp es un blanco corriente', 'a&nbsp;b', 'a b'],
    ['desconocida', '&copy; &eacute;', '&copy; é'],
    ['una sola pasada: la referencia escapada queda', '&amp;#241;', '&#241;'],
    ['comillas y signos', '&quot;&lt;&gt;&apos;&amp;', '"<>\'&'],
    ['fuera del plano pero válida', '&#x1F600;', '😀'],
  ])('%s', (_, entrada, esperado) => expect(decodificarEntidades(entrada)).toBe(esperado));

  it.each(['&#x110000;', '&#1114112;', '&#99999999999999999999999;'])(
    'un punto de código por encima de U+10FFFF es una página rota: %s',
    (entrada) => {
      expect(() => decodificarEntidades(entrada)).toThrow(VelmError);
      expect(() => decodificarEntidades(entrada)).toThrow(/estructura/);
    },
  );
});

describe('textoPlano', () => {
  it.each([
    ['nada', null, null],
    ['vacío', '   ', null],
    ['exactamente 0', ' 0 ', null],
    ['br a salto de línea', 'Calle 1<br/>Bloque B<BR>', 'Calle 1\nBloque B'],
    ['otras etiquetas a blanco', '<strong>Hola</strong><em>mundo</em>', 'Hola mundo'],
    ['etiqueta escapada se quita tras decodificar', 'A &lt;script&gt;x&lt;/script&gt; B', 'A x B'],
    ['retornos y blancos', 'a\r\n  \t b \n\n\n c', 'a\nb\nc'],
    ['nbsp crudo en los extremos', '\u00a0 Ávila \u00a0', 'Ávila'],
  ])('%s', (_, entrada, esperado) => expect(textoPlano(entrada)).toBe(esperado));
});

describe('normalizadores', () => {
  it.each([
    ['con más, puntos y blancos', ' +34 920.12.34 56 ', '+34920123456'],
    ['solo dígitos', '920-123-456', '920123456'],
    ['ceros y blancos', '000 000', null],
    ['sin dígitos', 'n/d', null],
    ['vacío', '', null],
  ])('teléfono %s', (_, entrada, esperado) => expect(normalizarTelefono(entrada)).toBe(esperado));

  it.each([
    ['cuatro dígitos ganan un 0', '5001', '05001'],
    ['cinco', '47400', '47400'],
    ['seis', '474001', null],
    ['con texto', 'CP 24401', '24401'],
    ['sin dígitos', 'x', null],
  ])('código postal %s', (_, entrada, esperado) => expect(normalizarCodigoPostal(entrada)).toBe(esperado));

  it.each([
    ['mayúsculas y blanco antes de la arroba', 'Info.Centro @Ejemplo.ES', 'info.centro@ejemplo.es'],
    ['sin arroba', 'info.ejemplo.es', null],
    ['sin punto tras la arroba', 'info@ejemplo', null],
    ['con entidad', 'info&#64;ejemplo.es', 'info@ejemplo.es'],
  ])('email %s', (_, entrada, esperado) => expect(normalizarEmail(entrada)).toBe(esperado));
});

describe('parsers de página', () => {
  it('accionFormulario decodifica la acción y exige el orden name, method, action', () => {
    expect(accionFormulario(paginaFormulario())).toBe(ACCION);
    expect(accionFormulario('<FORM  name="centrosForm"\n method="POST" action="/a?b=1&amp;c=2">')).toBe('/a?b=1&c=2');
    const otroOrden = '<form method="post" name="centrosForm" action="/formacion/centrosForm.do">';
    expect(() => accionFormulario(otroOrden)).toThrow('No se encontró el formulario de centros.');
  });

  it('enlacePagina busca el enlace de la página n', () => {
    const pagina = [
      '<a href="/x.do?orden=d-1-p=2">no: sin ? ni &amp; delante de d-</a>',
      '<a href="/x.do?d-7-p=20&amp;a=1">no: es la 20</a>',
      '<a href="/x.do?d-7-P=2">no: P mayúscula</a>',
      '<a href="/x.do?a=1&amp;d-49653-p=2">sí</a>',
      '<a href="/y.do?d-1-p=2">segunda coincidencia</a>',
    ].join('');
    expect(enlacePagina(pagina, 2)).toBe('/x.do?a=1&d-49653-p=2');
    expect(enlacePagina('<a href="/x.do?d-1-p=2&metodo=F">', 2)).toBe('/x.do?d-1-p=2&metodo=F');
    expect(enlacePagina(pagina, 3)).toBeNull();
    expect(enlacePagina(paginaFamilias(FAMILIAS, { conSegunda: false }), 2)).toBeNull();
  });

  it('extraerFamilias lee id y nombre y salta los enlaces sin nombre', () => {
    const pagina =
      '<a href="/formacion/SelectFamilia.do?beanfamilia=x&amp;familia.nident=7&amp;m=s" class="e">Inform&aacute;tica <b>y</b>\t comunicaciones</a>' +
      '<a href="/formacion/SelectFamilia.do?familia.nident=8"> </a>' +
      '<a href="/formacion/otro.do?familia.nident=9">Otra</a>';
    expect(extraerFamilias(pagina)).toEqual([{ id: 7, nombre: 'Informática y comunicaciones' }]);
  });

  it('leerTotalDeclarado', () => {
    expect(leerTotalDeclarado('<input id="totales" type="hidden" value="46">')).toBe(46);
    expect(leerTotalDeclarado('<input type="hidden" id="totales" value="46">')).toBeNull();
    expect(leerTotalDeclarado('<p>sin totales</p>')).toBeNull();
  });

  it('extraerEspecialidades: un modal posterior con el mismo número reemplaza al anterior', () => {
    const modal = (n: number, items: string) =>
      `<div class="modal fade" id="modal_${n}"><div class="modal-body"><ul>${items}</ul></div><div class="modal-footer"></div></div>`;
    const listas = extraerEspecialidades(
      modal(1, '<li>A</li><li> </li><LI>B &amp; C</LI>') + modal(2, '<li>X</li>') + modal(1, '<li>Z</li>'),
    );
    expect([...listas]).toEqual([
      [1, ['Z']],
      [2, ['X']],
    ]);
  });

  it('campoEtiquetado corta en la etiqueta siguiente o, sin ella, en el fin de línea', () => {
    const tarjeta =
      '<b>Direcci&oacute;n</b> <br/> Calle Mayor 1<br>Bloque B<br><b>C&oacute;digo postal</b><br>5001<br><b>Email</b><br>a@b.es</div>';
    expect(campoEtiquetado(tarjeta, 'Direcci&oacute;n', 'C&oacute;digo postal')).toBe('Calle Mayor 1\nBloque B');
    expect(campoEtiquetado(tarjeta, 'Email')).toBe('a@b.es');
    expect(campoEtiquetado(tarjeta, 'Dirección', 'C&oacute;digo postal')).toBeNull();
    expect(campoEtiquetado(tarjeta, 'Provinica', 'Localidad')).toBeNull();
  });
});

describe('extraerCentros', () => {
  it('lee una tarjeta completa del portal', () => {
    const pagina = paginaResultado([
      {
        nombre: 'Academia Ñandú',
        direccion: 'Plaza de España 3',
        codigoPostal: '5001',
        provincia: 'Ávila',
        localidad: 'Arévalo',
        telefono: '+34 920.123.456',
        fax: '920 654 321',
        email: 'Info@Nandu.ES',
        especialidades: ['Inglés A2', 'Ofimática'],
      },
    ]);
    expect(extraerCentros(pagina)).toEqual<Centro[]>([
      {
        nombre: 'Academia Ñandú',
        email: 'info@nandu.es',
        telefono: '+34920123456',
        fax: '920654321',
        direccion: 'Plaza de España 3',
        codigoPostal: '05001',
        localidad: 'Arévalo',
        provincia: 'Ávila',
        numeroEspecialidades: 2,
        especialidades: ['Inglés A2', 'Ofimática'],
      },
    ]);
  });

  it('la última tarjeta sin "<!-- MODAL" llega al final de la página', () => {
    const ultima = '<div id="ficha_2"><div class="font-weight-bold">Dos</div>\n<p>…</p>\n<b>Email</b><br>final@fin.es<br>';
    const pagina = `${tarjetaCentro(1, { nombre: 'Uno' })}${ultima}`;
    const centros = extraerCentros(pagina);
    expect(centros.map((c) => [c.nombre, c.email])).toEqual([
      ['Uno', null],
      ['Dos', 'final@fin.es'],
    ]);
  });

  it('el texto tras "<!-- MODAL" no es de la última tarjeta', () => {
    const pagina = `${tarjetaCentro(1, { nombre: 'Uno' })}<!-- MODALES --><b>Email</b><br>modal@fin.es<br>`;
    expect(extraerCentros(pagina)[0]?.email).toBeNull();
  });

  it.each([
    ['dos números con dos nbsp', '920111222&nbsp;&nbsp;920333444', '920111222', '920333444'],
    ['un solo número', '920111222', '920111222', null],
    ['separados por salto de línea', '920111222\n920333444', '920111222', '920333444'],
    ['nbsp crudos', '920111222\u00a0\u00a0\u00a0920333444', '920111222', '920333444'],
  ])('teléfono y fax: %s', (_, bloque, telefono, fax) => {
    const pagina = `<div id="ficha_1"><b>Tel&eacute;fono&nbsp;/&nbsp;Fax</b><br>${bloque}<br></div>`;
    expect(extraerCentros(pagina)[0]).toMatchObject({ telefono, fax });
  });

  it.each([
    ['la segunda insignia lee 0', '<span class="badge a">E</span><span class="badge b">0</span>', 0],
    ['una sola insignia', '<span class="badge a">7</span>', 0],
    ['número y palabra', '<span class="badge a">E</span><span class="badge b">3 especialidades</span>', null],
    ['fracción', '<span class="badge a">E</span><span class="badge">2.5</span>', null],
    ['entero', '<span class="badge a">E</span><span id="n" class="badge-pill x">12</span>', 12],
  ])('número de especialidades: %s', (_, insignias, numero) => {
    expect(extraerCentros(`<div id="ficha_1">${insignias}</div>`)[0]?.numeroEspecialidades).toBe(numero);
  });

  it('una página sin tarjetas ni totales no falla', () => {
    const pagina = paginaResultado([], { total: null });
    expect(extraerCentros(pagina)).toEqual([]);
    expect(leerTotalDeclarado(pagina)).toBeNull();
  });
});

describe('diagnosticarCentros', () => {
  const centro = (sobre: Partial<Centro>): Centro => ({
    nombre: 'Centro',
    email: null,
    telefono: null,
    fax: null,
    direccion: 'Calle 1',
    codigoPostal: '05001',
    localidad: 'Ávila',
    provincia: 'Ávila',
    numeroEspecialidades: 0,
    especialidades: [],
    ...sobre,
  });

  it('agrupa duplicados y correos, señala huecos y advierte de los totales', () => {
    const centros = [
      centro({ nombre: 'ALFA', email: 'a@x.es' }),
      centro({ nombre: 'Beta', email: 'a@x.es', numeroEspecialidades: null }),
      centro({ nombre: 'alfa', localidad: 'ávila', numeroEspecialidades: 2, especialidades: ['x'] }),
      centro({ nombre: null, provincia: null }),
    ];
    const diagnostico = diagnosticarCentros(centros, null);
    expect(diagnostico).toEqual({
      duplicados: [[0, 2]],
      correosCompartidos: [{ email: 'a@x.es', indices: [0, 1] }],
      sinEmail: [2, 3],
      incompletos: [{ indice: 3, faltantes: ['nombre', 'provincia'] }],
      advertencias: [
        'El total declarado (null) no coincide con el extraído (4).',
        'Centro 2: declara null especialidades y se extrajeron 0.',
        'Centro 3: declara 2 especialidades y se extrajeron 1.',
      ],
    });
    expect(diagnosticarCentros(centros.slice(0, 1), 1).advertencias).toEqual([]);
  });
});

/** A fake portal client that answers from a table and records every request. */
function clienteGrabador(paginas: Record<string, string | Error>) {
  const peticiones: string[] = [];
  const responder = async (clave: string) => {
    peticiones.push(clave);
    const respuesta = paginas[clave];
    if (respuesta === undefined) throw new Error(`petición inesperada: ${clave}`);
    if (respuesta instanceof Error) throw respuesta;
    return respuesta;
  };
  const client: ClientePortal = {
    get: (ruta) => responder(`GET ${ruta}`),
    post: (ruta, campos) => responder(`POST ${ruta} ${new URLSearchParams(campos).toString()}`),
  };
  return { client, peticiones };
}

const [FAMILIAS_1, FAMILIAS_2] = paginasFamilias();
const ENLACE_SEGUNDA = `${RUTAS.familiasPagina}?d-49653-p=2&metodo=Familia`;
const SELECCION_7 = `${RUTAS.seleccionarFamilia}?beanfamilia=objetoActual.familia&familia.nident=7&metodo=selecFamilia`;

function portalCompleto(resultado: string): Record<string, string> {
  return {
    [`GET ${RUTAS.directorio}`]: paginaFormulario(),
    [`POST ${ACCION} metodo=Familia`]: FAMILIAS_1,
    [`GET ${ENLACE_SEGUNDA}`]: FAMILIAS_2,
    [`GET ${SELECCION_7}`]: '<html>ok</html>',
    [`POST ${ACCION} metodo=Buscar+Centros`]: resultado,
  };
}

describe('obtenerFamilias', () => {
  it('lee las dos páginas y deja la familia repetida en su primer sitio con su último nombre', async () => {
    const { client, peticiones } = clienteGrabador(portalCompleto(''));
    const familias = await obtenerFamilias({ client });
    expect(peticiones).toEqual([`GET ${RUTAS.directorio}`, `POST ${ACCION} metodo=Familia`, `GET ${ENLACE_SEGUNDA}`]);
    expect(familias).toEqual(FAMILIAS);
    expect(FAMILIAS_1).toContain('INDUSTRIAS ALIMENTARIAS');
  });

  it('con 27 familias y sin segunda página falla nombrando 27', async () => {
    const { client, peticiones } = clienteGrabador({
      [`GET ${RUTAS.directorio}`]: paginaFormulario(),
      [`POST ${ACCION} metodo=Familia`]: paginaFamilias(FAMILIAS.slice(0, 27), { conSegunda: false }),
    });
    await expect(obtenerFamilias({ client })).rejects.toThrow('Se esperaban 28 familias y se obtuvieron 27.');
    expect(peticiones).toHaveLength(2);
  });

  it('sin formulario no pide nada más', async () => {
    const { client, peticiones } = clienteGrabador({ [`GET ${RUTAS.directorio}`]: '<form name="otro">' });
    await expect(obtenerFamilias({ client })).rejects.toThrow(new VelmError('No se encontró el formulario de centros.'));
    expect(peticiones).toHaveLength(1);
  });

  it('el mensaje del transporte llega sin cambios', async () => {
    const { client } = clienteGrabador({ [`GET ${RUTAS.directorio}`]: new Error('Timeout al consultar la fuente oficial VELM.') });
    await expect(obtenerFamilias({ client })).rejects.toThrow('Timeout al consultar la fuente oficial VELM.');
  });
});

describe('consultarCentrosFamilia', () => {
  it('hace las ocho peticiones en orden y arma el resultado', async () => {
    const resultado = paginaResultado([{ nombre: 'Uno', especialidades: ['A'] }, { nombre: 'Dos' }], { total: 3 });
    const { client, peticiones } = clienteGrabador(portalCompleto(resultado));
    const respuesta = await consultarCentrosFamilia('7', { client });
    expect(peticiones).toEqual([
      `GET ${RUTAS.directorio}`,
      `POST ${ACCION} metodo=Familia`,
      `GET ${ENLACE_SEGUNDA}`,
      `GET ${RUTAS.directorio}`,
      `POST ${ACCION} metodo=Familia`,
      `GET ${SELECCION_7}`,
      `GET ${RUTAS.directorio}`,
      `POST ${ACCION} metodo=Buscar+Centros`,
    ]);
    expect(respuesta).toMatchObject({
      fuente: 'VELM',
      familia: { id: 7, nombre: 'Informática y comunicaciones' },
      totalDeclarado: 3,
      totalExtraido: 2,
    });
    expect(respuesta.centros.map((c) => c.nombre)).toEqual(['Uno', 'Dos']);
    expect(respuesta.diagnostico.advertencias[0]).toBe('El total declarado (3) no coincide con el extraído (2).');
  });

  it.each([0, -3, 2.5, 'siete', '', Number.NaN])('%s no es un id válido y no se pide nada', async (id) => {
    const { client, peticiones } = clienteGrabador({});
    const fallo = consultarCentrosFamilia(id, { client });
    await expect(fallo).rejects.toThrow(TypeError);
    await expect(fallo).rejects.toThrow('familiaId debe ser un entero positivo.');
    expect(peticiones).toEqual([]);
  });

  it('una familia que la fuente no lista falla tras leer la lista', async () => {
    const { client, peticiones } = clienteGrabador(portalCompleto(''));
    await expect(consultarCentrosFamilia(99, { client })).rejects.toThrow('La familia 99 no existe en la fuente.');
    expect(peticiones).toHaveLength(3);
  });
});
