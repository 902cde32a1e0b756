// The group `elenco`: elenco with the sample in the box, an empty box, no file, as from a file and
// in the panel; and its drawing, which follows the run and not the box.
import fs from 'node:fs';
import path from 'node:path';
import { opzioni } from '../comune/ambiente.mjs';
import { casi } from '../comune/casi.mjs';
import { ATTESA_MS, PAUSA, apri, scegli, svuotaCasella, esito, attendiRiga, eseguiTesto } from '../comune/pagina.mjs';
import { verifica, confronta } from '../comune/verifiche.mjs';
import { righeScritte } from '../comune/disegni.mjs';
import { createRequire } from 'node:module';

// The page's one name for each byte, as the steps, the drawing and the comparison say it.
const { nome } = createRequire(import.meta.url)(path.join(opzioni.sorgenti, 'web', 'pagina', 'nomi.js'));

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
  await nomiDeiByte(url);
}

// Where the steps' sentences name bytes: a pattern, and of the step (p) and the pattern's match
// (m) each name said with the bytes it names. predlista's walks read the nodes before the one
// inserted; a position of the purge holds its character at its place in the list after it, and
// takes off that character's repeats; the reversal puts the character it reads first in lista2.
const elenco = (v) => v.map(nome).join(', ');
const posizione = (p) => Number(/^epurazione, posizione (\d+)/.exec(p.testo)[1]) - 1;
const NOMINATI = [
  [/inslista\((.+?), (?:fine|primo)\)/, (p, m) => [[m[1], [p.valori[p.percorso.length]]]]],
  [/^epurazione, posizione \d+ \((.+?)\): /, (p, m) => [[m[1], [p.valori[posizione(p)]]]]],
  [/leggilista legge i successivi (.+?); /, (p, m) => [[m[1], p.percorso]]],
  [/canclista toglie (.+)\.$/, (p, m) => m[1].split(/ \(predlista legge \d+ nod[oi] dalla testa\)(?:, )?/).filter((t) => t)
    .map((t) => [t, [p.valori[posizione(p)]]])],
  [/leggilista dà (.+?) da lista1/, (p, m) => [[m[1], [p.valori[0]]]]],
  [/seguito da due spazi: (.+)\. Non alloca/, (p, m) => [[m[1], p.percorso]]],
  [/toglie con canclista il primo nodo, (.+?) \(predlista non legge nodi\)/, (p, m) => [[m[1], p.percorso]]],
];

// Each byte named by its one name: in the steps' sentences, the steps' keys (the nodes read, the
// list after the step) and the boxes of the drawing and of the step's own row, on a text with a
// space, tabs, line ends, letters, an accented letter's two bytes and a control byte.
async function nomiDeiByte(url) {
  const pagina = await apri(url);
  try {
    const difetti = [];
    await eseguiTesto(pagina, 'elenco', 'a b\tè\x01\nc\ta\n');
    await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
    const caselle = (selettore) => pagina.$$eval(selettore, (li) => li.map((c) => [Number(c.dataset.valore), c.textContent]));
    const sbagliate = (dove, viste) => {
      for (const [v, t] of viste) if (t !== nome(v)) difetti.push(dove + ': il byte ' + v + ' è detto ' + JSON.stringify(t) + ', non ' + JSON.stringify(nome(v)));
    };
    const tela = await caselle('#tela ol.fila li');
    sbagliate('nel disegno', tela);
    const passi = (await pagina.evaluate(() => window.Passi.risposta())).passi;
    let nominati = 0;
    await pagina.click('#passo-primo');
    for (let k = 0; k < passi.length; k++) {
      if (k > 0) await pagina.click('#passo-avanti');
      const p = passi[k];
      const visto = await pagina.evaluate(() => ({
        percorso: document.getElementById('passo-percorso').textContent,
        valori: document.getElementById('passo-valori').textContent,
      }));
      if (p.percorso.length && !visto.percorso.endsWith(': ' + elenco(p.percorso))) difetti.push('passo ' + (k + 1) + ', nodi letti: ' + JSON.stringify(visto.percorso));
      if (p.valori.length && !visto.valori.endsWith(': ' + elenco(p.valori))) difetti.push('passo ' + (k + 1) + ', la lista: ' + JSON.stringify(visto.valori));
      sbagliate('passo ' + (k + 1) + ', la sua riga', await caselle('#passo-riga li'));
      for (const [modello, nomi] of NOMINATI) {
        const m = modello.exec(p.testo);
        for (const [detto, byte] of m ? nomi(p, m) : []) {
          nominati++;
          if (detto !== elenco(byte)) difetti.push('passo ' + (k + 1) + ' dice ' + JSON.stringify(detto) + ' per ' + JSON.stringify(elenco(byte)) + ': ' + JSON.stringify(p.testo));
        }
      }
    }
    // Every kind of byte of the text among the boxes drawn, and every sentence's names seen.
    const disegnati = new Set(tela.map(([v]) => v));
    for (const b of [9, 10, 0x61, 0xc3, 0xa8, 1]) if (!disegnati.has(b)) difetti.push('il byte ' + b + ' non è nel disegno');
    if (nominati < passi.length) difetti.push('solo ' + nominati + ' nomi trovati nelle frasi di ' + passi.length + ' passi');
    verifica('elenco: un nome per ogni byte nei passi e nel disegno', difetti);
  } finally {
    await pagina.close();
  }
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
