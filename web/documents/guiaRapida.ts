// The built-in quick guide: one complete HTML document with its own screen and print rules.
// It holds no user data, so it is a constant.

import { ESTILO_JUNTOS } from './documentoHTML';

const estilos = `
  * { box-sizing: border-box; }
  html { background: #eef2f7; }
  body { margin: 0; font-family: Arial, Helvetica, sans-serif; font-size: 15px; line-height: 1.5; color: #1f2937; background: #eef2f7; }
  .hoja { max-width: 980px; margin: 0 auto; background: #ffffff; }
  .portada { min-height: 100vh; display: flex; flex-direction: column; justify-content: center; padding: 64px 56px; color: #ffffff; background: linear-gradient(135deg, #0b1b3a 0%, #2a1740 55%, #7f1d1d 100%); }
  .portada .barra { width: 72px; height: 6px; border-radius: 3px; background: #ef4444; margin-bottom: 28px; }
  .portada .kicker { font-size: 13px; font-weight: 700; letter-spacing: 0.18em; text-transform: uppercase; color: #fca5a5; margin: 0 0 12px; }
  .portada h1 { font-size: 58px; line-height: 1.05; margin: 0 0 16px; color: #ffffff; }
  .portada .subtitulo { font-size: 22px; margin: 0 0 20px; color: #e5e7eb; max-width: 720px; }
  .portada .resumen { font-size: 16px; color: #d1d5db; max-width: 720px; margin: 0; }
  .portada .pie { margin-top: auto; padding-top: 48px; display: flex; justify-content: space-between; font-size: 13px; color: #fca5a5; text-transform: uppercase; letter-spacing: 0.12em; font-weight: 700; }
  main { padding: 8px 56px 24px; }
  section { padding: 28px 0 8px; border-bottom: 1px solid #e5e7eb; }
  section:last-of-type { border-bottom: 0; }
  h2 { color: #7f1d1d; font-size: 26px; margin: 0 0 12px; }
  h3 { color: #991b1b; font-size: 17px; margin: 0 0 8px; }
  .etiqueta { display: inline-block; font-size: 12px; font-weight: 700; letter-spacing: 0.14em; text-transform: uppercase; color: #dc2626; margin-bottom: 6px; }
  .ruta { font-weight: 700; color: #111827; }
  .rejilla { display: grid; grid-template-columns: repeat(2, minmax(0, 1fr)); gap: 14px; margin: 14px 0; }
  .rejilla.tres { grid-template-columns: repeat(3, minmax(0, 1fr)); }
  .tarjeta { border: 1px solid #e5e7eb; border-radius: 14px; padding: 16px 18px; background: #f9fafb; }
  .tarjeta.sin { border-color: #fecaca; background: #fef2f2; }
  .tarjeta.con { border-color: #bbf7d0; background: #f0fdf4; }
  .tarjeta ul, .tarjeta ol { margin: 0; padding-left: 20px; }
  .banda { margin: 18px 0; padding: 18px 22px; border-radius: 14px; background: #b91c1c; color: #ffffff; font-size: 18px; font-weight: 700; text-align: center; }
  .consejo { margin: 14px 0; padding: 14px 18px; border-left: 5px solid #dc2626; border-radius: 10px; background: #fff1f2; }
  .consejo strong { color: #991b1b; }
  ol.pasos { list-style: none; counter-reset: paso; padding: 0; margin: 14px 0; }
  ol.pasos li { counter-increment: paso; position: relative; padding: 4px 0 12px 48px; min-height: 36px; }
  ol.pasos li::before { content: counter(paso); position: absolute; left: 0; top: 2px; width: 32px; height: 32px; border-radius: 50%; background: #dc2626; color: #ffffff; font-weight: 700; display: flex; align-items: center; justify-content: center; }
  ul.puntos li { margin-bottom: 6px; }
  .insignias { display: flex; flex-wrap: wrap; gap: 8px; margin: 12px 0; padding: 0; list-style: none; }
  .insignias li { padding: 4px 12px; border-radius: 999px; background: #fee2e2; color: #991b1b; font-size: 13px; font-weight: 700; }
  footer.cierre { padding: 28px 56px 40px; text-align: center; color: #4b5563; border-top: 4px solid #b91c1c; }
  footer.cierre strong { display: block; color: #7f1d1d; font-size: 18px; }
  @media (max-width: 640px) {
    .rejilla, .rejilla.tres { grid-template-columns: 1fr; }
    .portada { padding: 40px 24px; }
    .portada h1 { font-size: 43px; }
    .portada .subtitulo { font-size: 18px; }
    main, footer.cierre { padding-left: 20px; padding-right: 20px; }
  }
  @page { size: A4; margin: 14mm; }
  /* The cover bleeds over the 14 mm margins of its page. Pulling it out with negative margins
     instead makes the print engine shrink every page to fit the overflow. */
  @page :first { margin: 0; }
  @media print {
    html, body { background: #ffffff; }
    .hoja { max-width: none; }
    .portada { height: 267mm; min-height: 0; margin: 0; padding: 30mm 24mm; -webkit-print-color-adjust: exact; print-color-adjust: exact; break-after: page; page-break-after: always; }
    main { padding: 0; }
    section { padding-top: 16px; }
    .nueva-pagina { break-before: page; page-break-before: always; }
    h2, h3, .etiqueta { break-after: avoid; page-break-after: avoid; }
    .tarjeta, .consejo, .banda, .insignias li, li { break-inside: avoid; page-break-inside: avoid; }
    .banda, ol.pasos li::before, .insignias li { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
    #buenas-practicas .rejilla.tres { grid-template-columns: 1fr; }
    footer.cierre { padding: 20px 0 0; break-inside: avoid; page-break-inside: avoid; }
    ${ESTILO_JUNTOS}
  }
`;

const cuerpo = `
<div class="hoja">
  <header class="portada">
    <div class="barra"></div>
    <p class="kicker">Guía rápida oficial · Versión 2.0</p>
    <h1>Morquil 2.0</h1>
    <p class="subtitulo">La herramienta integral para docentes de Formación Profesional para el Empleo</p>
    <p class="resumen">Gestiona en un solo lugar tus expedientes, el alumnado, las notas, los informes, los diplomas, tus currículums y la facturación de cada curso.</p>
    <div class="pie"><span>Morquil</span><span>Versión 2.0</span></div>
  </header>
  <main>
    <section id="por-que" class="nueva-pagina">
      <div class="juntos">
        <span class="etiqueta">El punto de partida</span>
        <h2>1. ¿Por qué usar Morquil?</h2>
        <p>Un curso de Formación Profesional para el Empleo genera mucho trabajo administrativo. Cuando ese trabajo vive repartido entre hojas de cálculo, documentos sueltos, plantillas, archivos PDF y carpetas, cada informe obliga a buscar, copiar y revisar los mismos datos una y otra vez, y cualquier cambio se pierde entre versiones.</p>
      </div>
      <div class="rejilla">
        <div class="tarjeta sin">
          <h3>Sin Morquil</h3>
          <ul>
            <li>Hojas de cálculo de notas por cada módulo.</li>
            <li>Documentos de texto para los informes.</li>
            <li>Plantillas de diplomas que hay que rellenar a mano.</li>
            <li>Archivos PDF de currículums sin actualizar.</li>
            <li>Facturas y recibos numerados a mano.</li>
            <li>Carpetas con copias dispersas de todo lo anterior.</li>
          </ul>
        </div>
        <div class="tarjeta con">
          <h3>Con Morquil</h3>
          <ul>
            <li>Expedientes con su alumnado, módulos y unidades formativas.</li>
            <li>Notas con la media ponderada 30/70 calculada al momento.</li>
            <li>Informes individualizados y de seguimiento listos para imprimir.</li>
            <li>Diplomas para cada alumno con un solo clic.</li>
            <li>Perfil docente y currículums generados en PDF.</li>
            <li>Recibos y facturas con numeración por series.</li>
          </ul>
        </div>
      </div>
      <div class="banda">Menos tiempo preparando documentos. Más tiempo formando personas.</div>
    </section>

    <section id="mapa">
      <div class="juntos">
        <h2>2. Mapa de la aplicación</h2>
        <p>Todas las áreas se abren desde el menú <span class="ruta">Herramientas</span> de la cabecera, que está visible en todas las pantallas.</p>
      </div>
      <div class="rejilla">
        <div class="tarjeta"><h3>Gestión académica</h3><p>Importación del alumnado desde Excel, CSV u hoja de cálculo al expediente activo.</p></div>
        <div class="tarjeta"><h3>Centros y docencia</h3><p>El buscador de centros de formación y tu Perfil Docente con los currículums.</p></div>
        <div class="tarjeta"><h3>Área profesional</h3><p>Tus datos personales como emisor, los datos bancarios y la facturación de los cursos.</p></div>
        <div class="tarjeta"><h3>Documentación y utilidades</h3><p>Informes, diplomas, esta guía y las copias de seguridad de todos tus datos.</p></div>
      </div>
      <div class="consejo">
        <strong>Para empezar con eficiencia:</strong> completa primero tu Perfil Docente y tus datos personales, después crea el expediente del curso con sus datos de facturación y, por último, añade los módulos y el alumnado. El Perfil Docente es uno solo para toda la aplicación y no pertenece a ningún expediente.
      </div>
    </section>

    <section id="flujo">
      <div class="juntos">
        <h2>3. Flujo recomendado para un curso</h2>
        <ol class="pasos">
          <li><strong>Crea el expediente.</strong> Indica el número de expediente, el aula, el certificado, las fechas y el centro.</li>
          <li><strong>Configura los datos de facturación del centro.</strong> Razón social, CIF/NIF, dirección fiscal, horas y precio por hora.</li>
          <li><strong>Crea los MF y las UF.</strong> Decide si cada módulo se divide en unidades formativas y cuántas evaluaciones tendrá cada bloque.</li>
          <li><strong>Añade el alumnado.</strong> Escribe los nombres a mano o impórtalos desde un archivo Excel o CSV.</li>
          <li><strong>Registra las notas.</strong> Anota las evaluaciones de proceso y los exámenes finales de cada alumno.</li>
          <li><strong>Añade notas de seguimiento.</strong> Valora la actitud y el trabajo de cada alumno en el aula y en las prácticas.</li>
          <li><strong>Revisa los documentos.</strong> Visualiza el informe individualizado, los diplomas y el informe de seguimiento antes de imprimirlos.</li>
          <li><strong>Cierra el curso.</strong> Emite la factura, exporta una copia de seguridad y archiva el expediente.</li>
        </ol>
      </div>
    </section>

    <section id="expedientes">
      <div class="juntos">
        <h2>4. Expedientes, MF, UF y alumnado</h2>
        <p>Cada expediente es un espacio independiente con su propio alumnado, sus módulos, sus unidades formativas, sus notas y los datos de su centro. Lo que haces en un expediente no cambia los demás.</p>
      </div>
      <ul class="puntos">
        <li><strong>Editor del expediente:</strong> reúne los datos de cabecera, los logos que aparecen en los documentos y los datos de facturación del centro.</li>
        <li><strong>Estructura:</strong> un módulo formativo (MF) puede trabajarse entero o dividido en unidades formativas (UF), cada una con su número de evaluaciones.</li>
        <li><strong>Importación del alumnado:</strong> se lee la primera hoja del archivo; los nombres repetidos no se duplican.</li>
        <li><strong>Resumen:</strong> el resumen del bloque muestra la media de proceso, los exámenes y la nota final ponderada de cada alumno.</li>
        <li><strong>Notas de seguimiento:</strong> cada alumno tiene su ficha de seguimiento con historial, que puedes imprimir como informe.</li>
      </ul>
    </section>

    <section id="centros">
      <div class="juntos">
        <h2>5. Buscador de centros de formación</h2>
        <p class="ruta">Centros y docencia → Centros de formación</p>
        <ol class="pasos">
          <li><strong>Elige una familia profesional.</strong> La lista se carga desde el directorio público de centros acreditados.</li>
          <li><strong>Busca y filtra.</strong> Filtra por texto, localidad, provincia o especialidad.</li>
          <li><strong>Abre «Ver tarjeta».</strong> Consulta los datos completos del centro.</li>
          <li><strong>Cierra la tarjeta.</strong> Recuperas la búsqueda, los filtros y la posición en la lista.</li>
        </ol>
      </div>
      <p>El teléfono y el correo electrónico de cada centro se pueden pulsar para llamar o escribir directamente. En las listas largas, «Mostrar más» carga los siguientes resultados.</p>
    </section>

    <section id="perfil">
      <div class="juntos">
        <h2>6. Perfil Docente y currículums</h2>
        <p class="ruta">Centros y docencia → Perfil Docente</p>
        <p>El Perfil Docente es global para toda la aplicación, se guarda automáticamente y muestra su progreso a medida que completas sus secciones:</p>
      </div>
      <ul class="insignias">
        <li>Información personal</li><li>Perfil profesional</li><li>Experiencia docente</li><li>Experiencia laboral</li><li>Educación</li>
        <li>Formación</li><li>Idiomas</li><li>Habilidades</li><li>Proyectos y logros</li><li>Otros datos</li>
      </ul>
      <ul class="puntos">
        <li><strong>Una sección cada vez:</strong> edita y guarda cada sección por separado para no perder el hilo.</li>
        <li><strong>Importar CV:</strong> lee un currículum en DOCX o en PDF con texto seleccionable; los PDF escaneados no se pueden leer. Revisa siempre lo importado antes de incorporarlo.</li>
        <li><strong>Generar CV:</strong> elige las secciones y los registros y obtén un currículum en PDF.</li>
        <li><strong>Mis currículums:</strong> guarda versiones, renómbralas, duplícalas y vuelve a descargarlas cuando las necesites.</li>
      </ul>
    </section>

    <section id="facturacion">
      <div class="juntos">
        <h2>7. Datos personales y facturación</h2>
        <p class="ruta">Área profesional → Datos personales</p>
        <p class="ruta">Área profesional → Facturación</p>
        <p>El IBAN se muestra oculto en los resúmenes, y cada factura guarda su propia copia editable de tus datos como emisor.</p>
      </div>
      <ol class="pasos">
        <li><strong>Nuevo documento.</strong> Elige recibo o factura y el expediente al que se vincula.</li>
        <li><strong>Revisa los datos.</strong> El centro, las horas y el precio se toman del expediente y puedes ajustarlos.</li>
        <li><strong>Comprueba la vista previa.</strong> Verifica importes, retención y total antes de guardar.</li>
        <li><strong>Consulta el historial.</strong> Todos los documentos emitidos quedan en el historial para revisarlos o imprimirlos.</li>
      </ol>
      <ul class="puntos">
        <li>Las series son independientes: R/001 y F/001 pueden existir a la vez.</li>
        <li>No se admiten números duplicados y los números de documentos eliminados no se reutilizan automáticamente.</li>
        <li>Al duplicar un documento se propone el siguiente número de su serie.</li>
        <li>Cada documento conserva una copia histórica de sus partes y de sus importes.</li>
        <li>El historial se puede filtrar por serie, año, centro, expediente o texto.</li>
      </ul>
    </section>

    <section id="copias">
      <div class="juntos">
        <h2>8. Copias de seguridad</h2>
        <p class="ruta">Utilidades → Exportar copia / Importar copia</p>
        <p>La copia de seguridad es un archivo JSON con los expedientes, las notas, el Perfil Docente, los currículums guardados, las facturas, tus datos personales y el historial de numeración. El archivo de CV importado no se guarda en la copia: solo lo que incorporaste al perfil.</p>
      </div>
      <div class="consejo">
        <strong>Recomendación:</strong> exporta una copia después de cada cambio importante y guárdala fuera del ordenador (en una memoria USB o en la nube). Las copias antiguas siguen siendo legibles por las versiones nuevas.
      </div>
    </section>

    <section id="consejos">
      <div class="juntos">
        <h2>9. Consejos para trabajar con eficiencia</h2>
        <ul class="puntos">
          <li>Rellena primero los datos reutilizables: tu perfil, tus datos personales y los logos.</li>
          <li>Da al expediente sus datos fiscales, las horas y el precio desde el principio.</li>
          <li>Usa las secciones plegables para centrarte en lo que estás haciendo.</li>
          <li>Revisa siempre una importación de CV y la vista previa de una factura.</li>
          <li>Duplica currículums y facturas para partir de uno anterior.</li>
          <li>Haz copias de seguridad periódicas y, sobre todo, antes de restaurar otra.</li>
        </ul>
      </div>
    </section>

    <section id="buenas-practicas" class="nueva-pagina">
      <h2>10. Buenas prácticas</h2>
      <div class="rejilla tres">
        <div class="tarjeta">
          <h3>Antes de empezar un curso</h3>
          <ul>
            <li>Crea el expediente con su número oficial.</li>
            <li>Completa los datos del centro y de facturación.</li>
            <li>Añade los logos que deben figurar en los documentos.</li>
            <li>Crea los módulos y las unidades formativas.</li>
            <li>Decide el número de evaluaciones de cada bloque.</li>
            <li>Importa o escribe la lista del alumnado.</li>
          </ul>
        </div>
        <div class="tarjeta">
          <h3>Durante el curso</h3>
          <ul>
            <li>Registra las notas en cuanto las tengas.</li>
            <li>Anota el seguimiento de cada alumno con regularidad.</li>
            <li>Guarda en el historial las fichas de seguimiento importantes.</li>
            <li>Revisa el resumen de cada bloque.</li>
            <li>Exporta copias de seguridad periódicas.</li>
          </ul>
        </div>
        <div class="tarjeta">
          <h3>Al finalizar el curso</h3>
          <ul>
            <li>Comprueba que no falta ninguna nota.</li>
            <li>Genera y revisa el informe individualizado.</li>
            <li>Genera los diplomas del alumnado.</li>
            <li>Emite el recibo o la factura del curso.</li>
            <li>Exporta una copia de seguridad final.</li>
            <li>Archiva el expediente.</li>
          </ul>
        </div>
      </div>
    </section>

    <section id="sugerencias">
      <div class="juntos">
        <h2>11. Sugerencias</h2>
        <p>¿Tienes una idea, has encontrado un problema o echas algo en falta? Escríbelo en el bloque «Sugerencias para Morquil» del panel principal: puedes guardarlo como borrador y enviarlo por correo cuando quieras.</p>
      </div>
    </section>
  </main>
  <footer class="cierre">
    <strong>Morquil 2.0</strong>
    <span>Gestión académica y profesional para docentes de Formación Profesional para el Empleo.</span>
  </footer>
</div>
`;

export const guiaRapida = `<!doctype html>
<html lang="es">
<head>
<meta charset="UTF-8">
<meta name="viewport" content="width=device-width, initial-scale=1.0">
<title>Guía rápida de Morquil 2.0</title>
<style>${estilos}</style>
</head>
<body>${cuerpo}</body>
</html>`;
