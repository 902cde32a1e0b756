// The group `telefono`: the page on a phone, 390 x 844 with touch (emulated by Chromium for the
// page, set as Firefox's pointer at its launch): each step's sentence and what it marks on the
// drawing within one screen, the help's words for touch, the accessibility audit.
import { navigatore } from '../comune/ambiente.mjs';
import { apri, eseguiTesto } from '../comune/pagina.mjs';
import { verifica, violazioni } from '../comune/verifiche.mjs';

// Firefox takes its pointer from its preferences, read when it starts (comune/ambiente.mjs).
export const tocco = true;

const LARGO = 390;
const ALTO = 844;

// A phone's screen, touch included, in place of the desktop's viewport `apri` gives.
async function telefono(url) {
  const pagina = await apri(url);
  await pagina.setViewport({ width: LARGO, height: ALTO, hasTouch: navigatore === 'chromium', isMobile: navigatore === 'chromium' });
  return pagina;
}

// Each step that marks something on the drawing: the page scrolled to the step's sentence, as a
// student reading it would, the sentence (the step's number, what it does, what the drawing marks)
// and the node or box marked lie within one screen's height of each other.
async function distanze(pagina) {
  const difetti = [];
  const passi = await pagina.evaluate(() => window.Passi.risposta().passi.length);
  let misurati = 0;
  for (let k = 0; k < passi; k++) {
    await pagina.click(k === 0 ? '#passo-primo' : '#passo-avanti');
    const m = await pagina.evaluate(() => {
      const tela = document.getElementById('tela');
      const segnato = tela.querySelector('.passo-nuovo, .passo-fine, .passo-rifiutato, .passo-rilasciato') || [...tela.querySelectorAll('.passo-letto')].pop();
      if (!segnato) return null;
      document.getElementById('passo-disegno').scrollIntoView({ block: 'end' });
      const forma = (segnato.querySelector && segnato.querySelector('circle, rect')) || segnato;
      const r = forma.getBoundingClientRect();
      const frase = ['passo-numero', 'passo-testo', 'passo-disegno'].map((id) => document.getElementById(id).getBoundingClientRect());
      const alto = Math.min(r.top, ...frase.map((f) => f.top));
      const basso = Math.max(r.bottom, ...frase.map((f) => f.bottom));
      return { da: Math.round(alto), a: Math.round(basso), segnato: Math.round(r.top), frase: Math.round(frase[2].bottom), visto: r.top >= 0 && r.bottom <= innerHeight };
    });
    if (!m) continue;
    misurati++;
    if (m.a - m.da > ALTO || !m.visto) {
      difetti.push('passo ' + (k + 1) + ': il segnato a ' + m.segnato + ' px e la frase fino a ' + m.frase + ' px, ' + (m.a - m.da) + ' px in tutto' + (m.visto ? '' : ', il segnato fuori dallo schermo'));
    }
  }
  if (misurati === 0) difetti.push('nessun passo segnato sul disegno');
  return difetti;
}

// The help of the drawing and of the steps: touch words, no keys nor wheel.
async function parole(pagina) {
  const aiuti = await pagina.evaluate(() => ({
    disegno: document.getElementById('aiuto-disegno').innerText,
    passi: document.getElementById('aiuto-passi').innerText,
    tocco: matchMedia('(pointer: coarse)').matches,
  }));
  const difetti = [];
  if (!aiuti.tocco) difetti.push('il tocco non è emulato');
  for (const [dove, testo, attese, escluse] of [
    ['disegno', aiuti.disegno, ['due dita', 'toccare'], ['frecce', 'rotellina', 'ctrl', '+ e −']],
    ['passi', aiuti.passi, ['toccare', 'avanti'], ['frecce', 'inizio e fine', 'tasti']],
  ]) {
    const minuscolo = testo.toLowerCase();
    for (const a of attese) if (!minuscolo.includes(a)) difetti.push('l\'aiuto del ' + dove + ' non dice «' + a + '»: ' + JSON.stringify(testo));
    for (const e of escluse) if (minuscolo.includes(e)) difetti.push('l\'aiuto del ' + dove + ' dice «' + e + '»: ' + JSON.stringify(testo));
  }
  return difetti;
}

export default async function gruppoTelefono(url) {
  const prove = [
    ['main, l\'esempio', 'main', '50\n30\n70\n20\n40\n60\n80\n-1\n40\n'],
    ['magazzino', 'magazzino', '50\n3\n30\n2\n70\n4\n30\n5\n0\n30\n'],
    ['filvara', 'filvara', '3\n5\n8\n-1\n'],
  ];
  for (const [descrizione, nome, testo] of prove) {
    const pagina = await telefono(url);
    try {
      const e = await eseguiTesto(pagina, nome, testo);
      const difetti = [...e.problemi];
      difetti.push(...await distanze(pagina));
      verifica('telefono: ' + descrizione + ', la frase del passo accanto al disegno', difetti);
      if (nome === 'main') {
        verifica('telefono: le parole degli aiuti per il tocco', await parole(pagina));
        verifica('telefono: nessuna violazione dell\'accessibilità', await violazioni(pagina));
      }
    } finally {
      await pagina.close();
    }
  }
}
