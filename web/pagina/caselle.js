// Rows of boxes, for the queues and the lists: each box with its label as text and its value in a
// data attribute, for assistive technology and tests.
// Needs from PartiDisegni: elemento and quanti (elementi.js), and NomiDeiByte (nomi.js). Provides
// to it: fila, and the labels numero (a number) and carattere (a byte of elenco's lists, by its
// name).
'use strict';

(function (P) {
  const { elemento, quanti } = P;

  // A row of boxes, first to last, each with its label and its value: {v: the first values, n: how
  // many there are in all}. The row scrolls inside its own box (focusable, to scroll it by keys);
  // its heading says how many elements it holds.
  function fila(tela, nome, titolo, { v: valori, n: totale }, etichetta) {
    const conto = quanti(totale, 'elemento', 'elementi', 'nessun elemento');
    tela.appendChild(elemento('h3', null, titolo + ': ' + conto + (totale > valori.length ? ' (disegnati i primi ' + valori.length + ')' : '')));
    const lista = elemento('ol', 'fila');
    lista.dataset.nome = nome;
    lista.dataset.quanti = String(totale);
    lista.setAttribute('aria-label', titolo + ', ' + conto);
    if (valori.length > 0) lista.tabIndex = 0;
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
  const carattere = (b) => ({ testo: NomiDeiByte.nome(b), speciale: !NomiDeiByte.stampabile(b) });

  Object.assign(P, { fila, numero, carattere });
})(PartiDisegni);
