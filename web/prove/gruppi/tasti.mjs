// The group `tasti`: Tab at the pause, and where the focus is when a run ends.
import { apri, scegli, esito, attendiRiga } from '../comune/pagina.mjs';
import { verifica } from '../comune/verifiche.mjs';

// Where the focus is: the element's id, or its tag when it has none.
const fuoco = (pagina) => pagina.evaluate(() => document.activeElement ? document.activeElement.id || document.activeElement.tagName : null);

// elenco at its pause in the panel: Tab takes the focus to "Adatta", Shift-Tab back to the
// panel's line, neither ending the pause; another key ends it. The focus is then on #avvia.
async function pausaConTab(pagina, difetti) {
  await scegli(pagina, 'elenco');
  await pagina.click('#avvia');
  if (!(await attendiRiga(pagina)).inPausa) return difetti.push('nessuna pausa');
  for (const [indietro, atteso] of [[false, 'adatta'], [true, 'riga']]) {
    if (indietro) await pagina.keyboard.down('Shift');
    await pagina.keyboard.press('Tab');
    if (indietro) await pagina.keyboard.up('Shift');
    const tasto = (indietro ? 'Maiusc-' : '') + 'Tab';
    const e = await pagina.evaluate(() => window.strutture.esito());
    if (!e.inPausa || e.finito) difetti.push(tasto + ' ha chiuso la pausa');
    const dove = await fuoco(pagina);
    if (dove !== atteso) difetti.push('dopo ' + tasto + ' il fuoco è su ' + dove + ', atteso #' + atteso);
  }
  await pagina.keyboard.press('KeyX');
  await esito(pagina);
  return 'avvia';
}

// The keyboard at the pause and at the end of a run: Tab and Shift-Tab move the focus without
// ending the pause, another key ends it; once a run has ended (or been stopped) the focus is on
// the button that starts the next one, not on the page's body. Each run returns the id of that
// button.
export default async function gruppoTasti(url) {
  const prove = [
    ['elenco alla pausa, Tab e Maiusc-Tab, poi un tasto', pausaConTab],
    ['filvara come da file', async (pagina) => {
      await scegli(pagina, 'filvara');
      await pagina.click('#avvia-file');
      await esito(pagina);
      return 'avvia-file';
    }],
    ['filvara interrotto', async (pagina, difetti) => {
      await scegli(pagina, 'filvara');
      await pagina.click('#avvia');
      if (!(await attendiRiga(pagina)).inAttesa) return difetti.push('il programma non aspetta una riga');
      await pagina.click('#ferma');
      return 'avvia';
    }],
  ];
  for (const [descrizione, corsa] of prove) {
    const pagina = await apri(url);
    try {
      const difetti = [];
      const atteso = await corsa(pagina, difetti);
      if (typeof atteso === 'string') {
        const dove = await fuoco(pagina);
        if (dove !== atteso) difetti.push('alla fine il fuoco è su ' + dove + ', atteso #' + atteso);
      }
      verifica('tasti: ' + descrizione, difetti);
    } finally {
      await pagina.close();
    }
  }
}
