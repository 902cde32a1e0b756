// The steps files verifica writes for the hand-ins whose files the page's tests open
// (web/prove/dati/passi/<consegna>/), made afresh, and what a steps file holds read back with the
// page's own checks (web/pagina/formato_passi.js). As a command it writes them into that folder:
//
//   VERIFICA=build/release/bin/verifica node tests/verifica/passi_fatti.js
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const FormatoPassi = require('../../web/pagina/formato_passi.js');
const { eGuasto, faiGuasto } = require('./guasto');

const CONSEGNE = path.join(__dirname, 'consegne');
const DATI = path.join(__dirname, '..', '..', 'web', 'prove', 'dati', 'passi');
// The hand-ins of the page's files and, for each, the programs whose files it opens.
const FATTI = {
  giusta: ['filvara', 'main', 'magazzino', 'elenco'],
  classe_copia_catena: ['filvara'],
  classe_albero_padri_prima: ['main'],
  classe_servizi_ricorsivi: ['main', 'magazzino'],
  classe_int_bool: ['filvara'],
};
const ESEMPIO = { filvara: 'filvara', main: 'main', magazzino: 'magazzino', elenco: 'elenco' };
const nomeDelFile = (p) => p + '-' + ESEMPIO[p] + '.passi';

const SORGENTI = path.resolve(process.env.VERIFICA_SORGENTI || path.join(__dirname, '..', '..', 'build', 'release', 'sorgenti'));

// Runs verifica on the hand-ins `consegne` as a batch in a folder of its own, with `opzioni`
// besides: { radice, rapporti (the reports' folder), esito (verifica's run) }. A hand-in is the name
// of one in consegne/ (a fault of a class there, guasto.cmake, made from the model's program FATTI
// names for it), or { nome, guasto (its folder), programma } for a fault of the model's program.
function verificaDi(consegne, opzioni = []) {
  const radice = fs.mkdtempSync(path.join(os.tmpdir(), 'verifica-passi-'));
  const classe = path.join(radice, 'classe');
  fs.mkdirSync(classe);
  for (const c of consegne) {
    if (typeof c === 'object') faiGuasto(c.guasto, SORGENTI, c.programma, path.join(classe, c.nome, c.programma));
    else if (eGuasto(c)) faiGuasto(c, SORGENTI, FATTI[c][0], path.join(classe, c, FATTI[c][0]));
    else fs.cpSync(path.join(CONSEGNE, c), path.join(classe, c), { recursive: true });
  }
  const rapporti = path.join(radice, 'rapporti');
  const esito = spawnSync(path.resolve(process.env.VERIFICA || path.join(__dirname, '..', '..', 'build', 'release', 'bin', 'verifica')),
    ['--classe', classe, '--rapporti', rapporti, ...opzioni], { encoding: 'utf8', cwd: radice, timeout: 580000, env: { ...process.env, VERIFICA_SORGENTI: SORGENTI } });
  return { radice, rapporti, esito };
}

// A steps file read back whole, every check of the page's passed: { intestazione, viste: { classe,
// servizi: [steps] or undefined } }.
function leggi(file) {
  const dati = fs.readFileSync(file);
  const fine = dati.indexOf(10);
  const intestazione = FormatoPassi.leggiIntestazione(dati.subarray(0, fine).toString('utf8'));
  const corpo = dati.subarray(fine + 1);
  if (corpo.length !== intestazione.corpo) throw new Error(file + ': il corpo non ha la lunghezza detta');
  const viste = {};
  for (const v of intestazione.viste) {
    if (!v.disponibile) continue;
    const passi = [];
    for (const b of v.blocchi) {
      const righe = zlib.gunzipSync(corpo.subarray(b.da, b.da + b.byte)).toString('utf8').split('\n');
      if (righe.pop() !== '') throw new Error(file + ': un blocco non finisce con un a capo');
      if (righe.length !== b.passi) throw new Error(file + ': un blocco non ha i passi detti');
      for (const r of righe) passi.push(FormatoPassi.controllaPasso(JSON.parse(r), passi.length));
    }
    if (passi.length !== v.totale) throw new Error(file + ': la vista ' + v.vista + ' non ha i passi detti');
    viste[v.vista] = passi;
  }
  return { intestazione, viste };
}

// What of a file must stay the same from one run to the next: the header but the blocks' bytes
// (gzip's own may change with zlib), and the steps.
function contenuto(file) {
  const { intestazione, viste } = leggi(file);
  const senzaByte = {
    ...intestazione, corpo: null,
    viste: intestazione.viste.map((v) => (v.blocchi ? { ...v, blocchi: v.blocchi.map((b) => b.passi) } : v)),
  };
  return { intestazione: senzaByte, viste };
}

// Makes the page's files into `cartella` (by default web/prove/dati/passi/).
function rifai(cartella = DATI) {
  const { radice, rapporti, esito } = verificaDi(Object.keys(FATTI));
  try {
    if (esito.status !== 0 && esito.status !== 1) throw new Error('verifica: stato ' + esito.status + '\n' + esito.stderr);
    for (const [consegna, programmi] of Object.entries(FATTI)) {
      fs.rmSync(path.join(cartella, consegna), { recursive: true, force: true });
      fs.mkdirSync(path.join(cartella, consegna), { recursive: true });
      for (const p of programmi) fs.copyFileSync(path.join(rapporti, consegna, 'passi', nomeDelFile(p)), path.join(cartella, consegna, nomeDelFile(p)));
    }
  } finally {
    fs.rmSync(radice, { recursive: true, force: true });
  }
}

module.exports = { FATTI, DATI, nomeDelFile, verificaDi, leggi, contenuto };

if (require.main === module) {
  rifai();
  process.stdout.write('i file dei passi sono in ' + DATI + '\n');
}
