// The group `file`: what the box and the file chooser say they send, and a box edited after a file.
import path from 'node:path';
import { opzioni } from '../comune/ambiente.mjs';
import { apri, scegli, svuotaCasella, caricaFile, esito } from '../comune/pagina.mjs';
import { verifica } from '../comune/verifiche.mjs';
import { righeScritte } from '../comune/disegni.mjs';

// The box and the file chooser say what they send (the box: UTF-8 text with LF line ends; the
// file: its bytes as they are), and editing the box after choosing a file lets the file go, says
// so and empties the chooser; a run then reads the box.
export default async function gruppoFile(url) {
  const prove = [
    ['filvara', '#testo-file', '#file-ingresso', 'nota-ingresso', path.join('tests', 'filvara', 'tre_valori.in'), '7 -1', (u) => righeScritte('filvara', u).coda1, [7]],
    ['elenco', '#elenco-txt', '#file-elenco', 'nota-elenco', path.join('tests', 'elenco', 'casa_blu.txt'), 'xy', (u) => righeScritte('elenco', u).letta, [120, 121]],
  ];
  for (const [nome, casella, scelta, nota, file, testo, lette, attese] of prove) {
    const pagina = await apri(url);
    try {
      const difetti = [];
      await scegli(pagina, nome);
      const descrizione = (selettore) => pagina.$eval(selettore, (e) => (e.getAttribute('aria-describedby') || '').split(/\s+/)
        .map((id) => document.getElementById(id)).filter((d) => d && d.checkVisibility()).map((d) => d.textContent).join(' '));
      const dellaCasella = await descrizione(casella);
      if (!dellaCasella.includes('UTF-8') || !dellaCasella.includes('LF')) difetti.push('la casella non dice come invia il testo: ' + JSON.stringify(dellaCasella));
      const delFile = await descrizione(scelta);
      if (!delFile.includes('byte per byte così com\'è')) difetti.push('la scelta del file non dice che i byte vanno così come sono: ' + JSON.stringify(delFile));
      await caricaFile(pagina, scelta, nota, path.join(opzioni.sorgenti, file));
      await svuotaCasella(pagina, casella);
      await pagina.keyboard.type(testo);
      const dopo = await pagina.evaluate((s, n) => ({
        nota: document.getElementById(n).textContent, scelti: document.querySelector(s).files.length,
      }), scelta, nota);
      if (!dopo.nota.includes('non è più in uso')) difetti.push('modificata la casella, la nota dice ' + JSON.stringify(dopo.nota));
      if (dopo.scelti !== 0) difetti.push('modificata la casella, la scelta del file ne tiene ancora ' + dopo.scelti);
      await pagina.click('#avvia-file');
      const e = await esito(pagina);
      const viste = lette(e.uscita.toString('latin1'));
      if ((viste || []).join(',') !== attese.join(',')) difetti.push('l\'esecuzione ha letto [' + viste + '], atteso il testo della casella [' + attese + ']');
      verifica('file e casella di ' + nome, difetti);
    } finally {
      await pagina.close();
    }
  }
}
