// The step of the step view ("Passo passo", passi.js) shown on the drawing: on a tree the nodes
// the step reads numbered, where it stops and what it adds, refuses or releases marked; in
// filvara's queues the box the step writes; for elenco, whose drawing shows the lists at the end
// only, the list after the step as a row of its own. Each returns the words that say what is marked.
// The step comes with the answer it is of (`risposta`: the steps of a window from number `da`, and
// the phases and stretches of the whole input), so a step's place in its phase, its operation or
// its structure is counted on the whole input, whatever the window; a tree's nodes carry the
// insertion that added them and their place in the release (albero.js).
// Needs from PartiDisegni: quanti and inTutto (elementi.js), fila, numero and carattere (caselle.js). Provides to it: evidenziaPasso,
// evidenziaModello (the model's step beside a hand-in's, marked apart), togliPasso, rigaDelPasso.
'use strict';

(function (P) {
  const { quanti, inTutto, fila, numero, carattere } = P;
  const SVG = 'http://www.w3.org/2000/svg';
  const CLASSI_PASSO = ['passo-letto', 'passo-fine', 'passo-nuovo', 'passo-sbiadito', 'passo-rifiutato', 'passo-rilasciato', 'passo-gia', 'passo-lato', 'passo-modello'];
  // At most 100 of them, then how many more, of `tutti` in all: a walk of a large tree is said in part.
  const elenca = (v, tutti = v.length) => (tutti > 100 ? v.slice(0, 100).join(', ') + ', … e ancora ' + (tutti - 100) : v.join(', '));

  // A small badge beside a node, hidden from assistive technology (the step's sentence says the
  // same): round, above it, its number in the walk on the left or a sign on the right (`destra`);
  // or square, below it on the left, its number in the model's step (`modello`).
  function distintivo(g, testo, destra, modello = false) {
    const forma = g.querySelector('circle, rect');
    const cerchio = forma.tagName === 'circle';
    const x = cerchio ? Number(forma.getAttribute('cx')) + (destra ? 19 : -19) : Number(forma.getAttribute('x')) + (destra ? 62 : 0);
    const y = cerchio ? Number(forma.getAttribute('cy')) + (modello ? 17 : -17) : Number(forma.getAttribute('y')) + (modello ? Number(forma.getAttribute('height') || 0) : 0);
    const b = document.createElementNS(SVG, 'g');
    b.setAttribute('class', 'distintivo-passo' + (destra ? ' segno' : modello ? ' modello' : ''));
    b.setAttribute('aria-hidden', 'true');
    if (modello) b.dataset.modello = testo;
    else if (!destra) b.dataset.ordine = testo;
    const c = b.appendChild(document.createElementNS(SVG, modello ? 'rect' : 'circle'));
    const attributi = modello ? { x: x - 9, y: y - 9, width: 18, height: 18 } : { cx: x, cy: y, r: 9 };
    for (const [a, v] of Object.entries(attributi)) c.setAttribute(a, String(v));
    const t = b.appendChild(document.createElementNS(SVG, 'text'));
    t.setAttribute('x', String(x));
    t.setAttribute('y', String(y));
    t.textContent = testo;
    g.appendChild(b);
  }

  // The number of step `indice` among the steps of its phase made by its operation, counted on the
  // stretches of the whole input.
  function nellOperazione(risposta, indice) {
    const fase = risposta.fasi.find((f) => indice >= f.primo && indice < f.primo + f.passi);
    const tratto = risposta.tratti.find((t) => indice >= t.primo && indice < t.primo + t.passi);
    if (!fase || !tratto) return 0;
    let n = indice - tratto.primo;
    for (const t of risposta.tratti) {
      if (t.primo >= fase.primo && t.primo < tratto.primo && t.operazione === tratto.operazione) n += t.passi;
    }
    return n;
  }
  // The number of step `indice` in its phase.
  function nellaFase(risposta, indice) {
    const fase = risposta.fasi.find((f) => indice >= f.primo && indice < f.primo + f.passi);
    return fase ? indice - fase.primo : 0;
  }

  // The keys a step of the insertion adds: its value (main) or code (magazzino), when its walk does
  // not stop on a node holding it already.
  function aggiunta(p) {
    return p.valori.length > 0 && !p.percorso.includes(p.valori[0]) ? p.valori[0] : null;
  }

  // main and magazzino: the nodes the step reads numbered in their order and the sides taken down;
  // where it stops, the leaf it adds, the quantity it refuses, the node it releases marked; the nodes
  // added after an insertion, or released before a release, faded.
  function passoAlbero(svg, programma, passo, risposta) {
    const segno = { perChiave: new Map(), archi: new Map(), frasi: [], mancanti: [] };
    for (const g of svg.querySelectorAll('g.nodo')) segno.perChiave.set(Number(g.dataset.chiave), g);
    for (const l of svg.querySelectorAll('line.arco[data-figlio]')) segno.archi.set(l.dataset.figlio, l);
    const qui = nellaFase(risposta, risposta.da + risposta.passi.indexOf(passo));
    const fase = passo.fase;
    const inserimento = fase === 'inserimento' || fase === 'acquisizione';
    const discesa = inserimento || fase === 'ricerca';
    numera(segno, passo, discesa);
    const ultimo = passo.percorso.length ? segno.perChiave.get(passo.percorso[passo.percorso.length - 1]) : null;
    let sbiaditi = [];
    if (inserimento) {
      fineInserimento(segno, programma, passo, ultimo);
      sbiaditi = inseritiDopo(segno, qui);
    } else if (fase === 'rilascio') {
      sbiaditi = rilascio(segno, qui, ultimo);
    } else if (discesa && ultimo) {
      ultimo.classList.add('passo-fine');
      segno.frasi.push('Il cammino si ferma al nodo ' + passo.percorso[passo.percorso.length - 1] + ', segnato dal bordo spesso.');
    }
    for (const k of sbiaditi) segno.perChiave.get(k).classList.add('passo-sbiadito');
    if (segno.mancanti.length) {
      segno.frasi.push('Non disegnati (l\'albero è disegnato in parte): ' + (segno.mancanti.length === 1 ? 'il nodo ' : 'i nodi ') + elenca(segno.mancanti) + '.');
    }
    return segno.frasi.join(' ');
  }

  // The edge from node `a` down to node `b`, when b is a's child in the drawing, marked as a side taken.
  function lato({ archi }, a, b) {
    if (!a || !b || b.dataset.padre !== a.dataset.indice) return;
    const l = archi.get(b.dataset.indice);
    if (l) l.classList.add('passo-lato');
  }

  // The nodes the step reads numbered in their order (the edges between them, on a way down).
  function numera(segno, passo, discesa) {
    const disegnati = [];
    passo.percorso.forEach((k, i) => {
      const g = segno.perChiave.get(k);
      if (!g) {
        segno.mancanti.push(k);
        return;
      }
      g.classList.add('passo-letto');
      distintivo(g, String(i + 1), false);
      disegnati.push(k);
      if (discesa && i > 0) lato(segno, segno.perChiave.get(passo.percorso[i - 1]), g);
    });
    if (disegnati.length > 0) {
      // A release's node is released, not read; a derived step's nodes are named by the step.
      const [uno, molti] = passo.fase === 'rilascio' ? ['il nodo rilasciato', 'i nodi rilasciati'] : passo.nome_percorso ? ['il nodo', 'i nodi'] : ['il nodo letto', 'i nodi letti'];
      const letti = inTutto(passo, 'percorso');
      segno.frasi.push((letti === 1 ? 'Nel disegno ' + uno + ' è numerato 1: ' : 'Nel disegno ' + molti + ' sono numerati nel loro ordine, da 1 a ' + letti + ': ') + elenca(passo.percorso, letti) +
        (discesa && passo.percorso.length > 1 ? ', con gli archi della discesa' : '') + '.');
    }
  }

  // Where an insertion stops: the leaf (or root) it adds, or the node `ultimo` holding its key
  // already, where a quantity may be refused.
  function fineInserimento(segno, programma, passo, ultimo) {
    const nuova = aggiunta(passo);
    if (nuova !== null) {
      const g = segno.perChiave.get(nuova);
      if (g) {
        g.classList.add('passo-nuovo');
        distintivo(g, '+', true);
        lato(segno, ultimo, g);
        segno.frasi.push((passo.percorso.length ? 'La foglia nuova ' : 'La radice nuova ') + nuova + ' è segnata con +.');
      } else {
        segno.mancanti.push(nuova);
      }
    } else if (ultimo) {
      ultimo.classList.add(passo.operazione.includes('rifiutata') ? 'passo-rifiutato' : 'passo-fine');
      if (passo.operazione.includes('rifiutata')) {
        distintivo(ultimo, '✗', true);
        segno.frasi.push('Il nodo ' + passo.percorso[passo.percorso.length - 1] + ' è segnato con ✗: quantità rifiutata.');
      } else {
        segno.frasi.push('L\'inserimento si ferma al nodo ' + passo.percorso[passo.percorso.length - 1] + ', segnato dal bordo spesso.');
      }
    }
    if (programma === 'magazzino' && passo.valori.length >= 3) {
      segno.frasi.push('I totali nei nodi sono quelli alla fine dell\'acquisizione; dopo questo passo il codice ' + passo.valori[0] + (passo.valori[2] === 0 ? ' non ha pezzi.' : ' ha ' + quanti(passo.valori[2], 'pezzo', 'pezzi') + '.'));
    }
  }

  // The keys drawn that the insertions after the `qui`-th add.
  function inseritiDopo(segno, qui) {
    const sbiaditi = [];
    for (const [k, g] of segno.perChiave) if (Number(g.dataset.inserito) > qui) sbiaditi.push(k);
    sbiaditi.sort((a, b) => segno.perChiave.get(a).dataset.inserito - segno.perChiave.get(b).dataset.inserito);
    if (sbiaditi.length) segno.frasi.push(sbiaditi.length === 1 ? 'Sbiadito, col bordo tratteggiato, il nodo inserito dopo questo passo: ' + sbiaditi[0] + '.'
      : 'Sbiaditi, col bordo tratteggiato, i ' + sbiaditi.length + ' nodi inseriti dopo questo passo: ' + elenca(sbiaditi) + '.');
    return sbiaditi;
  }

  // A release: the node `ultimo` it releases marked; returns the keys drawn that the steps before
  // it (it is the `qui`-th of the release) released, in postorder.
  function rilascio(segno, qui, ultimo) {
    if (ultimo) {
      ultimo.classList.add('passo-rilasciato');
      distintivo(ultimo, '✕', true);
      segno.frasi.push('Il nodo rilasciato ora è segnato con ✕.');
    }
    const sbiaditi = [];
    for (const [k, g] of segno.perChiave) if (Number(g.dataset.rilascio) < qui) sbiaditi.push(k);
    sbiaditi.sort((a, b) => segno.perChiave.get(a).dataset.rilascio - segno.perChiave.get(b).dataset.rilascio);
    if (sbiaditi.length) segno.frasi.push(sbiaditi.length === 1 ? 'Sbiadito, col bordo tratteggiato, il nodo già rilasciato: ' + sbiaditi[0] + '.'
      : 'Sbiaditi, col bordo tratteggiato, i ' + sbiaditi.length + ' nodi già rilasciati: ' + elenca(sbiaditi) + '.');
    return sbiaditi;
  }

  // filvara: the k-th value appended is the k-th box of coda1, and the j-th value coda1's display
  // drains is the j-th box of the copy it receives, drawn as a row of its own: those boxes marked
  // with their numbers, the ones not appended yet faded, the ones written already dotted. coda2's
  // display drains a copy of coda2 that the drawing has no row for: rigaDelPasso draws it, and
  // coda2 itself is left unmarked. A release marks the node its queue's destructor releases now,
  // the ones before it faded. The copies' steps name no box: nothing marked.
  function passoCoda(tela, passo, risposta) {
    if (passo.fase === 'rilascio') return rilascioDiCoda(tela, passo);
    // The k-th incoda of the acquisition, the k-th step of the display's draining.
    const scorsi = nellOperazione(risposta, risposta.da + risposta.passi.indexOf(passo));
    let nome = null;
    let cosa = '';
    if (passo.fase === 'acquisizione' && passo.operazione === 'incoda') {
      nome = 'coda1';
      cosa = 'coda1';
    } else if (passo.fase === 'visualizzazione di coda1' && passo.percorso.length === 1) {
      nome = 'copia';
      cosa = 'la copia che la visualizzazione riceve';
    }
    if (!nome) return '';
    const caselle = caselleDi(tela, nome);
    const casella = caselle[scorsi];
    const v = passo.percorso[0];
    if (!casella || Number(casella.dataset.valore) !== v) {
      return 'Nel disegno la casella ' + (scorsi + 1) + ' di ' + cosa + ' non è disegnata.';
    }
    casella.classList.add('passo-letto');
    casella.dataset.ordine = String(scorsi + 1);
    const frasi = ['Nel disegno è segnata la casella ' + (scorsi + 1) + ' di ' + cosa + ' (' + v + ')'];
    if (nome === 'coda1') {
      const dopo = caselle.slice(scorsi + 1);
      for (const c of dopo) c.classList.add('passo-sbiadito');
      frasi[0] += dopo.length === 0 ? '.' : dopo.length === 1 ? '; sbiadita, col bordo tratteggiato, la casella accodata dopo.'
        : '; sbiadite, col bordo tratteggiato, le ' + dopo.length + ' caselle accodate dopo.';
    } else {
      frasi[0] += gia(caselle.slice(0, scorsi));
    }
    return frasi.join(' ');
  }

  const caselleDi = (dove, nome) => {
    const fila = dove.querySelector('ol.fila[data-nome="' + nome + '"]');
    return fila ? [...fila.children] : [];
  };

  // The boxes of a copy already written and taken off its front, dotted: the words for them.
  function gia(prima) {
    for (const c of prima) c.classList.add('passo-gia');
    return prima.length === 0 ? '.' : prima.length === 1 ? '; col bordo punteggiato la casella già scritta e tolta.'
      : '; col bordo punteggiato le ' + prima.length + ' caselle già scritte e tolte.';
  }

  // A release by ~ccoda: the front node of its queue (`struttura`), that queue's box as drawn,
  // marked with ✕; the boxes of the same queue released before it faded. Its place in the queue:
  // how many the queue holds, less those left after it.
  function rilascioDiCoda(tela, passo) {
    if (passo.percorso.length !== 1 || !passo.struttura) return '';
    const fila = tela.querySelector('ol.fila[data-nome="' + passo.struttura + '"]');
    const prima = (fila ? Number(fila.dataset.quanti) : 0) - 1 - inTutto(passo, 'valori');
    const caselle = caselleDi(tela, passo.struttura);
    const casella = caselle[prima];
    if (!casella || Number(casella.dataset.valore) !== passo.percorso[0]) {
      return 'Nel disegno la casella ' + (prima + 1) + ' di ' + passo.struttura + ' non è disegnata.';
    }
    casella.classList.add('passo-rilasciato');
    const rilasciate = caselle.slice(0, prima);
    for (const c of rilasciate) c.classList.add('passo-sbiadito');
    return 'Nel disegno è segnata con ✕ la casella ' + (prima + 1) + ' di ' + passo.struttura + ' (' + passo.percorso[0] + '), il nodo rilasciato ora' +
      (rilasciate.length === 0 ? '.' : rilasciate.length === 1 ? '; sbiadita, col bordo tratteggiato, la casella già rilasciata.'
        : '; sbiadite, col bordo tratteggiato, le ' + rilasciate.length + ' caselle già rilasciate.');
  }

  function togliPasso(tela) {
    tela.classList.remove('con-passo');
    for (const b of tela.querySelectorAll('.distintivo-passo')) b.remove();
    for (const c of CLASSI_PASSO) for (const e of tela.querySelectorAll('.' + c)) e.classList.remove(c);
    for (const e of tela.querySelectorAll('li[data-ordine]')) delete e.dataset.ordine;
  }

  // The step `passo` (one of risposta's) on the drawing in `tela`, the one before taken away; returns
  // the words that say what the drawing marks.
  function evidenziaPasso(tela, programma, passo, risposta) {
    togliPasso(tela);
    let testo = '';
    const svg = tela.querySelector('svg');
    if ((programma === 'main' || programma === 'magazzino') && svg) testo = passoAlbero(svg, programma, passo, risposta);
    else if (programma === 'filvara') testo = passoCoda(tela, passo, risposta);
    if (testo) {
      tela.classList.add('con-passo');
      mostraSegnato(tela);
    }
    return testo;
  }

  // A hand-in's step that differs (consegne.js): the nodes of the model's step at its place, on a
  // tree, with a square badge below them numbered in the model's order, apart from the round
  // badges of the student's step above, and a double outline; returns the words for them.
  function evidenziaModello(tela, programma, modello) {
    const svg = tela.querySelector('svg');
    if ((programma !== 'main' && programma !== 'magazzino') || !svg || modello.percorso.length === 0) return '';
    const perChiave = new Map([...svg.querySelectorAll('g.nodo')].map((g) => [Number(g.dataset.chiave), g]));
    const segnati = [];
    modello.percorso.forEach((k, i) => {
      const g = perChiave.get(k);
      if (!g) return;
      g.classList.add('passo-modello');
      distintivo(g, String(i + 1), false, true);
      segnati.push(k);
    });
    if (segnati.length === 0) return '';
    tela.classList.add('con-passo');
    return (segnati.length === 1 ? 'Il passo del modello: nel disegno il suo nodo ' + segnati[0] + ' ha il bordo doppio e un quadrato numerato 1 sotto.'
      : 'Il passo del modello: nel disegno i suoi nodi hanno il bordo doppio e un quadrato sotto, numerati nel suo ordine: ' + elenca(segnati) + '.');
  }
  // The box that holds the drawing (or a row's own box) scrolled, only where the node or box the
  // step ends on is out of sight: the page itself does not move.
  function mostraSegnato(tela) {
    const segnati = tela.querySelectorAll('.passo-nuovo, .passo-fine, .passo-rifiutato, .passo-rilasciato, .passo-letto');
    const e = tela.querySelector('.passo-nuovo, .passo-fine, .passo-rifiutato, .passo-rilasciato') || segnati[segnati.length - 1];
    if (!e) return;
    const forma = e.querySelector('circle, rect') || e;
    const box = e.tagName === 'LI' ? e.parentElement : tela;
    const r = forma.getBoundingClientRect();
    const b = box.getBoundingClientRect();
    if (r.left >= b.left && r.right <= b.right && r.top >= b.top && r.bottom <= b.bottom) return;
    box.scrollLeft += r.left + r.width / 2 - b.left - box.clientWidth / 2;
    box.scrollTop += r.top + r.height / 2 - b.top - box.clientHeight / 2;
  }

  // elenco's steps carry the whole list after each of them, which the drawing (the lists at the
  // end) does not show: that list as a row of its own, in `dove`, with the boxes the step touches
  // marked: while loading, the nodes predlista reads from the front numbered and the node inserted
  // after them; in the purge, the node of the position the others are compared with; in the
  // reversal, the node put at the front; in a listing, every node in the order it is written; in a
  // release, the list before it with the node released marked. For filvara, the copy of coda2 its display drains, which the
  // drawing has no row for. Nothing for the other programs, whose steps the drawing shows.
  function rigaDelPasso(dove, programma, passo, risposta) {
    dove.textContent = '';
    if (programma === 'filvara') return copiaDiCoda2(dove, passo, risposta);
    if (programma !== 'elenco') return '';
    // A release shows the list as the step finds it, the node it releases at its front.
    const rilascio = passo.fase === 'rilascio' && passo.percorso.length === 1;
    const valori = rilascio ? [passo.percorso[0], ...passo.valori] : passo.valori;
    const tutti = inTutto(passo, 'valori') + (rilascio ? 1 : 0);
    const titolo = rilascio ? passo.struttura + ' prima del rilascio' : 'La lista dopo il passo';
    fila(dove, 'passo', titolo, { v: valori.slice(0, 500), n: tutti }, carattere);
    const caselle = [...dove.querySelectorAll('li')];
    const frasi = [titolo + ', nella riga sotto.'];
    if (passo.fase === 'caricamento' && passo.operazione === 'inslista') {
      const k = inTutto(passo, 'percorso');
      numeraCaselle(caselle.slice(0, k));
      if (caselle[k]) caselle[k].classList.add('passo-nuovo');
      if (k) frasi.push(k === 1 ? 'Numerata 1 la casella che predlista legge.' : 'Numerate da 1 a ' + k + ' le caselle che predlista legge.');
      frasi.push('Col bordo doppio e il segno + il carattere inserito, la casella ' + (k + 1) + '.');
    } else if (passo.fase === 'epurazione' && passo.osservato) {
      const i = nellaFase(risposta, risposta.da + risposta.passi.indexOf(passo));
      if (caselle[i]) {
        caselle[i].classList.add('passo-fine');
        frasi.push('Col bordo doppio la casella ' + (i + 1) + ', il carattere con cui i successivi sono confrontati.');
      }
    } else if (passo.fase === 'inversione' && passo.operazione === 'inslista' && caselle[0]) {
      caselle[0].classList.add('passo-nuovo');
      frasi.push('Col bordo doppio e il segno + la casella 1, il carattere appena messo in testa.');
    } else if (passo.fase === 'stampa' && caselle.length) {
      numeraCaselle(caselle);
      frasi.push('Numerate da 1 a ' + caselle.length + ' le caselle di ' + passo.struttura + ', nell\'ordine in cui stampa le scrive.');
    } else if (rilascio && caselle[0]) {
      caselle[0].classList.add('passo-rilasciato');
      frasi.push('Segnata con ✕ la casella 1, ' + carattere(passo.percorso[0]).testo + ', il nodo che ~clista rilascia ora.');
    }
    mostraSegnato(dove);
    return frasi.join(' ');
  }

  function numeraCaselle(caselle) {
    caselle.forEach((c, i) => {
      c.classList.add('passo-letto');
      c.dataset.ordine = String(i + 1);
    });
  }

  // coda2's display drains the copy of coda2 it receives: that copy (coda2's values, as the
  // drawing's row of coda2 holds them) as a row of its own, the box read and taken off its front
  // now numbered, those before it dotted. coda2 keeps its nodes.
  function copiaDiCoda2(dove, passo, risposta) {
    if (passo.fase !== 'visualizzazione di coda2' || passo.percorso.length !== 1) return '';
    const j = nellOperazione(risposta, risposta.da + risposta.passi.indexOf(passo));
    const coda2 = document.querySelector('#tela ol.fila[data-nome="coda2"]');
    const valori = coda2 ? [...coda2.children].map((c) => Number(c.dataset.valore)) : [];
    const titolo = 'La copia di coda2 che la visualizzazione riceve e svuota';
    fila(dove, 'copia-coda2', titolo, { v: valori, n: coda2 ? Number(coda2.dataset.quanti) : valori.length }, numero);
    const caselle = [...dove.querySelectorAll('li')];
    if (!caselle[j] || Number(caselle[j].dataset.valore) !== passo.percorso[0]) {
      return titolo + ', nella riga sotto: la sua casella ' + (j + 1) + ' non è disegnata. coda2 resta com\'è, nel disegno senza segni.';
    }
    caselle[j].classList.add('passo-letto');
    caselle[j].dataset.ordine = String(j + 1);
    mostraSegnato(dove);
    return titolo + ', nella riga sotto: è segnata la casella ' + (j + 1) + ' (' + passo.percorso[0] + '), letta e tolta dalla copia' + gia(caselle.slice(0, j)).replace(/\.$/, '') +
      '. coda2 resta com\'è, nel disegno senza segni.';
  }

  Object.assign(P, { evidenziaPasso, evidenziaModello, togliPasso, rigaDelPasso });
})(PartiDisegni);
