// The dialogues: a program built by compila.js run on the cases of verifica/casi/<programma>/
// (casi.json lists them: `descrizione` for a case the exercise fixes, whose standard output must
// be the expected one byte for byte; `esercizio` for one where the exercise's own behaviour is
// expected but the model mends it, a note; `aperto` for an input the exercise leaves open, tried
// and told as a note), each run in a folder of its own with its own limits, the first difference
// said by the page's verdicts. Standard error is not read. The same cases on the build with
// sanitizers give the memory verdicts.
'use strict';

const fs = require('fs');
const path = require('path');
const os = require('os');
const isolamento = require('./isolamento');
const verdetti = require('../../web/pagina/verdetti.js');

const CASI = path.join(__dirname, '..', 'casi');

// Per case; the file size limit is also the cap on standard output.
const LIMITI = { memoriaMB: 512, fileMB: 8, processi: 16 };
const CPU_MINIMO_S = 2;
const PAUSA = /premere un tasto|press any key|premi un tasto|continuare/i;

const NOMI_SEGNALI = {
  6: 'SIGABRT, un abort', 8: 'SIGFPE, un errore aritmetico come una divisione per zero', 11: 'SIGSEGV, un accesso a memoria non valida',
  7: 'SIGBUS, un accesso a memoria non valida', 4: 'SIGILL, un\'istruzione non valida', 25: 'SIGXFSZ, un file troppo grande',
};

// Inputs made by the tool rather than kept as files.
const GENERATORI = {
  catena_main: () => Array.from({ length: 30000 }, (_, i) => i).join('\n') + '\n-1\n29999\n',
  tutti_i_codici: () => Array.from({ length: 32767 }, (_, i) => (i + 1) + ' 1').join('\n') + '\n0\n32767\n',
};

// The cases of program `p`: { stato (expected status, null when free), casi: [{ nome, tipo
// ('controllo', 'esercizio', 'aperto'), descrizione, ingresso (host path or null), elenco (the
// elenco.txt to lay beside the program, or null), atteso (Buffer or null), stato }] }.
function casiDi(p, radice) {
  const cartella = path.join(CASI, p);
  const indice = JSON.parse(fs.readFileSync(path.join(cartella, 'casi.json'), 'utf8'));
  const casi = indice.casi.map((c) => {
    const file = (est) => (fs.existsSync(path.join(cartella, c.nome + est)) ? path.join(cartella, c.nome + est) : null);
    let ingresso = file('.in');
    if (c.genera) {
      ingresso = path.join(radice, 'ingresso-' + c.genera + '.in');
      if (!fs.existsSync(ingresso)) fs.writeFileSync(ingresso, GENERATORI[c.genera]());
    }
    const atteso = file('.out');
    return {
      nome: c.nome,
      tipo: c.aperto ? 'aperto' : c.esercizio ? 'esercizio' : 'controllo',
      descrizione: c.aperto || c.esercizio || c.descrizione,
      ingresso, elenco: file('.txt'),
      atteso: atteso ? fs.readFileSync(atteso) : null,
      stato: 'stato' in c ? c.stato : indice.stato,
    };
  });
  return { stato: indice.stato, casi };
}

// Runs `binario` on case `caso` in a folder of its own: the result of isolamento.esegui, with
// `cartella` (kept for a sanitizer's report). With `tempoCpu` the program's output is dropped and
// the shell's `times` writes instead the CPU time it took (its second line, user and system).
async function esegui(contesto, binario, caso, { cpuS, sanitizer = false, tempoCpu = false }) {
  const cartella = fs.mkdtempSync(path.join(contesto.radice, 'caso-'));
  fs.copyFileSync(binario, path.join(cartella, 'programma'));
  fs.chmodSync(path.join(cartella, 'programma'), 0o755);
  if (caso.elenco) fs.copyFileSync(caso.elenco, path.join(cartella, 'elenco.txt'));
  const ambiente = sanitizer ? {
    ASAN_OPTIONS: 'hard_rss_limit_mb=1024:log_path=' + isolamento.DENTRO + '/asan:detect_leaks=1:allocator_may_return_null=1',
    UBSAN_OPTIONS: 'print_stacktrace=1:log_path=' + isolamento.DENTRO + '/ubsan',
  } : {};
  const limiti = { ...LIMITI, cpuS, memoriaMB: sanitizer ? null : LIMITI.memoriaMB };
  const argv = tempoCpu ? ['/usr/bin/sh', '-c', './programma >/dev/null; times'] : ['./programma'];
  const r = await contesto.lavori.con((slot) => isolamento.esegui({
    modo: contesto.modo, slot, cartella, argv, ambiente, limiti, tempoMs: cpuS * 2000 + 3000, ingresso: caso.ingresso,
  }));
  r.cartella = cartella;
  return r;
}

// The CPU seconds that `times` gives for the children of the shell: "0m0.010s 0m0.004s".
function secondiDi(times) {
  const riga = times.toString().trim().split('\n')[1] || '';
  return [...riga.matchAll(/(\d+)m([\d.]+)s/g)].reduce((s, m) => s + Number(m[1]) * 60 + Number(m[2]), 0);
}

// The CPU seconds a case of program `p` may take: ten times the model's CPU time on it, at least 2 s.
// The model's runs are timed once per run of the tool.
async function limiteCpu(contesto, p, caso) {
  const chiave = p + '/' + caso.nome;
  if (!contesto.tempiModello.has(chiave)) {
    contesto.tempiModello.set(chiave, (async () => {
      const modello = await contesto.costruttore.modello(p, false);
      if (!modello.riuscita) return CPU_MINIMO_S;
      const r = await esegui(contesto, modello.binario, caso, { cpuS: 30, tempoCpu: true });
      fs.rmSync(r.cartella, { recursive: true, force: true });
      return Math.max(CPU_MINIMO_S, Math.ceil(10 * secondiDi(r.uscita)));
    })());
  }
  return contesto.tempiModello.get(chiave);
}

// How a run ended, in words, when it did not end by itself: null when it did.
function interruzione(r, cpuS) {
  if (r.processi >= LIMITI.processi - 2) return 'crea processi senza fine: fermato al limite di ' + LIMITI.processi + ' processi, dopo ' + cpuS + ' s';
  if (r.troppa) return 'scrive senza fine: fermato dopo ' + LIMITI.fileMB + ' MiB di uscita';
  if (r.scaduto || r.segnale === os.constants.signals.SIGXCPU || r.segnale === os.constants.signals.SIGKILL) {
    return 'non termina: fermato dopo ' + cpuS + ' s';
  }
  if (r.segnale) return 'si interrompe con il segnale ' + r.segnale + (NOMI_SEGNALI[r.segnale] ? ' (' + NOMI_SEGNALI[r.segnale] + ')' : '');
  if (r.errore) return 'non si avvia: ' + r.errore;
  return null;
}

// The verdict of one case run: { giusto, perche, note, differenza }.
function giudica(caso, r, cpuS, statoAtteso) {
  const fermato = interruzione(r, cpuS);
  if (fermato) return { giusto: false, perche: 'il tuo programma ' + fermato, note: [] };
  const note = [];
  let ottenuto = r.uscita;
  const c = verdetti.confronta(new Uint8Array(caso.atteso), new Uint8Array(ottenuto));
  if (c.differenza) {
    const resto = ottenuto.subarray(caso.atteso.length).toString('latin1');
    const prefisso = ottenuto.subarray(0, caso.atteso.length).equals(caso.atteso);
    if (!(prefisso && PAUSA.test(resto) && resto.length < 200)) {
      return { giusto: false, perche: 'l\'uscita è diversa da quella che vuole l\'esercizio', differenza: c.testo, note };
    }
    note.push('in fondo scrive anche un testo di pausa («' + resto.trim() + '»): l\'esercizio lo lascia al comando PAUSE, che qui non conta');
  }
  if (statoAtteso !== null && statoAtteso !== undefined && r.stato !== statoAtteso) {
    return { giusto: false, perche: 'termina con lo stato ' + r.stato + ' invece di ' + statoAtteso, note, statoSbagliato: true };
  }
  return { giusto: true, note };
}

// The note on an input the exercise leaves open, or on a case where the exercise's own behaviour
// is expected and the model mends it.
function notaDi(caso, r, cpuS) {
  const fermato = interruzione(r, cpuS);
  if (caso.tipo === 'aperto') {
    return caso.descrizione + ' il tuo programma ' + (fermato || 'termina, con lo stato ' + r.stato);
  }
  if (fermato) return caso.descrizione + ': il tuo programma ' + fermato;
  const g = giudica(caso, r, cpuS, caso.stato);
  return caso.descrizione + ': ' + (g.giusto ? 'il tuo fa come vuole l\'esercizio' : 'il tuo no (' + (g.differenza || g.perche) + ')');
}

// The dialogue check of a build: { esito, perche, note, caso } as the report takes it; the notes
// only with `conNote`.
async function provaDialogo(contesto, p, binario, conNote) {
  const casi = casiDi(p, contesto.radice).casi.filter((c) => conNote || c.tipo === 'controllo');
  const risultati = await Promise.all(casi.map(async (caso) => {
    const cpuS = await limiteCpu(contesto, p, caso);
    const r = await esegui(contesto, binario, caso, { cpuS });
    fs.rmSync(r.cartella, { recursive: true, force: true });
    return { caso, r, cpuS };
  }));
  const note = [];
  let primo = null;
  let giusti = 0;
  let controlli = 0;
  for (const { caso, r, cpuS } of risultati) {
    if (caso.tipo !== 'controllo') {
      note.push(notaDi(caso, r, cpuS));
      continue;
    }
    controlli++;
    const g = giudica(caso, r, cpuS, caso.stato);
    note.push(...g.note);
    if (g.giusto) giusti++;
    else if (!primo) primo = { caso, r, g };
  }
  if (!primo) return { esito: 'giusto', perche: 'l\'uscita è quella che vuole l\'esercizio in tutti i casi (' + controlli + ')', note, caso: null };
  const { caso, r, g } = primo;
  return {
    esito: 'sbagliato',
    perche: 'con ' + caso.descrizione + ': ' + g.perche + (g.differenza ? ': ' + g.differenza : '') + ' (casi giusti: ' + giusti + ' su ' + controlli + ')',
    note,
    caso: casoDelRapporto(caso, r, g),
  };
}

// A failed case as the report carries it: its input (elenco's file for elenco), the bytes
// expected and written, the first difference, the statuses.
function casoDelRapporto(caso, r, g) {
  const ingresso = caso.ingresso || caso.elenco;
  return {
    nome: caso.nome,
    ingresso: ingresso ? fs.readFileSync(ingresso, 'latin1') : null,
    atteso: caso.atteso.toString('base64'),
    ottenuto: r.uscita.toString('base64'),
    differenza: g.differenza || g.perche,
    stato_atteso: caso.stato,
    stato_ottenuto: r.stato,
  };
}

// [pattern of a sanitizer's report, what it means]
const MEMORIA = [
  [/attempting double-free/, 'un blocco rilasciato due volte'],
  [/heap-use-after-free/, 'un blocco usato dopo il suo rilascio'],
  [/heap-buffer-overflow|stack-buffer-overflow|global-buffer-overflow/, 'una lettura o scrittura oltre la fine di un blocco'],
  [/alloc-dealloc-mismatch|new-delete-type-mismatch/, 'un blocco rilasciato nel modo sbagliato (new con free, new[] con delete...)'],
  [/SEGV on unknown address/, 'un accesso a un indirizzo non valido (un puntatore nullo o già rilasciato)'],
  [/stack-overflow/, 'la pila esaurita (una ricorsione troppo profonda)'],
  [/detected memory leaks/, 'memoria non rilasciata alla fine'],
  [/runtime error:/, 'un comportamento indefinito'],
];

// The memory verdict of the build with sanitizers: { esito, perche, dettagli (the report's text or
// null), caso }.
async function provaMemoria(contesto, p, binario) {
  const { casi } = casiDi(p, contesto.radice);
  const controlli = casi.filter((c) => c.tipo === 'controllo');
  const risultati = await Promise.all(controlli.map(async (caso) => {
    const cpuS = 4 * (await limiteCpu(contesto, p, caso));
    const r = await esegui(contesto, binario, caso, { cpuS, sanitizer: true });
    const rapporti = fs.readdirSync(r.cartella).filter((f) => /^(asan|ubsan)\./.test(f)).map((f) => fs.readFileSync(path.join(r.cartella, f), 'utf8'));
    fs.rmSync(r.cartella, { recursive: true, force: true });
    return { caso, r, testo: rapporti.join('\n'), cpuS };
  }));
  for (const { caso, testo } of risultati) {
    if (!testo) continue;
    const voce = MEMORIA.find(([re]) => re.test(testo));
    const cosa = voce ? voce[1] : 'un errore di memoria';
    const perso = /SUMMARY: AddressSanitizer: (\d+) byte\(s\) leaked in (\d+) allocation/.exec(testo);
    const riga = perso ? perso[1] + ' byte in ' + perso[2] + ' blocchi' : (testo.match(/(?:ERROR|runtime error): [^\n]*/) || [''])[0];
    const dove = funzioneDi(testo);
    return {
      esito: 'sbagliato',
      perche: 'con ' + caso.descrizione + ': ' + cosa + (dove ? ', in ' + dove : '') + (riga ? ' (' + riga.trim() + ')' : ''),
      dettagli: testo, caso: caso.nome,
    };
  }
  const fermati = risultati.filter(({ r, cpuS }) => interruzione(r, cpuS));
  if (fermati.length === risultati.length) return { esito: 'non verificato', perche: 'nessun caso è arrivato in fondo con i sanitizer', dettagli: null };
  return { esito: 'giusto', perche: 'nessun errore di memoria e nessun blocco lasciato, in ' + (risultati.length - fermati.length) + ' casi', dettagli: null };
}

// The first function of the student's code named in a sanitizer's stack: "ccoda::fuoricoda()".
function funzioneDi(testo) {
  const m = testo.match(/#\d+ 0x[0-9a-f]+ in ((?!operator new|operator delete|__|malloc|free)[^\n]*?) \/lavoro\//);
  return m ? m[1] : null;
}

module.exports = { casiDi, provaDialogo, provaMemoria, giudica, GENERATORI };
