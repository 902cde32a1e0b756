// The group `confronta`: the "Confronta" panel, a student's output against the program's.
import fs from 'node:fs';
import path from 'node:path';
import { opzioni, temporanea } from '../comune/ambiente.mjs';
import { ATTESA_MS, PAUSA, apri, scegli, svuotaCasella, caricaFile, esito, attendiRiga, tabFino, riempi } from '../comune/pagina.mjs';
import { verifica, violazioni } from '../comune/verifiche.mjs';

// The cases, one a row. filvara's sample input is tests/filvara/tre_valori.in, main's
// tests/main/esempio.in and elenco's sample elenco.txt is tests/elenco/casa_blu.txt: their .out are
// the program's side.
function casiDelConfronto() {
  const uscita = (nome, caso) => fs.readFileSync(path.join(opzioni.sorgenti, 'tests', nome, caso + '.out'), 'latin1');
  const P = uscita('filvara', 'tre_valori');
  const righe = P.split('\n');
  if (righe[3] !== '3\t5\t0\t' || righe.length !== 7 || righe[6] !== '') throw new Error('tre_valori.out non è più quello che i casi alterano');
  const crlf = (t) => t.replace(/\n/g, '\r\n');
  const PAUSA_WINDOWS = PAUSA + '\r\n';
  const conRiga = (k, nuova) => righe.map((r, i) => (i === k ? nuova : r)).join('\n');
  // main's output and its first empty line, the line after it not empty.
  const M = uscita('main', 'esempio').split('\n');
  const vuota = M.indexOf('');
  if (vuota < 1 || M[vuota + 1] === '') throw new Error('esempio.out di main non ha più la riga vuota che i casi tolgono');
  // [description, program, the student's output, through 'casella' or 'file', come su Windows,
  //  texts the verdict holds, marks at the difference (program's side, student's; null: none),
  //  texts of the run taken, other: the input to put in the box first, a line to run typed in
  //  the panel first, the keyboard alone, lines' texts as shown (number: [program's, student's])]
  return [
    ['vuota', 'filvara', '', 'casella', false, ['Il tuo è vuoto: il programma scrive ' + P.length + ' byte.'], ['→', '[fine]'],
      ['avviata ora', 'Nessuna esecuzione come da file era ancora finita.']],
    ['uguale', 'filvara', P, 'casella', false, ['Uguale, byte per byte (' + P.length + ' byte).'], null, ['dell\'ultima esecuzione', 'ingresso di 9 byte'],
      { righe: { 4: ['3→      5→      0→      ', '3→      5→      0→      '], 5: ['→       Visualizzazione dei nodi:·', '→       Visualizzazione dei nodi:·'] } }],
    ['una tabulazione in meno', 'filvara', conRiga(3, '3 5\t0\t'), 'casella', false,
      ['Riga 4, colonna 2: qui il programma scrive una tabulazione, il tuo uno spazio.'], ['→', '·'], ['dell\'ultima esecuzione']],
    ['come su Windows, dalla casella', 'filvara', P + PAUSA + '\n', 'casella', true,
      ['Riga 1, colonna ' + (righe[0].length + 1) + ': qui il programma scrive un ritorno carrello, il tuo un a capo.',
        'La casella dà solo a capo LF'], ['CR', '↵'], [], { tastiera: true }],
    ['uno spazio in fondo alla riga', 'filvara', conRiga(1, righe[1] + ' '), 'casella', false,
      ['Riga 2, colonna ' + (righe[1].length + 1) + ': qui il programma scrive un a capo, il tuo uno spazio.',
        'un carattere bianco in più in fondo alla riga'], ['↵', '·'], []],
    ['CR LF in un file', 'filvara', crlf(P), 'file', false,
      ['Riga 1, colonna ' + (righe[0].length + 1) + ': qui il programma scrive un a capo, il tuo un ritorno carrello.',
        'scegliere «come su Windows»'], ['↵', 'CR'], ['Il tuo: il file'], { righe: { 2: [righe[1], righe[1] + 'CR'] } }],
    ['senza l\'a capo finale', 'filvara', P.slice(0, -1), 'casella', false,
      ['Riga 6, colonna ' + (righe[5].length + 1) + ': manca l\'a capo finale'], ['↵', '[fine]'], ['Il tuo: il testo della casella']],
    ['una riga in meno', 'filvara', righe.filter((r, i) => i !== 1).join('\n'), 'casella', false,
      ['Riga 2, colonna 1: qui il programma scrive il carattere «(», il tuo una tabulazione.',
        'Al tuo manca la riga 2 del programma: «(Per terminare inserire un numero negativo)»; dopo, le uscite coincidono.'], ['(', '→'], []],
    ['una riga in più in fondo, senza a capo', 'filvara', P + 'ciao', 'casella', false,
      ['Riga 7, colonna 1: il tuo ha una riga in più in fondo, dalla riga 7: «ciao».'], ['[fine]', 'c'], [],
      { righe: { 7: ['[fine]', 'ciao [senza a capo finale]'] } }],
    ['il testo della pausa di Windows in più', 'filvara', P + PAUSA + '\n', 'casella', false,
      ['il tuo ha una riga in più in fondo', 'È il testo della pausa di Windows: senza di esso, il tuo coincide con il programma. ' +
        'Scegliere «come su Windows» non basta: la prima differenza sarebbe alla riga 1, colonna ' + (righe[0].length + 1) +
        ', dove il tuo va a capo con il solo LF e un programma Windows con CR LF. La casella dà solo a capo LF'], ['[fine]', 'P'], []],
    ['una riga con tabulazioni in meno', 'filvara', righe.filter((r, i) => i !== 3).join('\n'), 'casella', false,
      ['Al tuo manca la riga 4 del programma: «3→      5→      0→      »; dopo, le uscite coincidono.'], ['3', '→'],
      [], { righe: { 4: ['3→      5→      0→      ', '→       Visualizzazione dei nodi:·'] } }],
    ['main, una riga vuota in meno', 'main', M.filter((r, i) => i !== vuota).join('\n'), 'casella', false,
      ['Al tuo manca la riga ' + (vuota + 1) + ' del programma, che è vuota; dopo, le uscite coincidono.'], ['↵', '→'], []],
    ['come su Windows, uguale', 'filvara', crlf(P) + PAUSA_WINDOWS, 'file', true,
      ['Uguale, byte per byte (' + (crlf(P).length + PAUSA_WINDOWS.length) + ' byte).'], null, ['Come su Windows']],
    ['come su Windows, senza la pausa', 'filvara', crlf(P), 'file', true,
      ['Riga 7, colonna 1: manca il testo della pausa in fondo'], ['P', '[fine]'], []],
    ['un altro ingresso', 'filvara', P, 'casella', false,
      ['Riga 4, colonna 1: qui il programma scrive la cifra «4», il tuo la cifra «3».'], ['4', '3'],
      ['avviata ora', 'aveva un altro ingresso'], { ingresso: '4 5 0 -1\n' }],
    ['dopo un\'esecuzione nel terminale', 'filvara', P, 'casella', false, ['Uguale, byte per byte (' + P.length + ' byte).'], null,
      ['avviata ora', 'era nel terminale'], { ingresso: '3\n5\n0\n-1\n', digitato: ['3', '5', '0', '-1'] }],
    ['main, uguale', 'main', M.join('\n'), 'casella', false, ['Uguale, byte per byte'], null,
      ['avviata ora', 'L\'ultima esecuzione finita era di filvara.']],
    ['elenco come su Windows, uguale', 'elenco', crlf(uscita('elenco', 'casa_blu')) + PAUSA_WINDOWS, 'file', true,
      ['Uguale, byte per byte'], null, ['avviata ora', 'con un elenco.txt di']],
  ];
}

// Before the comparison: the program chosen, then the input put in the box, or a run typed in
// the panel, if the case asks for them.
async function primaDelConfronto(pagina, nome, prima, difetti) {
  if ((await pagina.$eval('#programma', (s) => s.value)) !== nome) await scegli(pagina, nome);
  if (prima.ingresso !== undefined) {
    await svuotaCasella(pagina, '#testo-file');
    await pagina.keyboard.type(prima.ingresso);
  }
  if (prima.digitato) await corsaDigitata(pagina, prima.digitato, difetti);
}

// A run typed in the panel, to its end past the pause: the same bytes as the box.
async function corsaDigitata(pagina, righe, difetti) {
  await pagina.click('#avvia');
  for (const riga of righe) {
    if (!(await attendiRiga(pagina)).inAttesa) difetti.push('il programma non aspetta la riga ' + riga);
    await pagina.keyboard.type(riga);
    await pagina.keyboard.press('Enter');
  }
  if (!(await attendiRiga(pagina)).inPausa) difetti.push('nessuna pausa alla fine');
  await pagina.keyboard.press('KeyX');
  await esito(pagina);
}

// The student's output, pasted in the box or chosen as a file (the n-th one written).
async function daiUscitaPropria(pagina, testo, modo, n) {
  if (modo === 'file') {
    const file = path.join(temporanea, 'uscita' + n + '.txt');
    fs.writeFileSync(file, Buffer.from(testo, 'latin1'));
    await caricaFile(pagina, '#file-uscita-propria', 'nota-uscita-propria', file);
  } else {
    await riempi(pagina, '#uscita-propria', testo);
  }
}

// "come su Windows" set as asked and the button pressed: by clicks, or with the keyboard alone.
async function avviaConfronto(pagina, windows, tastiera) {
  if (tastiera) {
    // From the box, the choice and the button with the keyboard alone. (Tab from the page's
    // last element takes Firefox's focus out of the page and back, and then it loses other keys.)
    await pagina.click('#uscita-propria');
    await tabFino(pagina, 'come-windows');
    if ((await pagina.$eval('#come-windows', (c) => c.checked)) !== windows) await pagina.keyboard.type(' ');
    await tabFino(pagina, 'confronta');
    await pagina.keyboard.press('Enter');
  } else {
    await pagina.$eval('#come-windows', (c, w) => { c.checked = w; }, windows);
    await pagina.click('#confronta');
  }
}

// What the panel shows once it has made its n-th comparison: the verdict, the run taken, the
// marks on the first line that differs (null: no such line) and how many in all, whether the two
// outputs are shown, and each line's texts by its number.
async function confrontoMostrato(pagina, n) {
  await pagina.waitForFunction((k) => document.getElementById('esito-confronto').dataset.confronti === String(k), { timeout: ATTESA_MS }, n);
  return pagina.evaluate(() => {
    const riga = document.querySelector('#affiancati tbody tr.diversa');
    const segno = (i) => {
      const m = riga && riga.querySelectorAll('td')[i].querySelector('mark');
      return m ? m.textContent : '';
    };
    return {
      verdetto: document.getElementById('verdetto').textContent,
      esecuzione: document.getElementById('esecuzione-confrontata').textContent,
      segni: riga ? [segno(0), segno(1)] : null,
      segnati: document.querySelectorAll('#affiancati mark').length,
      mostrato: !document.getElementById('affiancati').hidden,
      righe: Object.fromEntries([...document.querySelectorAll('#affiancati tbody tr')].map((tr) =>
        [tr.querySelector('th').textContent, [...tr.querySelectorAll('td')].map((td) => td.textContent)])),
    };
  });
}

// The panel shown against the case's lines, verdict, run taken and marks.
function controllaConfronto(visto, { righe = {}, attesi, esecuzione, segni }) {
  const difetti = [];
  for (const [r, lati] of Object.entries(righe)) {
    if (JSON.stringify(visto.righe[r]) !== JSON.stringify(lati)) difetti.push('la riga ' + r + ' è mostrata ' + JSON.stringify(visto.righe[r]) + ', attesa ' + JSON.stringify(lati));
  }
  for (const a of attesi) if (!visto.verdetto.includes(a)) difetti.push('il verdetto non dice ' + JSON.stringify(a) + ': ' + JSON.stringify(visto.verdetto));
  for (const a of esecuzione) if (!visto.esecuzione.includes(a)) difetti.push('sull\'esecuzione confrontata non dice ' + JSON.stringify(a) + ': ' + JSON.stringify(visto.esecuzione));
  if (!visto.mostrato) difetti.push('le due uscite non sono mostrate');
  if (segni === null) {
    if (visto.segni !== null || visto.segnati !== 0) difetti.push('uguali, ma segnati ' + visto.segnati + ' punti');
  } else if (!visto.segni || visto.segnati !== 2 || !visto.segni.every((s, i) => s.startsWith(segni[i]))) {
    difetti.push('alla differenza segnati ' + JSON.stringify(visto.segni) + ' (' + visto.segnati + ' in tutto), attesi ' + JSON.stringify(segni));
  }
  return difetti;
}

// A student's output, pasted in the box or chosen as a file, against the program's for the input
// in use: the verdict on the first difference, the marks at it on both sides, which run was taken
// (a run started for it when none fits, else the last one), and "come su Windows" (CR LF and the
// pause's text). The cases in turn in one page, each comparison after the one before; three audited.
export default async function gruppoConfronta(url) {
  const casi = casiDelConfronto();
  const pagina = await apri(url);
  try {
    let n = 0;
    for (const [descrizione, nome, testo, modo, windows, attesi, segni, esecuzione, prima = {}] of casi) {
      const difetti = [];
      await primaDelConfronto(pagina, nome, prima, difetti);
      await daiUscitaPropria(pagina, testo, modo, n);
      await avviaConfronto(pagina, windows, prima.tastiera);
      n++;
      const visto = await confrontoMostrato(pagina, n);
      difetti.push(...controllaConfronto(visto, { righe: prima.righe, attesi, esecuzione, segni }));
      if (prima.tastiera && (await pagina.evaluate(() => document.activeElement.id)) !== 'confronta') difetti.push('dopo il confronto il fuoco non è sul pulsante');
      if (['vuota', 'CR LF in un file', 'come su Windows, uguale'].includes(descrizione)) {
        for (const v of await violazioni(pagina)) difetti.push('accessibilità: ' + v);
      }
      verifica('confronta: ' + descrizione, difetti);
    }
  } finally {
    await pagina.close();
  }
  await differenzaInVista(url);
}

// A difference far down: main with 10^4 values, its output with line 5001 changed; the marked row
// is scrolled into view inside the panel's box, below its sticky heading.
async function differenzaInVista(url) {
  const pagina = await apri(url);
  try {
    const difetti = [];
    await scegli(pagina, 'main');
    const valori = Array.from({ length: 10000 }, (_, i) => 1 + (i * 7919) % 10007);
    await riempi(pagina, '#testo-file', valori.join(' ') + ' -1 5\n');
    await pagina.click('#avvia-file');
    const righe = (await esito(pagina)).uscita.toString('latin1').split('\n');
    if (righe.length < 5002) throw new Error('l\'uscita di main ha solo ' + righe.length + ' righe');
    righe[5000] += 'x';
    await riempi(pagina, '#uscita-propria', righe.join('\n'));
    await avviaConfronto(pagina, false, false);
    const visto = await confrontoMostrato(pagina, 1);
    if (!visto.verdetto.startsWith('Riga 5001,')) difetti.push('il verdetto: ' + JSON.stringify(visto.verdetto));
    const dove = await pagina.evaluate(() => {
      const scatola = document.getElementById('affiancati').getBoundingClientRect();
      const testata = document.querySelector('#affiancati thead').getBoundingClientRect();
      const riga = document.querySelector('#affiancati tr.diversa').getBoundingClientRect();
      return { sopra: riga.top - testata.bottom, sotto: scatola.bottom - riga.bottom };
    });
    if (dove.sopra < 0 || dove.sotto < 0) difetti.push('la riga diversa non è in vista nella scatola: ' + JSON.stringify(dove));
    verifica('confronta: una differenza lontana, in vista', difetti);
  } finally {
    await pagina.close();
  }
}
