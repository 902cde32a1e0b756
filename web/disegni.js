// Drawing what a drawing module answered (web/disegno_*.cpp): rows of boxes for the queue and the
// lists, a tree for main and magazzino. Nothing here knows how the structures are built: the
// positions come from the nodes' parent links as the module walked them, and each box or node
// carries its label as text and its value in data attributes, for assistive technology and tests.
'use strict';

const Disegni = (function () {
  function elemento(tag, classe, testo) {
    const e = document.createElement(tag);
    if (classe) e.className = classe;
    if (testo !== undefined) e.textContent = testo;
    return e;
  }

  function decodifica(esadecimale) {
    const byte = new Uint8Array(esadecimale.length / 2);
    for (let i = 0; i < byte.length; i++) byte[i] = parseInt(esadecimale.substr(2 * i, 2), 16);
    return new TextDecoder('utf-8').decode(byte);
  }

  // A row of boxes, first to last, each with its label and its value: {v: the first values, n: how
  // many there are in all}.
  function fila(tela, nome, titolo, { v: valori, n: totale }, etichetta) {
    tela.appendChild(elemento('h3', null, titolo + (totale > valori.length ? ' (i primi ' + valori.length + ' di ' + totale + ')' : '')));
    const lista = elemento('ol', 'fila');
    lista.dataset.nome = nome;
    lista.setAttribute('aria-label', titolo);
    for (const v of valori) {
      const { testo, speciale } = etichetta(v);
      const casella = elemento('li', speciale ? 'speciale' : null, testo);
      casella.dataset.valore = String(v);
      lista.appendChild(casella);
    }
    tela.appendChild(lista);
    if (valori.length === 0) tela.appendChild(elemento('p', 'vuota', 'vuota'));
  }

  const numero = (v) => ({ testo: String(v), speciale: false });
  const NOMI = { 9: 'TAB', 10: 'a capo', 11: 'VT', 12: 'FF', 13: 'CR', 32: 'spazio' };
  function carattere(b) {
    if (NOMI[b]) return { testo: NOMI[b], speciale: true };
    if (b > 32 && b < 127) return { testo: String.fromCharCode(b), speciale: false };
    return { testo: 'byte ' + b.toString(16).padStart(2, '0'), speciale: true };
  }

  function rifiuti(note, righe) {
    if (!righe || righe.length === 0) return;
    note.appendChild(elemento('p', null, 'Valori rifiutati dal programma (il disegno non cambia):'));
    for (const r of righe) note.appendChild(elemento('p', 'rifiuto', decodifica(r)));
  }

  function filvara(r, tela, note) {
    fila(tela, 'coda1', 'coda1, dal fronte al fondo', r.coda1, numero);
    if (r.acquisito) {
      fila(tela, 'copia', 'La copia che la visualizzazione riceve e mostra', r.copia, numero);
      fila(tela, 'coda2', 'coda2 dopo l\'assegnazione coda2 = coda1', r.coda2, numero);
      note.appendChild(elemento('p', null, 'Acquisizione terminata.'));
    } else {
      note.appendChild(elemento('p', null, 'Acquisizione in corso: ' + r.coda1.n + ' elementi in coda.'));
    }
    rifiuti(note, r.rifiuti);
  }

  function elenco(r, tela, note) {
    if (r.nonEseguito) {
      tela.appendChild(elemento('p', 'vuota', 'elenco non ancora eseguito: le liste compaiono quando un\'esecuzione legge elenco.txt.'));
      note.appendChild(elemento('p', null, 'Non ancora eseguito: avviare elenco per vedere le sue liste.'));
      return;
    }
    fila(tela, 'letta', 'lista1 come letta da elenco.txt (senza gli spazi)', r.letta, carattere);
    fila(tela, 'epurata', 'lista1 epurata dai caratteri ripetuti', r.epurata, carattere);
    fila(tela, 'invertita', 'lista2, copia invertita di lista1', r.invertita, carattere);
    note.appendChild(elemento('p', null, r.file ? 'Dati da elenco.txt come letto dall\'ultima esecuzione.' : 'Nessun file elenco.txt da leggere: le liste restano vuote.'));
    if (r.cambiato) {
      note.appendChild(elemento('p', 'cambiato', 'elenco.txt è cambiato dopo l\'ultima esecuzione: il disegno mostra ciò che quella ha letto; avviare di nuovo per leggere il nuovo.'));
    }
  }

  // A binary tree laid out by in-order position (x) and depth (y).
  function albero(r, tela, conQuantita) {
    const nodi = r.nodi;
    const n = nodi.length;
    const sinistro = new Int32Array(n).fill(-1);
    const destro = new Int32Array(n).fill(-1);
    const livello = new Int32Array(n);
    let altezza = 0;
    for (let i = 1; i < n; i++) {
      const p = nodi[i].p;
      if (nodi[i].s) sinistro[p] = i;
      else destro[p] = i;
      livello[i] = livello[p] + 1;
      if (livello[i] > altezza) altezza = livello[i];
    }
    const colonna = new Int32Array(n);
    let k = 0;
    const pila = [];
    let c = n > 0 ? 0 : -1;
    while (c >= 0 || pila.length > 0) {
      while (c >= 0) {
        pila.push(c);
        c = sinistro[c];
      }
      c = pila.pop();
      colonna[c] = k++;
      c = destro[c];
    }
    const percorso = new Set(r.percorso || []);
    const cercato = r.presente ? r.trovato : -1;
    const dx = conQuantita ? 70 : 44;
    const dy = conQuantita ? 64 : 54;
    const x = (i) => (colonna[i] + 0.5) * dx;
    const y = (i) => livello[i] * dy + dy / 2;
    const larghezza = Math.max(1, n) * dx;
    const profondo = (n > 0 ? altezza + 1 : 1) * dy;
    const parti = [];
    parti.push('<svg xmlns="http://www.w3.org/2000/svg" role="group" width="' + larghezza + '" height="' + profondo +
      '" viewBox="0 0 ' + larghezza + ' ' + profondo + '" aria-label="Albero di ' + n + ' nodi">');
    for (let i = 1; i < n; i++) {
      const p = nodi[i].p;
      const evidenziato = percorso.has(i) && percorso.has(p) ? ' percorso' : '';
      parti.push('<line class="arco' + evidenziato + '" x1="' + x(p) + '" y1="' + y(p) + '" x2="' + x(i) + '" y2="' + y(i) + '"/>');
    }
    for (let i = 0; i < n; i++) {
      const v = nodi[i];
      let classe = 'nodo';
      if (percorso.has(i)) classe += ' percorso';
      if (i === cercato) classe += ' cercato';
      const lato = v.p < 0 ? 'radice' : v.s ? 'sinistro' : 'destro';
      const descrizione = (conQuantita ? 'codice ' + v.c + ', totale ' + v.q : 'valore ' + v.c) +
        (v.p < 0 ? ', radice' : ', figlio ' + lato + ' di ' + nodi[v.p].c);
      parti.push('<g class="' + classe + '" data-indice="' + i + '" data-chiave="' + v.c + '" data-padre="' + v.p +
        '" data-lato="' + lato + '"' + (conQuantita ? ' data-quantita="' + v.q + '"' : '') + '><title>' + descrizione + '</title>');
      if (conQuantita) {
        parti.push('<rect x="' + (x(i) - 31) + '" y="' + (y(i) - 20) + '" width="62" height="40" rx="6"/>' +
          '<text x="' + x(i) + '" y="' + (y(i) - 9) + '">' + v.c + '</text>' +
          '<text x="' + x(i) + '" y="' + (y(i) + 9) + '">tot ' + v.q + '</text>');
      } else {
        parti.push('<circle cx="' + x(i) + '" cy="' + y(i) + '" r="18"/><text x="' + x(i) + '" y="' + y(i) + '">' + v.c + '</text>');
      }
      parti.push('</g>');
    }
    parti.push('</svg>');
    const contenitore = elemento('div', 'albero');
    contenitore.innerHTML = parti.join('');
    tela.appendChild(contenitore);
    return n;
  }

  function parziale(r, n) {
    return r.quanti > n ? ' Disegnati i primi ' + n + ' nodi in preordine.' : '';
  }

  function main(r, tela, note) {
    const n = albero(r, tela, false);
    note.appendChild(elemento('p', 'riassunto', r.quanti === 0 ? 'Albero vuoto.' :
      'Albero di ' + r.quanti + ' nodi; profondità dell\'albero: ' + r.altezza + '.' + parziale(r, n)));
    if (r.cercato) {
      note.appendChild(elemento('p', 'ricerca', r.presente
        ? 'Elemento ' + r.valore + ': presente alla profondità ' + r.profondita +
          '; somma del percorso dalla radice: ' + r.somma + ' (percorso evidenziato).'
        : 'Elemento ' + r.valore + ': non presente; somma del percorso: ' + r.somma + '.' +
          (r.quanti > 0 ? ' Evidenziato il percorso della ricerca, fino al nodo senza il figlio dalla parte del valore.' : '')));
    } else {
      note.appendChild(elemento('p', null, r.acquisito ? 'Nessuna ricerca.' : 'Acquisizione in corso.'));
    }
    rifiuti(note, r.rifiuti);
  }

  function magazzino(r, tela, note) {
    const n = albero(r, tela, true);
    note.appendChild(elemento('p', 'riassunto',
      r.quanti === 0 ? 'Magazzino vuoto.' : 'Magazzino di ' + r.quanti + ' codici.' + parziale(r, n)));
    if (r.rifiutate > 0) {
      note.appendChild(elemento('p', null, 'Quantità rifiutate (totale fuori intervallo): ' + r.rifiutate + '.'));
    }
    if (r.cercato) {
      note.appendChild(elemento('p', 'ricerca', r.presente
        ? 'Codice ' + r.valore + ': totale ' + r.totale + ' pezzi (nodo e percorso evidenziati).'
        : 'Codice ' + r.valore + ': articolo non presente in magazzino.'));
    } else {
      note.appendChild(elemento('p', null, r.acquisito ? 'Nessuna ricerca.' : 'Acquisizione in corso.'));
    }
    rifiuti(note, r.rifiuti);
  }

  const PER_PROGRAMMA = { filvara, main, magazzino, elenco };

  return {
    disegna(nome, risposta, tela, note) {
      tela.textContent = '';
      note.textContent = '';
      tela.dataset.programma = nome;
      PER_PROGRAMMA[nome](risposta, tela, note);
    },
  };
})();
