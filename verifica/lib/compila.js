// The builds of a program: each piece (class, services, dialogue) the student's or the model's, all
// in one flat scratch folder, compiled with the project's warnings in isolation. The student's
// files are copies, their quoted includes taken by the bare file name; a header that a piece of
// the other side includes under its own name gets a stand-in of that name that includes the one
// in use. The console layer, which the model's services and dialogues stand on, is compiled once
// per run of the tool into a library, and so is each program all of the model's.
'use strict';

const fs = require('fs');
const path = require('path');
const isolamento = require('./isolamento');
const { MODELLO } = require('./firme');
const { adatta, CONIO } = require('./abitudini');
const { primoErrore } = require('./errori');

const AVVISI = ['-std=c++17', '-Wall', '-Wextra', '-Wpedantic'];
const OTTIMIZZA = ['-O1'];
const SANITIZER = ['-fsanitize=address,undefined', '-fno-omit-frame-pointer', '-g'];
const LIMITI = { cpuS: 60, memoriaMB: 2048, fileMB: 256, processi: 32 };
const TEMPO_MS = 180000;
const RIPIEGO = 'ripiego';

// The model's flat folder of program `p`'s sources: the files of each piece and the console layer's.
function fileModello(sorgenti, p) {
  const cartella = path.join(sorgenti, p);
  const tutti = fs.readdirSync(cartella).filter((f) => /\.(h|cpp)$/.test(f));
  const dei = MODELLO[p];
  const pezzi = new Set([...dei.classe, ...dei.servizi, ...dei.dialogo]);
  return { cartella, classe: dei.classe, servizi: dei.servizi, dialogo: dei.dialogo, console: tutti.filter((f) => !pezzi.has(f)) };
}

class Costruttore {
  // `opzioni`: { lavori (the pool), modo (isolation), radice (the scratch root), sorgenti (the
  // model's flat folders) }.
  constructor(opzioni) {
    Object.assign(this, opzioni);
    this.cache = new Map();
    this.numero = 0;
  }

  nuovaCartella(nome) {
    const c = path.join(this.radice, String(++this.numero).padStart(4, '0') + '-' + nome);
    fs.mkdirSync(c);
    return c;
  }

  // Runs g++ (or ar) with `argv` in `cartella`: { riuscita, testo (its standard error), esito }.
  async compilatore(cartella, argv) {
    const errori = cartella + '.compilatore.txt';
    const esito = await this.lavori.con((slot) => isolamento.esegui({
      modo: this.modo, slot, cartella, argv, limiti: LIMITI, tempoMs: TEMPO_MS, errori, ambiente: { LC_ALL: 'C' },
    }));
    const testo = fs.readFileSync(errori, 'utf8');
    return { riuscita: esito.stato === 0, testo, esito };
  }

  // The console layer as a library, once per run (plain or with sanitizers): its folder.
  console(sanitizer) {
    const chiave = 'console' + (sanitizer ? '-san' : '');
    if (!this.cache.has(chiave)) {
      this.cache.set(chiave, (async () => {
        const m = fileModello(this.sorgenti, 'filvara');
        const cartella = this.nuovaCartella(chiave);
        for (const f of m.console) fs.copyFileSync(path.join(m.cartella, f), path.join(cartella, f));
        const cpp = m.console.filter((f) => f.endsWith('.cpp'));
        const flag = [...AVVISI, ...OTTIMIZZA, ...(sanitizer ? SANITIZER : [])];
        const c = await this.compilatore(cartella, ['/usr/bin/sh', '-c',
          'g++ ' + flag.join(' ') + ' -c ' + cpp.join(' ') + ' && ar rcs libconsole.a ' + cpp.map((f) => f.replace(/\.cpp$/, '.o')).join(' ')]);
        if (!c.riuscita) throw new Error('lo strato console del modello non compila: ' + c.testo);
        return cartella;
      })());
    }
    return this.cache.get(chiave);
  }

  // The program `p` all of the model's, once per run.
  modello(p, sanitizer) {
    const chiave = 'modello-' + p + (sanitizer ? '-san' : '');
    if (!this.cache.has(chiave)) {
      this.cache.set(chiave, this.costruisci({ programma: p, scelta: { classe: null, servizi: null, dialogo: null }, sanitizer, nome: chiave }));
    }
    return this.cache.get(chiave);
  }

  // One build. `scelta` gives, for each of classe, servizi and dialogo, the student's files
  // ({ intestazioni, sorgenti } of trova.js; for dialogo a path) or null for the model's;
  // `consegna`: { cartella, file, ripieghi } of the hand-in. Without a dialogue (`senzaDialogo`)
  // nothing is linked: the files are only laid out, for a driver (`preparaSolo`). Resolves to
  // { riuscita, cartella, binario, testo (the compiler's output), errore (the first, in Italian),
  // avvisi (how many), nomi (the headers in use: classe, servizi) }.
  async costruisci({ programma: p, scelta, consegna = null, sanitizer = false, nome, preparaSolo = false, extra = [] }) {
    const m = fileModello(this.sorgenti, p);
    const cartella = this.nuovaCartella(nome);
    const piano = pianoDeiFile(p, m, scelta, consegna, preparaSolo);
    const nomi = new Map();
    for (const f of piano.file) nomi.set(f.nome.toLowerCase(), f.nome);
    for (const f of piano.file) {
      const testo = fs.readFileSync(f.da, 'latin1');
      const scritto = f.studente ? adatta(testo, nomi, consegna.ripieghi.voidMain) : testo;
      fs.writeFileSync(path.join(cartella, f.nome), scritto, 'latin1');
    }
    scriviRipieghi(cartella, piano, consegna);
    const usaConsole = !preparaSolo && (!scelta.servizi || !scelta.dialogo);
    const sorgenti = daCompilare(cartella, piano);
    const risultato = { cartella, nomi: piano.nomi, sorgenti, file: piano.file };
    if (preparaSolo) return risultato;
    if (usaConsole) {
      const lib = await this.console(sanitizer);
      fs.copyFileSync(path.join(lib, 'libconsole.a'), path.join(cartella, 'libconsole.a'));
    }
    const flag = [...AVVISI, ...OTTIMIZZA, ...(sanitizer ? SANITIZER : []), ...(p === 'magazzino' && !scelta.classe ? ['-DALBEROBIN_BIT=16'] : []), ...extra];
    const argv = ['/usr/bin/g++', ...flag, '-I.', '-I' + RIPIEGO, ...sorgenti, ...(usaConsole ? ['-L.', '-lconsole'] : []), '-o', 'programma'];
    const c = await this.compilatore(cartella, argv);
    risultato.riuscita = c.riuscita;
    risultato.testo = c.testo;
    risultato.binario = path.join(cartella, 'programma');
    risultato.avvisi = (c.testo.match(/: warning: /g) || []).length;
    if (!c.riuscita) risultato.errore = erroreDi(c, consegna);
    return risultato;
  }
}

function erroreDi(c, consegna) {
  if (c.esito.scaduto || c.esito.segnale) return 'la compilazione non finisce: fermata dopo ' + Math.round(c.esito.tempoMs / 1000) + ' s';
  const e = primoErrore(c.testo, consegna ? consegna.file : []);
  return e ? e.frase : 'la compilazione non riesce (stato ' + c.esito.stato + ')';
}

// The files of a build: { file: [{ nome, da, studente }], nomi, ripieghi } (see ripieghiDeiNomi).
// Each piece's files, the model's or the student's; the console layer's headers where the model's
// services or dialogue need them; then the student's other headers, where their name is free.
// The first file of a name is the one taken.
function pianoDeiFile(p, m, scelta, consegna, preparaSolo) {
  const file = [];
  const presi = new Set();
  const aggiungi = (nome, da, studente) => {
    if (presi.has(nome.toLowerCase())) return;
    presi.add(nome.toLowerCase());
    file.push({ nome, da, studente });
  };
  if (preparaSolo) scelta = { ...scelta, dialogo: scelta.dialogo || 'nessuno' };
  for (const pz of ['classe', 'servizi', 'dialogo']) {
    const s = scelta[pz];
    if (s === 'nessuno') continue;
    if (!s) {
      for (const f of m[pz]) aggiungi(f, path.join(m.cartella, f), false);
      continue;
    }
    // The student's helpers beside the dialogue go with it, and with the services of a driver.
    const altri = pz === 'dialogo' || (preparaSolo && pz === 'servizi') ? consegna.pezzi.altri : [];
    const rel = pz === 'dialogo' ? [s, ...altri] : [...s.intestazioni, ...s.sorgenti, ...altri];
    for (const r of rel) aggiungi(base(r), path.join(consegna.cartella, r), true);
  }
  if (!preparaSolo && (!scelta.servizi || !scelta.dialogo)) for (const f of m.console.filter((x) => x.endsWith('.h'))) aggiungi(f, path.join(m.cartella, f), false);
  if (consegna) for (const f of altreIntestazioni(p, scelta, consegna)) aggiungi(base(f.rel), f.assoluto, true);
  return { file, ...ripieghiDeiNomi(m, scelta, consegna, presi) };
}

const base = (rel) => rel.split('/').pop();

// The student's headers that are not those of a piece the model gives in this build, the ones in
// the program's own folder first.
function altreIntestazioni(p, scelta, consegna) {
  const usati = new Set();
  for (const pz of ['classe', 'servizi']) {
    if (scelta[pz] && scelta[pz] !== 'nessuno') continue;
    for (const r of consegna.pezzi[pz] ? consegna.pezzi[pz].intestazioni : []) usati.add(r);
  }
  const proprie = (f) => (f.rel.split('/').slice(0, -1).includes(p) ? 0 : 1);
  return consegna.file.filter((f) => f.ruoli.intestazione && !usati.has(f.rel)).sort((a, b) => proprie(a) - proprie(b));
}

// The headers of the class and the services in use (`nomi`), and a stand-in under each other name
// the piece has on the other side where that name is free (`ripieghi`).
function ripieghiDeiNomi(m, scelta, consegna, presi) {
  const nomi = {};
  const ripieghi = [];
  for (const pz of ['classe', 'servizi']) {
    const delModello = m[pz].find((f) => f.endsWith('.h'));
    const studente = consegna && consegna.pezzi[pz] ? consegna.pezzi[pz].intestazioni.map(base) : [];
    const inUso = scelta[pz] && scelta[pz] !== 'nessuno' ? (studente[0] || null) : delModello;
    nomi[pz] = inUso;
    if (!inUso) continue;
    for (const altro of [delModello, ...studente]) {
      if (altro && altro !== inUso && !presi.has(altro.toLowerCase())) {
        presi.add(altro.toLowerCase());
        ripieghi.push({ nome: altro, testo: '// Stand-in: the header in use for this piece.\n#include "' + inUso + '"\n' });
      }
    }
  }
  return { nomi, ripieghi };
}

// The stand-ins: headers of a piece under the other side's name, the missing precompiled headers,
// conio.h in a folder of its own.
function scriviRipieghi(cartella, piano, consegna) {
  for (const r of piano.ripieghi) fs.writeFileSync(path.join(cartella, r.nome), r.testo);
  fs.mkdirSync(path.join(cartella, RIPIEGO));
  if (!consegna) return;
  for (const nome of consegna.ripieghi.precompilate) {
    if (!fs.existsSync(path.join(cartella, nome))) fs.writeFileSync(path.join(cartella, nome), '// Stand-in for Visual Studio\'s precompiled header: empty.\n');
  }
  if (consegna.ripieghi.conio) fs.writeFileSync(path.join(cartella, RIPIEGO, 'conio.h'), CONIO);
}

// The .cpp files to compile: all those laid out, but one that another includes by name.
function daCompilare(cartella, piano) {
  const cpp = piano.file.filter((f) => /\.(cpp|cc|cxx|c\+\+)$/i.test(f.nome)).map((f) => f.nome);
  const inclusi = new Set();
  for (const f of cpp) {
    const testo = fs.readFileSync(path.join(cartella, f), 'latin1');
    for (const m of testo.matchAll(/^\s*#\s*include\s*"([^"\n]+\.(?:cpp|cc|cxx))"/gm)) inclusi.add(m[1]);
  }
  return cpp.filter((f) => !inclusi.has(f) && !/^(pch|stdafx)\.cpp$/i.test(f));
}

module.exports = { Costruttore, fileModello, AVVISI };
