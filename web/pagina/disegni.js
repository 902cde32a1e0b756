// Drawing what a drawing module answered (web/disegno_*.cpp): rows of boxes for the queue and the
// lists, a tree for main and magazzino (with the overview of its whole shape), zoomed and
// scrolled inside its own box. Nothing here knows how the structures are built: the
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
  // many there are in all}. The row scrolls inside its own box (focusable, to scroll it by keys);
  // its heading says how many elements it holds.
  function fila(tela, nome, titolo, { v: valori, n: totale }, etichetta) {
    const quanti = totale === 1 ? '1 elemento' : totale + ' elementi';
    tela.appendChild(elemento('h3', null, titolo + ': ' + quanti + (totale > valori.length ? ' (disegnati i primi ' + valori.length + ')' : '')));
    const lista = elemento('ol', 'fila');
    lista.dataset.nome = nome;
    lista.dataset.quanti = String(totale);
    lista.setAttribute('aria-label', titolo + ', ' + quanti);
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

  // A binary tree in a tidy layout: each subtree takes the width it needs, its two subtrees put as
  // close as their outlines allow, level by level (y is the depth). The module may describe only
  // part of a large tree: a node whose ancestor drawn is not its parent ("g": nodes left out
  // between them, on the search's path) hangs from it by a dashed edge, and a subtree not described
  // at all ("xs", "xd": its nodes) is a dashed box with its count, laid out as a leaf.
  function albero(r, tela, conQuantita) {
    const nodi = r.nodi;
    const n = nodi.length;
    const dx = conQuantita ? 70 : 50;
    const dy = conQuantita ? 64 : 54;
    // Items to lay out: the nodes, then the boxes of the subtrees left out.
    const figli = [];
    const livello = [];
    const resti = [];
    for (let i = 0; i < n; i++) {
      figli.push([-1, -1]);
      livello.push(0);
    }
    for (let i = 0; i < n; i++) {
      const v = nodi[i];
      if (v.p >= 0) {
        // Across a gap the side is the one of the ancestor drawn, which the keys tell.
        const sinistra = v.g ? v.c < nodi[v.p].c : !!v.s;
        figli[v.p][sinistra ? 0 : 1] = i;
        livello[i] = livello[v.p] + (v.g ? 2 : 1);
      }
    }
    const resto = (i, lato, quanti, titolo) => {
      const k = n + resti.length;
      resti.push({ padre: i, quanti, titolo, centro: lato === 2 });
      figli[i][lato === 2 ? 0 : lato] = k;
      figli.push([-1, -1]);
      livello.push(livello[i] + 1);
    };
    const nodiNon = (q) => q + (q === 1 ? ' nodo non disegnato' : ' nodi non disegnati');
    for (let i = 0; i < n; i++) {
      const { xs, xd } = nodi[i];
      // Both subtrees left out: one box under the node, for both.
      if (xs && xd) resto(i, 2, xs + xd, nodiNon(xs + xd) + ': ' + xs + ' a sinistra, ' + xd + ' a destra');
      else if (xs) resto(i, 0, xs, nodiNon(xs) + ' a sinistra');
      else if (xd) resto(i, 1, xd, nodiNon(xd) + ' a destra');
    }
    const m = figli.length;
    const scosta = new Float64Array(m);  // x from the parent's
    // Each subtree's outlines, its least and greatest x on each level, from the subtree's root:
    // {a, s}, level k's x being a[a.length - 1 - k] + s (the deepest level first, so that a level
    // above is a push, and a shift of the whole outline a change of s).
    const profili = new Array(m);
    const ordine = [];
    const pila = n > 0 ? [0] : [];
    while (pila.length > 0) {
      const i = pila.pop();
      ordine.push(i);
      for (const c of figli[i]) if (c >= 0) pila.push(c);
    }
    const livelloSopra = (p, x) => p.a.push(x - p.s);
    const su = (p, k) => p.a[p.a.length - 1 - k] + p.s;
    // The outline of two, `primo` where it reaches, `altro` below it: the longer array kept, its
    // levels that `primo` reaches written over.
    const unisci = (primo, altro) => {
      if (primo.a.length >= altro.a.length) return primo;
      for (let k = 0; k < primo.a.length; k++) altro.a[altro.a.length - 1 - k] = su(primo, k) - altro.s;
      return altro;
    };
    for (let k = ordine.length - 1; k >= 0; k--) {
      const i = ordine[k];
      const profilo = (c) => {
        if (c < 0) return null;
        const p = profili[c];
        profili[c] = null;
        // The level a gap skips holds its mark, at the child's x.
        if (c < n && nodi[c].g) {
          livelloSopra(p[0], 0);
          livelloSopra(p[1], 0);
        }
        return p;
      };
      const [s, d] = figli[i];
      const ps = profilo(s);
      const pd = profilo(d);
      let sinistra;
      let destra;
      if (ps && pd) {
        let distanza = dx;
        const comuni = Math.min(ps[1].a.length, pd[0].a.length);
        for (let l = 0; l < comuni; l++) distanza = Math.max(distanza, su(ps[1], l) - su(pd[0], l) + dx);
        scosta[s] = -distanza / 2;
        scosta[d] = distanza / 2;
        for (const q of ps) q.s -= distanza / 2;
        for (const q of pd) q.s += distanza / 2;
        sinistra = unisci(ps[0], pd[0]);
        destra = unisci(pd[1], ps[1]);
      } else if (ps || pd) {
        const c = ps ? s : d;
        scosta[c] = c >= n && resti[c - n].centro ? 0 : ps ? -dx / 2 : dx / 2;
        [sinistra, destra] = ps || pd;
        sinistra.s += scosta[c];
        destra.s += scosta[c];
      } else {
        sinistra = { a: [], s: 0 };
        destra = { a: [], s: 0 };
      }
      livelloSopra(sinistra, 0);
      livelloSopra(destra, 0);
      profili[i] = [sinistra, destra];
    }
    const x = new Float64Array(m);
    let minimo = 0;
    let massimo = 0;
    let fondo = 0;
    for (const i of ordine) {
      const [s, d] = figli[i];
      if (s >= 0) x[s] = x[i] + scosta[s];
      if (d >= 0) x[d] = x[i] + scosta[d];
      minimo = Math.min(minimo, x[i]);
      massimo = Math.max(massimo, x[i]);
      fondo = Math.max(fondo, livello[i]);
    }
    const X = (i) => x[i] - minimo + dx / 2;
    const Y = (i) => livello[i] * dy + dy / 2;
    const larghezza = n > 0 ? massimo - minimo + dx : dx;
    const profondo = (fondo + 1) * dy;
    const percorso = new Set(r.percorso || []);
    const cercato = r.presente ? r.trovato : -1;
    const parti = [];
    parti.push('<svg xmlns="http://www.w3.org/2000/svg" role="group" width="' + larghezza + '" height="' + profondo +
      '" viewBox="0 0 ' + larghezza + ' ' + profondo + '" data-larghezza="' + larghezza + '" data-altezza="' + profondo +
      '" aria-label="' + (n < r.quanti ? 'Parte disegnata dell\'albero: ' + n + ' nodi di ' + r.quanti : 'Albero di ' + n + ' nodi') + '">');
    for (let i = 1; i < n; i++) {
      const p = nodi[i].p;
      const evidenziato = percorso.has(i) && percorso.has(p) ? ' percorso' : '';
      parti.push('<line class="arco' + evidenziato + (nodi[i].g ? ' salto' : '') + '" data-figlio="' + i + '" x1="' + X(p) + '" y1="' + Y(p) + '" x2="' + X(i) + '" y2="' + Y(i) + '"/>');
      if (nodi[i].g) {
        parti.push('<g class="salto"><title>' + nodi[i].g + ' nodi del percorso non disegnati</title><text x="' + X(i) +
          '" y="' + (Y(i) - dy) + '">… ' + nodi[i].g + ' …</text></g>');
      }
    }
    for (let k = 0; k < resti.length; k++) {
      const i = n + k;
      const { padre, quanti, titolo } = resti[k];
      parti.push('<line class="arco resto" x1="' + X(padre) + '" y1="' + Y(padre) + '" x2="' + X(i) + '" y2="' + (Y(i) - 12) + '"/>' +
        '<g class="resto"><title>' + titolo + '</title><rect x="' + (X(i) - dx / 2 + 3) +
        '" y="' + (Y(i) - 12) + '" width="' + (dx - 6) + '" height="24" rx="4"/><text x="' + X(i) + '" y="' + Y(i) + '">+' + quanti + '</text></g>');
    }
    for (let i = 0; i < n; i++) {
      const v = nodi[i];
      let classe = 'nodo';
      if (percorso.has(i)) classe += ' percorso';
      if (i === cercato) classe += ' cercato';
      const lato = v.p < 0 ? 'radice' : v.s ? 'sinistro' : 'destro';
      const descrizione = (conQuantita ? 'codice ' + v.c + ', totale ' + v.q : 'valore ' + v.c) +
        (v.p < 0 ? ', radice' : v.g ? ', sotto ' + nodi[v.p].c + ' di ' + (v.g + 1) + ' livelli' : ', figlio ' + lato + ' di ' + nodi[v.p].c);
      parti.push('<g class="' + classe + '" data-indice="' + i + '" data-chiave="' + v.c + '" data-padre="' + v.p +
        '" data-lato="' + lato + '"' + (conQuantita ? ' data-quantita="' + v.q + '"' : '') + (v.g ? ' data-salto="' + v.g + '"' : '') +
        '><title>' + descrizione + '</title>');
      if (conQuantita) {
        parti.push('<rect x="' + (X(i) - 31) + '" y="' + (Y(i) - 20) + '" width="62" height="40" rx="6"/>' +
          '<text x="' + X(i) + '" y="' + (Y(i) - 9) + '">' + v.c + '</text>' +
          '<text x="' + X(i) + '" y="' + (Y(i) + 9) + '">tot ' + v.q + '</text>');
      } else {
        parti.push('<circle cx="' + X(i) + '" cy="' + Y(i) + '" r="20"/><text x="' + X(i) + '" y="' + Y(i) + '">' + v.c + '</text>');
      }
      parti.push('</g>');
    }
    parti.push('</svg>');
    const contenitore = elemento('div', 'albero');
    contenitore.innerHTML = parti.join('');
    tela.appendChild(contenitore);
    return n;
  }

  // The part drawn of a tree larger than the page is given.
  function parziale(r, n) {
    if (r.quanti <= n) return '';
    return ' Disegnati ' + n + ' nodi: i livelli vicini alla radice' + (r.cercato && r.quanti > 0 ? ' e il percorso della ricerca con i nodi accanto' : '') +
      '; i riquadri tratteggiati contano i nodi non disegnati di un sottoalbero. La forma dell\'albero intero è sotto il riquadro.';
  }

  // ---- The overview of a whole tree's shape --------------------------------------------------

  const formato = (x) => x.toLocaleString('it-IT', { maximumFractionDigits: 2 });
  // Levels at most in the table: past them each row holds a run of levels.
  const RIGHE_PANORAMICA = 24;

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
  // average depth against the balanced tree's and against 2 ln n, about what values inserted in
  // random order give. A table, its bars drawn beside the numbers. `comeMain`: main's own tree,
  // whose height the program writes.
  function panoramica(r, dove, comeMain) {
    const n = r.quanti;
    if (!n || !r.livelli) return;
    const livelli = r.livelli;
    const pari = bilanciato(n);
    const altezza = livelli.length - 1;
    const minima = pari.length - 1;
    const media = r.somma_profondita / n;
    const mediaPari = pari.reduce((s, c, k) => s + c * k, 0) / n;
    const riferimento = 2 * Math.log(n);
    const sezione = elemento('section', 'panoramica');
    sezione.setAttribute('aria-labelledby', 'titolo-panoramica');
    Object.assign(sezione.dataset, {
      nodi: String(n), altezza: String(altezza), altezzaMinima: String(minima),
      profonditaMedia: String(media), profonditaBilanciata: String(mediaPari), riferimento: String(riferimento),
    });
    const titolo = elemento('h3', null, 'Forma dell\'albero intero (' + n + (n === 1 ? ' nodo)' : ' nodi)'));
    titolo.id = 'titolo-panoramica';
    sezione.appendChild(titolo);
    sezione.appendChild(elemento('p', null, 'Altezza' + (comeMain ? ' (in archi, come la profondità dell\'albero che main scrive): ' : ' (in archi: un nodo solo ha altezza 0): ') + altezza +
      '; la minima possibile con ' + n + ' nodi è ' + minima + '.'));
    sezione.appendChild(elemento('p', null, 'Profondità media dei nodi: ' + formato(media) + '; in un albero bilanciato ' +
      formato(mediaPari) + '; con i valori inseriti in ordine casuale circa 2 ln n = ' + formato(riferimento) + '.'));
    if (n >= 3 && altezza === n - 1) {
      sezione.appendChild(elemento('p', 'catena', 'Ogni livello ha un solo nodo: l\'albero è una catena, come quella che costruiscono valori inseriti in ordine crescente o decrescente.'));
    }
    const tabella = elemento('table');
    tabella.appendChild(elemento('caption', null, 'Nodi per livello, contro un albero bilanciato di ' + n + ' nodi'));
    const testa = tabella.appendChild(elemento('thead')).appendChild(elemento('tr'));
    for (const t of ['Livello', 'Nodi', 'Bilanciato']) testa.appendChild(elemento('th', null, t)).scope = 'col';
    const grafico = testa.appendChild(elemento('th'));
    grafico.appendChild(elemento('span', 'solo-lettore', 'Confronto in barre'));
    const corpo = tabella.appendChild(elemento('tbody'));
    const passo = Math.ceil(livelli.length / RIGHE_PANORAMICA);
    const righe = [];
    for (let da = 0; da <= altezza; da += passo) {
      const a = Math.min(altezza, da + passo - 1);
      let nodiQui = 0;
      let pariQui = 0;
      for (let k = da; k <= a; k++) {
        nodiQui += livelli[k];
        pariQui += pari[k] || 0;
      }
      righe.push({ da, a, nodiQui, pariQui });
    }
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
    const scorre = sezione.appendChild(elemento('div', 'tabella'));
    scorre.appendChild(tabella);
    dove.appendChild(sezione);
  }

  function main(r, tela, note) {
    const n = albero(r, tela, false);
    panoramica(r, zonaPanoramica(note), true);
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
    panoramica(r, zonaPanoramica(note), false);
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

  // The overview goes under the drawing's box, outside the notes (a live region, which would read
  // the whole table again at every redraw); without its place in the page, after the notes.
  function zonaPanoramica(note) {
    return document.getElementById('panoramica') || note;
  }

  // ---- Zoom and scroll --------------------------------------------------------------------------

  // A tree is drawn at a scale of its own inside its box, which scrolls: the buttons, Ctrl and
  // the mouse wheel (a touchpad's pinch too), two fingers on a touch screen, and the keys + - 0 and
  // the arrows when the box has the focus. The scale is kept from one drawing to the next; with
  // "Adatta" pressed each drawing is fitted to the box. The least scale keeps a node's label
  // LEGGIBILE px high; where the whole tree does not fit at it, the fitted view shows the root, or
  // the node searched (or where its search stopped).
  const Vista = (function () {
    const CARATTERE = 12;  // px of a node's label at scale 1 (the style sheet's)
    const LEGGIBILE = 10;
    const MINIMA = LEGGIBILE / CARATTERE;
    const MASSIMA = 4;
    const PASSO = 1.25;
    let scala = 1;
    let adatta = false;
    let fuoco = null;  // the node to show when the tree does not fit: its data-indice
    const $ = (id) => document.getElementById(id);
    const disegno = () => $('tela') && $('tela').querySelector('svg');
    const limita = (x) => Math.min(MASSIMA, Math.max(MINIMA, x));

    function mostra() {
      const svg = disegno();
      const testo = $('ingrandimento');
      if (testo) testo.textContent = svg ? 'Ingrandimento: ' + Math.round(scala * 100) + '%' : '';
      for (const id of ['riduci', 'ingrandisci', 'reale']) {
        if ($(id)) $(id).disabled = !svg;
      }
      if ($('riduci') && svg) $('riduci').disabled = scala <= MINIMA + 1e-9;
      if ($('ingrandisci') && svg) $('ingrandisci').disabled = scala >= MASSIMA - 1e-9;
      if ($('adatta')) $('adatta').setAttribute('aria-pressed', adatta ? 'true' : 'false');
    }

    // The scale `nuova`, the point (px, py) of the box (from its top left corner) staying where it is.
    function applica(nuova, px, py) {
      const tela = $('tela');
      const svg = disegno();
      nuova = limita(nuova);
      if (!svg) {
        scala = nuova;
        return mostra();
      }
      if (px === undefined) {
        px = tela.clientWidth / 2;
        py = tela.clientHeight / 2;
      }
      const cx = (tela.scrollLeft + px) / scala;
      const cy = (tela.scrollTop + py) / scala;
      scala = nuova;
      dimensiona(svg);
      tela.scrollLeft = cx * scala - px;
      tela.scrollTop = cy * scala - py;
      mostra();
    }
    function dimensiona(svg) {
      svg.setAttribute('width', String(Number(svg.dataset.larghezza) * scala));
      svg.setAttribute('height', String(Number(svg.dataset.altezza) * scala));
    }

    // The room of the box for a drawing: its width, and the height it may grow to.
    function spazio() {
      const tela = $('tela');
      const stile = getComputedStyle(tela);
      const verticale = parseFloat(stile.paddingTop) + parseFloat(stile.paddingBottom);
      const massima = parseFloat(stile.maxHeight);
      const larga = tela.clientWidth - parseFloat(stile.paddingLeft) - parseFloat(stile.paddingRight);
      return { larga: Math.max(1, larga - 2), alta: Math.max(1, (isNaN(massima) ? window.innerHeight * 0.7 : massima) - verticale - 2) };
    }
    function adattaOra() {
      const svg = disegno();
      if (!svg) return mostra();
      const tela = $('tela');
      const { larga, alta } = spazio();
      const w = Number(svg.dataset.larghezza);
      const h = Number(svg.dataset.altezza);
      const intera = Math.min(1, larga / w, alta / h);
      scala = limita(intera);
      dimensiona(svg);
      if (intera >= MINIMA) {
        tela.scrollLeft = 0;
        tela.scrollTop = 0;
      } else {
        porta(svg, true);
      }
      mostra();
    }
    // The root in the middle of the box's width, at its top, or the node searched in the middle of
    // the box (`verticale`: vertically too, else the scroll from the top is kept).
    function porta(svg, verticale) {
      const tela = $('tela');
      const nodo = (fuoco !== null && svg.querySelector('g.nodo[data-indice="' + fuoco + '"]')) || svg.querySelector('g.nodo');
      const forma = nodo ? nodo.querySelector('circle, rect') : null;
      if (!forma) return;
      const r = forma.getBoundingClientRect();
      const t = tela.getBoundingClientRect();
      tela.scrollLeft += r.left + r.width / 2 - t.left - tela.clientWidth / 2;
      if (verticale) tela.scrollTop += fuoco !== null ? r.top + r.height / 2 - t.top - tela.clientHeight / 2 : r.top - t.top - 8;
    }

    function inizia() {
      const tela = $('tela');
      if (!tela) return;
      const clic = (id, fai) => $(id) && $(id).addEventListener('click', fai);
      clic('adatta', () => {
        adatta = !adatta;
        if (adatta) adattaOra();
        mostra();
      });
      const manuale = (nuova, px, py) => {
        adatta = false;
        applica(nuova, px, py);
      };
      clic('riduci', () => manuale(scala / PASSO));
      clic('ingrandisci', () => manuale(scala * PASSO));
      clic('reale', () => manuale(1));
      tela.addEventListener('keydown', (e) => {
        if (e.ctrlKey || e.metaKey || e.altKey || !disegno()) return;
        const spostamenti = { ArrowLeft: [-40, 0], ArrowRight: [40, 0], ArrowUp: [0, -40], ArrowDown: [0, 40] };
        if (e.key === '+' || e.key === '=') manuale(scala * PASSO);
        else if (e.key === '-' || e.key === '_') manuale(scala / PASSO);
        else if (e.key === '0') manuale(1);
        else if (spostamenti[e.key]) tela.scrollBy(spostamenti[e.key][0], spostamenti[e.key][1]);
        else return;
        e.preventDefault();
      });
      tela.addEventListener('wheel', (e) => {
        if (!e.ctrlKey || !disegno()) return;
        e.preventDefault();
        const t = tela.getBoundingClientRect();
        manuale(scala * Math.exp(-e.deltaY * 0.002), e.clientX - t.left - tela.clientLeft, e.clientY - t.top - tela.clientTop);
      }, { passive: false });
      // Two fingers: the scale follows their distance, about the point between them.
      const dita = new Map();
      let pizzico = null;
      const tra = () => {
        const [a, b] = [...dita.values()];
        return { d: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
      };
      tela.addEventListener('pointerdown', (e) => {
        if (e.pointerType !== 'touch') return;
        dita.set(e.pointerId, { x: e.clientX, y: e.clientY });
        if (dita.size === 2) pizzico = { ...tra(), scala };
      });
      tela.addEventListener('pointermove', (e) => {
        if (!dita.has(e.pointerId)) return;
        dita.set(e.pointerId, { x: e.clientX, y: e.clientY });
        if (dita.size !== 2 || !pizzico || !disegno()) return;
        const ora = tra();
        const t = tela.getBoundingClientRect();
        manuale(pizzico.scala * ora.d / Math.max(1, pizzico.d), ora.x - t.left, ora.y - t.top);
      });
      const via = (e) => {
        dita.delete(e.pointerId);
        if (dita.size < 2) pizzico = null;
      };
      tela.addEventListener('pointerup', via);
      tela.addEventListener('pointercancel', via);
      window.addEventListener('resize', () => adatta && adattaOra());
      mostra();
    }

    // After a drawing: the scale kept (or the fit), the node to show when it does not fit.
    function dopo(nodo) {
      fuoco = nodo;
      const svg = disegno();
      if (svg && adatta) adattaOra();
      else {
        if (svg) {
          dimensiona(svg);
          // A box not scrolled yet shows the root, or the node searched, rather than the left edge.
          const tela = $('tela');
          if (tela.scrollLeft === 0 && tela.scrollTop === 0) porta(svg, fuoco !== null);
        }
        mostra();
      }
    }

    return { inizia, dopo, MINIMA };
  })();

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', Vista.inizia);
  else Vista.inizia();

  const PER_PROGRAMMA = { filvara, main, magazzino, elenco };

  // ---- A step of the step view on the drawing ------------------------------------------------

  const SVG = 'http://www.w3.org/2000/svg';
  const CLASSI_PASSO = ['passo-letto', 'passo-fine', 'passo-nuovo', 'passo-sbiadito', 'passo-rifiutato', 'passo-rilasciato', 'passo-gia', 'passo-lato'];
  const elenca = (v) => v.join(', ');

  // A small badge beside a node (its number in the walk, or a sign), hidden from assistive
  // technology: the step's sentence says the same.
  function distintivo(g, testo, destra) {
    const forma = g.querySelector('circle, rect');
    const cerchio = forma.tagName === 'circle';
    const x = cerchio ? Number(forma.getAttribute('cx')) + (destra ? 19 : -19) : Number(forma.getAttribute('x')) + (destra ? 62 : 0);
    const y = cerchio ? Number(forma.getAttribute('cy')) - 17 : Number(forma.getAttribute('y'));
    const b = document.createElementNS(SVG, 'g');
    b.setAttribute('class', 'distintivo-passo' + (destra ? ' segno' : ''));
    b.setAttribute('aria-hidden', 'true');
    if (!destra) b.dataset.ordine = testo;
    const c = b.appendChild(document.createElementNS(SVG, 'circle'));
    c.setAttribute('cx', String(x));
    c.setAttribute('cy', String(y));
    c.setAttribute('r', '9');
    const t = b.appendChild(document.createElementNS(SVG, 'text'));
    t.setAttribute('x', String(x));
    t.setAttribute('y', String(y));
    t.textContent = testo;
    g.appendChild(b);
  }

  // The keys a step of the insertion adds: its value (main) or code (magazzino), when its walk does
  // not stop on a node holding it already.
  function aggiunta(p) {
    return p.valori.length > 0 && !p.percorso.includes(p.valori[0]) ? p.valori[0] : null;
  }

  // main and magazzino: the nodes the step reads numbered in their order and the sides taken down;
  // where it stops, the leaf it adds, the quantity it refuses, the node it releases marked; the nodes
  // added after an insertion, or released before a release, faded.
  function passoAlbero(svg, programma, passo, passi) {
    const perChiave = new Map();
    for (const g of svg.querySelectorAll('g.nodo')) perChiave.set(Number(g.dataset.chiave), g);
    const archi = new Map();
    for (const l of svg.querySelectorAll('line.arco[data-figlio]')) archi.set(l.dataset.figlio, l);
    const qui = passi.indexOf(passo);
    const fase = passo.fase;
    const inserimento = fase === 'inserimento' || fase === 'acquisizione';
    const discesa = inserimento || fase === 'ricerca';
    const frasi = [];
    const mancanti = [];
    const disegnati = [];
    const lato = (a, b) => {
      if (!a || !b || b.dataset.padre !== a.dataset.indice) return;
      const l = archi.get(b.dataset.indice);
      if (l) l.classList.add('passo-lato');
    };
    passo.percorso.forEach((k, i) => {
      const g = perChiave.get(k);
      if (!g) {
        mancanti.push(k);
        return;
      }
      g.classList.add('passo-letto');
      distintivo(g, String(i + 1), false);
      disegnati.push(k);
      if (discesa && i > 0) lato(perChiave.get(passo.percorso[i - 1]), g);
    });
    if (disegnati.length > 0) {
      frasi.push((passo.percorso.length === 1 ? 'Nel disegno il nodo letto è numerato 1: ' : 'Nel disegno i nodi letti sono numerati nel loro ordine, da 1 a ' + passo.percorso.length + ': ') + elenca(passo.percorso) +
        (discesa && passo.percorso.length > 1 ? ', con gli archi della discesa' : '') + '.');
    }
    const ultimo = passo.percorso.length ? perChiave.get(passo.percorso[passo.percorso.length - 1]) : null;
    const sbiaditi = [];
    if (inserimento) {
      const nuova = aggiunta(passo);
      if (nuova !== null) {
        const g = perChiave.get(nuova);
        if (g) {
          g.classList.add('passo-nuovo');
          distintivo(g, '+', true);
          lato(ultimo, g);
          frasi.push((passo.percorso.length ? 'La foglia nuova ' : 'La radice nuova ') + nuova + ' è segnata con +.');
        } else {
          mancanti.push(nuova);
        }
      } else if (ultimo) {
        ultimo.classList.add(passo.operazione.includes('rifiutata') ? 'passo-rifiutato' : 'passo-fine');
        if (passo.operazione.includes('rifiutata')) {
          distintivo(ultimo, '✗', true);
          frasi.push('Il nodo ' + passo.percorso[passo.percorso.length - 1] + ' è segnato con ✗: quantità rifiutata.');
        } else {
          frasi.push('L\'inserimento si ferma al nodo ' + passo.percorso[passo.percorso.length - 1] + ', segnato dal bordo spesso.');
        }
      }
      if (programma === 'magazzino' && passo.valori.length >= 3) {
        frasi.push('I totali nei nodi sono quelli alla fine dell\'acquisizione; dopo questo passo il codice ' + passo.valori[0] + ' ha ' + passo.valori[2] + ' pezzi.');
      }
      for (let j = qui + 1; j < passi.length; j++) {
        if (passi[j].fase !== fase) continue;
        const k = aggiunta(passi[j]);
        if (k !== null && perChiave.has(k)) sbiaditi.push(k);
      }
      if (sbiaditi.length) frasi.push(sbiaditi.length === 1 ? 'Sbiadito, col bordo tratteggiato, il nodo inserito dopo questo passo: ' + sbiaditi[0] + '.'
        : 'Sbiaditi, col bordo tratteggiato, i ' + sbiaditi.length + ' nodi inseriti dopo questo passo: ' + elenca(sbiaditi) + '.');
    } else if (fase === 'rilascio') {
      if (ultimo) {
        ultimo.classList.add('passo-rilasciato');
        distintivo(ultimo, '✕', true);
        frasi.push('Il nodo rilasciato ora è segnato con ✕.');
      }
      for (let j = 0; j < qui; j++) {
        if (passi[j].fase === 'rilascio' && passi[j].percorso.length && perChiave.has(passi[j].percorso[0])) sbiaditi.push(passi[j].percorso[0]);
      }
      if (sbiaditi.length) frasi.push(sbiaditi.length === 1 ? 'Sbiadito, col bordo tratteggiato, il nodo già rilasciato: ' + sbiaditi[0] + '.'
        : 'Sbiaditi, col bordo tratteggiato, i ' + sbiaditi.length + ' nodi già rilasciati: ' + elenca(sbiaditi) + '.');
    } else if (discesa && ultimo) {
      ultimo.classList.add('passo-fine');
      frasi.push('Il cammino si ferma al nodo ' + passo.percorso[passo.percorso.length - 1] + ', segnato dal bordo spesso.');
    }
    for (const k of sbiaditi) perChiave.get(k).classList.add('passo-sbiadito');
    if (mancanti.length) {
      frasi.push('Non disegnati (l\'albero è disegnato in parte): ' + (mancanti.length === 1 ? 'il nodo ' : 'i nodi ') + elenca(mancanti) + '.');
    }
    return frasi.join(' ');
  }

  // filvara: the k-th value appended is the k-th box of coda1, and the j-th value a visualisation
  // writes the j-th box of the queue it shows (the copy it receives, for coda1; coda2's, for coda2):
  // those boxes marked with their numbers, the ones not appended yet faded, the ones written already
  // dotted. The copies' steps name no box: nothing marked.
  function passoCoda(tela, passo, passi) {
    const qui = passi.indexOf(passo);
    const scorsi = passi.slice(0, qui).filter((q) => q.fase === passo.fase && q.percorso.length === 1).length;
    let nome = null;
    let cosa = '';
    if (passo.fase === 'acquisizione' && passo.operazione === 'incoda') {
      nome = 'coda1';
      cosa = 'coda1';
    } else if (passo.fase.startsWith('visualizzazione di ') && passo.percorso.length === 1) {
      nome = passo.fase.endsWith('coda1') ? 'copia' : 'coda2';
      cosa = nome === 'copia' ? 'la copia che la visualizzazione riceve' : 'coda2';
    }
    if (!nome) return '';
    const fila = tela.querySelector('ol.fila[data-nome="' + nome + '"]');
    const caselle = fila ? [...fila.children] : [];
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
      const prima = caselle.slice(0, scorsi);
      for (const c of prima) c.classList.add('passo-gia');
      frasi[0] += prima.length === 0 ? '.' : prima.length === 1 ? '; col bordo punteggiato la casella già scritta.'
        : '; col bordo punteggiato le ' + prima.length + ' caselle già scritte.';
    }
    return frasi.join(' ');
  }

  function togliPasso(tela) {
    tela.classList.remove('con-passo');
    for (const b of tela.querySelectorAll('.distintivo-passo')) b.remove();
    for (const c of CLASSI_PASSO) for (const e of tela.querySelectorAll('.' + c)) e.classList.remove(c);
    for (const e of tela.querySelectorAll('li[data-ordine]')) delete e.dataset.ordine;
  }

  // The step `passo` (one of `passi`) on the drawing in `tela`, the one before taken away; returns
  // the words that say what the drawing marks.
  function evidenziaPasso(tela, programma, passo, passi) {
    togliPasso(tela);
    let testo = '';
    const svg = tela.querySelector('svg');
    if ((programma === 'main' || programma === 'magazzino') && svg) testo = passoAlbero(svg, programma, passo, passi);
    else if (programma === 'filvara') testo = passoCoda(tela, passo, passi);
    if (testo) {
      tela.classList.add('con-passo');
      mostraSegnato(tela);
    }
    return testo;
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
  // reversal, the node put at the front. Nothing for the other programs, whose steps the drawing
  // shows.
  function rigaDelPasso(dove, programma, passo, passi) {
    dove.textContent = '';
    if (programma !== 'elenco') return '';
    const valori = passo.valori;
    const titolo = 'La lista dopo il passo';
    fila(dove, 'passo', titolo, { v: valori.slice(0, 500), n: valori.length }, carattere);
    const caselle = [...dove.querySelectorAll('li')];
    const qui = passi.indexOf(passo);
    const frasi = [titolo + ', nella riga sotto.'];
    if (passo.fase === 'caricamento' && passo.operazione === 'inslista') {
      const k = passo.percorso.length;
      caselle.slice(0, k).forEach((c, i) => {
        c.classList.add('passo-letto');
        c.dataset.ordine = String(i + 1);
      });
      if (caselle[k]) caselle[k].classList.add('passo-nuovo');
      if (k) frasi.push(k === 1 ? 'Numerata 1 la casella che predlista legge.' : 'Numerate da 1 a ' + k + ' le caselle che predlista legge.');
      frasi.push('Col bordo doppio e il segno + il carattere inserito, la casella ' + (k + 1) + '.');
    } else if (passo.fase === 'epurazione' && passo.osservato) {
      const i = passi.slice(0, qui).filter((q) => q.fase === 'epurazione').length;
      if (caselle[i]) {
        caselle[i].classList.add('passo-fine');
        frasi.push('Col bordo doppio la casella ' + (i + 1) + ', il carattere con cui i successivi sono confrontati.');
      }
    } else if (passo.fase === 'inversione' && passo.operazione === 'inslista' && caselle[0]) {
      caselle[0].classList.add('passo-nuovo');
      frasi.push('Col bordo doppio e il segno + la casella 1, il carattere appena messo in testa.');
    }
    mostraSegnato(dove);
    return frasi.join(' ');
  }

  return {
    evidenziaPasso,
    togliPasso,
    rigaDelPasso,
    disegna(nome, risposta, tela, note) {
      tela.textContent = '';
      note.textContent = '';
      tela.dataset.programma = nome;
      const forma = document.getElementById('panoramica');
      if (forma) forma.textContent = '';
      PER_PROGRAMMA[nome](risposta, tela, note);
      // The node to show in a tree too large for its box: the one searched, or where the search
      // stopped; none without a search.
      const percorso = risposta.percorso || [];
      Vista.dopo(risposta.cercato && percorso.length > 0 ? (risposta.presente && risposta.trovato >= 0 ? risposta.trovato : percorso[percorso.length - 1]) : null);
    },
  };
})();
