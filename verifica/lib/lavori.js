// A pool of slots for the isolated runs: at most as many at once as there are slots, each run with
// the slot it holds (the slot gives the run its user id, see isolamento.js), the others waiting in
// the order they came.
'use strict';

class Lavori {
  constructor(n) {
    this.liberi = Array.from({ length: n }, (_, i) => i);
    this.attesa = [];
  }

  // Runs `lavoro(slot)` once a slot is free; resolves to what it resolves to.
  async con(lavoro) {
    const slot = this.liberi.length ? this.liberi.shift() : await new Promise((r) => this.attesa.push(r));
    try {
      return await lavoro(slot);
    } finally {
      const prossimo = this.attesa.shift();
      if (prossimo) prossimo(slot);
      else this.liberi.push(slot);
    }
  }
}

module.exports = { Lavori };
