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
//         lungo              main fed 10^5 values (as from a file, pasted in the panel): the panel's
//                            start and end, the note of the bytes left out, the last lines in view
//         cambio             another program chosen during a run, the input each program keeps,
//                            "Nuova prova"
//         confronta          the "Confronta" panel: a student's output against the program's
//         interrompi         filvara stopped in the middle of 10^6 values, then a run typed after
//         disegno <programma> the drawing read back from the page against a reference made from
//                            the program's own output (or input), and a screenshot at the end
//         stretto            a 420 px wide page with a tree of 300 nodes and a long queue: every
//                            control and line of text within it; the rows' counts
//         zoom               labels readable after "Adatta" and zooming out as far as allowed
//         panoramica         the overview of a tree's shape against the test's own tree, random
//                            and sorted input, and the part drawn of a tree of 10^4 values
//         passi <programma>  three random inputs (the seed in each case's name, or STRUTTURE_SEME):
//                            the last steps' state against the program's output and the drawing,
//                            every step as the drawing marks it against the test's own tree (or
//                            the program's rows), no disagreement, the step view moved by buttons
//                            and keys, the audit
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

// ---- The panel: a long output, one run of one program -----------------------------------------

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
    let testa = testo;
    let coda = '';
    if (nota) {
      const prima = document.createRange();
      prima.setStart(schermo, 0);
      prima.setEndBefore(nota);
      testa = prima.toString();
      coda = testo.slice(testa.length + nota.textContent.length);
    }
    // The start of the last `righe` lines: walk the text nodes back from the end.
    const nodi = [];
    const giro = document.createTreeWalker(schermo, NodeFilter.SHOW_TEXT);
    while (giro.nextNode()) nodi.push(giro.currentNode);
    const fine = testo.endsWith('\n') ? testo.length - 1 : testo.length;
    let daTrovare = righe;
    let inizio = null;
    for (let i = nodi.length - 1; i >= 0 && inizio === null; i--) {
      const t = nodi[i].data;
      const finoA = i === nodi.length - 1 ? t.length - (testo.length - fine) : t.length;
      for (let k = finoA - 1; k >= 0; k--) {
        if (t[k] === '\n' && --daTrovare === 0) {
          inizio = [nodi[i], k + 1];
          break;
        }
      }
    }
    const ultime = document.createRange();
    if (inizio) ultime.setStart(inizio[0], inizio[1]);
    else ultime.setStart(schermo, 0);
    ultime.setEnd(schermo, schermo.childNodes.length);
    const r = ultime.getBoundingClientRect();
    const s = schermo.getBoundingClientRect();
    const alto = s.top + schermo.clientTop;
    return {
      testa, coda, nota: nota ? nota.textContent : null,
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
async function gruppoLungo(url) {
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
      // All that went to the panel: the output, with the echoed line after what came before it.
      let primaDellEco = null;
      const tutto = (e) => {
        const uscita = Buffer.from(e.uscita, 'base64');
        const errore = Buffer.from(e.errore, 'base64');
        if (primaDellEco === null) return Buffer.concat([uscita, errore]);
        return Buffer.concat([uscita.subarray(0, primaDellEco), Buffer.from(riga + '\n'), uscita.subarray(primaDellEco), errore]);
      };
      const fine = async (momento, attese) => {
        const p = await pannello(pagina);
        difetti.push(...controllaPannello(p, tutto(await pagina.evaluate(() => window.strutture.esito())), momento));
        for (const a of attese) if (!p.ultime.includes(a)) difetti.push(momento + ': le ultime righe non hanno ' + JSON.stringify(a));
      };
      if (interattivo) {
        await pagina.click('#avvia');
        primaDellEco = Buffer.from((await attendiRiga(pagina)).uscita, 'base64').length;
        await pagina.$eval('#riga', (r, testo) => { r.value = testo; }, riga);
        await pagina.focus('#riga');
        await pagina.keyboard.press('Enter');
        if (!(await attendiRiga(pagina)).inPausa) difetti.push('nessuna pausa alla fine');
        else {
          await fine('alla pausa', [TROVATA, ALTEZZA, PAUSA]);
          await pagina.keyboard.press('KeyX');
        }
      } else {
        await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
        await pagina.click('#avvia-file');
      }
      const e = await esito(pagina);
      difetti.push(...e.problemi);
      if (e.guasto) difetti.push('fine anomala: ' + e.guasto);
      difetti.push(...uscitaLunga(Buffer.from(e.uscita, 'base64').toString('latin1'), numeri));
      if (e.uscita.length <= 4 * PARTE) difetti.push('l\'uscita è di soli ' + e.uscita.length + ' byte: la prova non taglia');
      await fine('dopo la fine', interattivo ? [TROVATA, ALTEZZA, PAUSA] : [TROVATA, ALTEZZA]);
      for (const v of await violazioni(pagina)) difetti.push('dopo la fine: ' + v);
      verifica('main con 10^5 valori ' + (interattivo ? 'incollati nel terminale' : 'come da file') + ': inizio e fine nel riquadro', difetti);
    } finally {
      await pagina.close();
    }
  }
  await elencoLungo(url);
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
    const difetti = [...e.problemi];
    if (e.guasto) difetti.push('fine anomala: ' + e.guasto);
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

// One run, one program: choosing another program during a run ends it (the status line says so,
// the panel is emptied, the line typed after goes nowhere) and the title and the drawing are the
// new program's; each program keeps the input left in its box or chosen as a file, and only
// "Ricarica l'esempio" brings its sample back; "Nuova prova" empties the panel and the drawing,
// ending a run going on.
async function gruppoCambio(url) {
  const vista = (pagina) => pagina.evaluate(() => ({
    schermo: document.getElementById('schermo').textContent,
    stato: document.getElementById('stato').textContent,
    titolo: document.getElementById('titolo-disegno').textContent,
    nodi: document.querySelectorAll('#tela svg g.nodo').length,
    file: [...document.querySelectorAll('#tela ol.fila')].map((f) => f.dataset.nome + ':' + f.children.length),
    riga: document.getElementById('riga').disabled,
    fuoco: document.activeElement ? document.activeElement.id : null,
    casella: document.getElementById('testo-file').value,
    nota: document.getElementById('nota-ingresso').textContent,
  }));
  const pronto = (pagina) => pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
  const esempio = (nome) => fs.readFileSync(path.join(opzioni.sorgenti, 'esempi', nome + '.in'), 'utf8');
  const prove = [
    ['un altro programma durante un\'esecuzione', async (pagina, difetti) => {
      await scegli(pagina, 'main');
      await pagina.click('#avvia');
      await attendiRiga(pagina);
      await pagina.keyboard.type('50 30');
      await pagina.keyboard.press('Enter');
      await attendiRiga(pagina);
      await pronto(pagina);
      if ((await vista(pagina)).nodi !== 2) difetti.push('prima della scelta il disegno non ha i due nodi digitati');
      await pagina.focus('#programma');
      await scegli(pagina, 'filvara');
      await pronto(pagina);
      const v = await vista(pagina);
      const e = await pagina.evaluate(() => window.strutture.esito());
      if (!e.finito) difetti.push('l\'esecuzione di main continua');
      if (!/main/.test(v.stato) || !/interrotta/.test(v.stato) || !/filvara/.test(v.stato)) difetti.push('la riga di stato dice ' + JSON.stringify(v.stato));
      if (!v.titolo.includes('ccoda')) difetti.push('il titolo del disegno è ' + JSON.stringify(v.titolo));
      if (v.nodi !== 0 || v.file.join(',') !== 'coda1:0') difetti.push('il disegno non è la coda vuota di filvara: ' + v.nodi + ' nodi, file ' + v.file);
      if (v.schermo !== '') difetti.push('il riquadro mostra ancora ' + JSON.stringify(v.schermo.slice(-80)));
      if (v.fuoco !== 'programma') difetti.push('il fuoco è su ' + v.fuoco + ', atteso #programma');
      // A line typed now reaches no program.
      const prima = e.uscita;
      await pagina.$eval('#riga', (r) => { r.disabled = false; r.focus(); });
      await pagina.keyboard.type('20');
      await pagina.keyboard.press('Enter');
      await pronto(pagina);
      const dopo = await pagina.evaluate(() => window.strutture.esito());
      const w = await vista(pagina);
      if (dopo.uscita !== prima || w.schermo !== '' || w.nodi !== 0) difetti.push('la riga digitata dopo la scelta è arrivata a main');
      if (!v.riga) difetti.push('dopo la scelta la riga da inviare è ancora attiva');
    }],
    ['ogni programma tiene il suo ingresso', async (pagina, difetti) => {
      await scegli(pagina, 'filvara');
      if ((await vista(pagina)).casella !== esempio('filvara')) difetti.push('filvara non parte con il suo esempio');
      await svuotaCasella(pagina, '#testo-file');
      await pagina.keyboard.type('4 9 -1');
      await scegli(pagina, 'main');
      if ((await vista(pagina)).casella !== esempio('main')) difetti.push('main non parte con il suo esempio');
      const file = path.join(opzioni.sorgenti, 'tests', 'main', 'duplicati.in');
      await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
      for (let giro = 0; giro < 2; giro++) {
        await scegli(pagina, 'filvara');
        const f = await vista(pagina);
        if (f.casella !== '4 9 -1' || f.nota !== '') difetti.push(giro + ': tornati a filvara, la casella ha ' + JSON.stringify(f.casella) + ', la nota ' + JSON.stringify(f.nota));
        await pagina.click('#avvia-file');
        const coda = righeScritte('filvara', (await esito(pagina)).uscita.toString('latin1')).coda1;
        if (String(coda) !== '4,9') difetti.push(giro + ': filvara ha letto [' + coda + '], atteso [4,9]');
        await scegli(pagina, 'main');
        const m = await vista(pagina);
        if (!m.nota.includes('duplicati.in')) difetti.push(giro + ': tornati a main, la nota dice ' + JSON.stringify(m.nota));
        const scelti = await pagina.$eval('#file-ingresso', (f) => [...f.files].map((x) => x.name).join(','));
        if (scelti !== 'duplicati.in') difetti.push(giro + ': tornati a main, la scelta del file ha ' + JSON.stringify(scelti));
        await pagina.click('#avvia-file');
        const e = await esito(pagina);
        if (!e.uscita.equals(fs.readFileSync(file.replace(/\.in$/, '.out')))) difetti.push(giro + ': main non ha letto il file scelto');
      }
      await pagina.click('#carica-esempio');
      for (const nome of ['filvara', 'main']) {
        await scegli(pagina, nome);
        const m = await vista(pagina);
        const atteso = nome === 'main' ? esempio('main') : '4 9 -1';
        if (m.casella !== atteso) difetti.push('dopo "Ricarica l\'esempio" di main, ' + nome + ' ha ' + JSON.stringify(m.casella));
        if (nome === 'main' && m.nota !== '') difetti.push('dopo "Ricarica l\'esempio" la nota dice ' + JSON.stringify(m.nota));
      }
      await pagina.click('#avvia-file');
      const e = await esito(pagina);
      const atteso = fs.readFileSync(path.join(opzioni.sorgenti, 'tests', 'main', 'esempio.out'));
      if (!e.uscita.equals(atteso)) difetti.push('dopo "Ricarica l\'esempio" main non ha letto il suo esempio');
    }],
    ['"Nuova prova" dopo un\'esecuzione e durante', async (pagina, difetti) => {
      await scegli(pagina, 'main');
      await pagina.click('#avvia-file');
      await esito(pagina);
      if ((await vista(pagina)).nodi === 0) difetti.push('main come da file non ha disegnato nulla');
      await pagina.click('#nuova-prova');
      await pronto(pagina);
      let v = await vista(pagina);
      if (v.schermo !== '' || v.nodi !== 0) difetti.push('dopo l\'esecuzione "Nuova prova" lascia ' + JSON.stringify(v.schermo.slice(-60)) + ' e ' + v.nodi + ' nodi');
      if (!v.stato.includes('vuoti')) difetti.push('dopo l\'esecuzione la riga di stato dice ' + JSON.stringify(v.stato));
      await pagina.click('#avvia');
      await attendiRiga(pagina);
      await pagina.keyboard.type('7');
      await pagina.keyboard.press('Enter');
      await attendiRiga(pagina);
      await pagina.click('#nuova-prova');
      await pronto(pagina);
      v = await vista(pagina);
      const e = await pagina.evaluate(() => window.strutture.esito());
      if (!e.finito) difetti.push('durante l\'esecuzione "Nuova prova" non la termina');
      if (!/main/.test(v.stato) || !/interrotta/.test(v.stato)) difetti.push('durante l\'esecuzione la riga di stato dice ' + JSON.stringify(v.stato));
      if (v.schermo !== '' || v.nodi !== 0 || !v.riga) difetti.push('durante l\'esecuzione "Nuova prova" lascia il riquadro, il disegno o la riga');
      if (v.fuoco !== 'nuova-prova') difetti.push('il fuoco è su ' + v.fuoco + ', atteso #nuova-prova');
      for (const x of await violazioni(pagina)) difetti.push('dopo "Nuova prova": ' + x);
    }],
  ];
  for (const [descrizione, corsa] of prove) {
    const pagina = await apri(url);
    try {
      const difetti = [];
      await corsa(pagina, difetti).catch((e) => difetti.push('interrotta: ' + e.message));
      verifica('una prova alla volta: ' + descrizione, difetti);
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
        // Each row says how many elements it holds, in its heading and to assistive technology.
        const conteggi = await pagina.$$eval('#tela ol.fila', (file) => Object.fromEntries(file.map((f) => [
          f.dataset.nome, { titolo: f.previousElementSibling.textContent, nome: f.getAttribute('aria-label') },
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
          const quanti = valori.length === 1 ? '1 elemento' : valori.length + ' elementi';
          const { titolo, nome } = conteggi[fila];
          if (!titolo.endsWith(': ' + quanti) || !nome.endsWith(', ' + quanti)) difetti.push('fila ' + fila + ': ' + JSON.stringify(titolo) + ' e ' + JSON.stringify(nome) + ', attesi ' + quanti);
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

// ---- Drawings of any size -----------------------------------------------------------------------

// Distinct values in 1..massimo from a seeded generator, in the order drawn.
function casuali(n, seme, massimo) {
  let x = seme;
  const visti = new Set();
  while (visti.size < n) {
    x = (Math.imul(x, 1103515245) + 12345) & 0x7fffffff;  // in 32 bits, exact
    visti.add(1 + ((x >>> 8) % massimo));
  }
  return [...visti];
}

// A run "as from a file" of the text given in the box.
async function eseguiTesto(pagina, nome, testo) {
  await scegli(pagina, nome);
  await pagina.$eval('#testo-file', (t, v) => {
    t.value = v;
    t.dispatchEvent(new Event('input'));
  }, testo);
  await pagina.click('#avvia-file');
  return esito(pagina);
}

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
// scroll inside their boxes and say how many elements they hold.
async function gruppoStretto(url) {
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

// Every label of the tree drawn, as high as it is on the screen (its font size at the drawing's
// scale), the least of them, and whether the node `indice` lies whole inside the drawing's box.
async function etichette(pagina, indice) {
  return pagina.evaluate((indice) => {
    const tela = document.getElementById('tela');
    const testi = [...tela.querySelectorAll('svg text')];
    const alte = testi.map((t) => parseFloat(getComputedStyle(t).fontSize) * t.getScreenCTM().a);
    const nodo = tela.querySelector('g.nodo[data-indice="' + indice + '"] circle, g.nodo[data-indice="' + indice + '"] rect');
    const r = nodo ? nodo.getBoundingClientRect() : null;
    const t = tela.getBoundingClientRect();
    return {
      quante: testi.length, minima: Math.min(...alte),
      visibile: !!r && r.left >= t.left && r.right <= t.right && r.top >= t.top && r.bottom <= t.bottom,
      panoramica: !!document.querySelector('#panoramica .panoramica table'),
    };
  }, indice);
}

// The zoom keeps labels readable: after "Adatta" and after zooming out as far as the buttons, the
// keys, Ctrl with the wheel and two fingers allow, every label of the tree is at least 10 px high. A tree too
// wide to fit so is shown around the node searched (the root without a search), with the overview
// of its shape below.
async function gruppoZoom(url) {
  const valori = casuali(300, 21, 1000000);
  const prove = [
    ['main con una ricerca', 'main', valori.join('\n') + '\n-1\n' + valori[299] + '\n', valori[299]],
    ['main senza ricerca', 'main', valori.join('\n') + '\n-1\n', null],
    ['magazzino con una ricerca', 'magazzino', valori.map((v) => (v % 30000 + 1) + ' 2').join('\n') + '\n0\n' + (valori[200] % 30000 + 1) + '\n', valori[200] % 30000 + 1],
  ];
  for (const [descrizione, nome, testo, cercato] of prove) {
    const pagina = await apri(url);
    try {
      // A touch screen too (the page loaded again with it).
      await pagina.setViewport({ width: 1200, height: 720, hasTouch: true });
      await pagina.waitForFunction(() => window.strutture && window.strutture.misure.pronto !== null, { timeout: ATTESA_MS });
      const e = await eseguiTesto(pagina, nome, testo);
      const difetti = [...e.problemi];
      const indice = await pagina.$$eval('#tela g.nodo', (g, c) => {
        const n = c === null ? g[0] : g.find((x) => Number(x.dataset.chiave) === c);
        return n ? n.dataset.indice : null;
      }, cercato);
      if (indice === null) difetti.push('nodo ' + cercato + ' non disegnato');
      const controlla = async (momento) => {
        const m = await etichette(pagina, indice);
        if (m.quante === 0) difetti.push(momento + ': nessuna etichetta');
        // A thousandth of a pixel for the browsers' single-precision transforms.
        if (!(m.minima >= 10 - 1e-3)) difetti.push(momento + ': etichetta alta ' + m.minima.toFixed(2) + ' px');
        return m;
      };
      await pagina.click('#adatta');
      const adattato = await controlla('dopo "Adatta"');
      if (!adattato.visibile) difetti.push('dopo "Adatta" il nodo ' + (cercato === null ? 'radice' : cercato) + ' non è nel riquadro');
      if (!adattato.panoramica) difetti.push('dopo "Adatta" nessuna panoramica della forma sotto il disegno');
      for (let i = 0; i < 40 && !(await pagina.$eval('#riduci', (b) => b.disabled)); i++) await pagina.click('#riduci');
      await controlla('ridotto con il pulsante');
      await pagina.click('#reale');
      await pagina.focus('#tela');
      for (let i = 0; i < 40; i++) await pagina.keyboard.press('Minus');
      await controlla('ridotto con il tasto -');
      await pagina.click('#reale');
      await pagina.$eval('#tela', (t) => {
        for (let i = 0; i < 40; i++) t.dispatchEvent(new WheelEvent('wheel', { deltaY: 400, ctrlKey: true, clientX: 50, clientY: 50, bubbles: true, cancelable: true }));
      });
      await controlla('ridotto con Ctrl e la rotellina');
      // Two fingers on a touch screen, closing on the box three times.
      await pagina.click('#reale');
      const t = await pagina.$eval('#tela', (x) => {
        x.scrollIntoView();
        const r = x.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + Math.min(150, r.height / 2) };
      });
      for (let volta = 0; volta < 3; volta++) {
        const a = await pagina.touchscreen.touchStart(t.x - 150, t.y);
        const b = await pagina.touchscreen.touchStart(t.x + 150, t.y);
        for (let k = 1; k <= 6; k++) {
          await a.move(t.x - 150 + 22 * k, t.y);
          await b.move(t.x + 150 - 22 * k, t.y);
        }
        await a.end();
        await b.end();
      }
      await controlla('ridotto con due dita');
      const prima = (await etichette(pagina, indice)).minima;
      await pagina.focus('#tela');
      await pagina.keyboard.press('Equal');
      const dopo = (await etichette(pagina, indice)).minima;
      if (!(dopo > prima)) difetti.push('il tasto + non ingrandisce: ' + prima.toFixed(2) + ' → ' + dopo.toFixed(2) + ' px');
      verifica('zoom: ' + descrizione, difetti);
    } finally {
      await pagina.close();
    }
  }
}

// The overview of a tree's shape against the test's own tree: the nodes on each level (or run of
// levels) against a perfectly balanced tree of as many nodes, the height in edges against
// floor(log2 n), the average depth against the balanced tree's and against 2 ln n. Random and
// sorted input, and a tree of 10^4 values of which the page draws a part: every node drawn is the
// reference's, with its own parent where the parent is drawn, and the search's path whole.
async function gruppoPanoramica(url) {
  const prove = [
    ['300 valori casuali', casuali(300, 31, 1000000), 'cerca'],
    ['300 valori crescenti', Array.from({ length: 300 }, (_, i) => 3 * i + 1), 'cerca'],
    ['10^4 valori casuali', casuali(10000, 32, 1000000), 'cerca'],
    ['10^4 valori casuali, un valore assente', casuali(10000, 33, 1000000), 'assente'],
    // A chain longer than the page draws: the walk to its end drawn in part.
    ['3000 valori crescenti', Array.from({ length: 3000 }, (_, i) => 2 * i + 5), 'salto'],
  ];
  for (const [descrizione, valori, ricerca] of prove) {
    const pagina = await apri(url);
    try {
      const albero = alberoDiRicerca(valori.map((v) => [v, 0]));
      // The deepest value, or a value next to it that is not in the tree.
      const livelli = [];
      let somma = 0;
      let profondo = albero.radice;
      const pila = [[albero.radice, 0]];
      while (pila.length > 0) {
        const [n, d] = pila.pop();
        livelli[d] = (livelli[d] || 0) + 1;
        somma += d;
        if (d === livelli.length - 1) profondo = n;
        for (const c of [n.sinistro, n.destro]) if (c) pila.push([c, d + 1]);
      }
      const cercato = ricerca !== 'assente' ? profondo.chiave : profondo.chiave + (albero.tutti.has(profondo.chiave + 1) ? -1 : 1);
      const e = await eseguiTesto(pagina, 'main', valori.join('\n') + '\n-1\n' + cercato + '\n');
      const difetti = [...e.problemi];
      const n = valori.length;
      const pari = [];
      for (let pieno = 1, resto = n; resto > 0; pieno *= 2) {
        pari.push(Math.min(pieno, resto));
        resto -= Math.min(pieno, resto);
      }
      const attesa = {
        nodi: n, altezza: livelli.length - 1, altezzaMinima: Math.floor(Math.log2(n)),
        profonditaMedia: somma / n, profonditaBilanciata: pari.reduce((s, c, k) => s + c * k, 0) / n, riferimento: 2 * Math.log(n),
      };
      const vista = await pagina.evaluate(() => {
        const s = document.querySelector('#panoramica .panoramica');
        if (!s) return null;
        return {
          dati: { ...s.dataset }, testo: s.textContent,
          righe: [...s.querySelectorAll('tbody tr')].map((r) => ({ ...r.dataset, celle: [...r.children].slice(0, 3).map((c) => c.textContent) })),
        };
      });
      // The height counted as the program counts it: the one it wrote.
      const scritta = /La profondita' dell'albero e': (\d+)/.exec(e.uscita.toString('latin1'));
      if (!scritta || Number(scritta[1]) !== attesa.altezza) difetti.push('il programma scrive l\'altezza ' + (scritta && scritta[1]) + ', la prova conta ' + attesa.altezza);
      if (!vista) {
        verifica('panoramica: ' + descrizione, [...difetti, 'nessuna panoramica']);
        continue;
      }
      for (const [chiave, valore] of Object.entries(attesa)) {
        const visto = Number(vista.dati[chiave]);
        if (!(Math.abs(visto - valore) < 1e-9)) difetti.push(chiave + ' ' + vista.dati[chiave] + ', atteso ' + valore);
      }
      const formato = (x) => x.toLocaleString('it-IT', { maximumFractionDigits: 2 });
      for (const x of [attesa.altezza, attesa.altezzaMinima, attesa.profonditaMedia, attesa.profonditaBilanciata, attesa.riferimento]) {
        if (!vista.testo.includes(formato(x))) difetti.push('il testo non dice ' + formato(x) + ': ' + JSON.stringify(vista.testo.slice(0, 300)));
      }
      const catena = vista.testo.includes('catena');
      if (catena !== (attesa.altezza === n - 1)) difetti.push(catena ? 'dice catena un albero che non lo è' : 'non dice catena una catena');
      let prossimo = 0;
      for (const r of vista.righe) {
        const [da, a] = [Number(r.da), Number(r.a)];
        if (da !== prossimo || a < da) difetti.push('righe non consecutive: ' + r.da + '–' + r.a + ' dopo ' + (prossimo - 1));
        prossimo = a + 1;
        let qui = 0;
        let pariQui = 0;
        for (let k = da; k <= a; k++) {
          qui += livelli[k] || 0;
          pariQui += pari[k] || 0;
        }
        if (Number(r.nodi) !== qui || Number(r.bilanciato) !== pariQui || r.celle[1] !== String(qui) || r.celle[2] !== String(pariQui)) {
          difetti.push('livelli ' + da + '–' + a + ': ' + r.celle.join(' / ') + ', attesi ' + qui + ' e ' + pariQui);
        }
      }
      if (prossimo !== livelli.length) difetti.push('le righe arrivano al livello ' + (prossimo - 1) + ', l\'altezza è ' + (livelli.length - 1));
      // The part drawn: the reference's nodes, each under its own parent, and the search's walk.
      const disegnato = await alberoDisegnato(pagina);
      // Nodes hanging from an ancestor drawn, the nodes between them left out: their key and how many.
      const salti = new Map(await pagina.$$eval('#tela g.nodo[data-salto]', (g) => g.map((x) => [Number(x.dataset.chiave), Number(x.dataset.salto)])));
      if (n > 2000 && disegnato.length >= 2000) difetti.push(disegnato.length + ' nodi disegnati di ' + n);
      if (n <= 2000 && disegnato.length !== n) difetti.push(disegnato.length + ' nodi disegnati, attesi ' + n);
      for (const d of disegnato) {
        const r = albero.tutti.get(d.chiave);
        if (!r) difetti.push('nodo ' + d.chiave + ' non atteso');
        else if (!salti.has(d.chiave) && (d.padre !== (r.padre ? r.padre.chiave : null) || d.lato !== (r.padre ? r.lato : 'radice'))) {
          difetti.push('nodo ' + d.chiave + ': padre ' + d.padre + ' ' + d.lato);
        }
      }
      // The search's walk highlighted whole; a walk too long for the page, its first and last
      // nodes at least, each stretch left out counted by the node drawn below it.
      const evidenziati = disegnato.filter((d) => d.percorso).map((d) => d.chiave).sort((a, b) => a - b);
      const percorso = percorsoDellaRicerca(albero, cercato);
      const lasciati = [...salti].filter(([c]) => percorso.includes(c)).reduce((s, [, g]) => s + g, 0);
      const inOrdine = [...percorso].sort((a, b) => a - b);
      if (salti.size === 0 && evidenziati.join(',') !== inOrdine.join(',')) difetti.push('percorso evidenziato [' + evidenziati + '], atteso [' + inOrdine + ']');
      if (salti.size > 0 && (evidenziati.some((c) => !percorso.includes(c)) || !evidenziati.includes(percorso[0]) ||
        !evidenziati.includes(percorso[percorso.length - 1]) || evidenziati.length + lasciati !== percorso.length)) {
        difetti.push('percorso evidenziato di ' + evidenziati.length + ' nodi e ' + lasciati + ' lasciati fuori, atteso di ' + percorso.length + ' dalla radice a ' + percorso[percorso.length - 1]);
      }
      if (ricerca === 'salto' && salti.size === 0) difetti.push('nessun tratto del percorso lasciato fuori: la prova non lo distingue');
      const trovati = disegnato.filter((d) => d.cercato).map((d) => d.chiave).join(',');
      if (trovati !== (ricerca !== 'assente' ? String(cercato) : '')) difetti.push('nodo cercato [' + trovati + ']');
      verifica('panoramica: ' + descrizione, difetti);
    } finally {
      await pagina.close();
    }
  }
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

// ---- The "Confronta" panel --------------------------------------------------------------------

// A student's output, pasted in the box or chosen as a file, against the program's for the input
// in use: the verdict on the first difference, the marks at it on both sides, which run was taken
// (a run started for it when none fits, else the last one), and "come su Windows" (CR LF and the
// pause's text). filvara's sample input is tests/filvara/tre_valori.in, main's tests/main/esempio.in
// and elenco's sample elenco.txt is tests/elenco/casa_blu.txt: their .out are the program's side.
async function gruppoConfronta(url) {
  const uscita = (nome, caso) => fs.readFileSync(path.join(opzioni.sorgenti, 'tests', nome, caso + '.out'), 'latin1');
  const P = uscita('filvara', 'tre_valori');
  const righe = P.split('\n');
  if (righe[3] !== '3\t5\t0\t' || righe.length !== 7 || righe[6] !== '') throw new Error('tre_valori.out non è più quello che i casi alterano');
  const crlf = (t) => t.replace(/\n/g, '\r\n');
  const PAUSA_WINDOWS = PAUSA + '\r\n';
  const conRiga = (k, nuova) => righe.map((r, i) => (i === k ? nuova : r)).join('\n');
  // [description, program, the student's output, through 'casella' or 'file', come su Windows,
  //  texts the verdict holds, marks at the difference (program's side, student's; null: none),
  //  texts of the run taken, other: the input to put in the box first, a line to run typed in
  //  the panel first, the keyboard alone, lines' texts as shown (number: [program's, student's])]
  const casi = [
    ['vuota', 'filvara', '', 'casella', false, ['Il tuo è vuoto: il programma scrive ' + P.length + ' byte.'], ['→', '[fine]'],
      ['avviata ora', 'Nessuna esecuzione come da file era ancora finita.']],
    ['uguale', 'filvara', P, 'casella', false, ['Uguale, byte per byte (' + P.length + ' byte).'], null, ['dell\'ultima esecuzione', 'ingresso di 9 byte'],
      { righe: { 4: ['3→      5→      0→      ', '3→      5→      0→      '], 5: ['→       Visualizzazione dei nodi:·', '→       Visualizzazione dei nodi:·'] } }],
    ['una tabulazione in meno', 'filvara', conRiga(3, '3 5\t0\t'), 'casella', false,
      ['Riga 4, colonna 2: qui il programma scrive una tabulazione, il tuo uno spazio.'], ['→', '·'], ['dell\'ultima esecuzione']],
    ['come su Windows, dalla casella', 'filvara', P + PAUSA + '\n', 'casella', true,
      ['Riga 1, colonna ' + (righe[0].length + 1) + ': qui il programma scrive un ritorno carrello (CR), il tuo un a capo (LF).',
        'La casella dà solo a capo LF'], ['CR', '↵'], [], { tastiera: true }],
    ['uno spazio in fondo alla riga', 'filvara', conRiga(1, righe[1] + ' '), 'casella', false,
      ['Riga 2, colonna ' + (righe[1].length + 1) + ': qui il programma scrive un a capo (LF), il tuo uno spazio.',
        'un carattere bianco in più in fondo alla riga'], ['↵', '·'], []],
    ['CR LF in un file', 'filvara', crlf(P), 'file', false,
      ['Riga 1, colonna ' + (righe[0].length + 1) + ': qui il programma scrive un a capo (LF), il tuo un ritorno carrello (CR).',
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
      ['il tuo ha una riga in più in fondo', 'È il testo della pausa di Windows'], ['[fine]', 'P'], []],
    ['come su Windows, uguale', 'filvara', crlf(P) + PAUSA_WINDOWS, 'file', true,
      ['Uguale, byte per byte (' + (crlf(P).length + PAUSA_WINDOWS.length) + ' byte).'], null, ['Come su Windows']],
    ['come su Windows, senza la pausa', 'filvara', crlf(P), 'file', true,
      ['Riga 7, colonna 1: manca il testo della pausa in fondo'], ['P', '[fine]'], []],
    ['un altro ingresso', 'filvara', P, 'casella', false,
      ['Riga 4, colonna 1: qui il programma scrive la cifra «4», il tuo la cifra «3».'], ['4', '3'],
      ['avviata ora', 'aveva un altro ingresso'], { ingresso: '4 5 0 -1\n' }],
    ['dopo un\'esecuzione nel terminale', 'filvara', P, 'casella', false, ['Uguale, byte per byte (' + P.length + ' byte).'], null,
      ['avviata ora', 'era nel terminale'], { ingresso: '3\n5\n0\n-1\n', digitato: ['3', '5', '0', '-1'] }],
    ['main, uguale', 'main', uscita('main', 'esempio'), 'casella', false, ['Uguale, byte per byte'], null,
      ['avviata ora', 'L\'ultima esecuzione finita era di filvara.']],
    ['elenco come su Windows, uguale', 'elenco', crlf(uscita('elenco', 'casa_blu')) + PAUSA_WINDOWS, 'file', true,
      ['Uguale, byte per byte'], null, ['avviata ora', 'con un elenco.txt di']],
  ];
  const pagina = await apri(url);
  try {
    let n = 0;
    for (const [descrizione, nome, testo, modo, windows, attesi, segni, esecuzione, prima = {}] of casi) {
      const difetti = [];
      if ((await pagina.$eval('#programma', (s) => s.value)) !== nome) await scegli(pagina, nome);
      if (prima.ingresso !== undefined) {
        await svuotaCasella(pagina, '#testo-file');
        await pagina.keyboard.type(prima.ingresso);
      }
      if (prima.digitato) {
        // A run typed in the panel, to its end past the pause: the same bytes as the box.
        await pagina.click('#avvia');
        for (const riga of prima.digitato) {
          if (!(await attendiRiga(pagina)).inAttesa) difetti.push('il programma non aspetta la riga ' + riga);
          await pagina.keyboard.type(riga);
          await pagina.keyboard.press('Enter');
        }
        if (!(await attendiRiga(pagina)).inPausa) difetti.push('nessuna pausa alla fine');
        await pagina.keyboard.press('KeyX');
        await esito(pagina);
      }
      if (modo === 'file') {
        const file = path.join(temporanea, 'uscita' + n + '.txt');
        fs.writeFileSync(file, Buffer.from(testo, 'latin1'));
        await caricaFile(pagina, '#file-uscita-propria', 'nota-uscita-propria', file);
      } else {
        await pagina.$eval('#uscita-propria', (t, v) => {
          t.value = v;
          t.dispatchEvent(new Event('input'));
        }, testo);
      }
      if (prima.tastiera) {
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
      n++;
      await pagina.waitForFunction((k) => document.getElementById('esito-confronto').dataset.confronti === String(k), { timeout: ATTESA_MS }, n);
      const visto = await pagina.evaluate(() => {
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
      for (const [r, lati] of Object.entries(prima.righe || {})) {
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
      if (prima.tastiera && (await pagina.evaluate(() => document.activeElement.id)) !== 'confronta') difetti.push('dopo il confronto il fuoco non è sul pulsante');
      if (['vuota', 'CR LF in un file', 'come su Windows, uguale'].includes(descrizione)) {
        for (const v of await violazioni(pagina)) difetti.push('accessibilità: ' + v);
      }
      verifica('confronta: ' + descrizione, difetti);
    }
  } finally {
    await pagina.close();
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
    // The panel may still be showing what came before the stop (it catches up with a fast output
    // over a few frames): what it shows is counted once it has.
    await pagina.waitForFunction(() => !document.getElementById('schermo').hasAttribute('aria-busy'), { timeout: ATTESA_MS });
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

// ---- Steps --------------------------------------------------------------------------------------

// A random input for the program, from a seed the case's name shows: values, codes with quantities
// (some repeated, one out of range), or a text with blanks and repeats.
function casuale(seme) {
  let x = seme >>> 0 || 1;
  return (n) => {
    x ^= x << 13; x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5; x >>>= 0;
    return x % n;
  };
}
function ingressoCasuale(nome, caso) {
  const quanti = 5 + caso(30);
  if (nome === 'main' || nome === 'filvara') {
    const v = Array.from({ length: quanti }, () => caso(60));
    return v.join(' ') + ' -1' + (nome === 'main' ? ' ' + caso(60) : '') + '\n';
  }
  if (nome === 'magazzino') {
    const righe = Array.from({ length: quanti }, () => (1 + caso(15)) + ' ' + (caso(200) - 100));
    righe.push('7 32767', '7 32767');
    return righe.join('\n') + '\n0\n' + (1 + caso(15)) + '\n';
  }
  const lettere = 'aabcdeilnorst  ';
  return Array.from({ length: quanti }, () => lettere[caso(lettere.length)]).join('') + '\n';
}

// The state the last steps leave, against what the program wrote and what the page drew.
async function confrontaPassi(pagina, nome, uscita) {
  const difetti = [];
  const r = await pagina.evaluate(() => window.Passi.risposta());
  if (!r) return ['nessun passo'];
  if (!r.completo) difetti.push('passi non completi per ' + r.elementi + ' elementi');
  for (const d of r.disaccordi) difetti.push('disaccordo: ' + d);
  const ultimo = r.passi[r.passi.length - 1];
  const stati = r.passi.filter((p) => p.stato);
  const uguali = (a, b, cosa) => {
    if (JSON.stringify(a) !== JSON.stringify(b)) difetti.push(cosa + ': ' + JSON.stringify(a) + ', atteso ' + JSON.stringify(b));
  };
  if (nome === 'main') {
    const rif = riferimenti.main(null, uscita);
    const preordine = [];
    const postordine = [];
    const visita = (n) => {
      if (!n) return;
      preordine.push(n.chiave);
      visita(n.sinistro);
      visita(n.destro);
      postordine.push(n.chiave);
    };
    visita(rif.albero.radice);
    uguali(stati[0] && stati[0].stato, preordine, 'albero dopo l\'ultimo inserimento');
    uguali(ultimo.stato, postordine, 'ordine dei rilasci');
    const ricerca = r.passi.find((p) => p.operazione === 'ricerca');
    uguali(ricerca && ricerca.percorso, rif.percorso, 'cammino della ricerca');
    const disegnati = (await alberoDisegnato(pagina)).filter((d) => d.percorso).map((d) => d.chiave);
    uguali([...disegnati].sort((a, b) => a - b), [...rif.percorso].sort((a, b) => a - b), 'cammino disegnato');
  } else if (nome === 'magazzino') {
    const disegnati = (await alberoDisegnato(pagina)).map((d) => [d.chiave, d.totale]);
    const passi = [];
    for (let i = 0; stati[0] && i < stati[0].stato.length; i += 2) passi.push([stati[0].stato[i], stati[0].stato[i + 1]]);
    uguali(passi, disegnati, 'codici e totali');
    const totale = /Quantita' totale -> (-?\d+)/.exec(uscita);
    const trovata = r.passi.find((p) => p.operazione === 'ricercaquantita');
    uguali(trovata ? trovata.valori[0] : null, totale ? Number(totale[1]) : null, 'totale cercato');
    if (!r.passi.some((p) => p.operazione === 'inserisci (rifiutata)')) difetti.push('nessuna quantità rifiutata');
  } else {
    const righe = righeScritte(nome, uscita);
    uguali(ultimo.stato, nome === 'filvara' ? righe.coda2 : righe.invertita, 'ultimo passo');
  }
  return difetti;
}

// What the page marks of the step shown: on a tree the keys by the numbers beside them, the nodes
// faded, added, stopped at, refused or released; in a row of boxes those marked, with their
// numbers; the row of the step's own, for elenco; and the sentence that says it.
async function segniDelPasso(pagina) {
  return pagina.evaluate(() => {
    const tela = document.getElementById('tela');
    const chiavi = (classe) => [...tela.querySelectorAll('g.nodo.' + classe)].map((g) => Number(g.dataset.chiave));
    const numerati = [...tela.querySelectorAll('g.nodo')].flatMap((g) => [...g.querySelectorAll('.distintivo-passo[data-ordine]')]
      .map((b) => [Number(b.dataset.ordine), Number(g.dataset.chiave)]));
    numerati.sort((a, b) => a[0] - b[0]);
    const file = {};
    for (const f of tela.querySelectorAll('ol.fila')) {
      file[f.dataset.nome] = [...f.children].map((c, i) => ({ i, v: Number(c.dataset.valore), classi: c.className, ordine: c.dataset.ordine }))
        .filter((c) => /passo-/.test(c.classi));
    }
    const riga = [...document.querySelectorAll('#passo-riga li')].map((c) => ({ v: Number(c.dataset.valore), classi: c.className, ordine: c.dataset.ordine }));
    return {
      numeri: numerati.map((x) => x[0]), letti: numerati.map((x) => x[1]),
      sbiaditi: chiavi('passo-sbiadito'), nuovi: chiavi('passo-nuovo'), fine: chiavi('passo-fine'),
      rifiutati: chiavi('passo-rifiutato'), rilasciati: chiavi('passo-rilasciato'),
      // Each edge marked as its parent's key and its child's.
      lati: [...tela.querySelectorAll('line.passo-lato')].map((l) => {
        const figlio = tela.querySelector('g.nodo[data-indice="' + l.dataset.figlio + '"]');
        const padre = tela.querySelector('g.nodo[data-indice="' + figlio.dataset.padre + '"]');
        return [Number(padre.dataset.chiave), Number(figlio.dataset.chiave)];
      }),
      file, riga, testo: document.getElementById('passo-disegno').textContent,
      qualcosa: tela.querySelectorAll('.distintivo-passo, [class*="passo-"]').length + document.querySelectorAll('#passo-riga li').length,
    };
  });
}

// The input as the program reads it: main's values and the one looked for, magazzino's codes with
// their quantities and the code looked for.
function vociLette(nome, testo) {
  const t = testo.trim().split(/\s+/).map(Number);
  const voci = [];
  let i = 0;
  if (nome === 'main') {
    for (; i < t.length && t[i] >= 0; i++) voci.push([t[i], 0]);
  } else {
    for (; i + 1 < t.length && t[i] !== 0; i += 2) voci.push([t[i], t[i + 1]]);
  }
  return { voci, cercato: t[i + 1] };
}

// Each step shown on the drawing, moved through with the keys, against the step itself and the
// test's own tree (or the program's rows): nothing marked before the user moves, nor after
// "Disegno intero", nor once a new run has redrawn the drawing.
async function passiSulDisegno(pagina, nome, testo) {
  const difetti = [];
  const uguali = (a, b, cosa) => {
    if (JSON.stringify(a) !== JSON.stringify(b)) difetti.push(cosa + ': ' + JSON.stringify(a) + ', atteso ' + JSON.stringify(b));
  };
  if ((await segniDelPasso(pagina)).qualcosa > 0) difetti.push('il disegno segna un passo prima che si scorrano i passi');
  const r = await pagina.evaluate(() => window.Passi.risposta());
  const albero = nome === 'main' || nome === 'magazzino';
  const { voci, cercato } = albero ? vociLette(nome, testo) : {};
  const intero = albero ? alberoDiRicerca(voci) : null;
  const postordine = [];
  const visita = (n) => {
    if (!n) return;
    visita(n.sinistro);
    visita(n.destro);
    postordine.push(n.chiave);
  };
  if (intero) visita(intero.radice);
  const righe = await pagina.evaluate(() => Object.fromEntries([...document.querySelectorAll('#tela ol.fila')]
    .map((f) => [f.dataset.nome, [...f.children].map((c) => Number(c.dataset.valore))])));
  const fatti = { inserimenti: 0, ricerca: 0, rilasci: 0, rifiutate: 0, file: 0 };
  let inserimenti = 0;
  let rilasci = 0;
  const perFase = {};
  await pagina.focus('#passo-primo');
  await pagina.keyboard.press('Home');
  for (let k = 0; k < r.passi.length; k++) {
    if (k > 0) await pagina.keyboard.press('ArrowRight');
    const p = r.passi[k];
    const s = await segniDelPasso(pagina);
    const cosa = 'passo ' + (k + 1) + ' (' + p.fase + ', ' + p.operazione + ')';
    // Its place among the steps of its phase (filvara's: among those that write or append a value).
    const conta = nome !== 'filvara' || p.percorso.length === 1;
    const quale = perFase[p.fase] = (perFase[p.fase] ?? -1) + (conta ? 1 : 0);
    if (albero && (p.fase === 'inserimento' || p.fase === 'acquisizione')) {
      const [chiave] = voci[inserimenti];
      const prima = alberoDiRicerca(voci.slice(0, inserimenti));
      const c = prima.tutti.has(chiave) ? percorsoFino(prima, chiave) : percorsoDellaRicerca(prima, chiave);
      uguali(p.percorso, c, cosa + ': percorso del passo contro l\'albero della prova');
      uguali(s.letti, c, cosa + ': nodi numerati');
      uguali(s.numeri, c.map((_, i) => i + 1), cosa + ': numeri');
      const dopo = [...new Set(voci.slice(inserimenti + 1).map((v) => v[0]).filter((v) => !prima.tutti.has(v) && v !== chiave))];
      uguali([...s.sbiaditi].sort((a, b) => a - b), dopo.sort((a, b) => a - b), cosa + ': nodi sbiaditi, gli inseriti dopo');
      uguali(s.nuovi, prima.tutti.has(chiave) ? [] : [chiave], cosa + ': foglia nuova');
      const rifiutata = p.operazione.includes('rifiutata');
      uguali(s.rifiutati, rifiutata ? [chiave] : [], cosa + ': quantità rifiutata');
      uguali(s.fine, prima.tutti.has(chiave) && !rifiutata ? [chiave] : [], cosa + ': nodo dove si ferma');
      const discesa = prima.tutti.has(chiave) || !c.length ? c : [...c, chiave];
      uguali(s.lati.map(String).sort(), discesa.slice(1).map((k, i) => String([discesa[i], k])).sort(), cosa + ': archi della discesa');
      fatti.inserimenti++;
      if (rifiutata) fatti.rifiutate++;
      inserimenti++;
    } else if (albero && p.fase === 'ricerca') {
      const c = percorsoDellaRicerca(intero, cercato);
      uguali(p.percorso, c, cosa + ': percorso del passo contro l\'albero della prova');
      uguali(s.letti, c, cosa + ': nodi numerati');
      uguali(s.fine, c.slice(-1), cosa + ': nodo dove si ferma');
      uguali(s.lati.map(String).sort(), c.slice(1).map((k, i) => String([c[i], k])).sort(), cosa + ': archi della discesa');
      uguali(s.sbiaditi, [], cosa + ': nodi sbiaditi');
      fatti.ricerca++;
    } else if (albero && p.fase === 'rilascio') {
      uguali(p.percorso, [postordine[rilasci]], cosa + ': nodo rilasciato, contro la prova');
      uguali(s.rilasciati, [postordine[rilasci]], cosa + ': nodo segnato come rilasciato');
      uguali([...s.sbiaditi].sort((a, b) => a - b), postordine.slice(0, rilasci).sort((a, b) => a - b), cosa + ': nodi sbiaditi, i già rilasciati');
      fatti.rilasci++;
      rilasci++;
    } else if (nome === 'filvara' && p.percorso.length === 1) {
      // The k-th value appended, or the j-th written, in its box of the queue's row.
      const fila = p.fase === 'acquisizione' ? 'coda1' : p.fase.endsWith('coda1') ? 'copia' : 'coda2';
      const segnate = s.file[fila] || [];
      const letta = segnate.filter((c) => c.classi.includes('passo-letto'));
      uguali(letta.map((c) => [c.i, c.v, c.ordine]), [[quale, righe[fila][quale], String(quale + 1)]], cosa + ': casella segnata di ' + fila);
      uguali(righe[fila][quale], p.percorso[0], cosa + ': il valore della casella');
      const altre = p.fase === 'acquisizione' ? righe[fila].map((_, i) => i).filter((i) => i > quale) : righe[fila].map((_, i) => i).filter((i) => i < quale);
      uguali(segnate.filter((c) => !c.classi.includes('passo-letto')).map((c) => c.i), altre, cosa + ': caselle ' + (p.fase === 'acquisizione' ? 'sbiadite' : 'già scritte'));
      fatti.file++;
    } else if (nome === 'elenco') {
      // The list after the step in its own row; the purge's positions are the purged list's, the
      // reversal puts the purged list's characters at the front one by one.
      uguali(s.riga.map((c) => c.v), p.valori, cosa + ': la riga del passo');
      const segnata = s.riga.findIndex((c) => /passo-(fine|nuovo)/.test(c.classi));
      if (p.fase === 'caricamento' && p.operazione === 'inslista') {
        uguali(s.riga.filter((c) => c.ordine).map((c) => c.v), p.percorso, cosa + ': caselle lette da predlista');
        uguali(segnata, p.percorso.length, cosa + ': casella inserita');
        fatti.file++;
      } else if (p.fase === 'epurazione' && p.osservato) {
        uguali(s.riga[segnata] && s.riga[segnata].v, righe.epurata[quale], cosa + ': casella della posizione');
        fatti.file++;
      } else if (p.fase === 'inversione' && p.operazione === 'inslista') {
        uguali(s.riga.map((c) => c.v), righe.epurata.slice(0, quale + 1).reverse(), cosa + ': lista2 contro la lista epurata');
        uguali(segnata, 0, cosa + ': casella messa in testa');
        fatti.file++;
      }
    }
    if ((s.letti.length || s.riga.length || Object.values(s.file).some((f) => f.length)) && s.testo === '') difetti.push(cosa + ': nessuna frase dice che cosa segna il disegno');
  }
  if (albero && (!fatti.inserimenti || !fatti.ricerca || (nome === 'main' && !fatti.rilasci))) difetti.push('passi confrontati: ' + JSON.stringify(fatti));
  if (!albero && !fatti.file) difetti.push('nessun passo segnato sul disegno');
  if (albero) {
    // A walk through a node the drawing leaves out, as in a tree drawn in part: said, not marked.
    const fuori = 1e9 + 7;
    const detto = await pagina.evaluate((k) => {
      const passo = { fase: 'ricerca', operazione: 'ricerca', percorso: [Number(document.querySelector('#tela g.nodo').dataset.chiave), k], valori: [0] };
      return Disegni.evidenziaPasso(document.getElementById('tela'), document.getElementById('tela').dataset.programma, passo, [passo]);
    }, fuori);
    if (!/Non disegnat.*1000000007/.test(detto)) difetti.push('un nodo del cammino non disegnato non è detto: ' + JSON.stringify(detto));
    if ((await segniDelPasso(pagina)).letti.includes(fuori)) difetti.push('un nodo non disegnato è segnato');
  }
  await pagina.click('#passo-intero');
  if ((await segniDelPasso(pagina)).qualcosa > 0) difetti.push('dopo «Disegno intero» il disegno segna ancora il passo');
  // Back on a step, then a new run redraws the drawing: whole again.
  await pagina.focus('#passo-primo');
  await pagina.keyboard.press('End');
  if ((await segniDelPasso(pagina)).qualcosa === 0 && nome !== 'filvara') difetti.push('tornati ai passi, il disegno non segna il passo');
  await pagina.click('#avvia-file');
  await esito(pagina);
  if ((await segniDelPasso(pagina)).qualcosa > 0) difetti.push('ridisegnato da un\'esecuzione nuova, il disegno segna ancora il passo');
  return difetti;
}

// The view moved by its buttons and keys: the step shown is the one asked for, its sentence the
// step's.
async function scorriPassi(pagina) {
  const difetti = [];
  const n = await pagina.evaluate(() => window.Passi.risposta().passi.length);
  const mostrato = () => pagina.evaluate(() => ({
    numero: document.getElementById('passo-numero').textContent,
    testo: document.getElementById('passo-testo').textContent,
    atteso: window.Passi.risposta().passi[window.Passi.indice()].testo,
    indice: window.Passi.indice(),
  }));
  const attendi = async (cosa, indice) => {
    const m = await mostrato();
    if (m.indice !== indice || !m.numero.startsWith('Passo ' + (indice + 1) + ' di ' + n + ' ') || m.testo !== m.atteso) {
      difetti.push(cosa + ': mostrato ' + JSON.stringify(m.numero) + ', atteso il passo ' + (indice + 1) + ' di ' + n);
    }
  };
  await attendi('all\'inizio', n - 1);
  await pagina.click('#passo-primo');
  await attendi('Primo', 0);
  await pagina.click('#passo-avanti');
  await attendi('Avanti', Math.min(1, n - 1));
  await pagina.focus('#passo-avanti');
  await pagina.keyboard.press('End');
  await attendi('Fine', n - 1);
  await pagina.keyboard.press('ArrowLeft');
  await attendi('freccia a sinistra', Math.max(0, n - 2));
  await pagina.keyboard.press('Home');
  await attendi('Inizio', 0);
  await pagina.keyboard.press('ArrowRight');
  await attendi('freccia a destra', Math.min(1, n - 1));
  await pagina.click('#passo-ultimo');
  await attendi('Ultimo', n - 1);
  const disattivati = await pagina.evaluate(() => ['passo-avanti', 'passo-ultimo'].every((id) => document.getElementById(id).disabled));
  if (!disattivati) difetti.push('all\'ultimo passo Avanti e Ultimo restano attivi');
  return difetti;
}

async function gruppoPassi(url) {
  const seme = Number(process.env.STRUTTURE_SEME) || Date.now() % 1000000;
  const caso = casuale(seme);
  for (let prova = 0; prova < 3; prova++) {
    const testo = ingressoCasuale(programma, caso);
    const pagina = await apri(url);
    try {
      await scegli(pagina, programma);
      const casella = programma === 'elenco' ? '#elenco-txt' : '#testo-file';
      await pagina.$eval(casella, (t, v) => {
        t.value = v;
        t.dispatchEvent(new Event('input'));
      }, testo);
      await pagina.click('#avvia-file');
      const e = await esito(pagina);
      const difetti = [...e.problemi];
      if (e.guasto) difetti.push('fine anomala: ' + e.guasto);
      difetti.push(...await confrontaPassi(pagina, programma, e.uscita.toString('latin1')));
      difetti.push(...await passiSulDisegno(pagina, programma, testo));
      difetti.push(...await scorriPassi(pagina));
      if (prova === 0) for (const v of await violazioni(pagina)) difetti.push('accessibilità: ' + v);
      verifica('passi ' + programma + ' (seme ' + seme + ', prova ' + (prova + 1) + ') ' + JSON.stringify(testo.slice(0, 60)), difetti);
    } finally {
      await pagina.close();
    }
  }
  if (programma === 'main') await passiDiRigheRapide(url);
}

// Lines typed while the step view's worker is busy (the test asks it for the steps of 10^6
// values, which take it about a second): each line is drawn all the same, before that worker is
// free again, and once it is, the steps shown are those of all the lines typed.
async function passiDiRigheRapide(url) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, 'main');
    await pagina.click('#avvia');
    await attendiRiga(pagina);
    await pagina.evaluate(() => {
      const valori = [];
      for (let i = 1; i <= 1000000; i++) valori.push(i * 7919 % 1000003);
      window.passiLiberi = null;
      Lavoratori.disegnatore('main', 'passi')
        .then((d) => d.chiedi('_passi', new TextEncoder().encode(valori.join('\n') + '\n-1\n'), [1, 300]))
        .finally(() => { window.passiLiberi = performance.now(); });
    });
    for (const riga of ['50', '30', '70']) {
      await attendiRiga(pagina);
      await pagina.$eval('#riga', (r, testo) => { r.value = testo; }, riga);
      await pagina.focus('#riga');
      await pagina.keyboard.press('Enter');
    }
    const difetti = [];
    await pagina.waitForFunction(() => document.querySelector('#tela [aria-label="Albero di 3 nodi"]'), { timeout: ATTESA_MS, polling: 10 });
    if (await pagina.evaluate(() => window.passiLiberi !== null)) difetti.push('il disegno dell\'ultima riga ha atteso i passi');
    await pagina.waitForFunction(() => window.passiLiberi !== null && window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
    const r = await pagina.evaluate(() => window.Passi.risposta());
    const inseriti = r ? r.passi.filter((p) => p.stato)[0] : null;
    if (!r || r.elementi !== 3 || !inseriti || JSON.stringify(inseriti.stato) !== '[50,30,70]') {
      difetti.push('i passi mostrati non sono quelli delle tre righe: ' + JSON.stringify(r && { elementi: r.elementi, stato: inseriti && inseriti.stato }));
    }
    verifica('passi di main: righe inviate mentre il lavoratore dei passi è occupato', difetti);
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
    accessibile: gruppoAccessibile, tasti: gruppoTasti, lista: gruppoLista, file: gruppoFile, lungo: gruppoLungo,
    cambio: gruppoCambio, confronta: gruppoConfronta, stretto: gruppoStretto, zoom: gruppoZoom, panoramica: gruppoPanoramica, passi: gruppoPassi, interrompi: gruppoInterrompi,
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
