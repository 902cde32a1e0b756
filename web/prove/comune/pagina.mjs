// The page loaded, from disk or from a local static server, and used as a student would: choose a
// program, give it input (typed in the panel line by line as its prompts come, or "as from a
// file"), wait for the program, read the result of a run.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { opzioni, browser } from './ambiente.mjs';

// What it takes of a program's output: LIMITE bytes a stream (past it the case fails saying so).

const LIMITE = 16 * 1024 * 1024;
export const ATTESA_MS = 60000;
export const PAUSA = 'Premere un tasto per continuare . . . ';

// ---- The page ---------------------------------------------------------------------------------

const TIPI = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png' };
// Files the server gives in place of others: a program built for a test in place of the page's.
export const sostituzioni = {};
let server = null;
export async function indirizzo() {
  const indice = path.join(opzioni.pagina, 'index.html');
  if (!opzioni.server) return pathToFileURL(indice).href;
  server = http.createServer((richiesta, risposta) => {
    let nome = decodeURIComponent(new URL(richiesta.url, 'http://x').pathname);
    nome = sostituzioni[nome] || nome;
    const file = path.join(path.resolve(opzioni.pagina), nome === '/' ? 'index.html' : nome);
    if (!file.startsWith(path.resolve(opzioni.pagina)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      risposta.writeHead(404).end();
      return;
    }
    risposta.writeHead(200, { 'Content-Type': TIPI[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(risposta);
  });
  await new Promise((fatto) => server.listen(0, '127.0.0.1', fatto));
  return 'http://127.0.0.1:' + server.address().port + '/index.html';
}

export function chiudiServer() {
  if (server) server.close();
}

export async function apri(url) {
  const pagina = await browser.newPage();
  await pagina.setViewport({ width: 1200, height: 720 });
  const richieste = [];
  pagina.on('request', (r) => richieste.push(r.url()));
  pagina.on('pageerror', (e) => console.error('errore nella pagina: ' + e.message));
  await pagina.goto(url);
  await pagina.waitForFunction(() => window.strutture && window.strutture.misure.pronto !== null, { timeout: ATTESA_MS });
  // Firefox reports no file: requests, only those to a server; any that leaves the machine shows.
  // The workers' scripts are blob: URLs the page makes itself.
  const esterne = richieste.filter((u) => !['file:', 'http://127.0.0.1', 'data:', 'blob:'].some((l) => u.startsWith(l)));
  if (esterne.length) throw new Error('la pagina ha chiesto la rete: ' + esterne.join(', '));
  return pagina;
}

export async function scegli(pagina, nome) {
  await pagina.select('#programma', nome);
  await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
}

// A box given `testo` at once, as if pasted, and told so (its input event).
export async function riempi(pagina, selettore, testo) {
  await pagina.$eval(selettore, (t, v) => {
    t.value = v;
    t.dispatchEvent(new Event('input'));
  }, testo);
}

// The panel's line given `riga` at once, as if pasted (typing a long line key by key adds nothing
// but time), and sent.
export async function incolla(pagina, riga) {
  await pagina.$eval('#riga', (r, testo) => { r.value = testo; }, riga);
  await pagina.focus('#riga');
  await pagina.keyboard.press('Enter');
}

export async function svuotaCasella(pagina, selettore) {
  await pagina.click(selettore);
  await pagina.keyboard.down('Control');
  await pagina.keyboard.press('KeyA');
  await pagina.keyboard.up('Control');
  await pagina.keyboard.press('Backspace');
}

export async function caricaFile(pagina, campo, nota, file) {
  const elemento = await pagina.$(campo);
  await elemento.uploadFile(file);
  await pagina.waitForFunction((n) => document.getElementById(n).textContent.startsWith('In uso il file'),
    { timeout: ATTESA_MS }, nota);
}

export async function esito(pagina) {
  await pagina.waitForFunction(() => { const e = window.strutture.esito(); return e && e.finito; }, { timeout: ATTESA_MS });
  await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
  const e = await pagina.evaluate(() => window.strutture.esito());
  e.rigaDiStato = await pagina.$eval('#stato', (s) => s.textContent);
  const uscita = Buffer.from(e.uscita, 'base64');
  const errore = Buffer.from(e.errore, 'base64');
  const problemi = [];
  for (const [nome, byte, troncato] of [['output', uscita, e.troncati[0]], ['error', errore, e.troncati[1]]]) {
    if (byte.length > LIMITE || troncato) problemi.push('lo standard ' + nome + ' supera il limite di ' + LIMITE + ' byte raccolti');
  }
  return { ...e, uscita: uscita.subarray(0, LIMITE), errore: errore.subarray(0, LIMITE), problemi };
}

// One case "as from a file": its input, or its elenco.txt, given through the page's controls.
export async function comeDaFile(pagina, nome, caso) {
  await scegli(pagina, nome);
  if (nome === 'elenco') {
    const tipo = caso.cartella ? 'cartella' : caso.dati ? 'file' : 'nessuno';
    await pagina.click('input[name="tipo-elenco"][value="' + tipo + '"]');
    if (caso.dati) await caricaFile(pagina, '#file-elenco', 'nota-elenco', caso.dati);
  } else if (caso.ingresso) {
    await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', caso.ingresso);
  } else {
    await svuotaCasella(pagina, '#testo-file');
  }
  await pagina.click('#avvia-file');
  return esito(pagina);
}

// The text of the panel (program output, echoed lines, diagnostics) as the student sees it.
export const schermo = (pagina) => pagina.$eval('#schermo', (s) => s.textContent);

export async function attendiRiga(pagina) {
  await pagina.waitForFunction(() => {
    const e = window.strutture.esito();
    return e.finito || e.inAttesa || e.inPausa;
  }, { timeout: ATTESA_MS });
  return pagina.evaluate(() => window.strutture.esito());
}

const PROMPT = {
  filvara: ['\tInserire un intero positivo: '],
  main: ['Inserisci un intero positivo: ', '\n\n\tInserire l\'elemento da ricercare: '],
  magazzino: ['\nInserire il codice del prodotto: ', '\t  Inserire la quantita\': ', '\nInserisci il codice dell\'articolo: '],
};

// Moves the focus with Tab to the element `id`, as many times as it takes (at most 30).
export async function tabFino(pagina, id) {
  for (let i = 0; i < 30; i++) {
    if (await pagina.evaluate((x) => document.activeElement && document.activeElement.id === x, id)) return;
    await pagina.keyboard.press('Tab');
  }
  throw new Error('Tab non arriva a #' + id);
}

// Chooses the program and starts it in the panel with the keyboard alone: Tab to the list, the
// arrow keys to the program, Tab to the button, Enter.
async function avviaConLaTastiera(pagina, nome) {
  await tabFino(pagina, 'programma');
  const ordine = await pagina.$$eval('#programma option', (o) => o.map((x) => x.value));
  for (let i = 0; i < ordine.indexOf(nome); i++) await pagina.keyboard.press('ArrowDown');
  if ((await pagina.$eval('#programma', (s) => s.value)) !== nome) throw new Error('le frecce non scelgono ' + nome);
  await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
  await tabFino(pagina, 'avvia');
  await pagina.keyboard.press('Enter');
}

// Types the case's input line by line, each only once the program waits with a prompt on the
// screen, then Ctrl-D on an empty line if asked to (the input ends there) and a key at the pause
// (before it, `allaPausa` gives what it finds wrong there, the drawing done). Returns the run's
// result and what went wrong on the way.
export async function digita(pagina, nome, caso, { fineConCtrlD = false, rifiuto = null, tastiera = false, allaPausa = null } = {}) {
  if (tastiera) await avviaConLaTastiera(pagina, nome);
  else {
    await scegli(pagina, nome);
    await pagina.click('#avvia');
  }
  const { righe, conCtrlD } = righeDaDigitare(caso);
  const difetti = [];
  for (const riga of righe) {
    const e = await attendiRiga(pagina);
    if (!e.inAttesa) {
      difetti.push('il programma non aspetta la riga ' + JSON.stringify(riga));
      break;
    }
    await digitaRiga(pagina, nome, caso, riga, rifiuto && riga === rifiuto, difetti);
  }
  await finoAllaPausa(pagina, fineConCtrlD || conCtrlD, allaPausa, difetti);
  const fine = await esito(pagina);
  return { fine, difetti };
}

// The lines of the case's input. A Ctrl-D in it (a case made for a terminal) is Ctrl-D typed
// there (`conCtrlD`). What follows it is left out: after the end the program reads nothing more
// and goes to its pause.
function righeDaDigitare(caso) {
  const [primaDellaFine, ...dopo] = fs.readFileSync(caso.ingresso, 'latin1').split('\x04');
  const righe = primaDellaFine.split('\n');
  if (righe[righe.length - 1] === '') righe.pop();
  return { righe, conCtrlD: dopo.length > 0 };
}

// One line typed at the program's prompt, the panel's line having the focus. A value refused
// (`rifiutato`) leaves the drawing as it was, and its note shows the program's diagnostic.
async function digitaRiga(pagina, nome, caso, riga, rifiutato, difetti) {
  const visto = await schermo(pagina);
  if (!PROMPT[nome].some((p) => visto.endsWith(p.trimStart()))) {
    difetti.push('nessuna domanda sullo schermo prima di ' + JSON.stringify(riga) + ': ' + JSON.stringify(visto.slice(-60)));
  }
  const prima = rifiutato ? await pagina.$eval('#tela', (t) => t.innerHTML) : null;
  // The panel's line has the focus when the program waits: the keys go there.
  if (!(await pagina.evaluate(() => document.activeElement.id === 'riga'))) difetti.push('la riga da inviare non ha il fuoco');
  await pagina.keyboard.type(riga);
  await pagina.keyboard.press('Enter');
  if (prima !== null) {
    await attendiRiga(pagina);
    await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
    const dopo = await pagina.$eval('#tela', (t) => t.innerHTML);
    if (dopo !== prima) difetti.push('il valore rifiutato ' + JSON.stringify(riga) + ' ha cambiato il disegno');
    const note = await pagina.$eval('#note', (n) => n.textContent);
    const diagnostica = caso.errore.toString('latin1').split('\n').find((r) => r.includes('"' + riga + '"'));
    if (!diagnostica || !note.includes(diagnostica)) difetti.push('la nota del disegno non mostra il rifiuto come il programma: ' + JSON.stringify(note));
  }
}

// After the lines: Ctrl-D if the program still waits and `conCtrlD`, then the pause on the screen,
// what `allaPausa` finds there, and a key to end it.
async function finoAllaPausa(pagina, conCtrlD, allaPausa, difetti) {
  let e = await attendiRiga(pagina);
  if (conCtrlD && e.inAttesa) {
    await pagina.keyboard.down('Control');
    await pagina.keyboard.press('KeyD');
    await pagina.keyboard.up('Control');
    e = await attendiRiga(pagina);
  }
  if (!e.inPausa) difetti.push('nessuna pausa alla fine');
  else {
    const visto = await schermo(pagina);
    if (!visto.endsWith(PAUSA)) difetti.push('la pausa non è sullo schermo: ' + JSON.stringify(visto.slice(-60)));
    if (allaPausa) {
      await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
      difetti.push(...await allaPausa());
    }
    await pagina.keyboard.press('KeyX');
  }
}

// A run "as from a file" of the text given in the program's box (for elenco, its elenco.txt).
export async function eseguiTesto(pagina, nome, testo) {
  await scegli(pagina, nome);
  await riempi(pagina, nome === 'elenco' ? '#elenco-txt' : '#testo-file', testo);
  await pagina.click('#avvia-file');
  return esito(pagina);
}
