// Drawing what a drawing module answered (web/moduli/disegno_*.cpp): rows of boxes for the queue
// and the lists, a tree for main and magazzino (with the overview of its whole shape), zoomed and
// scrolled inside its own box. Nothing here knows how the structures are built: the positions come
// from the nodes' parent links as the module walked them, and each box or node carries its label as
// text and its value in data attributes, for assistive technology and tests.
// The entry point the page calls, Disegni: each program's drawing and notes put together from the
// parts the scripts before it add to PartiDisegni, which it needs: elemento and quanti (elementi.js), fila,
// numero and carattere (caselle.js), albero (albero.js), panoramica (panoramica.js), Vista
// (vista.js), evidenziaPasso, evidenziaModello, togliPasso and rigaDelPasso (segni.js). Provides: Disegni.
'use strict';

const Disegni = (function (P) {
  const { elemento, quanti, fila, numero, carattere, albero, panoramica, Vista, evidenziaPasso, evidenziaModello, togliPasso, rigaDelPasso } = P;

  function decodifica(esadecimale) {
    const byte = new Uint8Array(esadecimale.length / 2);
    for (let i = 0; i < byte.length; i++) byte[i] = parseInt(esadecimale.substr(2 * i, 2), 16);
    return new TextDecoder('utf-8').decode(byte);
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
      note.appendChild(elemento('p', null, r.coda1.n === 0 ? 'Acquisizione in corso: la coda è ancora vuota.'
        : 'Acquisizione in corso: ' + quanti(r.coda1.n, 'elemento', 'elementi') + ' in coda.'));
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

  // A run stopped with "Interrompi": nothing of it is drawn, as what it had done is not known
  // beyond its output.
  function interrotta(r, tela, note) {
    tela.appendChild(elemento('p', 'vuota', 'Esecuzione interrotta: nulla da disegnare.'));
    note.appendChild(elemento('p', null, 'Esecuzione interrotta con «Interrompi»: il disegno non ne mostra nulla, perché di ciò che il programma aveva fatto si conosce soltanto l\'uscita nel terminale.'));
  }

  // The part drawn of a tree larger than the page is given.
  function parziale(r, n) {
    if (r.quanti <= n) return '';
    return ' Disegnati ' + n + ' nodi: i livelli vicini alla radice' + (r.cercato && r.quanti > 0 ? ' e il percorso della ricerca con i nodi accanto' : '') +
      '; i riquadri tratteggiati contano i nodi non disegnati di un sottoalbero. La forma dell\'albero intero è dopo «Passo passo».';
  }

  function main(r, tela, note) {
    const n = albero(r, tela, false);
    panoramica(r, zonaPanoramica(note), true);
    note.appendChild(elemento('p', 'riassunto', r.quanti === 0 ? 'Albero vuoto.' :
      'Albero di ' + quanti(r.quanti, 'nodo', 'nodi') + '; profondità dell\'albero: ' + r.altezza + '.' + parziale(r, n)));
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
    panoramica(r, zonaPanoramica(note), false);
    note.appendChild(elemento('p', 'riassunto',
      r.quanti === 0 ? 'Magazzino vuoto.' : 'Magazzino di ' + quanti(r.quanti, 'codice', 'codici') + '.' + parziale(r, n)));
    if (r.rifiutate > 0) {
      note.appendChild(elemento('p', null, 'Quantità rifiutate (totale fuori intervallo): ' + r.rifiutate + '.'));
    }
    if (r.cercato) {
      note.appendChild(elemento('p', 'ricerca', r.presente
        ? 'Codice ' + r.valore + ': ' + (r.totale === 0 ? 'nessun pezzo' : 'totale ' + quanti(r.totale, 'pezzo', 'pezzi')) + ' (nodo e percorso evidenziati).'
        : 'Codice ' + r.valore + ': articolo non presente in magazzino.'));
    } else {
      note.appendChild(elemento('p', null, r.acquisito ? 'Nessuna ricerca.' : 'Acquisizione in corso.'));
    }
    rifiuti(note, r.rifiuti);
  }

  // The overview goes after the steps (a step's sentence stays by the drawing), outside the notes (a live region, which would read
  // the whole table again at every redraw); without its place in the page, after the notes.
  function zonaPanoramica(note) {
    return document.getElementById('panoramica') || note;
  }

  const PER_PROGRAMMA = { filvara, main, magazzino, elenco };

  return {
    evidenziaPasso,
    evidenziaModello,
    togliPasso,
    rigaDelPasso,
    disegna(nome, risposta, tela, note) {
      tela.textContent = '';
      note.textContent = '';
      tela.dataset.programma = nome;
      const forma = document.getElementById('panoramica');
      if (forma) forma.textContent = '';
      (risposta.interrotta ? interrotta : PER_PROGRAMMA[nome])(risposta, tela, note);
      // The node to show in a tree too large for its box: the one searched, or where the search
      // stopped; none without a search.
      const percorso = risposta.percorso || [];
      Vista.dopo(risposta.cercato && percorso.length > 0 ? (risposta.presente && risposta.trovato >= 0 ? risposta.trovato : percorso[percorso.length - 1]) : null);
    },
  };
})(PartiDisegni);
