// The checks of a class and of a program's services through the drivers of verifica/prove/: each
// driver, prova_<pezzo>.cpp, built with the student's piece (a program's services with the
// model's class, so that a fault is placed), in isolation, once plain and once with sanitizers;
// run with --tutti, it writes its cases' verdicts as JSON, turned here into the report's checks.
// Which files a driver needs besides its own comes from verifica/prove/prove.js when there is one
// (`pezzi`, per piece: { sorgenti: [...], opzioni: [...] }, and `sanitizer`, the options of the
// memory build), else every .cpp of the folder that is no driver.
'use strict';

const fs = require('fs');
const path = require('path');
const isolamento = require('./isolamento');
const verdetti = require('../../web/pagina/verdetti.js');

const PROVE = process.env.VERIFICA_PROVE || path.join(__dirname, '..', 'prove');
const LIMITI = { cpuS: 120, memoriaMB: null, fileMB: 64, processi: 64 };
const LIMITI_COMPILAZIONE = { cpuS: 120, memoriaMB: 2048, fileMB: 256, processi: 32 };
const LIMITE_CASO_MS = 2000;
const SANITIZER = ['-fsanitize=address,undefined', '-fno-omit-frame-pointer'];

// What the driver of `pezzo` needs: { sorgente, comuni: [paths], opzioni }, or null without one.
function driverDi(pezzo) {
  const sorgente = path.join(PROVE, 'prova_' + pezzo + '.cpp');
  if (!fs.existsSync(sorgente)) return null;
  const indice = path.join(PROVE, 'prove.js');
  if (fs.existsSync(indice)) {
    const prove = require(indice);
    const voce = (prove.pezzi || {})[pezzo] || {};
    const comuni = (voce.sorgenti || []).map((f) => path.resolve(PROVE, f)).filter((f) => f !== sorgente);
    return { sorgente, comuni, opzioni: voce.opzioni || [], sanitizer: prove.sanitizer || SANITIZER };
  }
  const comuni = fs.readdirSync(PROVE).filter((f) => f.endsWith('.cpp') && !f.startsWith('prova_')).map((f) => path.join(PROVE, f));
  return { sorgente, comuni, opzioni: [], sanitizer: SANITIZER };
}

// The drivers' shared frame (their files other than the drivers) compiled once per run of the tool,
// plain or with sanitizers, into a library: the same for every driver and every hand-in. Resolves
// to the library's path.
function quadro(contesto, d, sanitizer) {
  const cache = contesto.costruttore.cache;
  const chiave = 'quadro-delle-prove' + (sanitizer ? '-san' : '');
  if (!cache.has(chiave)) {
    cache.set(chiave, (async () => {
      const cartella = contesto.costruttore.nuovaCartella(chiave);
      for (const f of fs.readdirSync(PROVE)) if (/\.(h|hpp)$/.test(f)) fs.copyFileSync(path.join(PROVE, f), path.join(cartella, f));
      for (const f of d.comuni) fs.copyFileSync(f, path.join(cartella, path.basename(f)));
      const cpp = d.comuni.map((f) => path.basename(f));
      const flag = ['-std=c++17', '-O1', '-g', '-w', ...d.opzioni, ...(sanitizer ? d.sanitizer : [])];
      const errori = cartella + '.quadro.txt';
      const c = await contesto.lavori.con((slot) => isolamento.esegui({
        modo: contesto.modo, slot, cartella, limiti: LIMITI_COMPILAZIONE, tempoMs: 180000, errori,
        argv: ['/usr/bin/sh', '-c', 'g++ ' + flag.join(' ') + ' -c ' + cpp.join(' ') + ' && ar rcs libprove.a ' + cpp.map((f) => f.replace(/\.cpp$/, '.o')).join(' ')],
      }));
      if (c.stato !== 0) throw new Error('il quadro dei programmi di prova non compila: ' + fs.readFileSync(errori, 'utf8'));
      return path.join(cartella, 'libprove.a');
    })());
  }
  return cache.get(chiave);
}

// Builds and runs the driver of `pezzo` in the folder `preparata` (the piece's files laid out by
// compila.js with preparaSolo): { riuscita, json, errore, testo }.
async function esegui(contesto, pezzo, preparata, { sanitizer, bit16 }) {
  const d = driverDi(pezzo);
  const cartella = preparata.cartella;
  const prove = path.join(cartella, 'prove');
  fs.mkdirSync(prove, { recursive: true });
  fs.copyFileSync(d.sorgente, path.join(prove, path.basename(d.sorgente)));
  fs.copyFileSync(await quadro(contesto, d, sanitizer), path.join(cartella, 'libprove.a'));
  for (const f of fs.readdirSync(PROVE)) if (/\.(h|hpp)$/.test(f)) fs.copyFileSync(path.join(PROVE, f), path.join(prove, f));
  const definizioni = ['-DVERIFICA_CLASSE="' + preparata.nomi.classe + '"'];
  if (preparata.nomi.servizi && pezzo.startsWith('servizi_')) definizioni.push('-DVERIFICA_SERVIZI="' + preparata.nomi.servizi + '"');
  if (bit16) definizioni.push('-DALBEROBIN_BIT=16');
  const argv = ['/usr/bin/g++', '-std=c++17', '-O1', '-g', '-w', '-I.', '-Iripiego', ...definizioni, ...d.opzioni,
    ...(sanitizer ? d.sanitizer : []),
    'prove/' + path.basename(d.sorgente), ...preparata.sorgenti, '-L.', '-lprove', '-o', 'prova_' + pezzo];
  const errori = cartella + '.driver.txt';
  const c = await contesto.lavori.con((slot) => isolamento.esegui({
    modo: contesto.modo, slot, cartella, argv, limiti: LIMITI_COMPILAZIONE, tempoMs: 180000, errori,
  }));
  if (c.stato !== 0) return { riuscita: false, testo: fs.readFileSync(errori, 'utf8'), compilazione: true };
  const ambiente = sanitizer ? { ASAN_OPTIONS: 'hard_rss_limit_mb=1024:detect_leaks=1', UBSAN_OPTIONS: 'print_stacktrace=1' } : {};
  const r = await contesto.lavori.con((slot) => isolamento.esegui({
    modo: contesto.modo, slot, cartella, ambiente, limiti: LIMITI, tempoMs: 300000, errori,
    argv: ['./prova_' + pezzo, '--tutti', 'esiti.json', '--limite-cpu-ms', String(LIMITE_CASO_MS)],
  }));
  const esiti = path.join(cartella, 'esiti.json');
  if (r.stato !== 0 || !fs.existsSync(esiti)) {
    return { riuscita: false, testo: 'il programma di prova di ' + pezzo + ' non ha potuto eseguire i suoi casi (stato ' + r.stato + ', segnale ' + r.segnale + ')' };
  }
  try {
    return { riuscita: true, json: JSON.parse(fs.readFileSync(esiti, 'utf8')), cartella };
  } catch (e) {
    return { riuscita: false, testo: 'il risultato del programma di prova di ' + pezzo + ' non si legge: ' + e.message };
  }
}

const b64 = (s) => Buffer.from(String(s === undefined || s === null ? '' : s), 'utf8').toString('base64');

// The report's check from a driver's JSON: { esito, perche, note, caso }.
function controlloDi(json) {
  const casi = json.casi || [];
  const note = casi.filter((c) => c.esito === 'nota').map((c) => c.descrizione + ': ' + c.perche);
  const mancanti = (json.mancanti || []).map((m) => m.operazione + ' (l\'esercizio la vuole «' + m.firma + '»)');
  const sbagliato = casi.find((c) => c.esito === 'sbagliato');
  const giusti = casi.filter((c) => c.esito === 'giusto').length;
  const valutati = casi.filter((c) => c.esito === 'giusto' || c.esito === 'sbagliato').length;
  const parteMancanti = mancanti.length ? '; mancano o non prendono la chiamata dell\'esercizio: ' + mancanti.join(', ') : '';
  if (sbagliato) {
    const atteso = Buffer.from(String(sbagliato.atteso || ''), 'utf8');
    const ottenuto = Buffer.from(String(sbagliato.ottenuto || ''), 'utf8');
    const d = verdetti.confronta(new Uint8Array(atteso), new Uint8Array(ottenuto));
    return {
      esito: 'sbagliato',
      perche: sbagliato.operazione + ': ' + sbagliato.descrizione + ': ' + sbagliato.perche + ' (casi giusti: ' + giusti + ' su ' + valutati + ')' + parteMancanti,
      note,
      caso: {
        nome: sbagliato.id + ' (' + sbagliato.operazione + ')', ingresso: sbagliato.descrizione,
        atteso: b64(sbagliato.atteso), ottenuto: b64(sbagliato.ottenuto), differenza: d.differenza ? d.testo : sbagliato.perche,
        stato_atteso: null, stato_ottenuto: null,
      },
    };
  }
  if (!valutati) return { esito: 'non verificato', perche: 'nessun caso si è potuto provare' + parteMancanti, note, caso: null };
  if (mancanti.length) return { esito: 'sbagliato', perche: giusti + ' casi giusti' + parteMancanti, note, caso: null };
  return { esito: 'giusto', perche: 'tutti i ' + giusti + ' casi giusti', note, caso: null };
}

// The memory check from the sanitizer build's JSON, which judges memory alone: the first case it
// finds wrong. A case the exercise leaves open (a note in the plain build, `semplice`) gives a note,
// not a fault: there, what the code does is free, undefined behaviour included, and worth saying.
// The counts of allocations and releases are not compared here: a case's steps may release nodes
// it did not allocate (the root a service hands to the tree); the driver judges them.
function memoriaDi(json, cartella, semplice) {
  const casi = json.casi || [];
  const aperti = new Set(((semplice && semplice.casi) || []).filter((c) => c.esito === 'nota').map((c) => c.id));
  const detto = (c) => c.operazione + ': ' + c.descrizione + ': ' + c.perche;
  const sbagliati = casi.filter((c) => c.esito === 'sbagliato' || c.rapporto_sanitizer);
  const aperto = (c) => aperti.has(c.id) || c.esito === 'nota';
  const note = sbagliati.filter(aperto).map(detto);
  const errato = sbagliati.find((c) => !aperto(c));
  if (errato) {
    const file = errato.rapporto_sanitizer ? path.join(cartella, errato.rapporto_sanitizer) : null;
    const testo = file && fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : null;
    return { esito: 'sbagliato', perche: detto(errato), note, dettagli: testo };
  }
  return { esito: 'giusto', perche: 'nessun errore di memoria nei ' + casi.length + ' casi', note, dettagli: null };
}

module.exports = { driverDi, esegui, controlloDi, memoriaDi };
