// "Apri i passi di una consegna": a hand-in's steps file, as verifica writes it (the format in this
// folder's README, FormatoPassi in formato_passi.js), opened from disk. The whole file is checked
// in a worker before anything of it is shown, with its progress; a file that does not pass says
// why, and what was shown stays. Once checked, the drawing is of the file's input (the page's own
// run of the model on it, "as from a file"), and the step view shows, by choice, the model's steps
// (the page's own, as ever), the student's class's or the student's services' steps, these read
// from the file's blocks a window at a time. A new run, "Nuova prova" or another program leaves
// the file's steps, saying so.
//
// Needs: Pagina ($), FormatoPassi (formato_passi.js), Passi (passi.js), and when called
// Pagina.programmi (the input given to a run), Pagina.esecuzione (the run started and shown) and
// Pagina.ridisegno (the model's steps shown again). Provides: Pagina.consegne, with tiene (whether
// the file's steps hold the step view for a run of the model, leaving them when it is another) and
// aperto (the file open, for the tests).
'use strict';

Pagina.consegne = (function () {
  const { $ } = Pagina;
  const BLOCCO = FormatoPassi.BLOCCO;
  // Steps of a window of the step view, as ridisegno.js asks the module for.
  const FINESTRA = 200;

  // The file open: its header, where its body begins, the run of the model on its input, the view
  // shown ('modello', 'classe', 'servizi') and the blocks of the window last read.
  let aperto = null;

  // ---- The check, in a worker ------------------------------------------------------------------

  // What runs in the worker (its source taken with toString, after formato_passi.js's own): the
  // file checked whole, its progress told at each hundredth of its blocks.
  function lettoreDiPassi() {
    onmessage = function (e) {
      var detto = -1;
      FormatoPassi.leggiFile(e.data.file, e.data.programma, function (letti, tutti) {
        var parte = Math.floor((100 * letti) / tutti);
        if (parte === detto) return;
        detto = parte;
        postMessage({ letti: letti, tutti: tutti });
      }).then(function (letto) {
        postMessage({ letto: letto });
      }, function (errore) {
        postMessage({ errore: String((errore && errore.message) || errore) });
      });
    };
  }
  // Made from a Blob URL, as lavoratori.js makes its workers: the page opens from disk.
  let indirizzo = null;
  let inCorso = null;
  function controlla(file, programma, avanzamento) {
    if (!indirizzo) {
      const sorgente = '\'use strict\';\n' + FormatoPassi.fonte + '(' + lettoreDiPassi.toString() + ')();\n';
      indirizzo = URL.createObjectURL(new Blob([sorgente], { type: 'text/javascript' }));
    }
    if (inCorso) inCorso.terminate();
    const w = new Worker(indirizzo);
    inCorso = w;
    return new Promise((fatto, errore) => {
      const fine = () => {
        w.terminate();
        if (inCorso === w) inCorso = null;
      };
      w.onmessage = (e) => {
        const d = e.data;
        if (d.letti !== undefined) return avanzamento(d.letti, d.tutti);
        fine();
        if (d.errore !== undefined) errore(new Error(d.errore));
        else fatto(d.letto);
      };
      w.onerror = (e) => {
        e.preventDefault();
        fine();
        errore(new Error(e.message || 'errore nel controllo del file'));
      };
      w.postMessage({ file, programma });
    });
  }

  // ---- Opening a file ----------------------------------------------------------------------------

  function nota(t) {
    $('nota-consegna').textContent = t;
  }
  function avanzamento(letti, tutti) {
    const barra = $('avanzamento-consegna');
    barra.hidden = false;
    barra.max = Math.max(1, tutti);
    barra.value = letti;
  }

  function daBase64(testo) {
    const s = atob(testo);
    const byte = new Uint8Array(s.length);
    for (let i = 0; i < s.length; i++) byte[i] = s.charCodeAt(i);
    return byte;
  }

  let apertura = 0;
  async function apri(file) {
    const questa = ++apertura;
    const programma = $('programma').value;
    nota('Controllo del file ' + file.name + '…');
    avanzamento(0, 1);
    try {
      // The bar follows each hundredth; the note, which a screen reader reads, each tenth.
      let detto = -1;
      const letto = await controlla(file, programma, (letti, tutti) => {
        if (questa !== apertura) return;
        avanzamento(letti, tutti);
        if (Math.floor((10 * letti) / tutti) === detto) return;
        detto = Math.floor((10 * letti) / tutti);
        nota('Controllo del file ' + file.name + ': blocco ' + letti + ' di ' + tutti + '…');
      });
      if (questa !== apertura) return;
      if ($('programma').value !== programma) throw new Error('il programma scelto è cambiato durante il controllo: aprirlo di nuovo');
      mostraFile(file, letto);
    } catch (e) {
      if (questa !== apertura) return;
      $('file-passi').value = '';
      nota('Il file ' + file.name + ' non si apre: ' + e.message + '. Non ne è mostrato nulla' +
        (aperto ? '; restano i passi del file ' + aperto.nome + '.' : '.'));
    } finally {
      if (questa === apertura) $('avanzamento-consegna').hidden = true;
    }
  }

  // A file checked: its input given to the model's run, which draws it, and its first view shown.
  function mostraFile(file, { intestazione, inizio }) {
    const t = intestazione;
    aperto = { file, nome: file.name, intestazione: t, inizio, corsa: null, vista: 'modello', blocchi: new Map() };
    Pagina.programmi.usaIngresso(t.programma, daBase64(t.ingresso.base64), t.ingresso.nome + ' (dal file dei passi ' + file.name + ')');
    Pagina.esecuzione.avvia(false);
    aperto.corsa = Pagina.esecuzione.mostrata;
    disegnaScelta();
    const prima = t.viste.find((v) => v.disponibile);
    nota('Aperti i passi di «' + t.consegna + '» per ' + t.programma + ' sull\'ingresso ' + t.ingresso.nome + ' (file ' + file.name + ').');
    scegli(prima ? prima.vista : 'modello');
  }

  // The choice among the model's steps and the file's views: a view the file has not available is
  // disabled, its reason beside it.
  function disegnaScelta() {
    $('viste-passi').hidden = false;
    for (const nome of FormatoPassi.VISTE) {
      const v = aperto.intestazione.viste.find((x) => x.vista === nome);
      const scelta = document.querySelector('input[name="vista-passi"][value="' + nome + '"]');
      scelta.disabled = !v || !v.disponibile;
      $('motivo-' + nome).textContent = !v ? '(non è nel file)' : v.disponibile ? '' : '(non disponibile: ' + v.motivo + ')';
    }
  }

  function scegli(nome) {
    document.querySelector('input[name="vista-passi"][value="' + nome + '"]').checked = true;
    aperto.vista = nome;
    aperto.blocchi.clear();
    if (nome === 'modello') {
      disegnaVista(null);
      Pagina.ridisegno.mostraUltimi();
      return;
    }
    const v = aperto.intestazione.viste.find((x) => x.vista === nome);
    disegnaVista(v);
    const base = {
      vista: v.vista, titolo: v.titolo, totale: v.totale, elementi: v.elementi, fasi: v.fasi, tratti: v.tratti,
      conteggi: v.conteggi, conteggi_modello: v.conteggi_modello, disaccordi: v.disaccordi, da: 0, passi: [],
    };
    const questo = aperto;
    Passi.mostra(aperto.intestazione.programma, base, (i) => finestra(questo, v, base, i));
  }

  // The window of FINESTRA steps around step i, from the one or two blocks that hold it: only
  // those are read, and only those are kept.
  async function finestra(questo, v, base, i) {
    const da = Math.max(0, Math.min(i - FINESTRA / 2, v.totale - FINESTRA));
    const a = Math.min(v.totale, da + FINESTRA);
    const blocchi = [];
    for (let k = Math.floor(da / BLOCCO); k * BLOCCO < a; k++) blocchi.push(k);
    try {
      const letti = await Promise.all(blocchi.map((k) => questo.blocchi.get(k) || FormatoPassi.leggiBlocco(questo.file, questo.inizio, v, k)));
      if (aperto !== questo || questo.vista !== v.vista) return null;
      questo.blocchi = new Map(blocchi.map((k, j) => [k, letti[j]]));
      const passi = [].concat(...letti).slice(da - blocchi[0] * BLOCCO, a - blocchi[0] * BLOCCO);
      return { ...base, da, passi };
    } catch (e) {
      if (aperto === questo) {
        lascia('il file non si legge più (' + e.message + ')');
        Pagina.ridisegno.mostraUltimi();
      }
      return null;
    }
  }

  // ---- What a view says as a whole ---------------------------------------------------------------

  const cifre = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '.');

  // The view's description, whether the student's run ended, and its differences from the model:
  // how many, the first ones as links to their steps.
  function disegnaVista(v) {
    const dove = $('vista-consegna');
    dove.hidden = !v;
    if (!v) {
      dove.replaceChildren();
      return;
    }
    const parti = [paragrafo(v.titolo + ': ' + v.descrizione)];
    if (!v.completa) parti.push(paragrafo('La tua esecuzione non arriva alla fine: ' + v.fine + '.', 'disaccordo'));
    const d = v.differenze;
    if (d.guasti + d.altre === 0) {
      parti.push(paragrafo('Ogni passo è uguale a quello del modello.'));
    } else {
      parti.push(paragrafo('Passi diversi dal modello: ' + cifre(d.guasti) + (d.guasti === 1 ? ' errore' : ' errori') + ' rispetto all\'esercizio, ' +
        cifre(d.altre) + (d.altre === 1 ? ' altra differenza' : ' altre differenze') + '.'));
      const elenco = document.createElement('ol');
      elenco.id = 'differenze-consegna';
      elenco.setAttribute('aria-label', 'Passi diversi dal modello');
      for (const x of d.elenco) {
        const voce = document.createElement('li');
        const collegamento = document.createElement('a');
        collegamento.href = '#passo';
        collegamento.dataset.passo = String(x.n);
        collegamento.textContent = 'Passo ' + cifre(x.n + 1);
        voce.append(collegamento, (x.guasto ? ', errore: ' : ', differenza: ') + x.testo);
        elenco.append(voce);
      }
      parti.push(elenco);
      const oltre = d.guasti + d.altre - d.elenco.length;
      if (oltre > 0) parti.push(paragrafo('Elencati i primi ' + d.elenco.length + '; ne restano altri ' + cifre(oltre) + '.'));
    }
    dove.replaceChildren(...parti);
  }
  function paragrafo(testo, classe) {
    const p = document.createElement('p');
    p.textContent = testo;
    if (classe) p.className = classe;
    return p;
  }

  // ---- Leaving the file's steps ------------------------------------------------------------------

  function lascia(perche) {
    if (!aperto) return;
    const nome = aperto.nome;
    aperto = null;
    ++apertura;
    $('avanzamento-consegna').hidden = true;
    $('viste-passi').hidden = true;
    document.querySelector('input[name="vista-passi"][value="modello"]').checked = true;
    disegnaVista(null);
    $('file-passi').value = '';
    nota('I passi del file ' + nome + ' non sono più mostrati: ' + perche + '.');
  }

  // Whether the file's steps hold the step view when the model's steps of `corsa` (a run of
  // `nome`, or none) are ready: the file's run, while one of the file's views is chosen. Another
  // run, none, another program, or the file's run stopped, leaves the file's steps.
  function tiene(nome, corsa) {
    if (!aperto || aperto.corsa === null) return !!aperto && aperto.vista !== 'modello';
    if (nome !== aperto.intestazione.programma) lascia('è stato scelto il programma ' + nome);
    else if (!corsa) lascia('terminale e disegno sono stati vuotati');
    else if (corsa !== aperto.corsa) lascia('è partita un\'altra esecuzione');
    else if (corsa.interrotta) lascia('l\'esecuzione del modello sul suo ingresso è stata interrotta');
    return !!aperto && aperto.vista !== 'modello';
  }

  $('file-passi').addEventListener('change', () => {
    const file = $('file-passi').files[0];
    if (file) apri(file);
  });
  for (const r of document.querySelectorAll('input[name="vista-passi"]')) {
    r.addEventListener('change', () => {
      if (aperto && r.checked) scegli(r.value);
    });
  }
  $('vista-consegna').addEventListener('click', (e) => {
    const a = e.target.closest('a[data-passo]');
    if (!a) return;
    e.preventDefault();
    Passi.vai(Number(a.dataset.passo));
    $('passo').focus();
  });

  return {
    tiene,
    aperto: () => aperto && { nome: aperto.nome, consegna: aperto.intestazione.consegna, programma: aperto.intestazione.programma, vista: aperto.vista },
  };
})();
