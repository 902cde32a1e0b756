// Finds the pieces of a hand-in: its source files, laid out as the exercise lays them out
// (filvara/ bintree/ main/ magazzino/ elenco/) or flat, each known by what it declares (a class
// `ccoda`, `alberobin` or `clista`, a program's services, a `main`) rather than by its name, with
// the folder as a hint where the content leaves it open. Nothing is written.
'use strict';

const fs = require('fs');
const path = require('path');
const { PROGRAMMI, CLASSE, SEGNI_SERVIZI } = require('./firme');

const ESTENSIONI = /\.(h|hh|hpp|hxx|cpp|cc|cxx|c\+\+)$/i;
const INTESTAZIONE = /\.(h|hh|hpp|hxx)$/i;
// Folders an IDE leaves behind, never sources.
const SALTATE = new Set(['.git', '.vs', '.vscode', '.idea', 'x64', 'x86', 'debug', 'release', 'build', 'cmake-build-debug', 'bin', 'obj', 'node_modules']);
const CARTELLE = new Set(['filvara', 'bintree', 'main', 'magazzino', 'elenco']);
const PROFONDITA = 4;
const MASSIMO_FILE = 1024 * 1024;
const MASSIMO_NUMERO = 400;

// The text without comments, string and character literals (kept as empty quotes).
function pulisci(testo) {
  return testo.replace(/\/\/[^\n]*|\/\*[\s\S]*?\*\/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'/g,
    (m) => (m[0] === '"' ? '""' : m[0] === '\'' ? '\'\'' : m[0] === '/' && m[1] === '*' ? m.replace(/[^\n]/g, ' ') : ''));
}

// Every source file under `cartella`: { rel, assoluto, testo, pulito }, in a stable order.
function elencaFile(cartella) {
  const trovati = [];
  const giro = (dir, rel, livello) => {
    let voci;
    try { voci = fs.readdirSync(dir, { withFileTypes: true }); } catch (e) { return; }
    voci.sort((a, b) => a.name.localeCompare(b.name));
    for (const v of voci) {
      if (trovati.length >= MASSIMO_NUMERO) return;
      const r = rel ? rel + '/' + v.name : v.name;
      if (v.isDirectory()) {
        if (livello < PROFONDITA && !SALTATE.has(v.name.toLowerCase()) && !v.name.startsWith('.')) giro(path.join(dir, v.name), r, livello + 1);
      } else if (v.isFile() && ESTENSIONI.test(v.name)) {
        const assoluto = path.join(dir, v.name);
        if (fs.statSync(assoluto).size > MASSIMO_FILE) continue;
        const testo = fs.readFileSync(assoluto, 'latin1');
        trovati.push({ rel: r, assoluto, testo, pulito: pulisci(testo) });
      }
    }
  };
  giro(cartella, '', 0);
  return trovati;
}

const dichiaraClasse = (p, c) => new RegExp('\\b(class|struct)\\s+' + c + '\\b[^;{]*\\{').test(p);
const definisceMembri = (p, c) => new RegExp('\\b' + c + '\\s*::\\s*(~\\s*)?(operator\\s*=|\\w+)\\s*\\([^;{}]*\\)\\s*(const\\s*)?(:[^;{}]*)?\\{').test(p);
const haMain = (p) => /(^|[\s;}])(int|void|auto)\s+main\s*\(/.test(p);
// A function `f` declared (`;` after its parameters) or defined (`{`), outside a class's scope.
const chiamaORiguarda = (p, f) => new RegExp('(^|[^\\w:.>])' + f + '\\s*\\(').test(p);
const definisce = (p, f) => new RegExp('(^|[^\\w:.>])' + f + '\\s*\\([^;{}]*\\)\\s*\\{').test(p);
const dichiara = (p, f) => new RegExp('(^|[^\\w:.>])' + f + '\\s*\\([^;{}]*\\)\\s*;').test(p);

// The folder a file sits in, when it is one of the exercise's.
function cartellaDi(rel) {
  const parti = rel.split('/');
  for (let i = parti.length - 2; i >= 0; i--) if (CARTELLE.has(parti[i].toLowerCase())) return parti[i].toLowerCase();
  return null;
}

// The program whose services or class `pulito` uses most, with the folder as a tie-breaker.
function programmaDelDialogo(f) {
  let migliore = null;
  let punti = 0;
  for (const p of PROGRAMMI) {
    let n = SEGNI_SERVIZI[p].filter((s) => chiamaORiguarda(f.pulito, s)).length;
    if (p === 'elenco' && /elenco\.txt/.test(f.testo)) n++;
    if (p === 'magazzino' && /\binserisci\s*\(/.test(f.pulito)) n++;
    if (cartellaDi(f.rel) === p) n += 0.5;
    if (path.basename(f.rel).toLowerCase().replace(/\.\w+$/, '') === p) n += 0.25;
    if (n > punti) { punti = n; migliore = p; }
  }
  if (!migliore) {
    const classi = { ccoda: 'filvara', clista: 'elenco' };
    for (const [c, p] of Object.entries(classi)) if (new RegExp('\\b' + c + '\\b').test(f.pulito)) return p;
  }
  return migliore;
}

// Each file's roles: { classi: [names declared or implemented], servizi: [programs], dialogo: program or null }.
function ruoli(f) {
  const r = { classi: [], servizi: [], dialogo: null, intestazione: INTESTAZIONE.test(f.rel) };
  for (const c of ['ccoda', 'alberobin', 'clista']) {
    if (dichiaraClasse(f.pulito, c) || definisceMembri(f.pulito, c)) r.classi.push(c);
  }
  for (const p of PROGRAMMI) {
    const segni = SEGNI_SERVIZI[p];
    const fa = r.intestazione ? (s) => dichiara(f.pulito, s) || definisce(f.pulito, s) : (s) => definisce(f.pulito, s);
    if (segni.some(fa)) r.servizi.push(p);
  }
  if (!r.intestazione && haMain(f.pulito)) r.dialogo = programmaDelDialogo(f);
  return r;
}

// The pieces of a hand-in. For each program: { classe: { intestazioni, sorgenti }, servizi: {...},
// dialogo: rel or null }, each file a path relative to the hand-in; also every file found
// (`file`, with its roles) and, per program, the files of the class for magazzino's tree when
// the hand-in gives one of its own in magazzino/.
function trova(cartella) {
  const file = elencaFile(cartella);
  for (const f of file) f.ruoli = ruoli(f);
  const programmi = {};
  for (const p of PROGRAMMI) {
    const dialogo = dialogoDi(file, p);
    programmi[p] = { classe: pezzoDiClasse(file, p), servizi: pezzoDiServizi(file, p), dialogo, altri: altriDi(file, dialogo) };
  }
  return { file, programmi };
}

// The class of program `p`: its headers and implementation files. The tree is bintree's (or one of
// the flat folder's) for both programs, unless the program's own folder has one.
function pezzoDiClasse(file, p) {
  const c = CLASSE[p];
  let scelti = file.filter((f) => f.ruoli.classi.includes(c) && !f.ruoli.dialogo);
  const proprio = scelti.filter((f) => cartellaDi(f.rel) === p);
  if (proprio.length) scelti = proprio;
  else if (c === 'alberobin') scelti = scelti.filter((f) => !['main', 'magazzino'].includes(cartellaDi(f.rel)));
  if (!scelti.length) return null;
  return pezzo(scelti);
}

function pezzoDiServizi(file, p) {
  const scelti = file.filter((f) => f.ruoli.servizi.includes(p) && !f.ruoli.dialogo && stessaCartella(f, p));
  if (!scelti.length) return null;
  return pezzo(scelti);
}

function dialogoDi(file, p) {
  const f = file.find((x) => x.ruoli.dialogo === p);
  return f ? f.rel : null;
}

// The .cpp files beside the dialogue that are no piece of the exercise (a student's helpers, a
// console layer of their own): they are built with the student's dialogue.
function altriDi(file, dialogo) {
  if (!dialogo) return [];
  const cartella = path.dirname(dialogo);
  return file.filter((f) => !f.ruoli.intestazione && !f.ruoli.dialogo && !f.ruoli.classi.length && !f.ruoli.servizi.length &&
    path.dirname(f.rel) === cartella && !/^(pch|stdafx)\./i.test(path.basename(f.rel))).map((f) => f.rel);
}

// A file of a program's services or dialogue is taken for `p` unless it sits in another program's folder.
function stessaCartella(f, p) {
  const c = cartellaDi(f.rel);
  return !c || c === p || c === 'bintree';
}

function pezzo(scelti) {
  return {
    intestazioni: scelti.filter((f) => f.ruoli.intestazione).map((f) => f.rel),
    sorgenti: scelti.filter((f) => !f.ruoli.intestazione).map((f) => f.rel),
  };
}

module.exports = { trova, pulisci, elencaFile, ruoli };
