// The page's tests, in a headless Chromium or Firefox driven through puppeteer-core, used as a
// student would use the page: choose a program, give it input (typed in the panel or "as from a
// file"), read what it wrote and what it drew.
//
//   node prova.mjs <gruppo> [<programma>] --pagina <build folder> --sorgenti <source folder>
//                  [--navigatore chromium|firefox] [--eseguibile <path>] [--server]
//
// gruppo: casi <programma>  every dialogue case of tests/<programma> with an input (or an
//                            elenco.txt) and an expected output, fed "as from a file": standard
//                            output byte for byte, standard error empty or as expected, status
//         digitati           a few cases typed line by line, each line once its prompt is there,
//                            ending with a key at the pause; a refused token leaves the drawing
//         elenco             elenco with the sample in the box, an empty box, no file
//         tasti              Tab at the pause, and where the focus is when a run ends
//         lista              the program list's names whole at a narrow and at wide viewports
//         file               what the box and the file chooser send, and a box edited after a file
//         interrompi         filvara stopped in the middle of 10^6 values, then a run typed after
//         disegno <programma> the drawing read back from the page against a reference made from
//                            the program's own output (or input), and a screenshot at the end
//         accessibile <programma> an accessibility audit (axe-core, WCAG 2.1 A and AA) of the page
//                            loaded, at each wait of a typed run, at the pause and after the end;
//                            at each wait the live region holds what the program wrote since the
//                            last one, cut to its last characters with a note when too long
// --navigatore is the browser (Chromium when not given; Firefox is driven over WebDriver BiDi),
// --eseguibile its program (by default /usr/bin/chromium or /usr/bin/firefox-esr).
// --server serves the page from a local static server instead of opening it from disk.
//
// What it takes of a program's output is capped (LIMITE bytes a stream; past it the case fails
// saying so), and the browser's profile folder is removed on every way out.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const LIMITE = 16 * 1024 * 1024;
const ATTESA_MS = 60000;
const PAUSA = 'Premere un tasto per continuare . . . ';

// ---- Arguments --------------------------------------------------------------------------------

const argomenti = process.argv.slice(2);
const opzioni = { server: false };
const posizionali = [];
for (let i = 0; i < argomenti.length; i++) {
  const a = argomenti[i];
  if (a === '--server') opzioni.server = true;
  else if (a.startsWith('--')) opzioni[a.slice(2)] = argomenti[++i];
  else posizionali.push(a);
}
const [gruppo, programma] = posizionali;
if (!gruppo || !opzioni.pagina || !opzioni.sorgenti) {
  console.error('uso: node prova.mjs <gruppo> [<programma>] --pagina <cartella> --sorgenti <cartella>');
  process.exit(2);
}
const navigatore = opzioni.navigatore || 'chromium';
const predefiniti = { chromium: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr' };
if (!predefiniti[navigatore]) {
  console.error('navigatore sconosciuto: ' + navigatore + ' (chromium o firefox)');
  process.exit(2);
}
const eseguibile = opzioni.eseguibile || predefiniti[navigatore];

let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch (e) {
  console.error('puppeteer-core non trovato: eseguire "npm ci" nella cartella web/ (.ci/run lo fa). ' + e.message);
  process.exit(1);
}

// ---- Temporary profile, removed on every way out -------------------------------------------

// One folder for the browser's profile and the inputs a group writes.
const temporanea = fs.mkdtempSync(path.join(os.tmpdir(), 'strutture-web-'));
const profilo = path.join(temporanea, 'profilo');
let browser = null;
let server = null;
function pulisci() {
  try {
    // Chromium's helpers may still be writing there for a moment after the browser has gone.
    fs.rmSync(temporanea, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  } catch (e) {
    console.error('impossibile rimuovere ' + temporanea + ': ' + e.message);
  }
}
process.on('exit', pulisci);
for (const segnale of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(segnale, () => {
    const fine = () => process.exit(128 + os.constants.signals[segnale]);  // 'exit' cleans up
    const figlio = browser && browser.process();
    if (!figlio || figlio.exitCode !== null) fine();
    figlio.once('exit', fine);
    figlio.kill('SIGKILL');
    setTimeout(fine, 3000);
  });
}

// ---- Cases ------------------------------------------------------------------------------------

// The dialogue cases as tests/<programma>/CMakeLists.txt registers them, one dialogue_test call a
// line: those whose files are in that folder, leaving out what needs a process limit or a broken
// descriptor (a stack limit, a closed or full output, a symbolic link, a preloaded library) or
// streams set up by a runner of their own (VIA: a terminal, non-blocking descriptors). `conVia`
// gives those too.
function casi(nome, conVia = false) {
  const cartella = path.join(opzioni.sorgenti, 'tests', nome);
  const testo = fs.readFileSync(path.join(cartella, 'CMakeLists.txt'), 'utf8');
  const trovati = [];
  for (const m of testo.matchAll(/^\s*dialogue_test\(\s*([\w]+)\s+([\w]+)([^)\n]*)\)/gm)) {
    if (m[1] !== nome) continue;
    const parole = m[3].trim().split(/\s+/).filter(Boolean);
    if (parole.some((p) => ['STACK_KIB', 'OUTPUT', 'DATA_LOOP', 'DATA_LINK', 'ENVIRONMENT', 'INPUT', 'EXPECTED', 'DATA'].includes(p))) continue;
    if (parole.includes('VIA') && !conVia) continue;
    const base = path.join(cartella, m[2]);
    if (!fs.existsSync(base + '.out')) continue;
    const s = parole.indexOf('STATUS');
    trovati.push({
      nome: m[2],
      ingresso: fs.existsSync(base + '.in') ? base + '.in' : null,
      dati: fs.existsSync(base + '.txt') ? base + '.txt' : null,
      cartella: parole.includes('DATA_DIR'),
      uscita: fs.readFileSync(base + '.out'),
      errore: fs.existsSync(base + '.err') ? fs.readFileSync(base + '.err') : Buffer.alloc(0),
      stato: s >= 0 ? (Number(parole[s + 1]) + 256) % 256 : 0,
    });
  }
  if (trovati.length === 0) throw new Error('nessun caso trovato in ' + cartella);
  return trovati;
}

// ---- The page ---------------------------------------------------------------------------------

const TIPI = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png' };
// Files the server gives in place of others: a program built for a test in place of the page's.
const sostituzioni = {};
async function indirizzo() {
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

async function apri(url) {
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

async function scegli(pagina, nome) {
  await pagina.select('#programma', nome);
  await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
}

async function svuotaCasella(pagina, selettore) {
  await pagina.click(selettore);
  await pagina.keyboard.down('Control');
  await pagina.keyboard.press('KeyA');
  await pagina.keyboard.up('Control');
  await pagina.keyboard.press('Backspace');
}

async function caricaFile(pagina, campo, nota, file) {
  const elemento = await pagina.$(campo);
  await elemento.uploadFile(file);
  await pagina.waitForFunction((n) => document.getElementById(n).textContent.startsWith('In uso il file'),
    { timeout: ATTESA_MS }, nota);
}

async function esito(pagina) {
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

// ---- Checks -----------------------------------------------------------------------------------

let falliti = 0;
let riusciti = 0;
function verifica(nomeCaso, difetti) {
  if (difetti.length === 0) {
    riusciti++;
    console.log('ok   ' + nomeCaso);
  } else {
    falliti++;
    console.log('FAIL ' + nomeCaso);
    for (const d of difetti) console.log('     ' + d);
  }
}
function mostraByte(b) {
  const t = JSON.stringify(b.toString('latin1'));
  return t.length > 400 ? t.slice(0, 400) + '…' : t;
}
function confronta(e, atteso) {
  const difetti = [...e.problemi];
  if (e.guasto) difetti.push('fine anomala: ' + e.guasto);
  const diverso = (nome, atteso, avuto) =>
    nome + ' diverso:\n     atteso ' + mostraByte(atteso) + '\n     avuto  ' + mostraByte(avuto);
  if (!e.uscita.equals(atteso.uscita)) difetti.push(diverso('standard output', atteso.uscita, e.uscita));
  if (!e.errore.equals(atteso.errore)) difetti.push(diverso('standard error', atteso.errore, e.errore));
  if (((e.stato ?? -1000) & 255) !== atteso.stato) difetti.push('stato di uscita ' + e.stato + ', atteso ' + atteso.stato);
  if (!e.rigaDiStato.includes('stato di uscita ' + atteso.stato + '.')) {
    difetti.push('la riga di stato dice ' + JSON.stringify(e.rigaDiStato) + ', stato atteso ' + atteso.stato);
  }
  return difetti;
}

// One case "as from a file": its input, or its elenco.txt, given through the page's controls.
async function comeDaFile(pagina, nome, caso) {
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

// ---- Groups -----------------------------------------------------------------------------------

async function gruppoCasi(url) {
  for (const caso of casi(programma)) {
    const pagina = await apri(url);
    try {
      verifica(programma + '.' + caso.nome, confronta(await comeDaFile(pagina, programma, caso), caso));
    } finally {
      await pagina.close();
    }
  }
}

// The text of the panel (program output, echoed lines, diagnostics) as the student sees it.
const schermo = (pagina) => pagina.$eval('#schermo', (s) => s.textContent);

async function attendiRiga(pagina) {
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
async function tabFino(pagina, id) {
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
// screen, then Ctrl-D on an empty line if asked to (the input ends there) and a key at the pause.
// Returns the run's result and what went wrong on the way.
async function digita(pagina, nome, caso, { fineConCtrlD = false, rifiuto = null, tastiera = false } = {}) {
  if (tastiera) await avviaConLaTastiera(pagina, nome);
  else {
    await scegli(pagina, nome);
    await pagina.click('#avvia');
  }
  // A Ctrl-D in the input (a case made for a terminal) is Ctrl-D typed there. What follows it is
  // left out: after the end the program reads nothing more and goes to its pause.
  const [primaDellaFine, ...dopo] = fs.readFileSync(caso.ingresso, 'latin1').split('\x04');
  if (dopo.length > 0) fineConCtrlD = true;
  const righe = primaDellaFine.split('\n');
  if (righe[righe.length - 1] === '') righe.pop();
  const difetti = [];
  for (const riga of righe) {
    const e = await attendiRiga(pagina);
    if (!e.inAttesa) {
      difetti.push('il programma non aspetta la riga ' + JSON.stringify(riga));
      break;
    }
    const visto = await schermo(pagina);
    if (!PROMPT[nome].some((p) => visto.endsWith(p.trimStart()))) {
      difetti.push('nessuna domanda sullo schermo prima di ' + JSON.stringify(riga) + ': ' + JSON.stringify(visto.slice(-60)));
    }
    const prima = rifiuto && riga === rifiuto ? await pagina.$eval('#tela', (t) => t.innerHTML) : null;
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
  let e = await attendiRiga(pagina);
  if (fineConCtrlD && e.inAttesa) {
    await pagina.keyboard.down('Control');
    await pagina.keyboard.press('KeyD');
    await pagina.keyboard.up('Control');
    e = await attendiRiga(pagina);
  }
  if (!e.inPausa) difetti.push('nessuna pausa alla fine');
  else {
    const visto = await schermo(pagina);
    if (!visto.endsWith(PAUSA)) difetti.push('la pausa non è sullo schermo: ' + JSON.stringify(visto.slice(-60)));
    await pagina.keyboard.press('KeyX');
  }
  const fine = await esito(pagina);
  return { fine, difetti };
}

async function gruppoDigitati(url) {
  const scelte = [
    ['filvara', 'tre_valori', {}],
    ['filvara', 'token_non_valido', { rifiuto: 'abc' }],
    ['filvara', 'fine_senza_negativo', { fineConCtrlD: true }],
    ['main', 'esempio', {}],
    ['main', 'duplicati', { tastiera: true }],
    ['magazzino', 'esempio_5', {}],
    ['magazzino', 'token_non_valido', {}],
    ['main', 'fine_poi_altro', {}],
    ['magazzino', 'fine_poi_altro', {}],
  ];
  for (const [nome, nomeCaso, modo] of scelte) {
    const caso = casi(nome, true).find((c) => c.nome === nomeCaso);
    const pagina = await apri(url);
    try {
      const { fine, difetti } = await digita(pagina, nome, caso, modo);
      const atteso = { ...caso, uscita: Buffer.concat([caso.uscita, Buffer.from(PAUSA + '\n')]) };
      const titolo = nome + '.' + nomeCaso + ' digitato' + (modo.tastiera ? ' con la sola tastiera' : '');
      verifica(titolo, [...difetti, ...confronta(fine, atteso)]);
    } finally {
      await pagina.close();
    }
  }
}

async function gruppoElenco(url) {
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

// The keyboard at the pause and at the end of a run: Tab and Shift-Tab move the focus without
// ending the pause, another key ends it; once a run has ended (or been stopped) the focus is on
// the button that starts the next one, not on the page's body.
async function gruppoTasti(url) {
  const fuoco = (pagina) => pagina.evaluate(() => document.activeElement ? document.activeElement.id || document.activeElement.tagName : null);
  const prove = [
    ['elenco alla pausa, Tab e Maiusc-Tab, poi un tasto', async (pagina, difetti) => {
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
    }],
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

// The box and the file chooser say what they send (the box: UTF-8 text with LF line ends; the
// file: its bytes as they are), and editing the box after choosing a file lets the file go, says
// so and empties the chooser; a run then reads the box.
async function gruppoFile(url) {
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

// The program list at a narrow and at wide viewports: each program's name, written in the
// list's own font, fits in the closed list beside its arrow (taken as FRECCIA px), and the list and
// the chosen program's description stay within the page.
const FRECCIA = 28;
async function gruppoLista(url) {
  for (const larghezza of [420, 720, 1200, 1920]) {
    const pagina = await apri(url);
    try {
      await pagina.setViewport({ width: larghezza, height: 800 });
      const difetti = [];
      const misurate = await pagina.evaluate((freccia) => {
        const lista = document.getElementById('programma');
        const stile = getComputedStyle(lista);
        const posto = lista.clientWidth - parseFloat(stile.paddingLeft) - parseFloat(stile.paddingRight) - freccia;
        const prova = document.body.appendChild(document.createElement('span'));
        prova.style.cssText = 'position:absolute;visibility:hidden;white-space:pre';
        prova.style.font = stile.font;
        const nomi = [...lista.options].map((o) => {
          prova.textContent = o.text;
          return { testo: o.text, larga: prova.getBoundingClientRect().width };
        });
        prova.remove();
        const pagina = document.documentElement.clientWidth;
        const descrizione = document.getElementById('descrizione-programma');
        return {
          posto, nomi, fuori: lista.getBoundingClientRect().right > pagina,
          descrizione: descrizione ? { testo: descrizione.textContent, oltre: descrizione.scrollWidth > descrizione.clientWidth } : null,
        };
      }, FRECCIA);
      for (const n of misurate.nomi) {
        if (n.larga > misurate.posto) difetti.push(JSON.stringify(n.testo) + ' largo ' + Math.ceil(n.larga) + ' px, nella lista ' + Math.floor(misurate.posto) + ' px');
      }
      if (misurate.fuori) difetti.push('la lista esce dalla pagina');
      if (misurate.descrizione && misurate.descrizione.oltre) difetti.push('la descrizione del programma esce dal suo riquadro');
      verifica('lista dei programmi a ' + larghezza + ' px', difetti);
    } finally {
      await pagina.close();
    }
  }
}

// ---- Drawings ----------------------------------------------------------------------------------

// The search tree that inserting `voci` ([key, quantity] pairs) in order builds, with the total
// of each key.
function alberoDiRicerca(voci) {
  const radice = { nodo: null };
  const tutti = new Map();
  for (const [chiave, quantita] of voci) {
    if (tutti.has(chiave)) {
      tutti.get(chiave).totale += quantita;
      continue;
    }
    const nuovo = { chiave, totale: quantita, sinistro: null, destro: null, padre: null };
    tutti.set(chiave, nuovo);
    if (!radice.nodo) {
      radice.nodo = nuovo;
      continue;
    }
    let n = radice.nodo;
    for (;;) {
      const lato = chiave < n.chiave ? 'sinistro' : 'destro';
      if (!n[lato]) {
        n[lato] = nuovo;
        nuovo.padre = n;
        nuovo.lato = lato;
        break;
      }
      n = n[lato];
    }
  }
  return { radice: radice.nodo, tutti };
}
function percorsoFino(albero, chiave) {
  const percorso = [];
  for (let n = albero.tutti.get(chiave); n; n = n.padre) percorso.unshift(n.chiave);
  return percorso;
}
// The keys a search for `chiave` visits from the root: left when smaller, right when larger, up
// to the key or to the node whose child on that side is missing.
function percorsoDellaRicerca(albero, chiave) {
  const percorso = [];
  for (let n = albero.radice; n; n = chiave < n.chiave ? n.sinistro : chiave > n.chiave ? n.destro : null) percorso.push(n.chiave);
  return percorso;
}

// The tree as the page drew it: each node's key, parent's key, side, total and highlighting.
async function alberoDisegnato(pagina) {
  return pagina.$$eval('#tela svg g.nodo', (gruppi) => {
    const perIndice = new Map(gruppi.map((g) => [g.dataset.indice, g]));
    return gruppi.map((g) => {
      const testi = [...g.querySelectorAll('text')].map((t) => t.textContent);
      const padre = perIndice.get(g.dataset.padre);
      return {
        etichetta: testi.join(' '),
        chiave: Number(testi[0]),
        padre: padre ? Number(padre.querySelector('text').textContent) : null,
        lato: g.dataset.lato,
        totale: testi[1] !== undefined ? Number(testi[1].replace('tot ', '')) : null,
        percorso: g.classList.contains('percorso'),
        cercato: g.classList.contains('cercato'),
      };
    });
  });
}
function confrontaAlbero(disegnato, riferimento, percorso, cercato, conTotali) {
  const difetti = [];
  if (disegnato.length !== riferimento.tutti.size) difetti.push('nodi disegnati ' + disegnato.length + ', attesi ' + riferimento.tutti.size);
  for (const d of disegnato) {
    const r = riferimento.tutti.get(d.chiave);
    if (!r) {
      difetti.push('nodo ' + d.etichetta + ' non atteso');
      continue;
    }
    const padre = r.padre ? r.padre.chiave : null;
    const lato = r.padre ? r.lato : 'radice';
    if (d.padre !== padre || d.lato !== lato) difetti.push('nodo ' + d.chiave + ': padre ' + d.padre + ' ' + d.lato + ', atteso ' + padre + ' ' + lato);
    if (conTotali && d.totale !== r.totale) difetti.push('nodo ' + d.chiave + ': totale ' + d.totale + ', atteso ' + r.totale);
  }
  const evidenziati = disegnato.filter((d) => d.percorso).map((d) => d.chiave).sort((a, b) => a - b);
  const attesi = [...percorso].sort((a, b) => a - b);
  if (evidenziati.join(',') !== attesi.join(',')) difetti.push('percorso evidenziato [' + evidenziati + '], atteso [' + attesi + ']');
  const cercati = disegnato.filter((d) => d.cercato).map((d) => d.chiave);
  if (cercati.join(',') !== cercato.join(',')) difetti.push('nodo cercato [' + cercati + '], atteso [' + cercato + ']');
  return difetti;
}

// Between two texts of the program's output.
function tra(testo, inizio, fine) {
  const a = testo.indexOf(inizio);
  if (a < 0) return null;
  const b = fine === null ? testo.length : testo.indexOf(fine, a + inizio.length);
  return b < 0 ? null : testo.slice(a + inizio.length, b);
}

const riferimenti = {
  // main: the tree its own preorder listing determines, and the search's walk in it: to the value
  // found (the node searched), or to where the walk for an absent value fell off the tree.
  main(caso, uscita) {
    const elenco = tra(uscita, '\tVisita dell\'albero in preordine.\n\n', '\n\n\tInserire l\'elemento da ricercare: ');
    const valori = elenco === null || elenco.startsWith('\tAlbero privo') ? [] : elenco.split('\n').filter(Boolean).map(Number);
    const albero = alberoDiRicerca(valori.map((v) => [v, 0]));
    const ricerca = /L'elemento (-?\d+) (e' presente|non e' presente)/.exec(uscita);
    if (!ricerca) return { albero, percorso: [], cercato: [], totali: false };
    const valore = Number(ricerca[1]);
    const percorso = percorsoDellaRicerca(albero, valore);
    return { albero, percorso, cercato: albero.tutti.has(valore) ? [valore] : [], totali: false };
  },
  // magazzino: the search tree of the input's codes with their totals, as the test builds it
  // from the input (cases of whole numbers in range only), and the path to the code searched.
  magazzino(caso) {
    const numeri = fs.readFileSync(caso.ingresso, 'latin1').split(/\s+/).filter(Boolean).map(Number);
    const voci = [];
    let i = 0;
    while (i < numeri.length && numeri[i] !== 0) {
      voci.push([numeri[i], numeri[i + 1]]);
      i += 2;
    }
    const albero = alberoDiRicerca(voci);
    const cercato = numeri[i + 1];
    const trovato = albero.tutti.has(cercato);
    return { albero, percorso: trovato ? percorsoFino(albero, cercato) : [], cercato: trovato ? [cercato] : [], totali: true };
  },
};

// The rows of boxes in the order the program itself wrote them.
function righeScritte(nome, uscita) {
  if (nome === 'filvara') {
    const parti = uscita.split('\tVisualizzazione dei nodi: \n').slice(1).map((p) => p.split('\n')[0]);
    const valori = (p) => p.split('\t').filter(Boolean).map(Number);
    const mostrate = uscita.includes('Visualizzazione di una coda vuota!') ? [[], []] : parti.map(valori);
    return { coda1: mostrate[0], copia: mostrate[0], coda2: mostrate[1] };
  }
  const byte = (t) => [...t].map((c) => c.charCodeAt(0));
  const eco = tra(uscita, '\tVisualizzazione a video del contenuto del file\n', '\n\n\tStampa della lista epurata: \n');
  const stampata = (t) => {
    if (t === 'La lista e\' vuota!') return [];
    const elementi = [];
    for (let i = 0; i < t.length; i += 3) elementi.push(t.charCodeAt(i));
    return elementi;
  };
  return {
    letta: byte(eco).filter((b) => b !== 32),
    epurata: stampata(tra(uscita, '\tStampa della lista epurata: \n', '\n\n\tStampa della lista epurata ed invertita: ')
    ),
    invertita: stampata(tra(uscita, '\n\tStampa della lista epurata ed invertita: \n', null).replace(/\n$/, '')),
  };
}

async function gruppoDisegno(url) {
  const scelte = {
    filvara: ['tre_valori', 'ripetuti', 'zero_e_minimo', 'negativo_primo', 'token_non_valido'],
    main: ['esempio', 'due_lati', 'duplicati', 'crescenti', 'profondo_a_destra', 'tra_valori', 'radice_cercata', 'negativo_cercato', 'albero_vuoto'],
    magazzino: ['esempio_5', 'esempio_3', 'esempio_8', 'codici_negativi', 'estremi', 'cerca_zero'],
    elenco: ['casa_blu', 'casa_blu_crlf', 'ctrl_z', 'tabulazioni', 'byte_alti', 'solo_spazi', 'file_vuoto'],
  }[programma];
  const tutti = casi(programma);
  let ultima = null;
  for (const nomeCaso of scelte) {
    const caso = tutti.find((c) => c.nome === nomeCaso);
    const pagina = await apri(url);
    try {
      const e = await comeDaFile(pagina, programma, caso);
      const difetti = confronta(e, caso);
      const uscita = e.uscita.toString('latin1');
      if (programma === 'main' || programma === 'magazzino') {
        const r = riferimenti[programma](caso, uscita);
        difetti.push(...confrontaAlbero(await alberoDisegnato(pagina), r.albero, r.percorso, r.cercato, r.totali));
      } else {
        const attese = righeScritte(programma, uscita);
        const disegnate = await pagina.$$eval('#tela ol.fila', (file) => Object.fromEntries(file.map((f) => [
          f.dataset.nome,
          [...f.children].map((li) => ({ valore: Number(li.dataset.valore), testo: li.textContent })),
        ])));
        for (const [fila, valori] of Object.entries(attese)) {
          const d = disegnate[fila];
          if (!d) {
            difetti.push('manca la fila ' + fila);
            continue;
          }
          const viste = d.map((x) => x.valore);
          if (viste.join(',') !== valori.join(',')) difetti.push('fila ' + fila + ': [' + viste + '], attesa [' + valori + ']');
          if (d.some((x) => x.testo.trim() === '')) difetti.push('fila ' + fila + ': una casella senza etichetta');
        }
      }
      verifica('disegno ' + programma + '.' + nomeCaso, difetti);
      ultima = pagina;
    } finally {
      if (ultima !== pagina) await pagina.close();
    }
    if (ultima) {
      if (nomeCaso === scelte[0]) await ultima.screenshot({ path: path.join(opzioni.pagina, 'schermata_' + programma + '_' + navigatore + '.png') });
      await ultima.close();
      ultima = null;
    }
  }
  if (programma === 'filvara') await disegnoDuranteAcquisizione(url);
}

// filvara typed in the panel: while its acquisition goes on the drawing shows the first queue
// alone; once a negative number has been typed, the copy and the second queue too, though the
// input has not ended.
async function disegnoDuranteAcquisizione(url) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, 'filvara');
    await pagina.click('#avvia');
    const difetti = [];
    const passi = [
      ['3 5', { coda1: [3, 5] }],
      ['-1 7', { coda1: [3, 5], copia: [3, 5], coda2: [3, 5] }],
    ];
    for (const [riga, attese] of passi) {
      if (!(await attendiRiga(pagina)).inAttesa) {
        difetti.push('il programma non aspetta la riga ' + JSON.stringify(riga));
        break;
      }
      await pagina.keyboard.type(riga);
      await pagina.keyboard.press('Enter');
      await attendiRiga(pagina);
      await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
      const viste = JSON.stringify(await pagina.$$eval('#tela ol.fila', (file) => Object.fromEntries(
        file.map((f) => [f.dataset.nome, [...f.children].map((li) => Number(li.dataset.valore))]))));
      if (viste !== JSON.stringify(attese)) {
        difetti.push('dopo ' + JSON.stringify(riga) + ' il disegno mostra ' + viste + ', atteso ' + JSON.stringify(attese));
      }
    }
    verifica('disegno filvara.durante_acquisizione', difetti);
  } finally {
    await pagina.close();
  }
}

// filvara in a memory that cannot grow (filvara_memoria.js, served in place of filvara.js), fed
// far more values than it can hold, "as from a file" and pasted in the panel as one line: the
// console layer's new handler reports it on standard error in one line, what was written before is
// there, the status is 1, and in the panel the pause comes first, waiting for its key.
async function gruppoMemoria(url) {
  const valori = 300000;
  const file = path.join(temporanea, 'molti.in');
  fs.writeFileSync(file, '1\n'.repeat(valori));
  const atteso = fs.readFileSync(path.join(opzioni.sorgenti, 'tests', 'memoria_esaurita.err'));
  for (const interattivo of [false, true]) {
    const pagina = await apri(url);
    try {
      await scegli(pagina, 'filvara');
      const difetti = [];
      if (interattivo) {
        await pagina.click('#avvia');
        await attendiRiga(pagina);
        await pagina.$eval('#riga', (r, testo) => { r.value = testo; }, '1 '.repeat(valori));
        await pagina.focus('#riga');
        await pagina.keyboard.press('Enter');
        const e = await attendiRiga(pagina);
        if (!e.inPausa) difetti.push('nessuna pausa dopo la memoria esaurita');
        else await pagina.keyboard.press('KeyX');
      } else {
        await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
        await pagina.click('#avvia-file');
      }
      const e = await esito(pagina);
      difetti.push(...e.problemi);
      if (e.guasto) difetti.push('fine anomala: ' + e.guasto);
      const intestazione = '\t\t -- Acquisizione di una coda di interi positivi --\n(Per terminare inserire un numero negativo)\n';
      const domanda = '\tInserire un intero positivo: ';
      let uscita = e.uscita.toString('latin1');
      if (interattivo) {
        if (!uscita.endsWith(PAUSA + '\n')) difetti.push('la pausa non chiude lo standard output');
        uscita = uscita.slice(0, uscita.length - PAUSA.length - 1);
      }
      const resto = uscita.slice(intestazione.length);
      if (!uscita.startsWith(intestazione) || resto.length === 0 || resto.split(domanda).some((x) => x !== '')) {
        difetti.push('lo standard output non è il dialogo fin lì: ' + mostraByte(e.uscita.subarray(0, 200)) + ' … ' +
          mostraByte(e.uscita.subarray(-100)));
      }
      // The one line the console layer writes when memory runs out, as the native cases expect it.
      if (!e.errore.equals(atteso)) difetti.push('standard error ' + mostraByte(e.errore) + ', atteso ' + mostraByte(atteso));
      if (e.stato !== 1) difetti.push('stato di uscita ' + e.stato + ', atteso 1');
      verifica('filvara senza più memoria' + (interattivo ? ' nel terminale' : ' come da file'), difetti);
    } finally {
      await pagina.close();
    }
  }
}

// filvara fed 10^6 values "as from a file" and stopped with "Interrompi" while it runs: the run
// is seen in the middle (the panel shows some output, the status line says it is running), and
// once stopped the status line says so, what the page took of its output stops growing, the page
// answers, and a run typed right after gives the whole dialogue.
async function gruppoInterrompi(url) {
  const file = path.join(temporanea, 'milione.in');
  fs.writeFileSync(file, Array.from({ length: 1000000 }, (_, i) => String((i * 7919) % 1000003 + 1)).join('\n') + '\n-1\n');
  const pagina = await apri(url);
  try {
    const difetti = [];
    await scegli(pagina, 'filvara');
    await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
    // The click on "Interrompi" is made in the page when the panel first shows the run's output,
    // the run still going on: from here it could come too late, as the whole run takes about half
    // a second.
    await pagina.evaluate(() => {
      const schermo = document.getElementById('schermo');
      const osservatore = new MutationObserver(() => {
        if (schermo.textContent.length === 0) return;
        osservatore.disconnect();
        window.fermataInCorsa = document.getElementById('stato').textContent.startsWith('In esecuzione');
        document.getElementById('ferma').click();
      });
      osservatore.observe(schermo, { childList: true, characterData: true, subtree: true });
    });
    await pagina.click('#avvia-file');
    await pagina.waitForFunction(() => window.fermataInCorsa !== undefined, { timeout: ATTESA_MS });
    if (!(await pagina.evaluate(() => window.fermataInCorsa))) difetti.push('il riquadro mostra l\'uscita solo a corsa finita');
    const quanto = () => pagina.evaluate(() => {
      const e = window.strutture.esito();
      return { finito: e.finito, stato: e.stato, uscita: e.uscita.length, schermo: document.getElementById('schermo').textContent.length };
    });
    const rigaDiStato = await pagina.$eval('#stato', (s) => s.textContent);
    if (rigaDiStato !== 'Programma interrotto.') difetti.push('dopo Interrompi la riga di stato dice ' + JSON.stringify(rigaDiStato));
    const fotogrammi = () => pagina.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true)))));
    await fotogrammi();
    const subito = await quanto();
    await new Promise((r) => setTimeout(r, 500));
    await fotogrammi();
    const dopo = await quanto();
    if (!subito.finito || subito.stato !== null) difetti.push('la corsa interrotta risulta ' + JSON.stringify(subito));
    if (dopo.uscita !== subito.uscita || dopo.schermo !== subito.schermo) {
      difetti.push('l\'uscita cresce dopo Interrompi: ' + JSON.stringify(subito) + ' poi ' + JSON.stringify(dopo));
    }
    const comandi = await pagina.evaluate(() => ({
      ferma: document.getElementById('ferma').disabled, avvia: document.getElementById('avvia').disabled,
    }));
    if (!comandi.ferma || comandi.avvia) difetti.push('dopo Interrompi i pulsanti sono ' + JSON.stringify(comandi));
    const caso = casi('filvara').find((c) => c.nome === 'tre_valori');
    const { fine, difetti: digitati } = await digita(pagina, 'filvara', caso);
    difetti.push(...digitati.map((d) => 'la corsa dopo: ' + d));
    const atteso = { ...caso, uscita: Buffer.concat([caso.uscita, Buffer.from(PAUSA + '\n')]) };
    difetti.push(...confronta(fine, atteso).map((d) => 'la corsa dopo: ' + d));
    verifica('filvara interrotto a metà di 10^6 valori, poi una corsa digitata', difetti);
  } finally {
    await pagina.close();
  }
}

// ---- Accessibility ----------------------------------------------------------------------------

// The audit: axe-core's rules for WCAG 2.0 and 2.1, levels A and AA, on the whole page, none left
// out. Each violation is reported with the rule, its impact, its help and the elements at fault.
const REGOLE_WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
async function violazioni(pagina) {
  if (!(await pagina.evaluate(() => typeof window.axe !== 'undefined'))) {
    let axe;
    try {
      axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
    } catch (e) {
      throw new Error('axe-core non trovato: eseguire "npm ci" nella cartella web/. ' + e.message);
    }
    await pagina.addScriptTag({ path: axe });
  }
  const trovate = await pagina.evaluate((valori) => window.axe.run(document, { runOnly: { type: 'tag', values: valori } })
    .then((r) => r.violations.map((v) => ({
      id: v.id, impact: v.impact, help: v.help, nodi: v.nodes.map((n) => n.target.join(' ')),
    }))), REGOLE_WCAG);
  return trovate.map((v) => v.id + ' (' + v.impact + '): ' + v.help + ' — ' + v.nodi.join(', '));
}

// What the live region should say at a wait: the last LETTI characters the program wrote since
// the wait before, after a line saying how many came before them, if any did.
const LETTI = 2000;
function annuncioAtteso(testo) {
  const caratteri = Array.from(testo);
  if (caratteri.length <= LETTI) return testo;
  return '[… ' + (caratteri.length - LETTI) + ' caratteri precedenti non letti: l\'uscita intera è nel riquadro Terminale]\n' +
    caratteri.slice(-LETTI).join('');
}

// Lines typed in each program: a short one (in filvara a refused one too, whose diagnostic is read),
// then one whose answer runs past what the live region reads (a long queue shown, a long preorder,
// many prompts), then what takes it to its pause.
function valori(n) {
  return Array.from({ length: n }, (_, i) => ((i + 1) * 389) % 1009 + 1);
}
const RIGHE_ACCESSIBILI = {
  filvara: ['3 5', 'abc', valori(600).join(' ') + ' -1'],
  main: ['50 30', valori(600).join(' ') + ' -1', '40'],
  magazzino: ['5 10', valori(400).map((v) => v + ' 2').join(' ') + ' 0', '5'],
};

// One run typed in the panel: the audit, and the live region against the bytes the program wrote
// since the wait before, at every wait and after the end.
async function corsaAccessibile(pagina, nome, righe, prefisso) {
  const difetti = [];
  const dalla = { uscita: 0, errore: 0 };
  const controlla = async (momento) => {
    for (const v of await violazioni(pagina)) difetti.push(momento + ': ' + v);
    const e = await pagina.evaluate(() => window.strutture.esito());
    const uscita = Buffer.from(e.uscita, 'base64');
    const errore = Buffer.from(e.errore, 'base64');
    // The two streams as written since then, in one order or the other: the cases here write at most
    // one diagnostic before the next prompt.
    const nuovo = [uscita.subarray(dalla.uscita).toString('utf8'), errore.subarray(dalla.errore).toString('utf8')];
    dalla.uscita = uscita.length;
    dalla.errore = errore.length;
    const letto = await pagina.evaluate(() => document.getElementById('annuncio')?.textContent ?? null);
    const corto = (t) => JSON.stringify(t.length > 300 ? t.slice(0, 150) + '…' + t.slice(-150) : t);
    if (letto === null) difetti.push(momento + ': nessuna regione #annuncio');
    const [atteso, inverso] = [nuovo[0] + nuovo[1], nuovo[1] + nuovo[0]].map(annuncioAtteso);
    if (letto !== null && letto !== atteso && letto !== inverso) {
      difetti.push(momento + ': la regione letta dice ' + corto(letto) + ' (' + letto.length + ' caratteri), attesa ' +
        corto(atteso) + ' (' + atteso.length + ')');
    }
    return Array.from(nuovo.join('')).length > LETTI;
  };
  await pagina.click('#avvia');
  let tagliato = false;
  for (const riga of righe) {
    const e = await attendiRiga(pagina);
    if (!e.inAttesa) {
      difetti.push('il programma non aspetta la riga ' + JSON.stringify(riga.slice(0, 40)));
      break;
    }
    tagliato = (await controlla('in attesa prima di ' + JSON.stringify(riga.slice(0, 20)))) || tagliato;
    // A long line is put in the box at once, as if pasted: typing it key by key adds nothing here.
    await pagina.$eval('#riga', (r, testo) => { r.value = testo; }, riga);
    await pagina.focus('#riga');
    await pagina.keyboard.press('Enter');
  }
  const e = await attendiRiga(pagina);
  if (!e.inPausa) difetti.push('nessuna pausa alla fine');
  else {
    tagliato = (await controlla('alla pausa')) || tagliato;
    await pagina.keyboard.press('KeyX');
  }
  await esito(pagina);
  await controlla('dopo la fine');
  if (!tagliato) difetti.push('nessuna attesa con più di ' + LETTI + ' caratteri scritti: la prova non taglia');
  verifica(prefisso + ' digitato', difetti);
}

async function gruppoAccessibile(url) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, programma);
    verifica('accessibile ' + programma + ': la pagina caricata', await violazioni(pagina));
    if (programma !== 'elenco') {
      await corsaAccessibile(pagina, programma, RIGHE_ACCESSIBILI[programma], 'accessibile ' + programma);
    } else {
      // elenco reads no line: a run in the panel goes straight to its pause, with what it wrote of
      // elenco.txt, here far longer than the live region reads.
      await pagina.$eval('#elenco-txt', (t, testo) => {
        t.value = testo;
        t.dispatchEvent(new Event('input'));
      }, 'casa blu e verde, ' .repeat(150));
      await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
      await corsaAccessibile(pagina, 'elenco', [], 'accessibile elenco con un elenco.txt lungo');
    }
  } finally {
    await pagina.close();
  }
}

// ---- Run ----------------------------------------------------------------------------------------

// Each browser in Italian, with a profile of its own in the temporary folder. Chromium's flags
// are its own; Firefox takes its settings as preferences, written by puppeteer into the profile.
function avvio() {
  const comune = { executablePath: eseguibile, headless: true, userDataDir: profilo, env: { ...process.env, LANGUAGE: 'it' } };
  if (navigatore === 'firefox') {
    return { ...comune, browser: 'firefox', extraPrefsFirefox: { 'intl.accept_languages': 'it-IT, it' } };
  }
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--no-default-browser-check', '--lang=it-IT'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { ...comune, args };
}

try {
  browser = await puppeteer.launch(avvio());
  if (gruppo === 'memoria') {
    opzioni.server = true;
    sostituzioni['/bin/filvara.js'] = '/bin/filvara_memoria.js';
  }
  const url = await indirizzo();
  const gruppi = {
    casi: gruppoCasi, digitati: gruppoDigitati, elenco: gruppoElenco, disegno: gruppoDisegno, memoria: gruppoMemoria,
    accessibile: gruppoAccessibile, tasti: gruppoTasti, lista: gruppoLista, file: gruppoFile,
    interrompi: gruppoInterrompi,
  };
  if (!gruppi[gruppo]) throw new Error('gruppo sconosciuto: ' + gruppo);
  await gruppi[gruppo](url);
} catch (e) {
  falliti++;
  console.log('FAIL ' + (e.stack || e));
} finally {
  if (browser) await browser.close().catch(() => browser.process()?.kill('SIGKILL'));
  if (server) server.close();
  pulisci();
}
console.log(riusciti + ' riusciti, ' + falliti + ' falliti');
process.exit(falliti ? 1 : 0);
