// The steps files of a hand-in: for each program and each input, its class and its services seen
// at work beside the model's, as the page opens them ("Apri i passi di una consegna"). Two views:
//
// - servizi: the page's own step view (web/moduli/passi_<programma>.cpp) around
//   verifica/passi/servizi.cpp, linked with the student's services on the model's class, observed
//   by web/moduli/'s observer. The model's part (its class and console layer without link-time
//   optimisation, the wrappers osservati.cmake makes from the class's objects, the step view, the
//   observer) is compiled once per run of the tool, and so is the same view with the model's
//   services and its output for each input; per hand-in only the student's services are compiled
//   and linked with it.
// - classe: the drivers of verifica/passi/ (passi.js there lists them), built with the student's
//   class and with the model's.
//
// Each run writes JSON Lines into its scratch folder; the two sides are lined up as they are read
// (allinea.js) and the file is written block by block (web/pagina/formato_passi.js), so memory
// stays bounded at any size. Nothing in a file changes from one run to the next.
'use strict';

const fs = require('fs');
const path = require('path');
const readline = require('readline');
const zlib = require('zlib');
const isolamento = require('./isolamento');
const { MODELLO, CLASSE, FIRME } = require('./firme');
const { primoErrore } = require('./errori');
const { allinea, fasiDi } = require('./allinea');
const FormatoPassi = require('../../web/pagina/formato_passi.js');

const MODULI = path.join(__dirname, '..', '..', 'web', 'moduli');
const PASSI = process.env.VERIFICA_PASSI || path.join(__dirname, '..', 'passi');
const ESEMPI = path.join(__dirname, '..', '..', 'esempi');
const ESEMPIO = { filvara: 'filvara.in', main: 'main.in', magazzino: 'magazzino.in', elenco: 'elenco.txt' };

const OPZIONI = ['-std=c++17', '-O1', '-w'];
const LIMITI_COMPILAZIONE = { cpuS: 120, memoriaMB: 2048, fileMB: 256, processi: 32 };
// A run on a large input: the model's time on it, ten times over, at least 20 s of CPU; its lines
// may be gigabytes (filvara's 10^6 values make five million steps): the model's runs may write
// LIMITI_ESECUZIONE's, a student's a measure of the model's (limitiDopo).
const CPU_MINIMA_S = 20;
const LIMITI_ESECUZIONE = { memoriaMB: 2048, fileMB: 65536, processi: 16 };

const VISTE = {
  classe: {
    titolo: 'La tua classe',
    descrizione: 'La tua classe fa le operazioni che il dialogo del modello fa sull\'ingresso, una per passo; se ne vedono solo i blocchi che alloca e rilascia (operator new e delete), e in che ordine.',
    chi: 'la tua classe', termina: 'termina', finisce: 'non finisce', fermato: 'fermata',
  },
  servizi: {
    titolo: 'I tuoi servizi',
    descrizione: 'I tuoi servizi con la classe del modello, nella stessa vista passo passo della pagina: l\'osservatore vede le chiamate alla classe e le allocazioni, e di ogni cammino i nodi distinti letti.',
    chi: 'i tuoi servizi', termina: 'terminano', finisce: 'non finiscono', fermato: 'fermati',
  },
};

// --- Builds ---

// Runs `comando` (a shell command line) in `cartella`, isolated: null when it succeeds, else the
// compiler's output.
async function inCartella(contesto, cartella, comando, nome) {
  const errori = cartella + '.' + nome + '.txt';
  const r = await contesto.lavori.con((slot) => isolamento.esegui({
    modo: contesto.modo, slot, cartella, limiti: LIMITI_COMPILAZIONE, tempoMs: 300000, errori,
    argv: ['/usr/bin/sh', '-c', comando], ambiente: { LC_ALL: 'C' },
  }));
  return r.stato === 0 ? null : fs.readFileSync(errori, 'utf8') || 'fermato (segnale ' + r.segnale + ')';
}

const definizioni = (p) => (p === 'magazzino' ? ['-DALBEROBIN_BIT=16'] : []);
const cpp = (fileList) => fileList.filter((f) => f.endsWith('.cpp'));
// The exercise's services of `p` renamed with `prefisso` (servizi_tuoi.cpp says why).
const rinominati = (p, prefisso) => Object.keys(FIRME['servizi_' + p]).map((x) => '-D' + x + '=' + prefisso + x);
// filvara's visualizzacoda by value, the student's and the model's, as the linker names them.
const PER_VALORE = { tuo: '_Z18tuo_visualizzacoda5ccoda', modello: '_Z14visualizzacoda5ccoda' };

// The files of the model's part of `p`'s services view laid out in `cartella`: the program's flat
// sources, web/moduli's headers and the step view's own files in moduli/, servizi.cpp. Gives the
// console layer's files and the step view's.
function copiaParteModello(sorgenti, p, cartella) {
  const m = MODELLO[p];
  const tutti = fs.readdirSync(path.join(sorgenti, p)).filter((f) => /\.(h|cpp)$/.test(f));
  for (const f of tutti) fs.copyFileSync(path.join(sorgenti, p, f), path.join(cartella, f));
  fs.mkdirSync(path.join(cartella, 'moduli'));
  const moduli = ['passi_' + p + '.cpp', 'osservatore.cpp', 'osserva_' + CLASSE[p] + '.cpp'];
  for (const f of fs.readdirSync(MODULI).filter((x) => x.endsWith('.h') || moduli.includes(x) || x === 'osservati.cmake')) {
    fs.copyFileSync(path.join(MODULI, f), path.join(cartella, 'moduli', f));
  }
  fs.copyFileSync(path.join(PASSI, 'servizi.cpp'), path.join(cartella, 'servizi.cpp'));
  fs.mkdirSync(path.join(cartella, 'modello'));
  return { console: tutti.filter((f) => ![...m.classe, ...m.servizi, ...m.dialogo].includes(f)), moduli };
}

// The model's part of program `p`'s services view, once per run: a folder whose objects (its
// `oggetti`) link with a side's services into the view, with osservati.rsp, libaiuti.a (the
// model's helpers, its services renamed away) and libstrato.a (the console layer, an archive so
// that a hand-in that brings its own keeps it); and the view with the model's services
// (`binario`).
function parteModello(contesto, p) {
  const cache = contesto.costruttore.cache;
  const chiave = 'passi-servizi-' + p;
  if (!cache.has(chiave)) {
    cache.set(chiave, (async () => {
      const cartella = contesto.costruttore.nuovaCartella(chiave);
      const { console, moduli } = copiaParteModello(contesto.costruttore.sorgenti, p, cartella);
      const m = MODELLO[p];
      const classe = CLASSE[p];
      const g = ['g++', ...OPZIONI, ...definizioni(p)].join(' ');
      const oggettiClasse = cpp(m.classe).map((f) => f.replace(/\.cpp$/, '.o'));
      const comando = [
        g + ' -c ' + cpp(m.classe).join(' '),
        'mkdir strato && cd strato && ' + g + ' -I.. -c ' + cpp(console).map((f) => '../' + f).join(' ') + ' && ar rcs ../libstrato.a *.o && cd ..',
        'cmake -DCLASSE=' + classe + ' -DLIBRERIA=' + classe + ' "-DOGGETTI=' + oggettiClasse.join(';') + '" -DNM=/usr/bin/nm -DCARTELLA=osservati -P moduli/osservati.cmake',
        g + ' -I. -Imoduli -Iosservati -DVERIFICA_PROGRAMMA=' + p + ' -c ' + moduli.map((f) => 'moduli/' + f).join(' ') + ' osservati/osservati.cpp servizi.cpp',
        'cd modello && ' + g + ' -I.. -c ' + cpp(m.servizi).map((f) => '../' + f).join(' ') + ' && cd ..',
        'mkdir aiuti && cd aiuti && ' + g + ' -I.. ' + rinominati(p, 'modello_').join(' ') + ' -c ' + cpp(m.servizi).map((f) => '../' + f).join(' ') + ' && ar rcs ../libaiuti.a *.o && cd ..',
        'g++ *.o modello/*.o libstrato.a @osservati/osservati.rsp -o passi_servizi',
      ].join(' && ');
      const errore = await inCartella(contesto, cartella, comando, 'vista');
      if (errore) throw new Error('la vista dei passi del modello (' + p + ') non compila: ' + errore);
      const oggetti = fs.readdirSync(cartella).filter((f) => f.endsWith('.o'));
      return { cartella, oggetti, binario: path.join(cartella, 'passi_servizi') };
    })());
  }
  return cache.get(chiave);
}

// The student's services of `p` linked into the services view, through servizi_tuoi.cpp:
// { binario } or { motivo }.
async function vistaServiziDi(contesto, p, consegna) {
  const parte = await parteModello(contesto, p);
  const prep = await contesto.costruttore.costruisci({ programma: p, scelta: { classe: null, servizi: consegna.pezzi.servizi }, consegna, preparaSolo: true, nome: p + '-passi-servizi' });
  const vista = path.join(prep.cartella, 'vista');
  fs.mkdirSync(vista);
  for (const f of [...parte.oggetti, 'osservati/osservati.rsp', 'libaiuti.a', 'libstrato.a']) fs.copyFileSync(path.join(parte.cartella, f), path.join(vista, path.basename(f)));
  fs.copyFileSync(path.join(PASSI, 'servizi_tuoi.cpp'), path.join(vista, 'servizi_tuoi.cpp'));
  const propri = prep.sorgenti.filter((f) => !MODELLO[p].classe.includes(f));
  const g = ['g++', ...OPZIONI, ...definizioni(p), '-I.', '-Iripiego', ...rinominati(p, 'tuo_')].join(' ');
  const compila = await inCartella(contesto, prep.cartella, g + ' -c ' + propri.join(' '), 'servizi');
  if (compila) {
    const e = primoErrore(compila, consegna.file);
    return { motivo: 'i tuoi servizi non compilano con la vista dei passi: ' + (e ? e.frase : compila.split('\n')[0]) };
  }
  const oggetti = propri.map((f) => f.replace(/\.(cpp|cc|cxx|c\+\+)$/i, '.o'));
  // A visualizzacoda by value is the model's as it is: the linker gives it the model's name.
  const adattatore = g + ' -DVERIFICA_SERVIZI=\'"' + prep.nomi.servizi + '"\' -DVERIFICA_SERVIZI_' + p + ' -c vista/servizi_tuoi.cpp -o vista/servizi_tuoi.o';
  const comando = 'V=; D=; if nm ' + oggetti.join(' ') + ' | grep -q " T ' + PER_VALORE.tuo + '$"; then V=-DVERIFICA_VISUALIZZACODA_PER_VALORE; D=-Wl,--defsym=' + PER_VALORE.modello + '=' + PER_VALORE.tuo + '; fi; ' +
    adattatore + ' $V && g++ ' + oggetti.join(' ') + ' vista/servizi_tuoi.o ' + parte.oggetti.map((f) => 'vista/' + f).join(' ') + ' vista/libaiuti.a vista/libstrato.a @vista/osservati.rsp $D -o passi_servizi';
  const collega = await inCartella(contesto, prep.cartella, comando, 'collegamento');
  if (collega) {
    const righe = collega.split('\n');
    const e = primoErrore(collega, consegna.file);
    const riga = e ? e.frase : (righe.find((r) => /undefined reference|multiple definition/.test(r)) || righe[0]).replace(/^.*?: /, '');
    return { motivo: 'i tuoi servizi non si collegano alla vista dei passi: ' + riga };
  }
  return { binario: path.join(prep.cartella, 'passi_servizi') };
}

// The index of the class view's drivers (verifica/passi/passi.js), or null without one.
function indiceClasse() {
  const indice = path.join(PASSI, 'passi.js');
  return fs.existsSync(indice) ? require(indice) : null;
}

// The class view's driver of `p` built with the class laid out in `prep` (compila.js, preparaSolo),
// as verifica/passi/passi.js lists its sources, options and folders of headers (each copied into
// the scratch folder, which is all a build sees), with the model's console layer where it asks
// for it: { binario } or { motivo }.
async function costruisciClasse(contesto, p, prep, diChi) {
  const indice = indiceClasse();
  const voce = indice && indice.classe && indice.classe[p];
  if (!voce) return { motivo: 'la vista della classe non c\'è per ' + p + ' in questa versione di verifica' };
  const qui = (nome) => { fs.mkdirSync(path.join(prep.cartella, nome), { recursive: true }); return nome; };
  const cartelle = (voce.include || []).map((c, k) => {
    const dove = qui('intestazioni' + k);
    for (const f of fs.readdirSync(c)) if (/\.(h|hpp)$/.test(f)) fs.copyFileSync(path.join(c, f), path.join(prep.cartella, dove, f));
    return dove;
  });
  const fonti = qui('fonti');
  for (const f of voce.sorgenti) fs.copyFileSync(f, path.join(prep.cartella, fonti, path.basename(f)));
  const strato = [];
  if (voce.console) {
    const lib = await contesto.costruttore.console(false);
    const dove = qui('strato');
    for (const f of fs.readdirSync(lib)) if (/\.h$/.test(f) || f === 'libconsole.a') fs.copyFileSync(path.join(lib, f), path.join(prep.cartella, dove, f));
    strato.push('-L' + dove, '-lconsole');
    cartelle.push(dove);
  }
  const argv = ['g++', '-std=c++17', '-O1', '-g', '-w', '-I.', '-Iripiego', ...cartelle.map((c) => '-I' + c),
    '-DVERIFICA_CLASSE=\'"' + prep.nomi.classe + '"\'', ...(voce.opzioni || []),
    ...voce.sorgenti.map((f) => fonti + '/' + path.basename(f)), ...prep.sorgenti, ...strato, '-o', 'passi_classe'];
  const errore = await inCartella(contesto, prep.cartella, argv.join(' '), 'classe');
  if (errore) {
    const e = primoErrore(errore, []);
    return { motivo: diChi + ' non compila con la vista della classe: ' + (e ? e.frase : errore.split('\n')[0]) };
  }
  return { binario: path.join(prep.cartella, 'passi_classe') };
}

// The model's class view of `p`, once per run.
function classeModello(contesto, p) {
  const chiave = 'passi-classe-' + p;
  const cache = contesto.costruttore.cache;
  if (!cache.has(chiave)) {
    cache.set(chiave, (async () => {
      const prep = await contesto.costruttore.costruisci({ programma: p, scelta: { classe: null, servizi: 'nessuno' }, preparaSolo: true, nome: chiave });
      return costruisciClasse(contesto, p, prep, 'la classe del modello');
    })());
  }
  return cache.get(chiave);
}

// --- Runs ---

// Runs the view `binario` on `ingresso` in a folder of its own: { righe (the JSON Lines' path),
// esito (isolamento's) }.
async function esegui(contesto, binario, ingresso, nome, limiti) {
  const cartella = contesto.costruttore.nuovaCartella(nome);
  fs.copyFileSync(binario, path.join(cartella, 'vista'));
  fs.chmodSync(path.join(cartella, 'vista'), 0o755);
  fs.copyFileSync(ingresso.percorso, path.join(cartella, 'ingresso'));
  const esito = await contesto.lavori.con((slot) => isolamento.esegui({
    modo: contesto.modo, slot, cartella, argv: ['./vista', 'ingresso', 'passi.jsonl'],
    limiti: { ...LIMITI_ESECUZIONE, ...limiti }, tempoMs: limiti.tempoMs,
  }));
  return { righe: path.join(cartella, 'passi.jsonl'), esito };
}

// The model's run of a view on an input, once per run of the tool.
function corsaDelModello(contesto, vista, p, ingresso, binario) {
  const chiave = 'passi-corsa-' + vista + '-' + p + '-' + ingresso.percorso;
  const cache = contesto.costruttore.cache;
  if (!cache.has(chiave)) {
    cache.set(chiave, (async () => {
      const r = await esegui(contesto, binario, ingresso, 'passi-modello-' + vista + '-' + p, { cpuS: 3600, tempoMs: 4 * 3600 * 1000 });
      if (r.esito.stato !== 0) throw new Error('la vista ' + vista + ' del modello non finisce su ' + ingresso.nome + ' (stato ' + r.esito.stato + ', segnale ' + r.esito.segnale + ')');
      return r;
    })());
  }
  return cache.get(chiave);
}

// The limits of a student's run: ten times the model's time on the same input, at least
// CPU_MINIMA_S of CPU; the wall time twice that and a minute more; its files (its lines, and its
// standard output: a service may print without end) twice the model's lines and 64 MiB more.
function limitiDopo(modello) {
  const cpuS = Math.max(CPU_MINIMA_S, Math.ceil(modello.esito.tempoMs / 100));
  const fileMB = 64 + Math.ceil((2 * fs.statSync(modello.righe).size) / (1024 * 1024));
  return { cpuS, tempoMs: 2 * cpuS * 1000 + 60000, fileMB };
}

const SEGNALI = {
  11: 'con un errore di segmentazione', 7: 'con un errore di bus', 8: 'con un errore aritmetico', 4: 'con un\'istruzione non valida',
  6: 'con abort', 25: 'superando la dimensione concessa ai file',
};

// Why a student's run of view `v` did not reach its end, after `passi` steps.
function perche(v, esito, passi, limiti) {
  const dove = ' al passo ' + (passi + 1);
  if (esito.scaduto || esito.segnale === 24 || esito.segnale === 9) return v.chi + ' ' + v.finisce + dove + ': ' + v.fermato + ' dopo ' + limiti.cpuS + ' s';
  if (esito.segnale) return v.chi + ' ' + v.termina + ' ' + (SEGNALI[esito.segnale] || 'con il segnale ' + esito.segnale) + dove;
  return v.chi + ' ' + v.termina + dove + ' con lo stato ' + esito.stato + ' (exit)';
}

// --- Reading the lines ---

async function* righeDi(file) {
  if (!fs.existsSync(file)) return;
  const r = readline.createInterface({ input: fs.createReadStream(file), crlfDelay: Infinity });
  for await (const riga of r) if (riga) yield riga;
}

// What a side's file holds: its phases (its steps whole, a last line cut short left out) and its
// line of the end, if it has one.
async function leggiLato(file) {
  let ultima = null;
  const fasi = await fasiDi((async function* () {
    for await (const riga of righeDi(file)) {
      if (ultima !== null) yield ultima;
      ultima = riga;
    }
  })());
  let p = null;
  try { p = ultima === null ? null : JSON.parse(ultima); } catch (e) { /* cut short: left out */ }
  if (p && p.fine === true) return { fasi, fine: p };
  if (p && fasi.length && fasi[fasi.length - 1].fase === p.fase) fasi[fasi.length - 1].passi++;
  else if (p) fasi.push({ fase: p.fase, passi: 1 });
  return { fasi, fine: null };
}

// The step lines of a side's file, as texts, up to its line of the end.
async function* passiDelFile(file) {
  for await (const riga of righeDi(file)) {
    if (riga.startsWith('{"fine":true')) return;
    yield riga;
  }
}

// --- The file ---

// The header's counts of a view from its lined-up lines, and its body's blocks written to `corpo`
// (a file descriptor) from offset `da`.
class Raccolta {
  constructor(corpo, da) {
    Object.assign(this, { corpo, da, totale: 0, fasi: [], tratti: [], blocchi: [], guasti: 0, altre: 0, elenco: [], righe: [] });
  }

  // A lined-up line (allinea.js).
  aggiungi(r) {
    const fasi = this.fasi;
    if (!fasi.length || fasi[fasi.length - 1].fase !== r.fase) {
      fasi.push({ fase: r.fase, primo: this.totale, passi: 0, letti: 0 });
      this.tratti.push({ operazione: r.operazione, primo: this.totale, passi: 0 });
    } else if (this.tratti[this.tratti.length - 1].operazione !== r.operazione) {
      this.tratti.push({ operazione: r.operazione, primo: this.totale, passi: 0 });
    }
    fasi[fasi.length - 1].passi++;
    fasi[fasi.length - 1].letti += r.letti;
    this.tratti[this.tratti.length - 1].passi++;
    if (r.differenza) {
      if (r.differenza.guasto) this.guasti++;
      else this.altre++;
      if (this.elenco.length < 100) this.elenco.push({ n: this.totale, testo: r.differenza.testo, guasto: r.differenza.guasto });
    }
    this.totale++;
    this.righe.push(r.json);
    if (this.righe.length === FormatoPassi.BLOCCO) this.chiudiBlocco();
  }

  chiudiBlocco() {
    if (!this.righe.length) return;
    const dati = zlib.gzipSync(Buffer.from(this.righe.join('\n') + '\n', 'utf8'));
    fs.writeSync(this.corpo, dati);
    this.blocchi.push({ da: this.da, byte: dati.length, passi: this.righe.length });
    this.da += dati.length;
    this.righe = [];
  }
}

// A view's header entry from its two sides (`tuo`, `suo`: { righe, esito, limiti }), its lines
// lined up into the body `corpo` from offset `da`.
async function vistaNelFile(nome, p, tuo, suo, corpo, da) {
  const v = VISTE[nome];
  const [latoTuo, latoSuo] = [await leggiLato(tuo.righe), await leggiLato(suo.righe)];
  const raccolta = new Raccolta(corpo, da);
  const righe = allinea({ tuoi: passiDelFile(tuo.righe), suoi: passiDelFile(suo.righe), fasiTue: latoTuo.fasi, fasiSue: latoSuo.fasi, programma: p });
  for await (const r of righe) raccolta.aggiungi(r);
  raccolta.chiudiBlocco();
  const passiTuoi = latoTuo.fasi.reduce((s, f) => s + f.passi, 0);
  const completa = latoTuo.fine !== null;
  return {
    vista: nome, titolo: v.titolo, descrizione: v.descrizione, disponibile: true, motivo: '',
    completa, fine: completa ? '' : perche(v, tuo.esito, passiTuoi, tuo.limiti),
    programma: p, elementi: (latoTuo.fine || latoSuo.fine || { elementi: 0 }).elementi, totale: raccolta.totale,
    fasi: raccolta.fasi, tratti: raccolta.tratti,
    conteggi: latoTuo.fine ? latoTuo.fine.conteggi : [], conteggi_modello: latoSuo.fine ? latoSuo.fine.conteggi : [],
    disaccordi: latoTuo.fine ? latoTuo.fine.disaccordi : [],
    differenze: { guasti: raccolta.guasti, altre: raccolta.altre, elenco: raccolta.elenco },
    blocchi: raccolta.blocchi,
  };
}

const nonDisponibile = (nome, motivo) => ({ vista: nome, titolo: VISTE[nome].titolo, descrizione: VISTE[nome].descrizione, disponibile: false, motivo });

// Writes the steps file `file` of program `p` on `ingresso` from `viste`, in header order: for each,
// { nome, motivo } when not available, else { nome, tuo, suo }.
async function scriviFile(file, { p, consegna, ingresso, viste }) {
  const corpoFile = file + '.corpo';
  const corpo = fs.openSync(corpoFile, 'w');
  const intestazione = {
    formato: FormatoPassi.FORMATO, versione: FormatoPassi.VERSIONE, programma: p, consegna,
    ingresso: { nome: ingresso.nome, base64: fs.readFileSync(ingresso.percorso).toString('base64') }, viste: [], corpo: 0,
  };
  try {
    for (const v of viste) {
      const voce = v.motivo ? nonDisponibile(v.nome, v.motivo) : await vistaNelFile(v.nome, p, v.tuo, v.suo, corpo, intestazione.corpo);
      for (const b of voce.blocchi || []) intestazione.corpo = b.da + b.byte;
      intestazione.viste.push(voce);
    }
  } finally {
    fs.closeSync(corpo);
  }
  const uscita = fs.openSync(file, 'w');
  fs.writeSync(uscita, JSON.stringify(intestazione) + '\n');
  const letto = fs.openSync(corpoFile, 'r');
  const pezzo = Buffer.alloc(1 << 20);
  for (let n; (n = fs.readSync(letto, pezzo, 0, pezzo.length, null)) > 0;) fs.writeSync(uscita, pezzo, 0, n);
  fs.closeSync(letto);
  fs.closeSync(uscita);
  fs.rmSync(corpoFile);
  return intestazione;
}

// --- A hand-in ---

// The inputs of program `p`: those given (`contesto.ingressiPassi`), else its sample.
function ingressiDi(contesto, p) {
  const dati = contesto.ingressiPassi && contesto.ingressiPassi[p];
  if (dati && dati.length) return dati;
  return [{ nome: ESEMPIO[p], percorso: path.join(ESEMPI, ESEMPIO[p]) }];
}

const nomeIngresso = (nome) => nome.replace(/\.[^.]*$/, '').replace(/[^A-Za-z0-9_-]/g, '_');

// The steps files' names of program `p`'s inputs, `<programma>-<ingresso>.passi`: two inputs of
// the same name (from different folders) get "-2", "-3"... rather than one file for both.
function nomiDeiFile(p, ingressi) {
  const presi = new Set();
  return ingressi.map((ingresso) => {
    const base = p + '-' + nomeIngresso(ingresso.nome);
    let nome = base;
    for (let k = 2; presi.has(nome); k++) nome = base + '-' + k;
    presi.add(nome);
    return nome + '.passi';
  });
}

// A view's two sides on an input: { tuo, suo } or { motivo }.
async function lati(contesto, vista, p, ingresso, tuo, suo) {
  if (tuo.motivo) return { motivo: tuo.motivo };
  if (suo.motivo) return { motivo: 'la vista del modello non si è potuta fare: ' + suo.motivo };
  const corsaSua = await corsaDelModello(contesto, vista, p, ingresso, suo.binario);
  const limiti = limitiDopo(corsaSua);
  const corsaTua = await esegui(contesto, tuo.binario, ingresso, 'passi-' + vista + '-' + p, limiti);
  return { tuo: { ...corsaTua, limiti }, suo: corsaSua };
}

// The views' builds of program `p` for the hand-in: { classe, servizi }, each { binario } or
// { motivo }, the model's beside them.
async function costruzioni(contesto, p, consegna) {
  const classe = CLASSE[p];
  const [tuaClasse, tuoiServizi, suaClasse, suoiServizi] = await Promise.all([
    consegna.pezzi.classe
      ? contesto.costruttore.costruisci({ programma: p, scelta: { classe: consegna.pezzi.classe, servizi: 'nessuno' }, consegna, preparaSolo: true, nome: p + '-passi-classe' })
        .then((prep) => costruisciClasse(contesto, p, prep, 'la tua classe'))
      : { motivo: 'la classe ' + classe + ' non è nella consegna' },
    consegna.pezzi.servizi ? vistaServiziDi(contesto, p, consegna) : { motivo: 'i servizi di ' + p + ' non sono nella consegna' },
    classeModello(contesto, p),
    parteModello(contesto, p).then((x) => ({ binario: x.binario })),
  ]);
  return { classe: { tuo: tuaClasse, suo: suaClasse }, servizi: { tuo: tuoiServizi, suo: suoiServizi } };
}

// The steps files of program `p` for the hand-in `nome` into `<uscita>/passi/`: for the report,
// [{ programma, ingresso, file, viste: [{ vista, disponibile, motivo, completa, fine, guasti,
// altre }] }].
async function passiDelProgramma(contesto, p, consegna, nome, uscita) {
  const c = await costruzioni(contesto, p, consegna);
  const cartella = path.join(uscita, 'passi');
  fs.mkdirSync(cartella, { recursive: true });
  const nomi = nomiDeiFile(p, ingressiDi(contesto, p));
  return Promise.all(ingressiDi(contesto, p).map(async (ingresso, i) => {
    const viste = await Promise.all(['classe', 'servizi'].map(async (vista) => ({ nome: vista, ...(await lati(contesto, vista, p, ingresso, c[vista].tuo, c[vista].suo)) })));
    const file = path.join(cartella, nomi[i]);
    const t = await scriviFile(file, { p, consegna: nome, ingresso, viste });
    // The student's lines are in the file now (a large input's are gigabytes); the model's serve
    // the next hand-in.
    for (const v of viste) if (v.tuo) fs.rmSync(v.tuo.righe, { force: true });
    return {
      programma: p, ingresso: ingresso.nome, file: path.relative(uscita, file),
      viste: t.viste.map((v) => (v.disponibile
        ? { vista: v.vista, disponibile: true, completa: v.completa, fine: v.fine, guasti: v.differenze.guasti, altre: v.differenze.altre }
        : { vista: v.vista, disponibile: false, motivo: v.motivo })),
    };
  }));
}

// The steps of program `p` for the report; a view that could not be made says so, never failing
// the hand-in's checks.
async function passiDi(contesto, p, consegna, nome, uscita) {
  try {
    return await passiDelProgramma(contesto, p, consegna, nome, uscita);
  } catch (e) {
    return [{ programma: p, ingresso: null, file: null, errore: 'i passi di ' + p + ' non si sono potuti fare: ' + e.message, viste: [] }];
  }
}

module.exports = { passiDi, scriviFile, ingressiDi, nomeIngresso, nomiDeiFile, ESEMPIO };
