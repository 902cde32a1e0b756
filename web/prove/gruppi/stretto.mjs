// The group `stretto`: a 420 px wide page with a tree of 300 nodes and a long queue: every control
// and line of text within it; the rows' counts.
import { apri, eseguiTesto } from '../comune/pagina.mjs';
import { verifica } from '../comune/verifiche.mjs';
import { casuali } from '../comune/disegni.mjs';

// What lies outside the viewport's width: each line of every text (but a tree's labels, which
// scroll inside the drawing's box) and every control, and the page itself when wider.
async function fuoriDallaPagina(pagina) {
  return pagina.evaluate(() => {
    const larga = document.documentElement.clientWidth;
    const fuori = [];
    const nome = (el) => el.tagName.toLowerCase() + (el.id ? '#' + el.id : '') + (el.className && typeof el.className === 'string' ? '.' + el.className.split(' ')[0] : '');
    const esce = (r) => (r.width > 0 || r.height > 0) && (r.left < -0.5 || r.right > larga + 0.5);
    const salta = (el) => el.closest('#tela svg, script, style, option, .solo-lettore, [hidden]');
    const giro = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let t = giro.nextNode(); t; t = giro.nextNode()) {
      if (!t.textContent.trim() || salta(t.parentElement)) continue;
      const intervallo = document.createRange();
      intervallo.selectNodeContents(t);
      for (const r of intervallo.getClientRects()) {
        if (esce(r)) {
          fuori.push('testo ' + JSON.stringify(t.textContent.trim().slice(0, 40)) + ' in ' + nome(t.parentElement) + ' da ' + Math.round(r.left) + ' a ' + Math.round(r.right) + ' px');
          break;
        }
      }
    }
    for (const el of document.querySelectorAll('button, input, select, textarea, [tabindex]')) {
      if (salta(el)) continue;
      const r = el.getBoundingClientRect();
      if (esce(r)) fuori.push('controllo ' + nome(el) + ' da ' + Math.round(r.left) + ' a ' + Math.round(r.right) + ' px');
    }
    if (document.documentElement.scrollWidth > larga) fuori.push('la pagina è larga ' + document.documentElement.scrollWidth + ' px');
    return { larga, fuori };
  });
}

// A page 420 px wide: with a tree of 300 nodes drawn (and searched), and with a queue of 3,000
// values, every control and every line of text lies within its width; the queue and its copies
// scroll inside their boxes and say how many elements they hold; with no touch, the help speaks of
// keys.
export default async function gruppoStretto(url) {
  const alberi = casuali(300, 11, 1000000);
  const prove = [
    ['main, 300 valori', 'main', alberi.join('\n') + '\n-1\n' + 500 + '\n', null, 420],
    ['magazzino, 300 codici', 'magazzino', alberi.map((v) => (v % 30000 + 1) + ' 7').join('\n') + '\n0\n' + (alberi[7] % 30000 + 1) + '\n', null, 420],
    ['filvara, 3000 valori', 'filvara', casuali(3000, 12, 30000).join('\n') + '\n-1\n', 3000, 420],
  ];
  for (const [descrizione, nome, testo, quanti, larghezza] of prove) {
    const pagina = await apri(url);
    try {
      await pagina.setViewport({ width: larghezza, height: 800 });
      const e = await eseguiTesto(pagina, nome, testo);
      const difetti = [...e.problemi];
      if (e.stato !== 0) difetti.push('stato di uscita ' + e.stato);
      const { larga, fuori } = await fuoriDallaPagina(pagina);
      if (larga > larghezza) difetti.push('la finestra è larga ' + larga + ' px');
      difetti.push(...fuori);
      if (nome !== 'filvara' && (await pagina.$$('#tela g.nodo')).length < 250) difetti.push('non è disegnato l\'albero');
      // No touch here: the help speaks of keys and the wheel.
      const aiuti = await pagina.evaluate(() => document.getElementById('aiuto-disegno').innerText + ' ' + document.getElementById('aiuto-passi').innerText);
      for (const parola of ['le frecce', 'rotellina', 'Inizio e Fine']) if (!aiuti.includes(parola)) difetti.push('senza tocco l\'aiuto non dice «' + parola + '»');
      if (quanti) {
        const file = await pagina.$$eval('#tela ol.fila', (ol) => ol.map((f) => ({
          nome: f.dataset.nome, quanti: f.dataset.quanti, titolo: f.previousElementSibling.textContent,
          caselle: f.children.length, scorre: f.scrollHeight > f.clientHeight,
        })));
        if (file.length !== 3) difetti.push('file disegnate: ' + file.length + ', attese 3');
        for (const f of file) {
          if (f.quanti !== String(quanti) || !f.titolo.includes(': ' + quanti + ' elementi')) difetti.push('fila ' + f.nome + ': ' + JSON.stringify(f.titolo) + ', data-quanti ' + f.quanti + ', attesi ' + quanti + ' elementi');
          if (!f.scorre) difetti.push('fila ' + f.nome + ': ' + f.caselle + ' caselle che non scorrono nel loro riquadro');
        }
      }
      verifica('a ' + larghezza + ' px: ' + descrizione, difetti);
    } finally {
      await pagina.close();
    }
  }
}
