// Shared pieces of the keystroke benchmarks (Chromium and the real window): function bodies run in
// the page, and the figures printed from their results.

/**
 * Stores one course file with `logos` logos of 512 KiB each and makes it the active one; with
 * `curso`, a whole course as well: 25 students and 4 modules (two split into units), every mark
 * filled. With `recargar`, reloads the page afterwards so that it starts on them.
 */
export function cuerpoSembrar(logos, { recargar = false, curso = false } = {}) {
  return `
    const logo = (i) => ({ id: 'logo_' + i, nombre: 'logo' + i + '.png', dataUrl: 'data:image/png;base64,' + 'A'.repeat(512 * 1024) });
    const alumnos = ${curso} ? Array.from({ length: 25 }, (_, i) => 'ALUMNO ' + String(i + 1).padStart(2, '0')) : [];
    const unidad = (m, u) => ({ id: 'uf' + m + u, codigo: 'UF' + m + u, nombre: 'Unidad ' + m + '.' + u, evaluaciones: 3 });
    const modulos = ${curso} ? [1, 2, 3, 4].map((m) => ({
      id: 'mf' + m, codigo: 'MF' + m, nombre: 'Módulo ' + m, tieneUF: m <= 2, evaluacionesModulo: 3,
      unidadesFormativas: m <= 2 ? [unidad(m, 1), unidad(m, 2)] : [],
    })) : [];
    const notas = {};
    const entrada = () => ({ evaluaciones: { E1: '6.5', E2: '7', E3: '8.25' }, examenFinal1: '7.5', examenFinal2: '' });
    for (const a of alumnos) for (const m of modulos) {
      if (m.tieneUF) for (const u of m.unidadesFormativas) notas['BENCH/1__' + a + '__' + m.id + '__' + u.id] = entrada();
      else notas['BENCH/1__' + a + '__' + m.id] = entrada();
    }
    const expediente = { id: 'BENCH/1', nombreAula: 'Aula', alumnos, modulos, logos: Array.from({ length: ${logos} }, (_, i) => logo(i)) };
    localStorage.clear();
    localStorage.setItem('morquil_expedientes', JSON.stringify([expediente]));
    localStorage.setItem('morquil_notas', JSON.stringify(notas));
    localStorage.setItem('morquil_expediente_activo', 'BENCH/1');
    ${recargar ? 'setTimeout(() => location.reload(), 0);' : ''}
    return true;`;
}

/**
 * Types `teclas` keystrokes into the labelled field of the open course-file editor, one value and
 * input event each, and times each from the event to the end of the next frame (a frame and a task
 * after it: input to next paint, as the user sees it). The field hands its value to the course
 * file a frame later, so the page's display of the new state falls outside the keystroke's own
 * work. Writes of the course-file list are timed too, how long after the last keystroke the last
 * value reached storage, and how long each keystroke waited until storage held it (its value or a
 * later one). Keys follow each other as fast as frames come, or `pausaMs` apart (steady typing).
 */
export function cuerpoTecleo({ teclas = 120, etiqueta = 'Centro de formación', sinEscritura = false, pausaMs = 0 } = {}) {
  return `
    const campo = [...document.querySelectorAll('label')]
      .find((l) => l.textContent.replace(/\\s*\\*\\s*$/, '').trim() === ${JSON.stringify(etiqueta)})?.control;
    if (!campo) throw new Error('no field ' + ${JSON.stringify(etiqueta)});
    const poner = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    const original = Storage.prototype.setItem;
    const escrituras = [];
    Storage.prototype.setItem = function (clave, valor) {
      const t0 = performance.now();
      original.call(this, clave, valor);
      if (clave === 'morquil_expedientes') escrituras.push({ fin: performance.now(), duracion: performance.now() - t0, valor });
    };
    const canal = new MessageChannel();
    const tarea = () => new Promise((r) => { canal.port1.onmessage = () => r(); canal.port2.postMessage(0); });
    const cuadro = () => new Promise((r) => requestAnimationFrame(() => r()));
    const calentamiento = 20;
    const tiempos = [];
    const manejadores = [];
    const inicios = [];
    try {
      campo.focus();
      let ultima = 0;
      for (let i = 0; i < ${teclas} + calentamiento; i += 1) {
        const t0 = performance.now();
        inicios.push(t0);
        poner.call(campo, 'Centro ' + i);
        campo.dispatchEvent(new Event('input', { bubbles: true }));
        if (i >= calentamiento) manejadores.push(performance.now() - t0);
        await cuadro();
        await tarea();
        ultima = performance.now();
        if (i >= calentamiento) tiempos.push(ultima - t0);
        if (${pausaMs} > 0) await new Promise((r) => setTimeout(r, ${pausaMs} - (performance.now() - t0)));
      }
      if (${sinEscritura}) return { tiempos, manejadores, escrituras: 0, duraciones: [], llegadaMs: 0, largo: 0 };
      const final = '"Centro ' + (${teclas} + calentamiento - 1) + '"';
      const inicio = escrituras.length;
      while (!escrituras.some((e) => e.valor.includes(final))) {
        await new Promise((r) => setTimeout(r, 2));
        if (performance.now() - ultima > 10000) throw new Error('the last value never reached storage');
      }
      const llegada = escrituras.find((e) => e.valor.includes(final));
      // How long each keystroke waited for storage: to the end of the first write holding its value or a later one.
      const hasta = escrituras.map((e) => ({ fin: e.fin, tecla: Number(/"Centro (\\d+)"/.exec(e.valor)?.[1] ?? -1) }));
      const esperas = inicios.slice(calentamiento).map((t0, i) => {
        const escrita = hasta.find((e) => e.fin >= t0 && e.tecla >= i + calentamiento);
        return escrita ? escrita.fin - t0 : Infinity;
      });
      return {
        esperas,
        tiempos,
        manejadores,
        escrituras: escrituras.length,
        duraciones: escrituras.map((e) => e.duracion),
        llegadaMs: Math.max(0, llegada.fin - ultima),
        escritasDespues: escrituras.length - inicio,
        largo: llegada.valor.length,
      };
    } finally {
      Storage.prototype.setItem = original;
    }`;
}

export function cifras(nombre, tiempos) {
  if (tiempos.length === 0) return console.log(`${nombre}: none`);
  const orden = [...tiempos].sort((a, b) => a - b);
  const p = (q) => orden[Math.min(orden.length - 1, Math.floor(q * orden.length))].toFixed(1);
  const media = (orden.reduce((s, t) => s + t, 0) / orden.length).toFixed(1);
  console.log(`${nombre}: n=${orden.length} mean=${media} p50=${p(0.5)} p95=${p(0.95)} max=${p(1)} ms`);
}

/** Prints one keystroke run. */
export function informe(etiqueta, r) {
  cifras(`  ${etiqueta}: keystroke, input to next paint`, r.tiempos);
  cifras(`  ${etiqueta}:   of which the page's own work (event handler, render, effects)`, r.manejadores);
  if (!r.largo) return;
  console.log(`  ${etiqueta}: ${r.escrituras} writes of the ${(r.largo / 1048576).toFixed(2)} MiB list for ${r.tiempos.length + 20} keystrokes;` +
    ` last value stored ${r.llegadaMs.toFixed(0)} ms after the last keystroke's frame`);
  cifras(`  ${etiqueta}: localStorage.setItem of the list`, r.duraciones);
  if (r.esperas) cifras(`  ${etiqueta}: keystroke to its value (or a later one) stored`, r.esperas);
}

/**
 * Times real key presses as a person sees them: from the moment the page takes the key (its keydown,
 * before any handler of ours) to the end of the frame that shows the typed letter (a task after the
 * frame asked for at the letter's input event). Keys then come at any point of the frame, as when a
 * person types, so this is the figure to set beside the browser's Event Timing. (WebKit's own time
 * stamp of a key is the window system's and, read in the page, is a few milliseconds off either way,
 * so it is not used.) Read the figures with `cuerpoLeerTeclasReales`.
 */
export function cuerpoMedirTeclasReales() {
  return `
    const canal = new MessageChannel();
    const pendientes = [];
    canal.port1.onmessage = () => pendientes.shift()?.();
    const tiempos = [];
    let inicio = null;
    // One pair of listeners per window, also when the document was replaced in between.
    for (const [tipo, f] of window.__medirTecla ?? []) removeEventListener(tipo, f, true);
    window.__medirTecla = [
      ['keydown', () => { inicio = performance.now(); }],
      ['input', () => {
        if (inicio === null) return;
        const desde = inicio;
        inicio = null;
        requestAnimationFrame(() => {
          pendientes.push(() => tiempos.push(performance.now() - desde));
          canal.port2.postMessage(0);
        });
      }],
    ];
    for (const [tipo, f] of window.__medirTecla) addEventListener(tipo, f, true);
    window.__tiemposTeclas = tiempos;
    return true;`;
}

export const cuerpoLeerTeclasReales = (teclas) => `
  const fin = performance.now() + 10000;
  while (window.__tiemposTeclas.length < ${teclas}) {
    if (performance.now() > fin) throw new Error('only ' + window.__tiemposTeclas.length + ' keys reached the page');
    await new Promise((r) => setTimeout(r, 20));
  }
  return window.__tiemposTeclas;`;
