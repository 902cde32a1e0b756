// The group `elenco`: elenco with the sample in the box, an empty box, no file, as from a file and
// in the panel; and its drawing, which follows the run and not the box.
import fs from 'node:fs';
import path from 'node:path';
import { opzioni } from '../comune/ambiente.mjs';
import { casi } from '../comune/casi.mjs';
import { ATTESA_MS, PAUSA, apri, scegli, svuotaCasella, esito, attendiRiga } from '../comune/pagina.mjs';
import { verifica, confronta } from '../comune/verifiche.mjs';
import { righeScritte } from '../comune/disegni.mjs';

export default async function gruppoElenco(url) {
  const atteso = Object.fromEntries(casi('elenco').map((c) => [c.nome, c]));
  const campione = fs.readFileSync(path.join(opzioni.sorgenti, 'esempi', 'elenco.txt'));
  const prove = [
    ['con il testo di esempio', async () => {}, { ...atteso.casa_blu, riferimento: campione }],
    ['con la casella vuota', async (p) => svuotaCasella(p, '#elenco-txt'), atteso.file_vuoto],
    ['senza file', async (p) => p.click('input[name="tipo-elenco"][value="nessuno"]'), atteso.file_mancante],
  ];
  if (!campione.equals(fs.readFileSync(atteso.casa_blu.dati))) throw new Error('esempi/elenco.txt non è più tests/elenco/casa_blu.txt');
  for (const [descrizione, prepara, caso] of prove) {
    for (const interattivo of [false, true]) {
      const pagina = await apri(url);
      try {
        await scegli(pagina, 'elenco');
        await prepara(pagina);
        await pagina.click(interattivo ? '#avvia' : '#avvia-file');
        const difetti = [];
        let attesoQui = caso;
        if (interattivo) {
          await attendiRiga(pagina);
          const e = await pagina.evaluate(() => window.strutture.esito());
          if (!e.inPausa) difetti.push('nessuna pausa alla fine');
          else await pagina.keyboard.press('Enter');
          attesoQui = { ...caso, uscita: Buffer.concat([caso.uscita, Buffer.from(PAUSA + '\n')]) };
        }
        const titolo = 'elenco ' + descrizione + (interattivo ? ' nel terminale' : ' come da file');
        verifica(titolo, [...difetti, ...confronta(await esito(pagina), attesoQui)]);
      } finally {
        await pagina.close();
      }
    }
  }
  await disegnoDellEsecuzione(url);
}

// elenco's drawing shows what a run read, as the panel does: nothing before the first run, then
// the lists of the elenco.txt that run read (as its own output lists them), still so once the box
// has been edited, with a note that it has changed.
async function disegnoDellEsecuzione(url) {
  const pagina = await apri(url);
  try {
    const difetti = [];
    const disegno = async () => {
      await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
      return pagina.evaluate(() => ({
        letta: [...document.querySelectorAll('#tela ol.fila[data-nome="letta"] li')].map((li) => Number(li.dataset.valore)),
        tela: document.getElementById('tela').textContent,
        note: document.getElementById('note').textContent,
      }));
    };
    await scegli(pagina, 'elenco');
    const prima = await disegno();
    if (prima.letta.length > 0 || !prima.tela.includes('non ancora eseguito')) {
      difetti.push('prima di un\'esecuzione il disegno mostra [' + prima.letta + '] e dice ' + JSON.stringify(prima.tela));
    }
    await pagina.click('#avvia-file');
    const e = await esito(pagina);
    const attese = righeScritte('elenco', e.uscita.toString('latin1')).letta;
    for (const [momento, modifica] of [['dopo l\'esecuzione', null], ['dopo una modifica della casella', 'xyz']]) {
      if (modifica) {
        await pagina.click('#elenco-txt');
        await pagina.keyboard.type(modifica);
      }
      const d = await disegno();
      if (d.letta.join(',') !== attese.join(',')) difetti.push(momento + ' la lista letta è [' + d.letta + '], attesa [' + attese + ']');
      if (modifica && !d.note.includes('è cambiato dopo l\'ultima esecuzione')) difetti.push(momento + ' le note non lo dicono: ' + JSON.stringify(d.note));
      if (!modifica && d.note.includes('è cambiato')) difetti.push(momento + ' le note dicono che è cambiato: ' + JSON.stringify(d.note));
    }
    if (attese.length === 0) difetti.push('l\'esecuzione non ha letto nulla: la prova non distingue');
    verifica('elenco: il disegno segue l\'esecuzione, non la casella', difetti);
  } finally {
    await pagina.close();
  }
}
