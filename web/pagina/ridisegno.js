// The drawing of the data structure and the step view, on the input of the run the panel shows:
// redrawn after each line, each run, each program chosen and each elenco.txt edited.
//
// Needs: Pagina ($, misure), Lavoratori (the drawing modules' workers), Disegni and Passi (what
// draws them), and when called Pagina.esecuzione (the run shown) and Pagina.programmi
// (elenco.txt). Provides: Pagina.ridisegno, with ridisegna, and pronto (no drawing nor steps on
// their way).
'use strict';

Pagina.ridisegno = (function () {
  const { $, misure } = Pagina;
  const disegnatore = Lavoratori.disegnatore;

  // Nodes of a tree drawn whole at most (a larger one is drawn around its root and the search's
  // path, with the overview of its whole shape), and boxes of a row of the queue or the lists:
  // past them the drawing says how many it left out. Rows are laid out box by box, and filvara
  // draws three: 500 boxes a row keep a redraw's layout short.
  const LIMITE_DISEGNO = { filvara: 500, main: 2000, magazzino: 2000, elenco: 500 };

  let inCorso = false;
  let ancora = false;

  // What the drawing module reads, of the run the panel shows: the input given so far in the
  // panel, or the whole of what "as from a file" fed, and whether that input has ended. elenco's
  // is the elenco.txt its run read: none without a run (`nonEseguito`).
  function datiDelDisegno(nome) {
    const mostrata = Pagina.esecuzione.mostrata;
    if (nome === 'elenco') {
      if (!mostrata || mostrata.nome !== 'elenco') return { byte: new Uint8Array(0), fine: 0, nonEseguito: true };
      const dati = mostrata.elenco;
      return dati instanceof Uint8Array ? { byte: dati, fine: 1 } : { byte: new Uint8Array(0), fine: 0 };
    }
    if (mostrata && mostrata.nome === nome) return { byte: mostrata.ingressoDato(), fine: mostrata.chiuso ? 1 : 0 };
    return { byte: new Uint8Array(0), fine: 0 };
  }

  // Whether two of Pagina.programmi.datiElenco()'s answers are the same elenco.txt.
  function stessiDati(a, b) {
    if (!(a instanceof Uint8Array) || !(b instanceof Uint8Array)) return a === b;
    return a.length === b.length && a.every((x, i) => x === b[i]);
  }

  // The steps of each operation (passi.js) from the drawing module's step view, on the input the
  // drawing reads; steps for at most LIMITE_PASSI elements, past them counts only. The step view
  // runs in a worker of its own, beside the drawing's: the steps of a large input never hold up the
  // next line's drawing. Requests made while one is answered come down to the last of them.
  const LIMITE_PASSI = 300;
  let passiInCorso = false;
  let passiDopo = null;
  async function chiediPassi(...richiesta) {
    if (passiInCorso) {
      passiDopo = richiesta;
      return;
    }
    passiInCorso = true;
    try {
      for (let r = richiesta; r !== null; r = passiDopo, passiDopo = null) await mostraPassi(...r);
    } finally {
      passiInCorso = false;
    }
  }
  async function mostraPassi(nome, byte, fine, nonEseguito) {
    if (nonEseguito) {
      Passi.nessuno('Avviare il programma per vederne i passi.');
      return;
    }
    try {
      const d = await disegnatore(nome, 'passi');
      const testo = await d.chiedi('_passi', byte, [fine, LIMITE_PASSI]);
      // A later request, or another program chosen meanwhile, shows its own steps.
      if (testo === null || nome !== $('programma').value) return;
      Passi.mostra(nome, JSON.parse(testo));
    } catch (e) {
      Passi.nessuno('Passi non disponibili: ' + e.message);
    }
  }

  async function ridisegna() {
    if (inCorso) {
      ancora = true;
      return;
    }
    inCorso = true;
    try {
      do {
        ancora = false;
        const nome = $('programma').value;
        const d = await disegnatore(nome);
        const inizio = performance.now();
        const { byte, fine, nonEseguito } = datiDelDisegno(nome);
        const testo = await d.chiedi('_disegna', byte, [fine, LIMITE_DISEGNO[nome]]);
        // Drawn unless another program has been chosen meanwhile: then the loop draws that one.
        if (testo === null || nome !== $('programma').value) continue;
        const risposta = JSON.parse(testo);
        if (nome === 'elenco') {
          risposta.nonEseguito = !!nonEseguito;
          risposta.cambiato = !nonEseguito && !stessiDati(Pagina.esecuzione.mostrata.elenco, Pagina.programmi.datiElenco());
        }
        Disegni.disegna(nome, risposta, $('tela'), $('note'));
        misure.disegno = { nome, nodi: (risposta.nodi || []).length, ms: performance.now() - inizio };
        chiediPassi(nome, byte, fine, nonEseguito);
      } while (ancora);
    } catch (e) {
      $('note').textContent = 'Disegno non disponibile: ' + e.message;
    } finally {
      inCorso = false;
    }
  }

  return {
    ridisegna,
    pronto() {
      return !inCorso && !passiInCorso;
    },
  };
})();
