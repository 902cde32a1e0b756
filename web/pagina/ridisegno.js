// The drawing of the data structure and the step view, on the input of the run the panel shows:
// redrawn after each line, each run, each program chosen and each elenco.txt edited. The steps
// follow the run: those of what the program does after its final pause come once it has ended. A
// run stopped with "Interrompi" is neither drawn nor stepped through: what its worker had done is
// not known beyond its output.
//
// Needs: Pagina ($, misure), Lavoratori (the drawing modules' workers), Disegni and Passi (what
// draws them), and when called Pagina.esecuzione (the run shown), Pagina.programmi (elenco.txt)
// and Pagina.consegne (whether a hand-in's steps hold the step view). Provides: Pagina.ridisegno,
// with ridisegna, finita (a run "as from a file" has ended), mostraUltimi (the model's steps shown
// again) and pronto (no drawing nor steps on their way).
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

  // The run shown when a drawing or the steps are asked for, and whether it had been stopped: an
  // answer is shown only while both are still so (a run started or stopped meanwhile is drawn
  // anew).
  function corsaMostrata() {
    const corsa = Pagina.esecuzione.mostrata;
    return { corsa, interrotta: !!(corsa && corsa.interrotta) };
  }
  function ancoraMostrata(c) {
    const ora = corsaMostrata();
    return ora.corsa === c.corsa && ora.interrotta === c.interrotta;
  }

  // Whether two of Pagina.programmi.datiElenco()'s answers are the same elenco.txt.
  function stessiDati(a, b) {
    if (!(a instanceof Uint8Array) || !(b instanceof Uint8Array)) return a === b;
    return a.length === b.length && a.every((x, i) => x === b[i]);
  }

  // The steps of each operation (passi.js) from the drawing module's step view, on the input the
  // drawing reads: every phase with its counts, and the steps of a window of FINESTRA_PASSI, first
  // the last ones, then around any step asked for (the module replays the input for each). The
  // step view runs in a worker of its own, beside the drawing's: the steps of a large input never
  // hold up the next line's drawing. Requests made while one is answered come down to the last of
  // them.
  const FINESTRA_PASSI = 200;
  let passiInCorso = false;
  let passiDopo = null;
  // The last steps the module gave, whole, with the run they are of.
  let ultimi = null;
  async function chiediPassi(richiesta) {
    if (passiInCorso) {
      passiDopo = richiesta;
      return;
    }
    passiInCorso = true;
    try {
      for (let r = richiesta; r !== null; r = passiDopo, passiDopo = null) await mostraPassi(r);
    } finally {
      passiInCorso = false;
    }
  }
  async function mostraPassi({ nome, byte, fine, nonEseguito, corsa }) {
    ultimi = null;
    if (corsa.interrotta) {
      if (!Pagina.consegne.tiene(nome, corsa.corsa)) Passi.nessuno('Esecuzione interrotta con «Interrompi»: i passi non ne mostrano nulla, perché di ciò che il programma aveva fatto si conosce soltanto l\'uscita nel terminale.');
      return;
    }
    if (nonEseguito) {
      if (!Pagina.consegne.tiene(nome, corsa.corsa)) Passi.nessuno('Avviare il programma per vederne i passi.');
      return;
    }
    try {
      const d = await disegnatore(nome, 'passi');
      const testo = await d.chiedi('_passi', byte, [fine, -1, FINESTRA_PASSI]);
      // A later request, another program chosen, or a run started or stopped meanwhile, shows its
      // own steps.
      if (testo === null || nome !== $('programma').value || !ancoraMostrata(corsa)) return;
      const questi = { nome, corsa: corsa.corsa, risposta: JSON.parse(testo) };
      // The window around step i, of the same input while these steps are the ones shown.
      questi.chiedi = async (i) => {
        const da = Math.max(0, i - FINESTRA_PASSI / 2);
        const altro = await d.chiedi('_passi', byte, [fine, da, FINESTRA_PASSI], 'finestra');
        if (altro === null || ultimi !== questi) return null;
        questi.risposta = JSON.parse(altro);
        return avvenuti(questi);
      };
      ultimi = questi;
      if (!Pagina.consegne.tiene(nome, corsa.corsa)) Passi.mostra(nome, avvenuti(ultimi), ultimi.chiedi);
    } catch (e) {
      if (!Pagina.consegne.tiene(nome, corsa.corsa)) Passi.nessuno('Passi non disponibili: ' + e.message);
    }
  }

  // The steps of what has happened in the run: those of the release after the program's final
  // pause (phase "rilascio", the last) only once the run has ended by itself, as a typed run does
  // after the key at its pause and one "as from a file" at its end.
  function avvenuti({ risposta, corsa }) {
    if (corsa && corsa.finito && !corsa.interrotta && !corsa.guasto) return risposta;
    const prima = (x) => x.fase !== 'rilascio';
    const rilascio = risposta.fasi.find((f) => !prima(f));
    const fine = rilascio ? rilascio.primo : risposta.totale;
    return {
      ...risposta, totale: fine, passi: risposta.passi.filter(prima), conteggi: risposta.conteggi.filter(prima),
      fasi: risposta.fasi.filter(prima), tratti: risposta.tratti.filter((t) => t.primo < fine),
    };
  }

  // A run "as from a file" has ended: its steps, if shown already, now with the release after its
  // end (if they are still on their way, they come with it); unless a hand-in's steps file
  // (consegne.js) holds the step view.
  function finita(corsa) {
    if (ultimi && ultimi.corsa === corsa && ultimi.nome === $('programma').value && !Pagina.consegne.tiene(ultimi.nome, corsa)) mostraUltimi();
  }
  // The model's last steps shown again (a hand-in's steps file gives the step view back to them),
  // or, while they are on their way, that they are coming.
  function mostraUltimi() {
    if (ultimi && ultimi.nome === $('programma').value) Passi.mostra(ultimi.nome, avvenuti(ultimi), ultimi.chiedi);
    else Passi.nessuno('I passi del modello stanno arrivando…');
  }

  // The drawing module's answer drawn (elenco's with whether it has run, and whether its
  // elenco.txt has changed since), and how long it took from the request.
  function disegnaRisposta(nome, risposta, nonEseguito, inizio) {
    if (nome === 'elenco') {
      risposta.nonEseguito = !!nonEseguito;
      risposta.cambiato = !nonEseguito && !stessiDati(Pagina.esecuzione.mostrata.elenco, Pagina.programmi.datiElenco());
    }
    Disegni.disegna(nome, risposta, $('tela'), $('note'));
    misure.disegno = { nome, nodi: (risposta.nodi || []).length, ms: performance.now() - inizio };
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
        const corsa = corsaMostrata();
        if (corsa.interrotta) {
          Disegni.disegna(nome, { interrotta: true }, $('tela'), $('note'));
          chiediPassi({ nome, corsa });
          continue;
        }
        const { byte, fine, nonEseguito } = datiDelDisegno(nome);
        const testo = await d.chiedi('_disegna', byte, [fine, LIMITE_DISEGNO[nome]]);
        // Drawn unless another program has been chosen meanwhile: then the loop draws that one;
        // and unless the run shown has changed, or been stopped: then the loop draws it as it is.
        if (testo === null || nome !== $('programma').value) continue;
        if (!ancoraMostrata(corsa)) {
          ancora = true;
          continue;
        }
        disegnaRisposta(nome, JSON.parse(testo), nonEseguito, inizio);
        chiediPassi({ nome, byte, fine, nonEseguito, corsa });
      } while (ancora);
    } catch (e) {
      $('note').textContent = 'Disegno non disponibile: ' + e.message;
    } finally {
      inCorso = false;
    }
  }

  return {
    ridisegna,
    finita,
    mostraUltimi,
    pronto() {
      return !inCorso && !passiInCorso;
    },
  };
})();
