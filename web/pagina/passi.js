// The "Passo passo" section: the steps of each operation of the program, as the drawing module's
// step view gives them (_passi, see web/moduli/passi_*.cpp): a sentence a step, the keys (or
// characters) of the nodes it reads, its allocations and releases, and whether it was observed from
// the real classes or derived from their algorithm and checked against them. Buttons and the keys
// ←, →, Home and End move through the steps. Once the user moves, the step chosen is shown on the
// drawing too (segni.js), until "Disegno intero" or the next redraw of the drawing, which a new
// line, a run or another program makes. A hand-in's steps (consegne.js) come with the model's step
// beside each one that differs, and the difference in words.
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
  // At most ELENCATI of them, then how many more, of `tutti` in all (a step keeps the first 500
  // of a long list, and says how many it has).
  const ELENCATI = 100;
  function elenca(valori, tutti = valori.length) {
    const detti = valori.slice(0, ELENCATI).map(etichetta).join(', ');
    return tutti > ELENCATI ? detti + ', … e ancora ' + cifre(tutti - ELENCATI) : detti;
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
    return delPasso(p) + costoFinora(p);
  }
  // A class's step says its own blocks (a number of them, or the list of them): "In questo passo:
  // 3 allocazioni, nessun rilascio. ".
  function delPasso(p) {
    if (p.allocazioni_del_passo === undefined && p.rilasci_del_passo === undefined) return '';
    const quanti = (x) => (Array.isArray(x) ? x.length : Number(x) || 0);
    return 'In questo passo: ' + allocazioni(quanti(p.allocazioni_del_passo)) + ', ' + rilasci(quanti(p.rilasci_del_passo)) + '. ';
  }
  function costoFinora(p) {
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

  // The step numbered i (from 0), when the answer holds it.
  function passo(i) {
    return risposta ? risposta.passi[i - risposta.da] : undefined;
  }
  const totale = () => (risposta ? risposta.totale : 0);

  // A number as Italian writes it, its thousands apart: "49.995.000".
  function cifre(n) {
    return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
  }

  // A count in figures, its noun agreeing with it: "1 nodo", "49.995.000 nodi", zero as `nessuno`.
  function conto(n, uno, molti, nessuno) {
    return quante(n, uno, molti, nessuno).replace(/^\d+/, cifre);
  }

  // What a phase's count comes to against the input's n elements: "circa n²/2 per n = 10.000", or
  // how many for each element.
  function rispetto(x, n) {
    if (n < 2 || x === 0) return '';
    const quadrato = x / (n * (n - 1) / 2);
    if (quadrato > 0.9 && quadrato < 1.1) return 'circa n²/2 per n = ' + cifre(n);
    const uno = x / n;
    const per = uno >= 10 ? cifre(Math.round(uno)) : uno.toFixed(1).replace('.', ',').replace(/,0$/, '');
    return 'circa ' + per + ' per elemento, n = ' + cifre(n);
  }

  const LETTI_FASE = { main: 'letti con legginodo', magazzino: 'letti con legginodo', filvara: 'letti in testa con leggicoda', elenco: 'letti da predlista' };

  // A phase's cost as a whole: its steps, the nodes read, its allocations and releases, the calls
  // seen, each against the input's size when it grows with it.
  // A hand-in's steps (consegne.js) say the model's counts of the phase too.
  function costoDellaFase(f) {
    const parti = [conto(f.passi, 'passo', 'passi') + (f.passi === 1 ? ', il ' + cifre(f.primo + 1) : ', dal ' + cifre(f.primo + 1) + ' al ' + cifre(f.primo + f.passi))];
    if (f.letti > 0) parti.push(conFigura(conto(f.letti, 'nodo', 'nodi') + ' ' + LETTI_FASE[programma], f.letti));
    parti.push(...conteggiDellaFase(risposta.conteggi, f.fase));
    if (!risposta.conteggi_modello) return parti.join('; ') + '.';
    return parti.join('; ') + '. Il modello: ' + conteggiDellaFase(risposta.conteggi_modello, f.fase).join('; ') + '.';
  }
  function conFigura(testo, x) {
    const n = risposta.elementi;
    return testo + (rispetto(x, n) ? ' (' + rispetto(x, n) + ')' : '');
  }
  // A phase's allocations, releases and calls seen, of `conteggi`.
  function conteggiDellaFase(conteggi, fase) {
    const c = conteggi.find((k) => k.fase === fase) || { allocazioni: 0, rilasci: 0, chiamate: 0 };
    const parti = [conFigura(conto(c.allocazioni, 'allocazione', 'allocazioni', 'nessuna allocazione'), c.allocazioni)];
    parti.push(conFigura(conto(c.rilasci, 'rilascio', 'rilasci', 'nessun rilascio'), c.rilasci));
    if (c.chiamate > 0) parti.push(conto(c.chiamate, 'chiamata', 'chiamate') + ' alla classe');
    return parti;
  }

  // The list of phases, each a link to its first step, the phase of the step shown marked. An
  // answer that arrives while a phase's link has the focus keeps the focus on that phase's link.
  function disegnaFasi() {
    const fasi = risposta ? risposta.fasi : [];
    const aFuoco = $('elenco-fasi').contains(document.activeElement) ? document.activeElement.dataset.primo : null;
    $('elenco-fasi').replaceChildren(...fasi.map((f) => {
      const voce = document.createElement('li');
      const collegamento = document.createElement('a');
      collegamento.href = '#passo';
      collegamento.dataset.primo = String(f.primo);
      collegamento.textContent = f.fase;
      voce.append(collegamento, ': ' + costoDellaFase(f));
      return voce;
    }));
    $('passi-fasi').hidden = fasi.length === 0;
    const ritrovato = aFuoco === null ? null : $('elenco-fasi').querySelector(`a[data-primo="${aFuoco}"]`);
    if (ritrovato) ritrovato.focus();
  }
  function segnaFase() {
    for (const a of $('elenco-fasi').querySelectorAll('a')) {
      const f = risposta.fasi.find((x) => String(x.primo) === a.dataset.primo);
      if (f && indice >= f.primo && indice < f.primo + f.passi) a.setAttribute('aria-current', 'step');
      else a.removeAttribute('aria-current');
    }
  }

  // The next step after i made by the same operation in the same phase, or -1.
  function prossimoDellaStessa(i) {
    if (!risposta) return -1;
    const tratti = risposta.tratti;
    const fase = risposta.fasi.find((f) => i >= f.primo && i < f.primo + f.passi);
    const t = tratti.findIndex((r) => i >= r.primo && i < r.primo + r.passi);
    if (!fase || t < 0) return -1;
    if (i + 1 < tratti[t].primo + tratti[t].passi) return i + 1;
    for (let k = t + 1; k < tratti.length && tratti[k].primo < fase.primo + fase.passi; k++) {
      if (tratti[k].operazione === tratti[t].operazione) return tratti[k].primo;
    }
    return -1;
  }

  // The step shown, in words: its number, phase and kind, its sentence and figures, and for a
  // hand-in's step its difference from the model's with the model's step beside it.
  function disegnaPasso(p, n) {
    if (!p) {
      testo('passo-numero', n > 0 ? 'Passo ' + cifre(indice + 1) + ' di ' + cifre(n) : '');
      testo('passo-testo', n > 0 ? 'Il passo sta arrivando…' : 'Nessun passo: il programma non ha ancora fatto operazioni.');
      testo('passo-percorso', '');
      testo('passo-valori', '');
      testo('passo-conti', '');
      testo('passo-disaccordo', '');
      testo('passo-differenza', '');
      accanto(undefined);
    } else {
      testo('passo-numero', 'Passo ' + cifre(indice + 1) + ' di ' + cifre(n) + ' · ' + p.fase + ' · ' +
        (p.assente ? 'non raggiunto dal tuo programma' : !p.osservato ? 'derivato dall\'algoritmo e verificato' : risposta.vista ? 'osservato nel codice della consegna' : 'osservato nelle classi vere'));
      testo('passo-testo', p.testo);
      testo('passo-percorso', percorso(p));
      testo('passo-valori', valori(p));
      testo('passo-conti', costo(p));
      testo('passo-disaccordo', p.disaccordo ? 'Disaccordo con il codice vero: ' + p.disaccordo + '.' : '');
      testo('passo-differenza', differenza(p));
      accanto(p);
    }
  }

  function disegna() {
    const n = totale();
    const p = passo(indice);
    disegnaPasso(p, n);
    const note = [];
    if (risposta && risposta.disaccordi.length) {
      note.push('Disaccordi tra i passi derivati e il codice vero: ' + risposta.disaccordi.length + '.');
      for (const d of risposta.disaccordi) note.push(d);
    }
    const contenitore = $('passi-note');
    contenitore.replaceChildren(...note.map((t) => {
      const riga = document.createElement('p');
      riga.textContent = t;
      riga.className = 'disaccordo';
      return riga;
    }));
    if (risposta) segnaFase();
    mostraSulDisegno(p);
    // A button that is disabled while it has the focus would drop it to the page: the focus goes
    // to the step shown instead, where the keys go on working.
    const aFuoco = document.activeElement;
    $('passo-primo').disabled = $('passo-indietro').disabled = indice <= 0;
    $('passo-ultimo').disabled = $('passo-avanti').disabled = indice >= n - 1;
    $('passo-stessa').disabled = prossimoDellaStessa(indice) < 0;
    $('passo-intero').disabled = !sulDisegno;
    $('passo-scelto').max = String(Math.max(1, n));
    if (aFuoco && aFuoco.disabled && aFuoco.id.startsWith('passo-')) $('passo').focus();
  }

  const percorso = (p) => (p.percorso.length ? (p.nome_percorso || LETTI[programma]) + ': ' + elenca(p.percorso, PartiDisegni.inTutto(p, 'percorso')) : '');
  const valori = (p) => (p.valori.length ? (p.nome_valori || VALORI[programma]) + ': ' + elenca(p.valori, PartiDisegni.inTutto(p, 'valori')) : '');

  // A hand-in's step against the model's: a fault is an error against the exercise, any other a
  // difference; a step with no model's step beside it equals the model's.
  function differenza(p) {
    if (!risposta.vista) return '';
    if (!p.differenza) return 'Uguale al passo del modello.';
    return (p.differenza.guasto ? 'Errore rispetto all\'esercizio: ' : 'Differenza dal modello: ') + p.differenza.testo + '.';
  }
  // The model's step beside a hand-in's step that differs: its sentence and figures.
  function accanto(p) {
    const dove = $('passo-modello');
    dove.hidden = !p || p.modello === undefined;
    if (dove.hidden) {
      dove.replaceChildren();
      return;
    }
    const m = p.modello;
    const righe = m === null ? ['Il modello non ha un passo qui.'] : [m.testo, percorso(m), valori(m), costo(m)];
    const titolo = document.createElement('h3');
    titolo.textContent = 'Il passo del modello';
    dove.replaceChildren(titolo, ...righe.filter((t) => t).map((t) => {
      const riga = document.createElement('p');
      riga.textContent = t;
      return riga;
    }));
  }

  // The step on the drawing, and in words what the drawing marks; elenco's list after the step in a
  // row of its own.
  function mostraSulDisegno(p) {
    const tela = $('tela');
    const attivo = sulDisegno && p && tela.dataset.programma === programma;
    let segni = attivo ? Disegni.evidenziaPasso(tela, programma, p, risposta) : '';
    if (attivo && p.modello) segni = [segni, Disegni.evidenziaModello(tela, programma, p.modello)].filter((t) => t).join(' ');
    if (!attivo) Disegni.togliPasso(tela);
    const riga = attivo ? Disegni.rigaDelPasso($('passo-riga'), programma, p, risposta) : '';
    if (!attivo) $('passo-riga').textContent = '';
    testo('passo-disegno', [segni, riga].filter((t) => t).join(' '));
  }

  // Moves to step i, and says the step to a screen reader (only when the user moves: a new line of
  // input redraws the steps without a word). A step outside the answer's window is asked for first.
  let mossa = 0;
  async function vai(i) {
    const n = totale();
    indice = Math.max(0, Math.min(n - 1, i));
    sulDisegno = n > 0;
    const questa = ++mossa;
    if (n > 0 && !passo(indice) && chiedi) {
      disegna();
      const nuova = await chiedi(indice);
      if (questa !== mossa || !nuova) return;
      risposta = nuova;
    }
    disegna();
    const p = passo(indice);
    const segni = $('passo-disegno').textContent;
    $('passo-annuncio').textContent = p ? 'Passo ' + (indice + 1) + ' di ' + n + '. ' + p.testo + (segni ? ' ' + segni : '') : '';
  }

  // New steps for `nome`, `chiedi(i)` giving the answer whose window holds step i: the view stays on
  // its step, or follows the last one when it was there.
  let chiedi = null;
  function mostra(nome, nuova, chiediFinestra) {
    const eraAllUltimo = !risposta || programma !== nome || indice >= risposta.totale - 1;
    programma = nome;
    risposta = nuova;
    chiedi = chiediFinestra || null;
    sulDisegno = false;
    const n = nuova.totale;
    indice = eraAllUltimo ? Math.max(0, n - 1) : Math.min(indice, Math.max(0, n - 1));
    ++mossa;
    disegnaFasi();
    disegna();
    if (n > 0 && !passo(indice) && chiedi) {
      const questa = mossa;
      chiedi(indice).then((r) => {
        if (questa !== mossa || !r) return;
        risposta = r;
        disegna();
      });
    }
  }

  function nessuno(motivo) {
    risposta = null;
    chiedi = null;
    indice = 0;
    sulDisegno = false;
    ++mossa;
    disegnaFasi();
    disegna();
    testo('passo-testo', motivo);
  }

  $('passo-primo').addEventListener('click', () => vai(0));
  $('passo-indietro').addEventListener('click', () => vai(indice - 1));
  $('passo-avanti').addEventListener('click', () => vai(indice + 1));
  $('passo-ultimo').addEventListener('click', () => vai(Infinity));
  $('passo-stessa').addEventListener('click', () => vai(prossimoDellaStessa(indice)));
  $('passo-vai').addEventListener('submit', (e) => {
    e.preventDefault();
    const n = Number($('passo-scelto').value);
    if (Number.isInteger(n) && n >= 1) vai(n - 1);
  });
  $('elenco-fasi').addEventListener('click', (e) => {
    const a = e.target.closest('a[data-primo]');
    if (!a) return;
    e.preventDefault();
    vai(Number(a.dataset.primo));
    $('passo').focus();
  });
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
    vai,
    risposta: () => risposta,
    indice: () => indice,
    passo: () => passo(indice),
    pronto: () => !risposta || totale() === 0 || !!passo(indice),
    sulDisegno: () => sulDisegno,
  };
})();
