// The "Passo passo" section: the steps of each operation of the program, as the drawing module's
// step view gives them (_passi, see web/moduli/passi_*.cpp): a sentence a step, the keys (or
// characters) of the nodes it reads, its allocations and releases, and whether it was observed from
// the real classes or derived from their algorithm and checked against them. Buttons and the keys
// ←, →, Home and End move through the steps. Once the user moves, the step chosen is shown on the
// drawing too (segni.js), until "Disegno intero" or the next redraw of the drawing, which a new
// line, a run or another program makes.
// Needs: NomiDeiByte (nomi.js), PartiDisegni.quanti (elementi.js), and when called Disegni
// (disegni.js). Provides: Passi.
'use strict';

window.Passi = (function () {
  const $ = (id) => document.getElementById(id);
  let risposta = null;
  let programma = null;
  let indice = 0;
  let sulDisegno = false;  // the step shown on the drawing too

  // A character of elenco's lists by its name (nomi.js), as the drawing names it; a key or a value
  // as it is.
  function etichetta(v) {
    return programma === 'elenco' ? NomiDeiByte.nome(v) : String(v);
  }
  function elenca(valori) {
    return valori.map(etichetta).join(', ');
  }

  const LETTI = { main: 'Chiavi dei nodi letti', magazzino: 'Codici dei nodi letti', filvara: 'Valore', elenco: 'Caratteri letti' };
  const VALORI = { main: 'Valori', magazzino: 'Codice, quantità, totale', filvara: 'Valori', elenco: 'La lista dopo il passo' };

  // "1 allocazione", "3 allocazioni", and zero in words: "nessuna allocazione" (elementi.js).
  const quante = PartiDisegni.quanti;
  const allocazioni = (n) => quante(n, 'allocazione', 'allocazioni', 'nessuna allocazione');
  const rilasci = (n) => quante(n, 'rilascio', 'rilasci', 'nessun rilascio');

  // The step's cost: the memory its phase has taken (new) and given back (delete) so far; a walk's
  // own memory (its stack) apart from the tree's nodes; what the algorithm expects, when it says.
  function costo(p) {
    let conti = p.allocazioni_proprie !== undefined
      ? 'Nella fase finora, nodi dell\'albero presi con new e resi con delete: ' + allocazioni(p.allocazioni) + ', ' + rilasci(p.rilasci) +
        '; memoria propria della visita (la sua pila): ' + allocazioni(p.allocazioni_proprie) + ', ' + rilasci(p.rilasci_propri)
      : 'Nella fase finora, memoria presa con new e resa con delete: ' + allocazioni(p.allocazioni) + ', ' + rilasci(p.rilasci);
    const attesi = [];
    if (p.attese_allocazioni !== undefined) attesi.push(allocazioni(p.attese_allocazioni));
    if (p.attesi_rilasci !== undefined) attesi.push(rilasci(p.attesi_rilasci));
    if (attesi.length) conti += ' (attesi dall\'algoritmo fin qui: ' + attesi.join(', ') + ')';
    return conti + '.';
  }

  function testo(id, t) {
    const e = $(id);
    e.textContent = t;
    e.hidden = t === '';
  }

  function disegna() {
    const passi = risposta ? risposta.passi : [];
    const n = passi.length;
    const p = passi[indice];
    if (!p) {
      testo('passo-numero', '');
      testo('passo-testo', risposta && !risposta.completo ? '' : 'Nessun passo: il programma non ha ancora fatto operazioni.');
      testo('passo-percorso', '');
      testo('passo-valori', '');
      testo('passo-conti', '');
      testo('passo-disaccordo', '');
    } else {
      testo('passo-numero', 'Passo ' + (indice + 1) + ' di ' + n + ' · ' + p.fase + ' · ' +
        (p.osservato ? 'osservato nelle classi vere' : 'derivato dall\'algoritmo e verificato'));
      testo('passo-testo', p.testo);
      testo('passo-percorso', p.percorso.length ? (p.nome_percorso || LETTI[programma]) + ': ' + elenca(p.percorso) : '');
      testo('passo-valori', p.valori.length ? (p.nome_valori || VALORI[programma]) + ': ' + elenca(p.valori) : '');
      testo('passo-conti', costo(p));
      testo('passo-disaccordo', p.disaccordo ? 'Disaccordo con il codice vero: ' + p.disaccordo + '.' : '');
    }
    const note = [];
    if (risposta && !risposta.completo) {
      note.push('Oltre ' + risposta.limite + ' elementi (qui ' + risposta.elementi + '): soltanto i conteggi di ogni fase.');
      for (const c of risposta.conteggi) {
        note.push(c.fase + ': ' + allocazioni(c.allocazioni) + ', ' + rilasci(c.rilasci) + ', ' +
          quante(c.chiamate, 'chiamata', 'chiamate', 'nessuna chiamata') + ' alla classe.');
      }
    }
    if (risposta && risposta.disaccordi.length) {
      note.push('Disaccordi tra i passi derivati e il codice vero: ' + risposta.disaccordi.length + '.');
      for (const d of risposta.disaccordi) note.push(d);
    }
    const contenitore = $('passi-note');
    contenitore.replaceChildren(...note.map((t) => {
      const riga = document.createElement('p');
      riga.textContent = t;
      if (t.includes('Disaccord') || risposta.disaccordi.includes(t)) riga.className = 'disaccordo';
      return riga;
    }));
    mostraSulDisegno(p);
    // A button that is disabled while it has the focus would drop it to the page: the focus goes
    // to the step shown instead, where the keys go on working.
    const aFuoco = document.activeElement;
    $('passo-primo').disabled = $('passo-indietro').disabled = indice <= 0;
    $('passo-ultimo').disabled = $('passo-avanti').disabled = indice >= n - 1;
    $('passo-intero').disabled = !sulDisegno;
    if (aFuoco && aFuoco.disabled && aFuoco.id.startsWith('passo-')) $('passo').focus();
  }

  // The step on the drawing, and in words what the drawing marks; elenco's list after the step in a
  // row of its own.
  function mostraSulDisegno(p) {
    const tela = $('tela');
    const attivo = sulDisegno && p && tela.dataset.programma === programma;
    const segni = attivo ? Disegni.evidenziaPasso(tela, programma, p, risposta.passi) : '';
    if (!attivo) Disegni.togliPasso(tela);
    const riga = attivo ? Disegni.rigaDelPasso($('passo-riga'), programma, p, risposta.passi) : '';
    if (!attivo) $('passo-riga').textContent = '';
    testo('passo-disegno', [segni, riga].filter((t) => t).join(' '));
  }

  // Moves to step i, and says the step to a screen reader (only when the user moves: a new line of
  // input redraws the steps without a word).
  function vai(i) {
    const n = risposta ? risposta.passi.length : 0;
    indice = Math.max(0, Math.min(n - 1, i));
    sulDisegno = n > 0;
    disegna();
    const p = risposta && risposta.passi[indice];
    const segni = $('passo-disegno').textContent;
    $('passo-annuncio').textContent = p ? 'Passo ' + (indice + 1) + ' di ' + n + '. ' + p.testo + (segni ? ' ' + segni : '') : '';
  }

  // New steps for `nome`: the view stays on its step, or follows the last one when it was there.
  function mostra(nome, nuova) {
    const eraAllUltimo = !risposta || programma !== nome || indice >= risposta.passi.length - 1;
    programma = nome;
    risposta = nuova;
    sulDisegno = false;
    const n = nuova.passi.length;
    indice = eraAllUltimo ? Math.max(0, n - 1) : Math.min(indice, Math.max(0, n - 1));
    disegna();
  }

  function nessuno(motivo) {
    risposta = null;
    indice = 0;
    sulDisegno = false;
    disegna();
    testo('passo-testo', motivo);
  }

  $('passo-primo').addEventListener('click', () => vai(0));
  $('passo-indietro').addEventListener('click', () => vai(indice - 1));
  $('passo-avanti').addEventListener('click', () => vai(indice + 1));
  $('passo-ultimo').addEventListener('click', () => vai(Infinity));
  $('passo-intero').addEventListener('click', () => {
    sulDisegno = false;
    disegna();
    $('passo-annuncio').textContent = 'Il disegno torna intero.';
  });
  $('passo-passo').addEventListener('keydown', (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const mosse = { ArrowLeft: () => indice - 1, ArrowRight: () => indice + 1, Home: () => 0, End: () => Infinity };
    if (!mosse[e.key] || !risposta) return;
    e.preventDefault();
    vai(mosse[e.key]());
  });

  return {
    mostra,
    nessuno,
    risposta: () => risposta,
    indice: () => indice,
    sulDisegno: () => sulDisegno,
  };
})();
