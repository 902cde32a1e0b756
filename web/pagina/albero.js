// A binary tree, for main and magazzino, drawn as SVG in a tidy layout: each subtree takes the
// width it needs, its two subtrees put as close as their outlines allow, level by level (y is the
// depth). The positions come from the nodes' parent links as the module walked them; each node
// carries its label as text and its key, parent and side in data attributes, with the number of
// the insertion that added it and its place in the tree's release (what segni.js fades).
// Needs from PartiDisegni: elemento and quanti (elementi.js). Provides to it: albero.
'use strict';

(function (P) {
  const { elemento, quanti } = P;

  // The module may describe only part of a large tree: a node whose ancestor drawn is not its
  // parent ("g": nodes left out between them, on the search's path) hangs from it by a dashed edge,
  // and a subtree not described at all ("xs", "xd": its nodes) is a dashed box with its count, laid
  // out as a leaf. The tree drawn in `tela`; returns the number of nodes drawn.
  function albero(r, tela, conQuantita) {
    const dx = conQuantita ? 70 : 50;
    const dy = conQuantita ? 64 : 54;
    const pianta = daDisporre(r.nodi);
    const ordine = dallaRadice(pianta);
    const luogo = posizioni(pianta, ordine, scostamenti(pianta, ordine, dx), dx, dy);
    const contenitore = elemento('div', 'albero');
    contenitore.innerHTML = svg(r, pianta, luogo, conQuantita, dx, dy);
    tela.appendChild(contenitore);
    return pianta.n;
  }

  // ---- The layout -------------------------------------------------------------------------------

  // Items to lay out: the nodes, then the boxes of the subtrees left out; each item's children
  // (left, right; -1 for none) and level.
  function daDisporre(nodi) {
    const n = nodi.length;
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
    const nodiNon = (q) => quanti(q, 'nodo non disegnato', 'nodi non disegnati');
    for (let i = 0; i < n; i++) {
      const { xs, xd } = nodi[i];
      // Both subtrees left out: one box under the node, for both.
      if (xs && xd) resto(i, 2, xs + xd, nodiNon(xs + xd) + ': ' + xs + ' a sinistra, ' + xd + ' a destra');
      else if (xs) resto(i, 0, xs, nodiNon(xs) + ' a sinistra');
      else if (xd) resto(i, 1, xd, nodiNon(xd) + ' a destra');
    }
    return { nodi, n, figli, livello, resti };
  }

  // The items from the root down, each before its children.
  function dallaRadice({ n, figli }) {
    const ordine = [];
    const pila = n > 0 ? [0] : [];
    while (pila.length > 0) {
      const i = pila.pop();
      ordine.push(i);
      for (const c of figli[i]) if (c >= 0) pila.push(c);
    }
    return ordine;
  }

  // Each subtree's outlines, its least and greatest x on each level, from the subtree's root:
  // {a, s}, level k's x being a[a.length - 1 - k] + s (the deepest level first, so that a level
  // above is a push, and a shift of the whole outline a change of s).
  const livelloSopra = (p, x) => p.a.push(x - p.s);
  const su = (p, k) => p.a[p.a.length - 1 - k] + p.s;
  // The outline of two, `primo` where it reaches, `altro` below it: the longer array kept, its
  // levels that `primo` reaches written over.
  const unisci = (primo, altro) => {
    if (primo.a.length >= altro.a.length) return primo;
    for (let k = 0; k < primo.a.length; k++) altro.a[altro.a.length - 1 - k] = su(primo, k) - altro.s;
    return altro;
  };

  // Each item's x from its parent's, the subtrees joined from the deepest items up.
  function scostamenti({ nodi, n, figli, resti }, ordine, dx) {
    const m = figli.length;
    const scosta = new Float64Array(m);
    const profili = new Array(m);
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
    for (let k = ordine.length - 1; k >= 0; k--) {
      const i = ordine[k];
      const [s, d] = figli[i];
      const ps = profilo(s);
      const pd = profilo(d);
      const unico = ps ? s : d;
      const [sinistra, destra] = affianca(ps, pd, s, d, scosta, dx, unico >= n && resti[unico - n].centro);
      livelloSopra(sinistra, 0);
      livelloSopra(destra, 0);
      profili[i] = [sinistra, destra];
    }
    return scosta;
  }

  // The outlines under a node from its children's (ps, pd; null for none), each child's x from the
  // node written in `scosta`: two children as close as their outlines allow, at least dx apart on
  // every level they share; one child half dx to its side, or right under the node when it is the
  // box of both subtrees left out (`sotto`).
  function affianca(ps, pd, s, d, scosta, dx, sotto) {
    if (ps && pd) {
      let distanza = dx;
      const comuni = Math.min(ps[1].a.length, pd[0].a.length);
      for (let l = 0; l < comuni; l++) distanza = Math.max(distanza, su(ps[1], l) - su(pd[0], l) + dx);
      scosta[s] = -distanza / 2;
      scosta[d] = distanza / 2;
      for (const q of ps) q.s -= distanza / 2;
      for (const q of pd) q.s += distanza / 2;
      return [unisci(ps[0], pd[0]), unisci(pd[1], ps[1])];
    }
    if (ps || pd) {
      const c = ps ? s : d;
      scosta[c] = sotto ? 0 : ps ? -dx / 2 : dx / 2;
      const [sinistra, destra] = ps || pd;
      sinistra.s += scosta[c];
      destra.s += scosta[c];
      return [sinistra, destra];
    }
    return [{ a: [], s: 0 }, { a: [], s: 0 }];
  }

  // The items' places in the drawing, X and Y, from the offsets, and the drawing's size.
  function posizioni({ n, figli, livello }, ordine, scosta, dx, dy) {
    const x = new Float64Array(figli.length);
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
    return {
      X: (i) => x[i] - minimo + dx / 2,
      Y: (i) => livello[i] * dy + dy / 2,
      larghezza: n > 0 ? massimo - minimo + dx : dx,
      profondo: (fondo + 1) * dy,
    };
  }

  // ---- The SVG ----------------------------------------------------------------------------------

  // The drawing as SVG text: the edges (with the marks of the gaps), the boxes of the subtrees left
  // out, the nodes; the search's path and the node searched highlighted.
  function svg(r, { nodi, n, resti }, luogo, conQuantita, dx, dy) {
    const { larghezza, profondo } = luogo;
    const percorso = new Set(r.percorso || []);
    const parti = [];
    parti.push('<svg xmlns="http://www.w3.org/2000/svg" role="group" width="' + larghezza + '" height="' + profondo +
      '" viewBox="0 0 ' + larghezza + ' ' + profondo + '" data-larghezza="' + larghezza + '" data-altezza="' + profondo +
      '" aria-label="' + (n < r.quanti ? 'Parte disegnata dell\'albero: ' + quanti(n, 'nodo', 'nodi') + ' di ' + r.quanti : n === 0 ? 'Albero vuoto' : 'Albero di ' + quanti(n, 'nodo', 'nodi')) + '">');
    archi(parti, nodi, luogo, percorso, dy);
    riquadriResti(parti, n, resti, luogo, dx);
    nodiSvg(parti, nodi, luogo, percorso, r.presente ? r.trovato : -1, conQuantita);
    parti.push('</svg>');
    return parti.join('');
  }

  function archi(parti, nodi, { X, Y }, percorso, dy) {
    for (let i = 1; i < nodi.length; i++) {
      const p = nodi[i].p;
      const evidenziato = percorso.has(i) && percorso.has(p) ? ' percorso' : '';
      parti.push('<line class="arco' + evidenziato + (nodi[i].g ? ' salto' : '') + '" data-figlio="' + i + '" x1="' + X(p) + '" y1="' + Y(p) + '" x2="' + X(i) + '" y2="' + Y(i) + '"/>');
      if (nodi[i].g) {
        parti.push('<g class="salto"><title>' + quanti(nodi[i].g, 'nodo', 'nodi') + ' del percorso non ' + (nodi[i].g === 1 ? 'disegnato' : 'disegnati') + '</title><text x="' + X(i) +
          '" y="' + (Y(i) - dy) + '">… ' + nodi[i].g + ' …</text></g>');
      }
    }
  }

  function riquadriResti(parti, n, resti, { X, Y }, dx) {
    for (let k = 0; k < resti.length; k++) {
      const i = n + k;
      const { padre, quanti, titolo } = resti[k];
      parti.push('<line class="arco resto" x1="' + X(padre) + '" y1="' + Y(padre) + '" x2="' + X(i) + '" y2="' + (Y(i) - 12) + '"/>' +
        '<g class="resto"><title>' + titolo + '</title><rect x="' + (X(i) - dx / 2 + 3) +
        '" y="' + (Y(i) - 12) + '" width="' + (dx - 6) + '" height="24" rx="4"/><text x="' + X(i) + '" y="' + Y(i) + '">+' + quanti + '</text></g>');
    }
  }

  // A node: a circle with its value (main), or a box with its code and total (magazzino).
  function nodiSvg(parti, nodi, { X, Y }, percorso, cercato, conQuantita) {
    for (let i = 0; i < nodi.length; i++) {
      const v = nodi[i];
      let classe = 'nodo';
      if (percorso.has(i)) classe += ' percorso';
      if (i === cercato) classe += ' cercato';
      const lato = v.p < 0 ? 'radice' : v.s ? 'sinistro' : 'destro';
      const descrizione = (conQuantita ? 'codice ' + v.c + ', totale ' + v.q : 'valore ' + v.c) +
        (v.p < 0 ? ', radice' : v.g ? ', sotto ' + nodi[v.p].c + ' di ' + (v.g + 1) + ' livelli' : ', figlio ' + lato + ' di ' + nodi[v.p].c);
      parti.push('<g class="' + classe + '" data-indice="' + i + '" data-chiave="' + v.c + '" data-padre="' + v.p +
        '" data-lato="' + lato + '" data-inserito="' + v.i + '" data-rilascio="' + v.r + '"' + (conQuantita ? ' data-quantita="' + v.q + '"' : '') + (v.g ? ' data-salto="' + v.g + '"' : '') +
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
  }

  Object.assign(P, { albero });
})(PartiDisegni);
