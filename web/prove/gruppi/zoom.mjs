// The group `zoom`: labels readable after "Adatta" and zooming out as far as allowed.
import { ATTESA_MS, apri, eseguiTesto } from '../comune/pagina.mjs';
import { verifica } from '../comune/verifiche.mjs';
import { casuali } from '../comune/disegni.mjs';

// Every label of the tree drawn, as high as it is on the screen (its font size at the drawing's
// scale), the least of them, and whether the node `indice` lies whole inside the drawing's box.
async function etichette(pagina, indice) {
  return pagina.evaluate((indice) => {
    const tela = document.getElementById('tela');
    const testi = [...tela.querySelectorAll('svg text')];
    const alte = testi.map((t) => parseFloat(getComputedStyle(t).fontSize) * t.getScreenCTM().a);
    const nodo = tela.querySelector('g.nodo[data-indice="' + indice + '"] circle, g.nodo[data-indice="' + indice + '"] rect');
    const r = nodo ? nodo.getBoundingClientRect() : null;
    const t = tela.getBoundingClientRect();
    return {
      quante: testi.length, minima: Math.min(...alte),
      visibile: !!r && r.left >= t.left && r.right <= t.right && r.top >= t.top && r.bottom <= t.bottom,
      panoramica: !!document.querySelector('#panoramica .panoramica table'),
    };
  }, indice);
}

// The ways of zooming out as far as they go, each from the real size but the first, with the
// moment each is checked at.
const RIDUZIONI = [
  ['ridotto con il pulsante', async (pagina) => {
    for (let i = 0; i < 40 && !(await pagina.$eval('#riduci', (b) => b.disabled)); i++) await pagina.click('#riduci');
  }],
  ['ridotto con il tasto -', async (pagina) => {
    await pagina.click('#reale');
    await pagina.focus('#tela');
    for (let i = 0; i < 40; i++) await pagina.keyboard.press('Minus');
  }],
  ['ridotto con Ctrl e la rotellina', async (pagina) => {
    await pagina.click('#reale');
    await pagina.$eval('#tela', (t) => {
      for (let i = 0; i < 40; i++) t.dispatchEvent(new WheelEvent('wheel', { deltaY: 400, ctrlKey: true, clientX: 50, clientY: 50, bubbles: true, cancelable: true }));
    });
  }],
  ['ridotto con due dita', async (pagina) => {
    await pagina.click('#reale');
    await pizzica(pagina);
  }],
];

// Two fingers on a touch screen, closing on the box three times.
async function pizzica(pagina) {
  const t = await pagina.$eval('#tela', (x) => {
    x.scrollIntoView();
    const r = x.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + Math.min(150, r.height / 2) };
  });
  for (let volta = 0; volta < 3; volta++) {
    const a = await pagina.touchscreen.touchStart(t.x - 150, t.y);
    const b = await pagina.touchscreen.touchStart(t.x + 150, t.y);
    for (let k = 1; k <= 6; k++) {
      await a.move(t.x - 150 + 22 * k, t.y);
      await b.move(t.x + 150 - 22 * k, t.y);
    }
    await a.end();
    await b.end();
  }
}

// The index of the node searched as drawn (the root's without a search), null when not drawn.
function indiceDelCercato(pagina, cercato) {
  return pagina.$$eval('#tela g.nodo', (g, c) => {
    const n = c === null ? g[0] : g.find((x) => Number(x.dataset.chiave) === c);
    return n ? n.dataset.indice : null;
  }, cercato);
}

// The zoom keeps labels readable: after "Adatta" and after zooming out as far as the buttons, the
// keys, Ctrl with the wheel and two fingers allow, every label of the tree is at least 10 px high. A tree too
// wide to fit so is shown around the node searched (the root without a search), with the overview
// of its shape below.
export default async function gruppoZoom(url) {
  const valori = casuali(300, 21, 1000000);
  const prove = [
    ['main con una ricerca', 'main', valori.join('\n') + '\n-1\n' + valori[299] + '\n', valori[299]],
    ['main senza ricerca', 'main', valori.join('\n') + '\n-1\n', null],
    ['magazzino con una ricerca', 'magazzino', valori.map((v) => (v % 30000 + 1) + ' 2').join('\n') + '\n0\n' + (valori[200] % 30000 + 1) + '\n', valori[200] % 30000 + 1],
  ];
  for (const [descrizione, nome, testo, cercato] of prove) {
    const pagina = await apri(url);
    try {
      // A touch screen too (the page loaded again with it).
      await pagina.setViewport({ width: 1200, height: 720, hasTouch: true });
      await pagina.waitForFunction(() => window.strutture && window.strutture.misure.pronto !== null, { timeout: ATTESA_MS });
      const e = await eseguiTesto(pagina, nome, testo);
      const difetti = [...e.problemi];
      const indice = await indiceDelCercato(pagina, cercato);
      if (indice === null) difetti.push('nodo ' + cercato + ' non disegnato');
      const controlla = async (momento) => {
        const m = await etichette(pagina, indice);
        if (m.quante === 0) difetti.push(momento + ': nessuna etichetta');
        // A thousandth of a pixel for the browsers' single-precision transforms.
        if (!(m.minima >= 10 - 1e-3)) difetti.push(momento + ': etichetta alta ' + m.minima.toFixed(2) + ' px');
        return m;
      };
      await pagina.click('#adatta');
      const adattato = await controlla('dopo "Adatta"');
      if (!adattato.visibile) difetti.push('dopo "Adatta" il nodo ' + (cercato === null ? 'radice' : cercato) + ' non è nel riquadro');
      if (!adattato.panoramica) difetti.push('dopo "Adatta" nessuna panoramica della forma sotto il disegno');
      for (const [momento, riduci] of RIDUZIONI) {
        await riduci(pagina);
        await controlla(momento);
      }
      const prima = (await etichette(pagina, indice)).minima;
      await pagina.focus('#tela');
      await pagina.keyboard.press('Equal');
      const dopo = (await etichette(pagina, indice)).minima;
      if (!(dopo > prima)) difetti.push('il tasto + non ingrandisce: ' + prima.toFixed(2) + ' → ' + dopo.toFixed(2) + ' px');
      verifica('zoom: ' + descrizione, difetti);
    } finally {
      await pagina.close();
    }
  }
}
