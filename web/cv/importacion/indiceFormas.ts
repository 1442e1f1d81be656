// Indexes of the comparison forms kept by the repeated-line removal, so that each new line is
// tested against all the kept ones in time that grows with its own length (and the logarithm of
// the number kept) rather than with the sum of theirs. Comparison forms only hold a-z, 0-9 and
// the space.

const SEPARADOR = 0;

function simbolo(codigo: number): number {
  if (codigo === 32) return 1;
  if (codigo >= 97 && codigo <= 122) return codigo - 95;
  if (codigo >= 48 && codigo <= 57) return codigo - 20;
  return SEPARADOR;
}

function ampliar<T extends Int32Array | Uint8Array>(actual: T, minimo: number, crear: (n: number) => T): T {
  if (minimo <= actual.length) return actual;
  const nuevo = crear(Math.max(minimo, actual.length * 2));
  nuevo.set(actual);
  return nuevo;
}

/**
 * The steps of an automaton, kept as each node's list of outgoing edges in typed arrays: nodes
 * have few steps, so walking the list beats hashing, and nothing is left for the collector.
 */
class Pasos {
  private primera: Int32Array;
  private destino: Int32Array;
  private simboloDe: Uint8Array;
  private siguiente: Int32Array;
  private nodos = 0;
  private aristas = 0;

  constructor(capacidad = 64) {
    this.primera = new Int32Array(capacidad);
    this.destino = new Int32Array(capacidad);
    this.simboloDe = new Uint8Array(capacidad);
    this.siguiente = new Int32Array(capacidad);
  }

  nuevoNodo(): number {
    this.primera = ampliar(this.primera, this.nodos + 1, (n) => new Int32Array(n));
    this.primera[this.nodos] = -1;
    return this.nodos++;
  }

  /** The node a step with symbol `s` leads to, or -1. */
  de(nodo: number, s: number): number {
    for (let a = this.primera[nodo] ?? -1; a !== -1; a = this.siguiente[a] ?? -1) {
      if (this.simboloDe[a] === s) return this.destino[a] ?? -1;
    }
    return -1;
  }

  poner(nodo: number, s: number, destino: number): void {
    for (let a = this.primera[nodo] ?? -1; a !== -1; a = this.siguiente[a] ?? -1) {
      if (this.simboloDe[a] === s) {
        this.destino[a] = destino;
        return;
      }
    }
    const a = this.aristas++;
    this.destino = ampliar(this.destino, a + 1, (n) => new Int32Array(n));
    this.simboloDe = ampliar(this.simboloDe, a + 1, (n) => new Uint8Array(n));
    this.siguiente = ampliar(this.siguiente, a + 1, (n) => new Int32Array(n));
    this.destino[a] = destino;
    this.simboloDe[a] = s;
    this.siguiente[a] = this.primera[nodo] ?? -1;
    this.primera[nodo] = a;
  }

  /** Calls `visitar` with the symbol and target of every step of the node. */
  cadaUno(nodo: number, visitar: (s: number, destino: number) => void): void {
    for (let a = this.primera[nodo] ?? -1; a !== -1; a = this.siguiente[a] ?? -1) {
      visitar(this.simboloDe[a] ?? 0, this.destino[a] ?? 0);
    }
  }
}

/**
 * Whether a text lies inside one of the added forms: a suffix automaton of the added forms, each
 * followed by a separator that no searched text holds, built as they come.
 */
export class IndiceSubcadenas {
  private readonly pasos = new Pasos();
  private largo = new Int32Array(64);
  private enlace = new Int32Array(64);
  private ultimo: number;

  constructor() {
    this.ultimo = this.nuevoEstado(0, -1);
  }

  anadir(forma: string): void {
    for (let i = 0; i < forma.length; i += 1) this.extender(simbolo(forma.charCodeAt(i)));
    this.extender(SEPARADOR);
  }

  contiene(texto: string): boolean {
    let estado = 0;
    for (let i = 0; i < texto.length && estado !== -1; i += 1) {
      const s = simbolo(texto.charCodeAt(i));
      estado = s === SEPARADOR ? -1 : this.pasos.de(estado, s);
    }
    return estado !== -1;
  }

  private nuevoEstado(largo: number, enlace: number): number {
    const estado = this.pasos.nuevoNodo();
    this.largo = ampliar(this.largo, estado + 1, (n) => new Int32Array(n));
    this.enlace = ampliar(this.enlace, estado + 1, (n) => new Int32Array(n));
    this.largo[estado] = largo;
    this.enlace[estado] = enlace;
    return estado;
  }

  private extender(s: number): void {
    const nuevo = this.nuevoEstado((this.largo[this.ultimo] ?? 0) + 1, 0);
    let p = this.ultimo;
    while (p !== -1 && this.pasos.de(p, s) === -1) {
      this.pasos.poner(p, s, nuevo);
      p = this.enlace[p] ?? -1;
    }
    if (p !== -1) {
      const q = this.pasos.de(p, s);
      if ((this.largo[p] ?? 0) + 1 === this.largo[q]) {
        this.enlace[nuevo] = q;
      } else {
        const copia = this.nuevoEstado((this.largo[p] ?? 0) + 1, this.enlace[q] ?? 0);
        this.pasos.cadaUno(q, (c, destino) => this.pasos.poner(copia, c, destino));
        while (p !== -1 && this.pasos.de(p, s) === q) {
          this.pasos.poner(p, s, copia);
          p = this.enlace[p] ?? -1;
        }
        this.enlace[q] = copia;
        this.enlace[nuevo] = copia;
      }
    }
    this.ultimo = nuevo;
  }
}

/** A fixed set of forms searched at once inside a text (Aho-Corasick). */
class Buscador {
  private readonly pasos: Pasos;
  private readonly fallo: Int32Array;
  private readonly final: Uint8Array;

  constructor(readonly formas: readonly string[]) {
    const maximo = formas.reduce((n, f) => n + f.length, 1);
    this.pasos = new Pasos(maximo);
    this.fallo = new Int32Array(maximo);
    this.final = new Uint8Array(maximo);
    this.pasos.nuevoNodo();
    for (const forma of formas) {
      let nodo = 0;
      for (let i = 0; i < forma.length; i += 1) {
        const c = simbolo(forma.charCodeAt(i));
        let hijo = this.pasos.de(nodo, c);
        if (hijo === -1) {
          hijo = this.pasos.nuevoNodo();
          this.pasos.poner(nodo, c, hijo);
        }
        nodo = hijo;
      }
      this.final[nodo] = 1;
    }
    // breadth first, so that each node's failure is set before its children's
    const cola = [0];
    for (let i = 0; i < cola.length; i += 1) {
      const nodo = cola[i] ?? 0;
      this.pasos.cadaUno(nodo, (c, hijo) => {
        const f = nodo === 0 ? 0 : this.avanzar(this.fallo[nodo] ?? 0, c);
        this.fallo[hijo] = f;
        if (this.final[f]) this.final[hijo] = 1;
        cola.push(hijo);
      });
    }
  }

  private avanzar(nodo: number, c: number): number {
    let n = nodo;
    for (;;) {
      const hijo = this.pasos.de(n, c);
      if (hijo !== -1) return hijo;
      if (n === 0) return 0;
      n = this.fallo[n] ?? 0;
    }
  }

  algunaDentro(texto: string): boolean {
    let nodo = 0;
    for (let i = 0; i < texto.length; i += 1) {
      nodo = this.avanzar(nodo, simbolo(texto.charCodeAt(i)));
      if (this.final[nodo]) return true;
    }
    return false;
  }
}

/**
 * Whether a text holds one of the added forms. The latest forms, up to a few dozen, are searched
 * one by one (the engine's own substring search is quick on so few); the others are kept in
 * searchers of 64, 128, 256, … forms, and an addition merges searchers of equal size, so each form
 * is rebuilt a logarithmic number of times and a search runs through a logarithmic number of
 * searchers. Forms wait to be placed until the first search, which may never come (short lines
 * are never searched).
 */
export class IndicePatrones {
  private static readonly SUELTAS = 64;
  private porColocar: string[] = [];
  private sueltas: string[] = [];
  private buscadores: Buscador[] = [];

  anadir(forma: string): void {
    this.porColocar.push(forma);
  }

  private colocar(forma: string): void {
    this.sueltas.push(forma);
    if (this.sueltas.length < IndicePatrones.SUELTAS) return;
    let formas = this.sueltas;
    this.sueltas = [];
    for (let ultimo = this.buscadores.at(-1); ultimo && ultimo.formas.length <= formas.length; ultimo = this.buscadores.at(-1)) {
      formas = [...ultimo.formas, ...formas];
      this.buscadores.pop();
    }
    this.buscadores.push(new Buscador(formas));
  }

  algunaDentro(texto: string): boolean {
    for (const forma of this.porColocar) this.colocar(forma);
    this.porColocar = [];
    return this.sueltas.some((f) => texto.includes(f)) || this.buscadores.some((b) => b.algunaDentro(texto));
  }
}
