// The overview of a whole tree's shape, for main and magazzino, whose drawing may show only part
// of it: the nodes on each level, the height and the average depth, against a balanced tree.
// Needs from PartiDisegni: elemento and quanti (elementi.js). Provides to it: panoramica.
'use strict';

(function (P) {
  const { elemento, quanti } = P;
  const formato = (x) => x.toLocaleString('it-IT', { maximumFractionDigits: 2 });
  // Levels at most in the table: past them each row holds a run of levels.
  const RIGHE_PANORAMICA = 24;

  const nodi = (n) => quanti(n, 'nodo', 'nodi');

  // The average depth of the nodes (the root at depth 0) expected of a search tree built from n
  // distinct values inserted in random order: 2(1 + 1/n)H_n - 4, with H_n = 1 + 1/2 + ... + 1/n,
  // summed up to SOMMATI and past it ln n + γ + 1/(2n) - 1/(12n^2), whose error (about
  // 1/(120n^4)) is far below the two decimals shown. It tends to 2 ln n - 2.85.
  const SOMMATI = 1000;
  const GAMMA = 0.5772156649015329;
  function armonico(n) {
    if (n > SOMMATI) return Math.log(n) + GAMMA + 1 / (2 * n) - 1 / (12 * n * n);
    let h = 0;
    for (let k = n; k >= 1; k--) h += 1 / k;
    return h;
  }
  const profonditaCasuale = (n) => 2 * (1 + 1 / n) * armonico(n) - 4;

  // The nodes on each level of a perfectly balanced tree of n nodes: every level full but the last.
  function bilanciato(n) {
    const livelli = [];
    for (let pieno = 1, resto = n; resto > 0; pieno *= 2) {
      livelli.push(Math.min(pieno, resto));
      resto -= Math.min(pieno, resto);
    }
    return livelli;
  }

  // The whole tree against a balanced one of the same size: the nodes on each level, the height
  // (in edges, as the program counts it) against the least one possible, floor(log2 n), and the
  // average depth against the balanced tree's and against the one expected of values inserted in
  // random order. A table, its bars drawn beside the numbers. `comeMain`: main's own tree,
  // whose height the program writes.
  function panoramica(r, dove, comeMain) {
    const n = r.quanti;
    if (!n || !r.livelli) return;
    const livelli = r.livelli;
    const pari = bilanciato(n);
    const sezione = elemento('section', 'panoramica');
    sezione.setAttribute('aria-labelledby', 'titolo-panoramica');
    sommario(sezione, r, pari, comeMain);
    const scorre = sezione.appendChild(elemento('div', 'tabella'));
    scorre.appendChild(tabella(n, righe(livelli, pari)));
    dove.appendChild(sezione);
  }

  // The figures, in the section's data attributes and in words under its heading.
  function sommario(sezione, r, pari, comeMain) {
    const n = r.quanti;
    const altezza = r.livelli.length - 1;
    const minima = pari.length - 1;
    const media = r.somma_profondita / n;
    const mediaPari = pari.reduce((s, c, k) => s + c * k, 0) / n;
    const casuale = profonditaCasuale(n);
    Object.assign(sezione.dataset, {
      nodi: String(n), altezza: String(altezza), altezzaMinima: String(minima),
      profonditaMedia: String(media), profonditaBilanciata: String(mediaPari), profonditaCasuale: String(casuale),
    });
    const titolo = elemento('h3', null, 'Forma dell\'albero intero (' + nodi(n) + ')');
    titolo.id = 'titolo-panoramica';
    sezione.appendChild(titolo);
    sezione.appendChild(elemento('p', null, 'Altezza' + (comeMain ? ' (in archi, come la profondità dell\'albero che main scrive): ' : ' (in archi: un nodo solo ha altezza 0): ') + altezza +
      '; la minima possibile con ' + nodi(n) + ' è ' + minima + '.'));
    sezione.appendChild(elemento('p', null, 'Profondità media dei nodi (la radice ha profondità 0, i suoi figli 1, e così via): ' +
      formato(media) + '; in un albero bilanciato ' + formato(mediaPari) + '; attesa con valori distinti inseriti in ordine casuale ' +
      formato(casuale) + ', cioè 2(1 + 1/n)·H(n) − 4, dove H(n) = 1 + 1/2 + … + 1/n.'));
    if (n >= 3 && altezza === n - 1) {
      sezione.appendChild(elemento('p', 'catena', 'Ogni livello ha un solo nodo: l\'albero è una catena, come quella che costruiscono valori inseriti in ordine crescente o decrescente.'));
    }
  }

  // The table's rows: a level each, or a run of levels each past RIGHE_PANORAMICA of them, with the
  // nodes on them in the tree and in the balanced one.
  function righe(livelli, pari) {
    const altezza = livelli.length - 1;
    const passo = Math.ceil(livelli.length / RIGHE_PANORAMICA);
    const trovate = [];
    for (let da = 0; da <= altezza; da += passo) {
      const a = Math.min(altezza, da + passo - 1);
      let nodiQui = 0;
      let pariQui = 0;
      for (let k = da; k <= a; k++) {
        nodiQui += livelli[k];
        pariQui += pari[k] || 0;
      }
      trovate.push({ da, a, nodiQui, pariQui });
    }
    return trovate;
  }

  function tabella(n, righe) {
    const t = elemento('table');
    t.appendChild(elemento('caption', null, 'Nodi per livello, contro un albero bilanciato di ' + nodi(n)));
    const testa = t.appendChild(elemento('thead')).appendChild(elemento('tr'));
    for (const h of ['Livello', 'Nodi', 'Bilanciato']) testa.appendChild(elemento('th', null, h)).scope = 'col';
    const grafico = testa.appendChild(elemento('th'));
    grafico.appendChild(elemento('span', 'solo-lettore', 'Confronto in barre'));
    const corpo = t.appendChild(elemento('tbody'));
    const scala = Math.max(...righe.map((x) => Math.max(x.nodiQui, x.pariQui)));
    for (const { da, a, nodiQui, pariQui } of righe) {
      const riga = corpo.appendChild(elemento('tr'));
      Object.assign(riga.dataset, { da: String(da), a: String(a), nodi: String(nodiQui), bilanciato: String(pariQui) });
      riga.appendChild(elemento('th', null, da === a ? String(da) : da + '–' + a)).scope = 'row';
      riga.appendChild(elemento('td', null, String(nodiQui)));
      riga.appendChild(elemento('td', null, String(pariQui)));
      const barre = riga.appendChild(elemento('td', 'barre'));
      barre.setAttribute('aria-hidden', 'true');
      for (const [classe, valore] of [['barra', nodiQui], ['barra pari', pariQui]]) {
        const b = barre.appendChild(elemento('span', classe));
        b.style.width = (100 * valore / scala).toFixed(2) + '%';
      }
    }
    return t;
  }

  Object.assign(P, { panoramica });
})(PartiDisegni);
