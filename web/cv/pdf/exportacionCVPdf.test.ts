// @vitest-environment node
import { exportarCVPdf } from './exportacionCVPdf';
import { FOTO_JPEG, crearPerfilPrueba, registroDocente } from '../versiones/testing/fixturas';
import { fuentesDeDisco } from './testing/fuentesPrueba';
import { type TextoLeido, leerTextosPdf } from './testing/lecturaPdfPrueba';
import { crearConfiguracionCV } from '../versiones/versionesCV';

async function exportar(perfil: Record<string, unknown>, version: unknown = crearConfiguracionCV(perfil), prepararFoto?: (f: string) => Promise<string | null>) {
  const resultado = await exportarCVPdf(perfil, version, { descargar: false, cargarFuentes: fuentesDeDisco, ...(prepararFoto ? { prepararFoto } : {}) });
  return { resultado, textos: await leerTextosPdf(resultado.pdf.output('arraybuffer')) };
}

function unidos(textos: TextoLeido[]): string {
  return textos.map((t) => t.texto).join(' ');
}

const TITULOS = ['PERFIL PROFESIONAL', 'EXPERIENCIA DOCENTE', 'EXPERIENCIA LABORAL', 'EDUCACIÓN', 'FORMACIÓN COMPLEMENTARIA', 'IDIOMAS', 'HABILIDADES', 'PROYECTOS Y LOGROS', 'OTROS DATOS'];

describe('PDF del CV', () => {
  it('un CV de varias páginas: títulos en orden, «Página n de N» en cada una, nada bajo el margen', async () => {
    const perfil = crearPerfilPrueba({
      experienciaDocente: Array.from({ length: 14 }, (_, i) => registroDocente(`d${i}`, { funciones: 'Programación, evaluación y tutoría. '.repeat(6) })),
      experienciaLaboral: [{ id: 'l1', puesto: 'Técnica', empresa: 'Acme' }],
      educacion: [{ id: 'e1', titulacion: 'Grado' }],
      formacionComplementaria: [{ id: 'c1', nombre: 'Curso CAP' }],
      idiomas: [{ id: 'i1', idioma: 'Inglés', comprensionAuditiva: 'B2' }],
      habilidades: [{ id: 'h1', nombre: 'Moodle' }],
      proyectosLogros: [{ id: 'p1', titulo: 'Aula abierta' }],
    });
    const { resultado, textos } = await exportar(perfil);
    expect(resultado.archivo).toBe('CV_Ana_Perez_Gil_Docente.pdf');
    expect(resultado.paginas).toBeGreaterThan(1);
    const titulos = textos.filter((t) => TITULOS.includes(t.texto)).map((t) => t.texto);
    expect(titulos).toEqual(TITULOS);
    const pies = textos.filter((t) => t.texto.startsWith('Página '));
    expect(pies.map((t) => [t.pagina, t.texto])).toEqual(
      Array.from({ length: resultado.paginas }, (_, i) => [i + 1, `Página ${i + 1} de ${resultado.paginas}`]),
    );
    expect(pies.every((t) => Math.abs(t.derecha - 192) < 0.5 && Math.abs(t.y - 290) < 0.5)).toBe(true);
    expect(textos.filter((t) => !t.texto.startsWith('Página ') && t.y > 282)).toEqual([]);
    expect(textos.find((t) => t.texto === 'Ana Pérez Gil')).toMatchObject({ pagina: 1, x: expect.closeTo(18, 1), y: expect.closeTo(18, 1) });
  });

  it('un CV de una página no lleva número de página; un perfil sin datos lleva los textos por defecto', async () => {
    const { resultado, textos } = await exportar({});
    expect(resultado.paginas).toBe(1);
    expect(resultado.avisos.slice(0, 2)).toEqual(['Falta el nombre del perfil.', 'No existe información de contacto.']);
    expect(resultado.archivo).toBe('CV_Perfil_Docente_Docente.pdf');
    expect(textos.map((t) => t.texto)).toEqual(['Perfil Docente', 'Docente']);
  });

  it('los nombres se dibujan como se escriben; lo que la fuente no tiene se sustituye y ninguna palabra se junta', async () => {
    const perfil = crearPerfilPrueba({
      informacionPersonal: { nombre: 'Ștefan Łukasz', apellidos: 'Wąsowski-Şahin Győr', correo: 'ł@ex.pl' },
      perfilProfesional: {
        resumenProfesional: [
          '● uno', '▪ dos', '◦ tres', '‣ cuatro', '\uF0A7 cinco', '\uF0D8 seis', '\uF0FC siete', '\uF0B7 ocho',
          '→ a ✓ b ≥ c ≤ d ⇒ e ⇐ f', 'Iaşi Ağrı −2 °C\u200b\tÖl Кирилл 😀',
          'l1\u2028l2\u2029l3\u000Bl4\u000Cl5\u0085l6\rl7\r\nl8',
        ].join('\n'),
      },
    });
    const { textos } = await exportar(perfil);
    const leidos = textos.map((t) => t.texto);
    expect(leidos[0]).toBe('Ștefan Łukasz Wąsowski-Şahin Győr');
    expect(leidos).toContain('ł@ex.pl');
    const desde = leidos.indexOf('● uno');
    expect(leidos.slice(desde, desde + 18)).toEqual([
      '● uno', '▪ dos', '◦ tres', '• cuatro', '• cinco', '• seis', '• siete', '• ocho',
      '→ a • b ≥ c ≤ d -> e <- f', 'Iaşi Ağrı −2 °C Öl Кирилл ?',
      'l1', 'l2', 'l3', 'l4', 'l5', 'l6', 'l7', 'l8',
    ]);
  });

  it('un nombre, titular y objetivo largos se parten junto a la foto; las secciones empiezan bajo ella', async () => {
    const nombre = 'Maximiliana Esperanza de la Concepción Fernández';
    const perfil = crearPerfilPrueba({
      informacionPersonal: { nombre, apellidos: 'Valderrama', foto: FOTO_JPEG, telefono: '600' },
      perfilProfesional: { titularProfesional: 'Docente de formación profesional para el empleo en\nadministración y gestión de empresas' },
    });
    const version = { ...crearConfiguracionCV(perfil), basico: { objetivo: 'Tutora de teleformación', destinatario: 'Centro de Referencia Nacional de Formación Profesional de Andalucía' } };
    const { textos } = await exportar(perfil, version, async (f) => f);
    const cabecera = textos.filter((t) => t.y < 48);
    expect(cabecera.length).toBeGreaterThan(4);
    expect(cabecera.every((t) => t.derecha <= 18 + 139 + 0.5)).toBe(true);
    expect(unidos(cabecera)).toContain('Valderrama');
    expect(unidos(cabecera)).toContain('administración y gestión');
    const primera = textos.find((t) => TITULOS.includes(t.texto));
    expect(primera).toMatchObject({ texto: 'EXPERIENCIA DOCENTE', y: expect.toSatisfy((y: number) => y >= 50) });
  });

  it.each([
    ['comunes', 'José Luis', 'Politechnika Łódzka · Ştefan cel Mare — “sí” • ™ 3 €'],
    ['latinas', 'José Luis', 'Politechnika Łódzka → B2 ≥ “sí” • ™'],
    ['todas', 'Αλέξης', 'Ofimática'],
    ['todas', 'Ana', 'Москва'],
    ['todas', 'דוד', 'כהן'],
  ])('la fuente de alcance %s basta para «%s» y «%s»; la negrita se llama negrita y no se listan otras', async (alcance, nombre, entidad) => {
    const pedidos: string[] = [];
    const perfil = crearPerfilPrueba({ informacionPersonal: { nombre }, experienciaDocente: [registroDocente('d1', { entidad })] });
    const { pdf } = await exportarCVPdf(perfil, crearConfiguracionCV(perfil), {
      descargar: false,
      cargarFuentes: (a) => {
        pedidos.push(a);
        return fuentesDeDisco(a);
      },
    });
    expect(pedidos).toEqual([alcance]);
    const crudo = new TextDecoder('latin1').decode(pdf.output('arraybuffer'));
    expect(new Set(crudo.match(/\/BaseFont \/[\w-]+/g))).toEqual(new Set(['/BaseFont /LiberationSans', '/BaseFont /LiberationSans-Bold']));
  });

  it.each([
    // the library only logs a face it cannot read, and would write the text in no embedded font
    ['que la biblioteca no puede leer', async () => ({ normal: btoa('no es una fuente'), negrita: btoa('tampoco') })],
    ['sin las letras del CV', async () => fuentesDeDisco('comunes')],
  ])('una fuente %s no da un PDF: falla con el mensaje de la pantalla', async (_, cargarFuentes) => {
    const perfil = crearPerfilPrueba({ informacionPersonal: { nombre: 'דוד', apellidos: 'כהן' } });
    const silencio = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    try {
      await expect(exportarCVPdf(perfil, crearConfiguracionCV(perfil), { descargar: false, cargarFuentes })).rejects.toThrow('No se pudo generar el PDF.');
    } finally {
      silencio.mockRestore();
    }
  });

  it('una foto que no se puede preparar deja el CV sin foto', async () => {
    const perfil = crearPerfilPrueba({ informacionPersonal: { nombre: 'Ana', foto: 'data:image/png;base64,AAAA' } });
    const { resultado, textos } = await exportar(perfil, crearConfiguracionCV(perfil), async () => {
      throw new Error('no');
    });
    expect(resultado.paginas).toBe(1);
    expect(textos.find((t) => t.texto === 'PERFIL PROFESIONAL')?.y).toBeLessThan(50);
    // the page's own decoder is missing under Node: also no photo, no failure
    await expect(exportarCVPdf(perfil, crearConfiguracionCV(perfil), { descargar: false, cargarFuentes: fuentesDeDisco })).resolves.toMatchObject({ paginas: 1 });
  });

  it('la foto se prepara mientras se cargan la fuente y la biblioteca, no después, y se escribe como el JPEG que es', async () => {
    const perfil = crearPerfilPrueba({ informacionPersonal: { nombre: 'Ana', foto: FOTO_JPEG } });
    let fotoPedida: () => void = () => {};
    const pedida = new Promise<void>((resolver) => (fotoPedida = resolver));
    const { pdf } = await exportarCVPdf(perfil, crearConfiguracionCV(perfil), {
      descargar: false,
      // the font arrives only once the photo has been asked for
      cargarFuentes: async (alcance) => (await pedida, fuentesDeDisco(alcance)),
      prepararFoto: async (foto) => (fotoPedida(), foto),
    });
    const crudo = new TextDecoder('latin1').decode(pdf.output('arraybuffer'));
    expect(crudo).toContain('/Subtype /Image');
    // the JPEG is written as it is, under its own filter alone
    expect(crudo).toContain(new TextDecoder('latin1').decode(Buffer.from(FOTO_JPEG.split(',')[1] ?? '', 'base64')));
    expect(crudo).toMatch(/\/Filter \/DCTDecode\b/);
    expect(crudo).not.toContain('/FlateDecode');
  });

  it('un bloque más alto que una página se parte línea a línea y no pierde ninguna palabra', async () => {
    const palabras = Array.from({ length: 1500 }, (_, i) => `p${i}`);
    const perfil = crearPerfilPrueba({ experienciaDocente: [registroDocente('d1', { descripcion: palabras.join(' ') })] });
    const version = { ...crearConfiguracionCV(perfil), textosPersonalizados: { 'otros:principal': palabras.join('\n') } };
    const largo = await exportar(perfil, version);
    expect(largo.resultado.paginas).toBeGreaterThan(2);
    const leidas = new Set(largo.textos.flatMap((t) => t.texto.split(' ')));
    expect(palabras.filter((p) => !leidas.has(p))).toEqual([]);
    expect(largo.textos.filter((t) => !t.texto.startsWith('Página ') && t.y > 282)).toEqual([]);
  });

  it('un resumen más largo que una página empieza en la primera, bajo su título', async () => {
    const lineas = Array.from({ length: 90 }, (_, i) => `Línea ${i + 1} del resumen profesional.`);
    const perfil = crearPerfilPrueba({ perfilProfesional: { resumenProfesional: lineas.join('\n') } });
    const { textos } = await exportar(perfil);
    const titulo = textos.find((t) => t.texto === 'PERFIL PROFESIONAL');
    const primera = textos.find((t) => t.texto === lineas[0]);
    expect(titulo?.pagina).toBe(1);
    expect(primera).toMatchObject({ pagina: 1, y: expect.toSatisfy((y: number) => y > (titulo?.y ?? 0) && y < 61) });
    expect(textos.filter((t) => t.pagina === 1 && t.texto.startsWith('Línea ')).length).toBeGreaterThan(40);
  });

  it('ningún título de sección queda solo al pie de una página', async () => {
    // summaries of growing length put the next title at every height near the foot of page 1
    const laborales = [{ id: 'l1', puesto: 'Técnica', empresa: 'Acme', descripcion: 'Gestión de equipos. '.repeat(12) }];
    for (let lineas = 44; lineas <= 60; lineas += 1) {
      const perfil = crearPerfilPrueba({
        perfilProfesional: { resumenProfesional: Array.from({ length: lineas }, (_, i) => `r${i}`).join('\n') },
        experienciaLaboral: laborales,
        otrosDatos: { permisosConduccion: 'B', informacionAdicional: 'Disponibilidad para viajar.' },
      });
      const { textos } = await exportar(perfil);
      const paginas = Math.max(...textos.map((t) => t.pagina));
      for (let pagina = 1; pagina <= paginas; pagina += 1) {
        const ultimo = textos.filter((t) => t.pagina === pagina && !t.texto.startsWith('Página ')).at(-1);
        expect(TITULOS, `${lineas} líneas, página ${pagina}`).not.toContain(ultimo?.texto);
      }
    }
  }, 60_000);
});
