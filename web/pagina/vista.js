// The view of a tree drawn in the box #tela: a scale of its own inside the box, which scrolls.
// The buttons, Ctrl and the mouse wheel (a touchpad's pinch too), two fingers on a touch screen,
// and the keys + - 0 and the arrows when the box has the focus change it. The scale is kept from
// one drawing to the next; with "Adatta" pressed each drawing is fitted to the box. The least scale
// keeps a node's label LEGGIBILE px high; where the whole tree does not fit at it, the fitted view
// shows the root, or the node searched (or where its search stopped).
// Needs: PartiDisegni (elementi.js) to add itself to; of the page, the box and the buttons by their
// ids. Provides to PartiDisegni: Vista, { inizia, dopo, MINIMA }, started here once the page is loaded.
'use strict';

(function (P) {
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
  // A scale the user chose: the fit let go.
  function manuale(nuova, px, py) {
    adatta = false;
    applica(nuova, px, py);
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

  // ---- What moves the view ----------------------------------------------------------------------

  function inizia() {
    const tela = $('tela');
    if (!tela) return;
    bottoni();
    tasti(tela);
    rotella(tela);
    dita(tela);
    window.addEventListener('resize', () => adatta && adattaOra());
    mostra();
  }

  function bottoni() {
    const clic = (id, fai) => $(id) && $(id).addEventListener('click', fai);
    clic('adatta', () => {
      adatta = !adatta;
      if (adatta) adattaOra();
      mostra();
    });
    clic('riduci', () => manuale(scala / PASSO));
    clic('ingrandisci', () => manuale(scala * PASSO));
    clic('reale', () => manuale(1));
  }

  function tasti(tela) {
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
  }

  function rotella(tela) {
    tela.addEventListener('wheel', (e) => {
      if (!e.ctrlKey || !disegno()) return;
      e.preventDefault();
      const t = tela.getBoundingClientRect();
      manuale(scala * Math.exp(-e.deltaY * 0.002), e.clientX - t.left - tela.clientLeft, e.clientY - t.top - tela.clientTop);
    }, { passive: false });
  }

  // Two fingers: the scale follows their distance, about the point between them.
  function dita(tela) {
    const posate = new Map();
    let pizzico = null;
    const tra = () => {
      const [a, b] = [...posate.values()];
      return { d: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
    };
    tela.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'touch') return;
      posate.set(e.pointerId, { x: e.clientX, y: e.clientY });
      if (posate.size === 2) pizzico = { ...tra(), scala };
    });
    tela.addEventListener('pointermove', (e) => {
      if (!posate.has(e.pointerId)) return;
      posate.set(e.pointerId, { x: e.clientX, y: e.clientY });
      if (posate.size !== 2 || !pizzico || !disegno()) return;
      const ora = tra();
      const t = tela.getBoundingClientRect();
      manuale(pizzico.scala * ora.d / Math.max(1, pizzico.d), ora.x - t.left, ora.y - t.top);
    });
    const via = (e) => {
      posate.delete(e.pointerId);
      if (posate.size < 2) pizzico = null;
    };
    tela.addEventListener('pointerup', via);
    tela.addEventListener('pointercancel', via);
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

  const Vista = { inizia, dopo, MINIMA };
  P.Vista = Vista;
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', Vista.inizia);
  else Vista.inizia();
})(PartiDisegni);
