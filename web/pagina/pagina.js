// The page: runs one of the four programs in the terminal panel, typed line by line or fed "as
// from a file", and redraws its data structure beside it after every line. The programs and their
// drawing modules are scripts in bin/, loaded when first chosen (no fetch: the page works opened
// from disk), and run in workers (lavoratori.js): each run is a fresh module of the program in a
// worker of its own, whose console is the page (see console/sistema_web.cpp for what it provides).
//
// The page's own scripts share one object, Pagina: this one makes it, and each of the others adds
// its part, in the order index.html loads them:
//   terminale.js   Pagina.terminale   the panel: the output, the live region, the status line
//   esecuzione.js  Pagina.esecuzione  one run of a program: started, fed the lines typed, stopped
//   ridisegno.js   Pagina.ridisegno   the drawing and the step view, on the input of the run shown
//   consegne.js    Pagina.consegne    a hand-in's steps file opened, its steps in the step view
//   raccordo.js    Pagina.raccordo    what confronto.js, the tests and the benchmark ask for
//   programmi.js   Pagina.programmi   the program list, each program's input, the samples; last, as
//                                     it starts the page
// A part calls another through Pagina at the time of the call, so it may call one loaded after it.
//
// Needs: nothing. Provides: Pagina, with what the parts share: $, the measures taken for the
// benchmark, and the bytes' helpers.
'use strict';

const Pagina = (function () {
  const codifica = new TextEncoder();

  function unisci(pezzi) {
    let n = 0;
    for (const p of pezzi) n += p.length;
    const tutto = new Uint8Array(n);
    let i = 0;
    for (const p of pezzi) {
      tutto.set(p, i);
      i += p.length;
    }
    return tutto;
  }

  return {
    $: (id) => document.getElementById(id),
    // When the page was ready, each program's first wait after its start, the last redraw.
    misure: { pronto: null, avvio: {}, disegno: {} },
    codifica,
    unisci,
  };
})();
