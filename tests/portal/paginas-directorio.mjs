// Pages shaped like the regional portal's public directory of training centres: the search form, the
// two pages of the family list and the result page with its centre cards and speciality modals.
// Used by the fake portal, the page's unit tests and the parse benchmark.

export const RUTAS = Object.freeze({
  directorio: '/formacion/jsp/listadoCentroformacion.jsp',
  accion: '/formacion/centrosForm.do',
  seleccionarFamilia: '/formacion/SelectFamilia.do',
  familiasPagina: '/formacion/listadoFamilias.do',
});

/** The action as the form writes it (entities in the markup) and as a client sends it. */
export const ACCION_MARCADO = `${RUTAS.accion}?origen=listado&amp;v=2`;
export const ACCION = `${RUTAS.accion}?origen=listado&v=2`;

/** The 28 professional families, in the portal's own (unsorted) order. */
export const FAMILIAS = Object.freeze([
  { id: 7, nombre: 'Informática y comunicaciones' },
  { id: 1, nombre: 'Administración y gestión' },
  { id: 2, nombre: 'Agraria' },
  { id: 3, nombre: 'Artes gráficas' },
  { id: 4, nombre: 'Artes y artesanías' },
  { id: 5, nombre: 'Comercio y marketing' },
  { id: 6, nombre: 'Edificación y obra civil' },
  { id: 8, nombre: 'Electricidad y electrónica' },
  { id: 9, nombre: 'Energía y agua' },
  { id: 10, nombre: 'Fabricación mecánica' },
  { id: 11, nombre: 'Actividades físicas y deportivas' },
  { id: 12, nombre: 'Imagen personal' },
  { id: 13, nombre: 'Hostelería y turismo' },
  { id: 14, nombre: 'Imagen y sonido' },
  { id: 15, nombre: 'Industrias alimentarias' },
  { id: 16, nombre: 'Industrias extractivas' },
  { id: 17, nombre: 'Instalación y mantenimiento' },
  { id: 18, nombre: 'Madera, mueble y corcho' },
  { id: 19, nombre: 'Marítimo-pesquera' },
  { id: 20, nombre: 'Química' },
  { id: 21, nombre: 'Sanidad' },
  { id: 22, nombre: 'Seguridad y medio ambiente' },
  { id: 23, nombre: 'Servicios socioculturales y a la comunidad' },
  { id: 24, nombre: 'Textil, confección y piel' },
  { id: 25, nombre: 'Transporte y mantenimiento de vehículos' },
  { id: 26, nombre: 'Vidrio y cerámica' },
  { id: 27, nombre: 'Competencias clave' },
  { id: 28, nombre: 'Formación complementaria' },
]);

/** How many families the first page of the list shows; the second page repeats the last of them. */
export const FAMILIAS_PRIMERA_PAGINA = 15;

const NOMBRADAS = new Map(
  Object.entries({
    á: 'aacute', é: 'eacute', í: 'iacute', ó: 'oacute', ú: 'uacute',
    Á: 'Aacute', É: 'Eacute', Í: 'Iacute', Ó: 'Oacute', Ú: 'Uacute',
    ñ: 'ntilde', Ñ: 'Ntilde', ü: 'uuml', Ü: 'Uuml',
    '&': 'amp', '<': 'lt', '>': 'gt', '"': 'quot',
  }),
);

/** Writes a text as the portal does: named references where it has them, numeric ones otherwise. */
export function entidades(texto) {
  return [...String(texto)]
    .map((c) => {
      const nombre = NOMBRADAS.get(c);
      if (nombre) return `&${nombre};`;
      const codigo = c.codePointAt(0);
      return codigo > 126 ? `&#${codigo};` : c;
    })
    .join('');
}

const CP1252_EXTRA = new Map(
  [
    [0x20ac, 0x80], [0x201a, 0x82], [0x0192, 0x83], [0x201e, 0x84], [0x2026, 0x85], [0x2020, 0x86],
    [0x2021, 0x87], [0x02c6, 0x88], [0x2030, 0x89], [0x0160, 0x8a], [0x2039, 0x8b], [0x0152, 0x8c],
    [0x017d, 0x8e], [0x2018, 0x91], [0x2019, 0x92], [0x201c, 0x93], [0x201d, 0x94], [0x2022, 0x95],
    [0x2013, 0x96], [0x2014, 0x97], [0x02dc, 0x98], [0x2122, 0x99], [0x0161, 0x9a], [0x203a, 0x9b],
    [0x0153, 0x9c], [0x017e, 0x9e], [0x0178, 0x9f],
  ],
);

/** The bytes of a text in windows-1252; a character it cannot hold becomes "?". */
export function codificarWindows1252(texto) {
  const bytes = [];
  for (const c of String(texto)) {
    const codigo = c.codePointAt(0);
    const extra = CP1252_EXTRA.get(codigo);
    if (extra !== undefined) bytes.push(extra);
    else if (codigo <= 0xff && (codigo < 0x80 || codigo > 0x9f)) bytes.push(codigo);
    else bytes.push(0x3f);
  }
  return Buffer.from(bytes);
}

function documento(titulo, cuerpo) {
  // The title is written with raw Latin letters, as the portal's templates do.
  return `<!DOCTYPE html>\r\n<html lang="es">\r\n<head>\r\n<meta charset="ISO-8859-1">\r\n<title>${titulo} · Portal de Empleo</title>\r\n</head>\r\n<body>\r\n<div class="container">\r\n${cuerpo}\r\n</div>\r\n</body>\r\n</html>\r\n`;
}

/** The directory page with the search form. */
export function paginaFormulario({ accion = ACCION_MARCADO, familiaSeleccionada = null } = {}) {
  const seleccion = familiaSeleccionada
    ? `<p class="seleccion">Familia seleccionada: <strong>${entidades(familiaSeleccionada.nombre)}</strong></p>`
    : '<p class="seleccion">Ninguna familia seleccionada.</p>';
  return documento(
    'Directorio de centros de formación',
    `<h1>Directorio de centros de formaci&oacute;n</h1>
<form name="centrosForm" method="post" action="${accion}" class="form-inline">
  ${seleccion}
  <input type="submit" name="metodo" value="Familia" class="btn btn-secondary">
  <input type="submit" name="metodo" value="Buscar Centros" class="btn btn-primary">
</form>`,
  );
}

function enlaceFamilia(familia) {
  return `<tr><td><a href="${RUTAS.seleccionarFamilia}?beanfamilia=objetoActual.familia&amp;familia.nident=${familia.id}&amp;metodo=selecFamilia" class="enlace-familia">${entidades(familia.nombre)}</a></td></tr>`;
}

/** One page of the family list; `pagina` 1 links to page 2 when `conSegunda`. */
export function paginaFamilias(familias, { pagina = 1, conSegunda = true } = {}) {
  const enlaces =
    pagina === 1
      ? `<span class="pagelinks"><strong>1</strong>${conSegunda ? `, <a href="${RUTAS.familiasPagina}?d-49653-p=2&amp;metodo=Familia">2</a>` : ''}</span>`
      : `<span class="pagelinks"><a href="${RUTAS.familiasPagina}?d-49653-p=1&amp;metodo=Familia">1</a>, <strong>2</strong></span>`;
  return documento(
    'Familias profesionales',
    `<h2>Familias profesionales</h2>
<a href="${RUTAS.directorio}">Volver al directorio</a>
<table class="table"><tbody>
${familias.map(enlaceFamilia).join('\r\n')}
</tbody></table>
${enlaces}`,
  );
}

/**
 * The two pages of the full list. The first writes its last family in capitals; the second repeats
 * that family under its proper name, which is the one a reader must keep.
 */
export function paginasFamilias({ familias = FAMILIAS } = {}) {
  const primera = familias.slice(0, FAMILIAS_PRIMERA_PAGINA);
  const repetida = primera.pop();
  if (repetida) primera.push({ ...repetida, nombre: repetida.nombre.toLocaleUpperCase('es') });
  const segunda = [...(repetida ? [repetida] : []), ...familias.slice(FAMILIAS_PRIMERA_PAGINA)];
  return [paginaFamilias(primera, { pagina: 1 }), paginaFamilias(segunda, { pagina: 2 })];
}

/** Raw values of one centre card, as plain text (written with entities on the page). */
export function tarjetaCentro(numero, c) {
  // Every label is written, empty when the centre has no value, as the portal's template does. The
  // town goes out with raw Latin letters (windows-1252 bytes on the wire), the rest as entities.
  const campo = (etiqueta, valor) => `<b>${etiqueta}</b><br>${valor ?? ''}<br>\r\n`;
  const especialidades = c.especialidades ?? [];
  const insignia = c.insignia ?? String(especialidades.length);
  const telefonos = [c.telefono, c.fax].filter((t) => t !== undefined).map(entidades).join('&nbsp;&nbsp;');
  return `<div id="ficha_${numero}" class="card mb-3">
<div class="card-body">
<div class="font-weight-bold">
  ${entidades(c.nombre ?? '')}
</div>
<div class="row"><div class="col-md-6">
${campo('Direcci&oacute;n', c.direccion === undefined ? undefined : entidades(c.direccion))}${campo('C&oacute;digo postal', c.codigoPostal)}${campo('Provinica', c.provincia === undefined ? undefined : entidades(c.provincia))}${campo('Localidad', c.localidad)}</div>
<div class="col-md-6">
<b>Tel&eacute;fono&nbsp;/&nbsp;Fax</b><br>${telefonos}<br>
${campo('Email', c.email === undefined ? undefined : entidades(c.email))}</div></div>
<span class="badge badge-secondary">Especialidades</span> <span class="badge badge-primary">${insignia}</span>
<button type="button" class="btn btn-link" data-toggle="modal" data-target="#modal_${numero}">Ver especialidades</button>
</div>
</div>`;
}

export function modalEspecialidades(numero, especialidades) {
  return `<div class="modal fade" id="modal_${numero}" tabindex="-1" role="dialog">
<div class="modal-dialog"><div class="modal-content">
<div class="modal-header"><h5 class="modal-title">Especialidades</h5></div>
<div class="modal-body"><ul>
${especialidades.map((e) => `<li>${entidades(e)}</li>`).join('\r\n')}
</ul></div>
<div class="modal-footer"><button type="button" class="btn btn-secondary" data-dismiss="modal">Cerrar</button></div>
</div></div></div>`;
}

/** The result page of a search: totals (unless `total` is null), cards, then the modals. */
export function paginaResultado(centros, { total = centros.length, familia = null } = {}) {
  const totales = total === null ? '' : `<input id="totales" type="hidden" value="${total}">`;
  const cabecera = familia ? `<h2>Centros de ${entidades(familia.nombre)}</h2>` : '<h2>Centros</h2>';
  const tarjetas = centros.map((c, i) => tarjetaCentro(i + 1, c)).join('\r\n');
  const modales = centros.map((c, i) => modalEspecialidades(i + 1, c.especialidades ?? [])).join('\r\n');
  return documento('Resultado de la búsqueda', `${cabecera}\r\n${totales}\r\n${tarjetas}\r\n<!-- MODALES -->\r\n${modales}`);
}

const PROVINCIAS = [
  ['Ávila', 'Ávila', '05001'],
  ['León', 'Ponferrada', '24401'],
  ['Burgos', 'Miranda de Ebro', '09200'],
  ['Salamanca', 'Béjar', '37700'],
  ['Valladolid', 'Medina del Campo', '47400'],
];

/** A centre of a family, made from fixed values so that every run sees the same pages. */
export function centroDePrueba(familia, i) {
  const [provincia, localidad, cp] = PROVINCIAS[i % PROVINCIAS.length];
  const especialidades = Array.from({ length: (i % 3) + 1 }, (_, k) => `${familia.nombre} · especialidad ${k + 1}`);
  return {
    nombre: `Centro ${i + 1} de ${familia.nombre}`,
    direccion: `Calle Mayor ${i + 1}`,
    codigoPostal: cp.startsWith('0') && i % 2 === 0 ? cp.slice(1) : cp,
    provincia,
    localidad,
    telefono: i % 4 === 0 ? `+34 920.${String(100 + i).padStart(3, '0')}.${String(i).padStart(3, '0')}` : `9${String(20000000 + i * 37)}`,
    ...(i % 5 === 1 ? {} : { fax: `9${String(30000000 + i)}` }),
    ...(i % 6 === 2 ? {} : { email: `Centro${i + 1}@Familia${familia.id}.Example` }),
    especialidades,
  };
}

/** How the fake portal answers each family: number of centres and declared total. */
export function resultadoDeFamilia(id) {
  const familia = FAMILIAS.find((f) => f.id === id);
  if (!familia) return null;
  if (id === 7) return { familia, centros: Array.from({ length: 45 }, (_, i) => centroDePrueba(familia, i)), total: 46 };
  if (id === 21) return { familia, centros: [], total: 0 };
  const cuantos = (id % 4) + 2;
  return { familia, centros: Array.from({ length: cuantos }, (_, i) => centroDePrueba(familia, i)), total: cuantos };
}
