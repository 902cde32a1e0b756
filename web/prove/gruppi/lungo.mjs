// The group `lungo`: main fed 10^5 values (as from a file, pasted in the panel) and elenco a long
// accented elenco.txt: the panel's start and end, the note of the bytes left out, the last lines in
// view.
import fs from 'node:fs';
import path from 'node:path';
import { temporanea } from '../comune/ambiente.mjs';
import { ATTESA_MS, PAUSA, apri, scegli, caricaFile, esito, attendiRiga, incolla } from '../comune/pagina.mjs';
import { verifica, violazioni, anomalie } from '../comune/verifiche.mjs';

// Bytes the panel keeps of the start and of the end of a long output.
const PARTE = 256 * 1024;

// What the panel shows: the text before the note of what it leaves out, the note, the text after
// it (all of it as `testa` when there is no note), and whether the last `righe` lines of the panel
// lie inside its visible box; once the panel has shown all it keeps (it catches up with a fast
// output over a few frames, busy meanwhile).
async function pannello(pagina, righe = 20) {
  await pagina.waitForFunction(() => !document.getElementById('schermo').hasAttribute('aria-busy'), { timeout: ATTESA_MS });
  return pagina.evaluate((righe) => {
    const schermo = document.getElementById('schermo');
    const nota = document.getElementById('omessi');
    const testo = schermo.textContent;
    // The text before the note and the text after it.
    const parti = () => {
      if (!nota) return { testa: testo, coda: '' };
      const prima = document.createRange();
      prima.setStart(schermo, 0);
      prima.setEndBefore(nota);
      const testa = prima.toString();
      return { testa, coda: testo.slice(testa.length + nota.textContent.length) };
    };
    // The start of the last `righe` lines, as a text node and an offset (null: the whole text):
    // walk the text nodes back from the end.
    const inizioDelleUltime = () => {
      const nodi = [];
      const giro = document.createTreeWalker(schermo, NodeFilter.SHOW_TEXT);
      while (giro.nextNode()) nodi.push(giro.currentNode);
      const fine = testo.endsWith('\n') ? testo.length - 1 : testo.length;
      let daTrovare = righe;
      for (let i = nodi.length - 1; i >= 0; i--) {
        const t = nodi[i].data;
        const finoA = i === nodi.length - 1 ? t.length - (testo.length - fine) : t.length;
        for (let k = finoA - 1; k >= 0; k--) {
          if (t[k] === '\n' && --daTrovare === 0) return [nodi[i], k + 1];
        }
      }
      return null;
    };
    const inizio = inizioDelleUltime();
    const ultime = document.createRange();
    if (inizio) ultime.setStart(inizio[0], inizio[1]);
    else ultime.setStart(schermo, 0);
    ultime.setEnd(schermo, schermo.childNodes.length);
    const r = ultime.getBoundingClientRect();
    const s = schermo.getBoundingClientRect();
    const alto = s.top + schermo.clientTop;
    return {
      ...parti(), nota: nota ? nota.textContent : null,
      inVista: r.top >= alto - 0.5 && r.bottom <= alto + schermo.clientHeight + 0.5,
      ultime: ultime.toString(),
    };
  }, righe);
}

// What the panel keeps of all that went to it (`tutto`, as bytes), decoded as UTF-8: its longest
// start and end of PARTE bytes or fewer that split no character, counting bytes as UTF-8 of the
// decoded text (three for each byte shown as U+FFFD), and the bytes between them; or the whole
// text when it is 2 PARTE bytes or fewer.
function partiAttese(tutto) {
  const caratteri = Array.from(new TextDecoder().decode(tutto));
  const byte = caratteri.map((c) => Buffer.byteLength(c));
  const totale = byte.reduce((a, b) => a + b, 0);
  if (totale <= 2 * PARTE) return { testa: caratteri.join(''), coda: null, omessi: 0 };
  let inTesta = 0;
  let nTesta = 0;
  while (nTesta + byte[inTesta] <= PARTE) nTesta += byte[inTesta++];
  let daCoda = caratteri.length;
  let nCoda = 0;
  while (nCoda + byte[daCoda - 1] <= PARTE) nCoda += byte[--daCoda];
  return {
    testa: caratteri.slice(0, inTesta).join(''),
    coda: caratteri.slice(daCoda).join(''),
    omessi: totale - nTesta - nCoda,
  };
}

// The panel checked against all that went to it (`tutto`, as bytes): shown whole, or its first
// and last PARTE bytes with the count of those in between, its last 20 lines in view, and nothing
// saying the program goes on.
function controllaPannello(p, tutto, momento) {
  const difetti = [];
  const corto = (t) => JSON.stringify(t.length > 160 ? t.slice(0, 80) + '…' + t.slice(-80) : t);
  const attese = partiAttese(tutto);
  if (attese.coda === null) {
    if (p.nota !== null || p.testa !== attese.testa) difetti.push(momento + ': il riquadro non mostra tutta l\'uscita');
  } else {
    if (p.testa !== attese.testa) difetti.push(momento + ': l\'inizio nel riquadro non è il primo ' + PARTE + ' byte: ' + corto(p.testa));
    if (p.coda !== attese.coda) difetti.push(momento + ': la fine nel riquadro non è l\'ultimo ' + PARTE + ' byte: ' + corto(p.coda));
    const detti = p.nota === null ? null : (/(\d+) byte/.exec(p.nota) || [])[1];
    if (detti !== String(attese.omessi)) difetti.push(momento + ': la nota dice ' + JSON.stringify(p.nota) + ', omessi ' + attese.omessi + ' byte');
  }
  if (!p.inVista) difetti.push(momento + ': le ultime 20 righe non sono tutte visibili nel riquadro: ' + corto(p.ultime));
  if ((p.testa + (p.nota || '') + p.coda).includes('il programma continua')) difetti.push(momento + ': il riquadro dice che il programma continua');
  return difetti;
}

// main's whole standard output for `numeri` (then -1 and the first value searched), as the page
// collected it from the worker's batches of a long output: the header, one prompt for each value
// read and for the -1, the preorder visit listing each distinct value once, then the search.
function uscitaLunga(uscita, numeri) {
  const TESTA = '\t--Acquisizione di un albero binario di ricerca di interi positivi--\n\t\tPer terminare inserire un intero negativo\n';
  const DOMANDA = 'Inserisci un intero positivo: ';
  const VISITA = '\n\n\tVisita dell\'albero in preordine.\n\n';
  const RICERCA = '\n\n\n\tInserire l\'elemento da ricercare: \n';
  const domande = DOMANDA.repeat(numeri.length + 1);
  if (!uscita.startsWith(TESTA + domande + VISITA)) return ['l\'uscita non è l\'intestazione, ' + (numeri.length + 1) + ' domande e la visita'];
  const resto = uscita.slice(TESTA.length + domande.length + VISITA.length);
  const fine = resto.indexOf(RICERCA);
  if (fine < 0) return ['l\'uscita non ha la ricerca dopo la visita'];
  const visitati = resto.slice(0, fine).split('\n').map(Number);
  const distinti = [...new Set(numeri)].sort((a, b) => a - b);
  if (visitati.length !== distinti.length || [...visitati].sort((a, b) => a - b).some((v, i) => v !== distinti[i])) {
    return ['la visita non elenca una volta ciascuno dei ' + distinti.length + ' valori distinti'];
  }
  return [];
}

// 10^5 values from 1 to 10^6, pseudo-random, the same each time: a tree of about 10^5 nodes.
function centomila() {
  const numeri = [];
  let x = 12345;
  for (let i = 0; i < 100000; i++) {
    x = (x * 1103515245 + 12345) % 2147483648;
    numeri.push(x % 1000000 + 1);
  }
  return numeri;
}

// main fed 10^5 values: as from a file, and pasted in the panel as one line (whose echo goes to
// the panel after the first prompt) with the pause at the end. The panel keeps the start and the
// end, says how many bytes it leaves out, at the pause and after the end, and ends with the height
// (and, in the panel, the pause) in view.
export default async function gruppoLungo(url) {
  const numeri = centomila();
  const riga = numeri.join(' ') + ' -1 ' + numeri[0];
  const file = path.join(temporanea, 'main_lungo.in');
  fs.writeFileSync(file, riga.replaceAll(' ', '\n') + '\n');
  const ALTEZZA = '\tLa profondita\' dell\'albero e\': ';
  const TROVATA = '\tL\'elemento ' + numeri[0] + ' e\' presente alla profondita\' 0\n';
  for (const interattivo of [false, true]) {
    const pagina = await apri(url);
    try {
      await scegli(pagina, 'main');
      const difetti = [];
      let eco = null;
      if (interattivo) eco = await incollaNelTerminale(pagina, riga, [TROVATA, ALTEZZA, PAUSA], difetti);
      else {
        await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
        await pagina.click('#avvia-file');
      }
      const e = await esito(pagina);
      difetti.push(...anomalie(e));
      difetti.push(...uscitaLunga(Buffer.from(e.uscita, 'base64').toString('latin1'), numeri));
      if (e.uscita.length <= 4 * PARTE) difetti.push('l\'uscita è di soli ' + e.uscita.length + ' byte: la prova non taglia');
      difetti.push(...await controllaFine(pagina, eco, 'dopo la fine', interattivo ? [TROVATA, ALTEZZA, PAUSA] : [TROVATA, ALTEZZA]));
      for (const v of await violazioni(pagina)) difetti.push('dopo la fine: ' + v);
      verifica('main con 10^5 valori ' + (interattivo ? 'incollati nel terminale' : 'come da file') + ': inizio e fine nel riquadro', difetti);
    } finally {
      await pagina.close();
    }
  }
  await elencoLungo(url);
}

// main run in the panel with `riga` pasted at its first prompt, and the panel at the pause, its
// last lines holding `attese`. Returns the echo: the line, and the bytes of output before it.
async function incollaNelTerminale(pagina, riga, attese, difetti) {
  await pagina.click('#avvia');
  const eco = { riga, prima: Buffer.from((await attendiRiga(pagina)).uscita, 'base64').length };
  await incolla(pagina, riga);
  if (!(await attendiRiga(pagina)).inPausa) difetti.push('nessuna pausa alla fine');
  else {
    difetti.push(...await controllaFine(pagina, eco, 'alla pausa', attese));
    await pagina.keyboard.press('KeyX');
  }
  return eco;
}

// The panel at `momento` against all that went to it, its last lines holding `attese`.
async function controllaFine(pagina, eco, momento, attese) {
  const p = await pannello(pagina);
  const difetti = controllaPannello(p, tuttoAlPannello(await pagina.evaluate(() => window.strutture.esito()), eco), momento);
  for (const a of attese) if (!p.ultime.includes(a)) difetti.push(momento + ': le ultime righe non hanno ' + JSON.stringify(a));
  return difetti;
}

// All that went to the panel: the output, with the echoed line (if any) after what came before it.
function tuttoAlPannello(e, eco) {
  const uscita = Buffer.from(e.uscita, 'base64');
  const errore = Buffer.from(e.errore, 'base64');
  if (eco === null) return Buffer.concat([uscita, errore]);
  return Buffer.concat([uscita.subarray(0, eco.prima), Buffer.from(eco.riga + '\n'), uscita.subarray(eco.prima), errore]);
}

// elenco with a long elenco.txt, which it writes back whole: lines of an accented letter and
// blanks (which it does not load: its list stays short), laid out so that the panel's start and end
// each fall inside a letter. The panel cuts both between characters and counts what it leaves out
// as UTF-8 of what it shows. The lists at the end split the letter into its bytes, each shown as
// U+FFFD: the last 60 KB of the file are blank, so that they come in a batch with no letter whole.
async function elencoLungo(url) {
  const file = path.join(temporanea, 'elenco_lungo', 'elenco.txt');
  fs.mkdirSync(path.dirname(file), { recursive: true });
  // With 48 bytes before the file and 96 after it, the first PARTE bytes end after the first byte
  // of an "è", and the last PARTE begin after it: lines of 101 bytes, then one of 55.
  const lettera = 'è' + ' '.repeat(98) + '\n';
  const bianca = ' '.repeat(100) + '\n';
  fs.writeFileSync(file, lettera.repeat(6400) + bianca.repeat(600) + ' '.repeat(54) + '\n');
  const pagina = await apri(url);
  try {
    await scegli(pagina, 'elenco');
    await caricaFile(pagina, '#file-elenco', 'nota-elenco', file);
    await pagina.click('#avvia-file');
    const e = await esito(pagina);
    const difetti = anomalie(e);
    const uscita = Buffer.from(e.uscita, 'base64');
    if (!uscita.includes(fs.readFileSync(file))) difetti.push('l\'uscita non riporta il file intero');
    const continua = (i) => (uscita[i] & 0xc0) === 0x80;
    if (uscita.length <= 2 * PARTE || !continua(PARTE) || !continua(uscita.length - PARTE)) {
      difetti.push('l\'inizio e la fine dell\'uscita non cadono dentro una lettera: la prova non taglia');
    }
    difetti.push(...controllaPannello(await pannello(pagina), Buffer.concat([uscita, Buffer.from(e.errore, 'base64')]), 'dopo la fine'));
    verifica('elenco con un elenco.txt lungo e accentato: inizio e fine nel riquadro', difetti);
  } finally {
    await pagina.close();
  }
}
