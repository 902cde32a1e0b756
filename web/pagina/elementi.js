// PartiDisegni, the one object the drawing's scripts share, with the helper they make their
// elements with. Loaded first of them; caselle.js, albero.js, panoramica.js, vista.js, segni.js
// and disegni.js add to it what they provide, and take from it what they need.
// Needs: nothing. Provides: PartiDisegni, with elemento, quanti and inTutto.
'use strict';

const PartiDisegni = {
  elemento(tag, classe, testo) {
    const e = document.createElement(tag);
    if (classe) e.className = classe;
    if (testo !== undefined) e.textContent = testo;
    return e;
  },
  // A count in words, its noun agreeing with it: "1 nodo", "2 nodi"; zero as `nessuno` when given
  // ("nessun elemento"), else as "0 nodi".
  quanti(n, singolare, plurale, nessuno) {
    if (n === 0 && nessuno) return nessuno;
    return n + ' ' + (n === 1 ? singolare : plurale);
  },
  // How many a step's list (`campo`: 'percorso' or 'valori') holds in all: a long one comes with
  // its first 500 only, and its count in `<campo>_in_tutto`.
  inTutto(passo, campo) {
    const tutti = passo[campo + '_in_tutto'];
    return tutti === undefined ? passo[campo].length : tutti;
  },
};
