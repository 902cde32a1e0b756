// The "Confronta" panel: a student's own output for the input in use, pasted in the box or chosen
// as a file, against the standard output of the chosen program for that same input, byte for byte.
// The program's side is the last run "as from a file" that ended, if it was of this program with
// this input (and elenco.txt); otherwise the panel starts one through the page's own button and
// compares when it ends (raccordo.js says so with the event 'strutture:fine'). A typed run is never
// taken: its output ends with the pause and follows what was typed, not the input in use.
//
// "Come su Windows" compares with the output a Windows program of the same source saves when its
// output is redirected (prog < dati.txt > uscita.txt): every line end written as CR LF (text
// mode), and at the end what the command interpreter's PAUSE writes to that output, its prompt and
// the line end after the key. The page's own run has no pause "as from a file".
//
// What to say of the difference, and the lines made visible, come from verdetti.js; here are the
// panel's elements and which run it takes, and the table of the two outputs (the global
// `Confronto`), which a page without the panel uses too.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);

  const { uguali, confronta: confrontaUscite, affiancate } = window.verdetti;
  const codifica = new TextEncoder();

  // ---- The two outputs side by side -----------------------------------------------------------

  // One line's cell, of the pieces verdetti.js makes visible.
  function cella(pezzi) {
    const td = document.createElement('td');
    for (const { testo, classe, segnato } of pezzi) {
      if (!classe && !segnato) {
        td.appendChild(document.createTextNode(testo));
        continue;
      }
      const e = document.createElement(segnato ? 'mark' : 'span');
      if (classe) e.className = classe;
      e.textContent = testo;
      td.appendChild(e);
    }
    return td;
  }

  // The table of both outputs, line by line, from a little before the first difference.
  function affianca(a, b, differenza) {
    const { totale, da, fino, righe } = affiancate(a, b, differenza);
    const tabella = document.createElement('table');
    const titolo = tabella.createCaption();
    titolo.textContent = 'Righe ' + (totale === 0 ? 0 : da + 1) + '–' + fino + ' di ' + totale +
      ': a sinistra il programma, a destra il tuo' + (differenza ? '; la prima differenza è evidenziata.' : '.');
    const intestazione = tabella.createTHead().insertRow();
    for (const t of ['Riga', 'Il programma', 'Il tuo']) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = t;
      intestazione.appendChild(th);
    }
    const corpo = tabella.createTBody();
    for (const riga of righe) {
      const tr = corpo.insertRow();
      if (riga.diversa) tr.className = 'diversa';
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = String(riga.numero);
      tr.appendChild(th);
      tr.appendChild(cella(riga.programma));
      tr.appendChild(cella(riga.tuo));
    }
    return tabella;
  }

  // The line of the first difference scrolled into view inside the box, a line or two below its
  // sticky heading; the box back at its top when there is none.
  function mettiInVista(affiancati) {
    const riga = affiancati.querySelector('tr.diversa');
    if (!riga) {
      affiancati.scrollTop = 0;
      return;
    }
    const testata = affiancati.querySelector('thead').getBoundingClientRect();
    const margine = 2 * riga.getBoundingClientRect().height;
    affiancati.scrollTop += riga.getBoundingClientRect().top - testata.bottom - margine;
  }

  // The side-by-side view is shared with pages that show comparisons of their own (verifica's
  // reports load this file too): the panel below is wired only where the page has it.
  globalThis.Confronto = { affianca, mettiInVista };
  if (!$('confronta')) return;

  // ---- The panel ---------------------------------------------------------------------------

  // The last run that ended (of one "as from a file", its input and output too); and the
  // comparison waiting for the run it started.
  let ultima = null;
  let inAttesa = null;
  // The student's file, when chosen (its bytes as they are).
  let scelto = null;
  let mostrati = 0;

  function descriviIngresso(nome, esecuzione) {
    if (nome !== 'elenco') return 'ingresso di ' + esecuzione.ingresso().length + ' byte';
    const e = esecuzione.elenco;
    if (e === null) return 'senza elenco.txt';
    if (e === 'cartella') return 'con una cartella di nome elenco.txt';
    return 'con un elenco.txt di ' + e.length + ' byte';
  }

  function stessoIngresso(esecuzione, nome, inUso) {
    return esecuzione.nome === nome && !esecuzione.interattivo &&
      (nome === 'elenco' ? uguali(esecuzione.elenco, inUso.elenco) : uguali(esecuzione.ingresso(), inUso.ingresso));
  }

  function ilTuo() {
    return scelto ? scelto.byte : codifica.encode($('uscita-propria').value);
  }

  function mostra(esecuzione, avviata, perche) {
    const windows = $('come-windows').checked;
    const nome = esecuzione.nome;
    const b = ilTuo();
    let quale = (avviata ? 'Confronto con l\'uscita standard di un\'esecuzione di ' + nome + ' come da file avviata ora (' :
      'Confronto con l\'uscita standard dell\'ultima esecuzione di ' + nome + ' come da file, con l\'ingresso in uso (') +
      descriviIngresso(nome, esecuzione) + '), terminata ' +
      (esecuzione.guasto ? 'in modo anomalo' : 'con stato di uscita ' + (esecuzione.stato & 255)) + '.';
    if (perche) quale += ' ' + perche;
    if (esecuzione.troncato) quale += ' Il programma ha scritto più di quanto la pagina conserva: il confronto è con la parte conservata.';
    if (windows) quale += ' Come su Windows: ogni a capo del programma come CR LF e, in fondo, il testo della pausa con il suo a capo.';
    quale += ' Il tuo: ' + (scelto ? 'il file ' + scelto.nome : 'il testo della casella') + ', ' + b.length + ' byte.';
    const esito = confrontaUscite(esecuzione.uscita(), b, { windows, dallaCasella: !scelto });
    $('esecuzione-confrontata').textContent = quale;
    $('verdetto').textContent = esito.testo;
    $('verdetto').className = esito.differenza ? 'diverso' : 'uguale';
    const affiancati = $('affiancati');
    affiancati.replaceChildren(affianca(esito.programma, b, esito.differenza));
    affiancati.hidden = false;
    mettiInVista(affiancati);
    $('esito-confronto').dataset.confronti = String(++mostrati);
  }

  function confronta() {
    const nome = $('programma').value;
    const inUso = window.strutture.ingressoInUso();
    if (ultima && stessoIngresso(ultima, nome, inUso)) {
      inAttesa = null;
      mostra(ultima, false, '');
      return;
    }
    let perche = 'Nessuna esecuzione come da file era ancora finita.';
    if (ultima && ultima.nome !== nome) perche = 'L\'ultima esecuzione finita era di ' + ultima.nome + '.';
    else if (ultima && ultima.interattivo) perche = 'L\'ultima esecuzione finita era nel terminale: la sua uscita segue ciò che è stato digitato e finisce con la pausa.';
    else if (ultima) perche = 'L\'ultima esecuzione finita aveva un altro ' + (nome === 'elenco' ? 'elenco.txt' : 'ingresso') + '.';
    inAttesa = { nome, inUso, perche };
    $('esecuzione-confrontata').textContent = '';
    $('affiancati').hidden = true;
    $('verdetto').className = '';
    $('verdetto').textContent = 'Avviata un\'esecuzione di ' + nome + ' come da file con l\'ingresso in uso: il confronto appare quando finisce.';
    $('avvia-file').click();
  }

  window.addEventListener('strutture:fine', (evento) => {
    const d = evento.detail;
    if (d.interattivo) {
      ultima = { nome: d.nome, interattivo: true };
    } else {
      // The run's input and output, joined the first time a comparison needs them.
      const unaVolta = (dai) => {
        let dato = null;
        return () => (dato === null ? (dato = dai()) : dato);
      };
      ultima = {
        nome: d.nome, interattivo: false, ingresso: unaVolta(d.ingresso), elenco: d.elenco,
        uscita: unaVolta(d.uscita), troncato: d.troncato, stato: d.stato, guasto: d.guasto,
      };
    }
    if (!inAttesa) return;
    const attesa = inAttesa;
    inAttesa = null;
    if (stessoIngresso(ultima, attesa.nome, attesa.inUso)) mostra(ultima, true, attesa.perche);
    else $('verdetto').textContent = 'Confronto non fatto: nel frattempo è stata avviata un\'altra esecuzione. Premere di nuovo «Confronta».';
  });

  $('confronta').addEventListener('click', confronta);
  $('file-uscita-propria').addEventListener('change', () => {
    const file = $('file-uscita-propria').files[0];
    if (!file) return;
    file.arrayBuffer().then((b) => {
      scelto = { byte: new Uint8Array(b), nome: file.name };
      $('nota-uscita-propria').textContent = 'In uso il file ' + file.name + ' (' + b.byteLength + ' byte), preso così com\'è.';
    });
  });
  // Editing the box after choosing a file goes back to the box's text, as for the input.
  $('uscita-propria').addEventListener('input', () => {
    if (!scelto) return;
    $('nota-uscita-propria').textContent = 'Il file ' + scelto.nome + ' non è più in uso: la casella è stata modificata e ora si usa il suo testo.';
    scelto = null;
    $('file-uscita-propria').value = '';
  });
})();
