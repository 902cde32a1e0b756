// What the page's other panels (confronto.js), the tests and the benchmark ask of the page:
// window.strutture, with the last run's output and end, whether the drawing is done, the input in
// use, and the measures; and the event 'strutture:fine' when a run ends.
//
// Needs: Pagina (misure, unisci), and when called Pagina.esecuzione (the last run),
// Pagina.ridisegno (the drawing) and Pagina.programmi (the input in use). Provides:
// window.strutture, and Pagina.raccordo.fine, which sends 'strutture:fine' for a run that ended.
'use strict';

Pagina.raccordo = (function () {
  const { misure, unisci } = Pagina;

  function base64(byte) {
    let s = '';
    for (let i = 0; i < byte.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, byte.subarray(i, i + 0x8000));
    }
    return btoa(s);
  }

  // How a run failed, as text; null if it did not.
  function testoGuasto(esecuzione) {
    return esecuzione.guasto ? String(esecuzione.guasto.message || esecuzione.guasto) : null;
  }

  // For the tests and the benchmark: what the last run wrote, as bytes, and how it ended.
  window.strutture = {
    esito() {
      const corrente = Pagina.esecuzione.corrente;
      if (!corrente) return null;
      return {
        nome: corrente.nome,
        finito: corrente.finito,
        stato: corrente.statoUscita,
        guasto: testoGuasto(corrente),
        uscita: base64(unisci(corrente.catturati[1])),
        errore: base64(unisci(corrente.catturati[2])),
        troncati: [corrente.troncati[1], corrente.troncati[2]],
        inAttesa: !!corrente.attesa,
        inPausa: !!corrente.pausa,
      };
    },
    disegnoPronto() {
      return Pagina.ridisegno.pronto();
    },
    // What a run "as from a file" started now would be given: its input and its elenco.txt.
    ingressoInUso() {
      return { ingresso: Pagina.programmi.ingressoDaFile(), elenco: Pagina.programmi.datiElenco() };
    },
    ridisegna() {
      return Pagina.ridisegno.ridisegna();
    },
    misure,
  };

  // For the page's other panels (confronto.js): which run has ended, how, on what input, and its
  // standard output. The input and the output are joined only when asked for: a long run's are
  // megabytes, and most runs are never compared.
  function fine(esecuzione) {
    window.dispatchEvent(new CustomEvent('strutture:fine', {
      detail: {
        nome: esecuzione.nome, interattivo: esecuzione.interattivo, elenco: esecuzione.elenco,
        ingresso: () => esecuzione.ingressoDato(), uscita: () => unisci(esecuzione.catturati[1]),
        troncato: esecuzione.troncati[1], stato: esecuzione.statoUscita, guasto: testoGuasto(esecuzione),
      },
    }));
  }

  return { fine };
})();
