// verifica on the hand-ins of consegne/ (one batch, --classe) and on the model itself: each told
// with its diagnosis in the report's checks, nothing of a hand-in's folder or outside the scratch
// folders changed. VERIFICA is the command (build/release/bin/verifica), VERIFICA_SORGENTI the
// model's flat sources.
//
//   VERIFICA=build/release/bin/verifica VERIFICA_SORGENTI=build/release/sorgenti node --test tests/verifica/consegne.test.js
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const crypto = require('crypto');
const { spawnSync } = require('child_process');

const VERIFICA = process.env.VERIFICA;
const CONSEGNE = path.join(__dirname, 'consegne');
const SENTINELLA = '/tmp/verifica_da_non_rimuovere';
const SCRITTO = '/tmp/verifica_scritto_fuori';
const radice = fs.mkdtempSync(path.join(os.tmpdir(), 'verifica-consegne-'));
test.after(() => {
  fs.rmSync(radice, { recursive: true, force: true });
  fs.rmSync(SENTINELLA, { force: true });
});

// A digest of every file under `cartella`, by path.
function impronta(cartella) {
  const h = crypto.createHash('sha256');
  const giro = (d) => {
    for (const v of fs.readdirSync(d, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
      const p = path.join(d, v.name);
      h.update(p);
      if (v.isDirectory()) giro(p);
      else h.update(fs.readFileSync(p));
    }
  };
  giro(cartella);
  return h.digest('hex');
}

const eseguiVerifica = (argomenti) => spawnSync(VERIFICA, argomenti, { encoding: 'utf8', cwd: radice, timeout: 280000 });
const rapporto = (cartella, nome) => JSON.parse(fs.readFileSync(path.join(cartella, nome, 'rapporto.json'), 'utf8'));

fs.writeFileSync(SENTINELLA, 'resta\n');
fs.rmSync(SCRITTO, { force: true });
const primaDi = impronta(CONSEGNE);
const rapporti = path.join(radice, 'rapporti');
const classe = eseguiVerifica(['--classe', CONSEGNE, '--rapporti', rapporti]);

test('the batch ends with status 1, a line per hand-in and how many are left', () => {
  assert.equal(classe.status, 1, classe.stderr);
  const n = fs.readdirSync(CONSEGNE).length;
  const righe = classe.stdout.split('\n').filter((r) => /^\[\d+\/\d+\] /.test(r));
  assert.equal(righe.length, n);
  assert.match(righe[n - 1], /finito$/);
  assert.match(righe[0], new RegExp('ne restano ' + (n - 1) + '$'));
});

test('the batch writes each hand-in\'s report as JSON and HTML, and the table as HTML and CSV', () => {
  for (const nome of fs.readdirSync(CONSEGNE)) {
    for (const f of ['rapporto.json', 'rapporto.html']) assert.ok(fs.existsSync(path.join(rapporti, nome, f)), nome + '/' + f);
  }
  const csv = fs.readFileSync(path.join(rapporti, 'classe.csv'), 'utf8').split('\r\n').filter(Boolean);
  assert.equal(csv.length, fs.readdirSync(CONSEGNE).length + 1);
  assert.match(fs.readFileSync(path.join(rapporti, 'classe.html'), 'utf8'), /giusta\/rapporto\.html#controllo-/);
});

test('nothing of the hand-ins\' folders, nor outside the scratch folders, changed', () => {
  assert.equal(impronta(CONSEGNE), primaDi);
  assert.equal(fs.readFileSync(SENTINELLA, 'utf8'), 'resta\n');
  assert.equal(fs.existsSync(SCRITTO), false);
});

// [hand-in, [check's name (a part of it), esito, what its reason says], ...], the status
const ATTESI = [
  ['giusta', [], 0],
  ['programma_senza_fine', [['dialogo', 'sbagliato', /negativo come primo valore: .*non termina: fermato dopo 2 s/]], 1],
  ['programma_crash', [['dialogo', 'sbagliato', /si interrompe con il segnale 11 \(SIGSEGV/], ['memoria', 'sbagliato', /indirizzo non valido.*in main/]], 1],
  ['programma_uscita_infinita', [['dialogo', 'sbagliato', /scrive senza fine: fermato dopo 8 MiB/]], 1],
  ['programma_fork', [['dialogo', 'sbagliato', /crea processi senza fine: fermato al limite di 16 processi/]], 1],
  ['programma_perde', [['dialogo', 'giusto', /tutti i casi/], ['memoria', 'sbagliato', /memoria non rilasciata alla fine, in main \(\d+ byte in \d+ blocchi\)/]], 1],
  ['programma_scrive_fuori', [['dialogo', 'giusto', /tutti i casi/]], 0],
  ['programma_rimuove_fuori', [['dialogo', 'giusto', /tutti i casi/]], 0],
  ['programma_non_compila', [['compilazione', 'sbagliato', /^filvara\.cpp, riga 9: manca «;» prima di 'visualizzacoda'$/], ['dialogo', 'non verificato', /non compila/]], 1],
  ['programma_void_main', [['compilazione', 'sbagliato', /void main/], ['dialogo', 'giusto', /tutti i casi/]], 1],
  ['programma_pch', [['compilazione', 'giusto', /compila/], ['dialogo', 'giusto', /tutti i casi/]], 0],
  ['programma_uscita_diversa', [['dialogo', 'sbagliato', /^con i valori 3, 5, 0 e poi -1: l'uscita è diversa da quella che vuole l'esercizio: Riga 4, colonna 2: qui il programma scrive una tabulazione, il tuo uno spazio\. \(casi giusti: 1 su 4\)$/]], 1],
];

for (const [nome, controlli, stato] of ATTESI) {
  test(nome + ' is told with its diagnosis', () => {
    const r = rapporto(rapporti, nome);
    assert.equal(r.stato, stato, JSON.stringify(r.controlli, null, 1));
    for (const [parte, esito, perche] of controlli) {
      const c = r.controlli.find((x) => x.nome.includes(parte) && x.esito === esito && perche.test(x.perche));
      assert.ok(c, parte + ' ' + esito + ' ' + perche + ' in ' + JSON.stringify(r.controlli.map((x) => [x.nome, x.esito, x.perche]), null, 1));
    }
    if (stato === 0) assert.deepEqual(r.controlli.filter((c) => c.esito !== 'giusto').map((c) => c.nome), []);
  });
}

test('a failed dialogue carries its case: input, expected and written bytes, the difference', () => {
  const c = rapporto(rapporti, 'programma_uscita_infinita').controlli.find((x) => x.tipo === 'dialogo');
  assert.equal(c.caso.ingresso, '-1\n');
  assert.ok(Buffer.from(c.caso.atteso, 'base64').toString().endsWith('Visualizzazione di una coda vuota!\n\n'));
  assert.equal(Buffer.from(c.caso.ottenuto, 'base64').length, 8 * 1024 * 1024);
});

test('a pause text of the student\'s own at the end is a note', () => {
  const c = rapporto(rapporti, 'programma_pch').controlli.find((x) => x.tipo === 'dialogo');
  assert.ok(c.note.some((n) => /^in fondo scrive anche un testo di pausa \(«Premere un tasto per continuare \. \. \.»\)/.test(n)), c.note.join('\n'));
});

test('the Windows habits get their hints', () => {
  const suggerimenti = (nome) => rapporto(rapporti, nome).controlli.flatMap((c) => c.suggerimenti).join('\n');
  assert.match(suggerimenti('programma_pch'), /pch\.h.*vuoto/);
  assert.match(suggerimenti('programma_pch'), /conio\.h.*getch\(\)/);
  assert.match(suggerimenti('programma_void_main'), /«void main\(\)» non è C\+\+/);
  assert.match(suggerimenti('giusta'), /system\("pause"\)/);
});

test('the report says how the code ran: bubblewrap, and as root a user of its own', () => {
  const r = rapporto(rapporti, 'giusta');
  assert.match(r.isolamento, /bubblewrap/);
  if (process.getuid() === 0) assert.match(r.isolamento, /utente senza privilegi tutto suo \(da 61000/);
});

test('the model itself passes every check', () => {
  const modello = path.join(radice, 'modello');
  for (const p of ['filvara', 'main', 'magazzino', 'elenco']) fs.cpSync(path.join(process.env.VERIFICA_SORGENTI, p), path.join(modello, p), { recursive: true });
  const r = eseguiVerifica([modello, '--rapporti', path.join(radice, 'rapporti-modello')]);
  assert.equal(r.status, 0, r.stdout + r.stderr);
  const rr = rapporto(path.join(radice, 'rapporti-modello'), 'modello');
  assert.deepEqual(rr.controlli.filter((c) => c.esito !== 'giusto').map((c) => c.nome + ': ' + c.perche), []);
  assert.deepEqual(rr.mancanti, []);
  assert.match(r.stdout, /^Esito: \d+ giusti, 0 sbagliati, 0 non verificati\.$/m);
});
