// The steps files of verifica, through the whole tool: the hand-ins whose class or services differ
// from the model's where the exercise fixes the algorithm, or do not; every file whole by the page's
// own checks and equal to the page's files (web/prove/dati/passi/); an input given with --passi in
// place of the sample, read back past a block's end; a student's run that crashes keeping its steps.
//
//   VERIFICA=build/release/bin/verifica VERIFICA_SORGENTI=build/release/sorgenti node --test tests/verifica/passi.test.js
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const FormatoPassi = require('../../web/pagina/formato_passi.js');
const { FATTI, DATI, nomeDelFile, verificaDi, leggi, contenuto } = require('./passi_fatti');

const ESEMPI = path.join(__dirname, '..', '..', 'esempi');
const numeri = (file) => fs.readFileSync(file, 'utf8').split(/\s+/).filter(Boolean).map(Number);

const fatti = verificaDi(Object.keys(FATTI));
const fileDi = (consegna, p) => path.join(fatti.rapporti, consegna, 'passi', nomeDelFile(p));
const rapportoDi = (rapporti, consegna) => JSON.parse(fs.readFileSync(path.join(rapporti, consegna, 'rapporto.json'), 'utf8'));
const vistaDi = (consegna, p, vista) => {
  const f = leggi(fileDi(consegna, p));
  return { voce: f.intestazione.viste.find((v) => v.vista === vista), passi: f.viste[vista] };
};

// The second run: main's services reading through a null pointer in profondita, on an input of
// 300 values given with --passi.
const VALORI = Array.from({ length: 300 }, (_, i) => ((i * 7919) % 1000) + 1);
const grande = path.join(fatti.radice, 'trecento valori.in');
fs.writeFileSync(grande, VALORI.join('\n') + '\n-1\n' + VALORI[150] + '\n');
const interrotti = verificaDi([{ nome: 'servizi_interrotti', guasto: path.join(__dirname, 'passi_guasti', 'servizi_interrotti'), programma: 'main' }],
  ['--passi', 'main=' + grande]);
const fileInterrotto = path.join(interrotti.rapporti, 'servizi_interrotti', 'passi', 'main-trecento_valori.passi');

test.after(() => {
  for (const r of [fatti, interrotti]) fs.rmSync(r.radice, { recursive: true, force: true });
});

test('the steps add no check and change no status; the report lists each file and how to open it', () => {
  assert.equal(fatti.esito.status, 1, fatti.esito.stderr);
  for (const consegna of Object.keys(FATTI)) {
    const r = rapportoDi(fatti.rapporti, consegna);
    for (const p of FATTI[consegna]) assert.ok(r.passi.some((x) => x.file === 'passi/' + nomeDelFile(p)), consegna + ': ' + p);
  }
  const giusta = rapportoDi(fatti.rapporti, 'giusta');
  assert.equal(giusta.stato, 0);
  assert.ok(giusta.controlli.every((c) => c.esito === 'giusto'), JSON.stringify(giusta.controlli.filter((c) => c.esito !== 'giusto')));
  const html = fs.readFileSync(path.join(fatti.rapporti, 'giusta', 'rapporto.html'), 'utf8');
  assert.match(html, /Apri i passi di una consegna/);
  assert.match(html, /passi\/main-main\.passi \(main, main\.in\): la tua classe: uguale al modello; i tuoi servizi: uguali al modello/);
});

test('every file is whole by the page\'s checks: header, blocks and steps', () => {
  for (const [consegna, programmi] of Object.entries(FATTI)) {
    for (const p of programmi) {
      const { intestazione } = leggi(fileDi(consegna, p));
      assert.equal(intestazione.programma, p);
      assert.equal(intestazione.consegna, consegna);
      assert.deepEqual(intestazione.viste.map((v) => v.vista), ['classe', 'servizi']);
      assert.equal(Buffer.from(intestazione.ingresso.base64, 'base64').toString('latin1'),
        fs.readFileSync(path.join(ESEMPI, intestazione.ingresso.nome), 'latin1'));
    }
  }
});

test('giusta: every view of every program equals the model\'s', () => {
  for (const p of FATTI.giusta) {
    const f = leggi(fileDi('giusta', p));
    assert.ok(f.viste.servizi, p + ': ' + JSON.stringify(f.intestazione.viste));
    for (const v of f.intestazione.viste.filter((x) => x.disponibile)) {
      assert.equal(v.completa, true, p);
      assert.deepEqual(v.differenze, { guasti: 0, altre: 0, elenco: [] }, p + ' ' + v.vista);
      assert.ok(f.viste[v.vista].every((s) => !('modello' in s)), p + ' ' + v.vista);
    }
  }
});

test('classe_copia_catena: filvara\'s copies allocate n nodes against the exercise\'s 3n, each a fault', () => {
  const { passi } = vistaDi('classe_copia_catena', 'filvara', 'classe');
  const copie = passi.filter((s) => s.operazione === 'ccoda(ccoda&)' || s.operazione === 'operator=');
  assert.deepEqual([...new Set(copie.map((s) => s.operazione))].sort(), ['ccoda(ccoda&)', 'operator=']);
  for (const s of copie) {
    assert.ok(s.allocazioni_del_passo > 0, JSON.stringify(s));
    assert.equal(s.modello.allocazioni_del_passo, 3 * s.allocazioni_del_passo, JSON.stringify(s));
    assert.equal(s.differenza.guasto, true);
    assert.deepEqual(s.differenza.campi, ['allocazioni_del_passo', 'rilasci_del_passo']);
    assert.match(s.differenza.testo, /alloca \d+ nodi e non ne rilascia; (quello dell'esercizio, costruito|quella dell'esercizio, costruita) dalle operazioni della coda, ne alloca \d+ e ne rilascia \d+/);
  }
  // coda1's blocks are its incoda's, named, where the model's copies rebuilt it with blocks no name
  // tells: its release, front first on both sides, is no difference.
  assert.deepEqual(passi.filter((s) => s.differenza).map((s) => s.n), copie.map((s) => s.n));
});

test('classe_albero_padri_prima: main\'s class view differs first at the tree\'s first release, the parent where the model has a leaf', () => {
  const { passi } = vistaDi('classe_albero_padri_prima', 'main', 'classe');
  const primo = passi.find((s) => s.modello !== undefined);
  assert.equal(primo.n, passi.findIndex((s) => s.fase === 'rilascio'));
  assert.equal(primo.differenza.guasto, true);
  const radice = numeri(path.join(ESEMPI, 'main.in'))[0];
  assert.deepEqual(primo.percorso, [radice]);
  assert.notDeepEqual(primo.modello.percorso, [radice]);
  assert.match(primo.differenza.testo, new RegExp('il tuo distruttore rilascia il nodo ' + radice + '; quello dell\'esercizio, '));
});

test('classe_servizi_ricorsivi: services written recursively walk the same nodes as the model\'s', () => {
  let lunghi = 0;  // walks of more than one node: a recursive one reads a node again on its way back
  for (const p of FATTI.classe_servizi_ricorsivi) {
    const { voce, passi } = vistaDi('classe_servizi_ricorsivi', p, 'servizi');
    assert.equal(voce.completa, true, p);
    lunghi += passi.filter((s) => !s.nome_percorso && s.percorso.length > 1).length;
    assert.ok(passi.every((s) => !('modello' in s)), p + ': ' + JSON.stringify(voce.differenze.elenco));
  }
  assert.ok(lunghi > 0);
});

test('classe_int_bool: a class whose members are all in its header is observed all the same', () => {
  const { voce, passi } = vistaDi('classe_int_bool', 'filvara', 'classe');
  assert.equal(voce.completa, true);
  assert.ok(passi.some((s) => s.allocazioni_del_passo > 0));
  assert.ok(passi.every((s) => !('modello' in s)), JSON.stringify(voce.differenze.elenco));
});

test('the page\'s files are what verifica writes now (header and steps; not the gzip bytes)', () => {
  for (const [consegna, programmi] of Object.entries(FATTI)) {
    for (const p of programmi) {
      assert.deepEqual(contenuto(fileDi(consegna, p)), contenuto(path.join(DATI, consegna, nomeDelFile(p))),
        consegna + '/' + nomeDelFile(p) + ': make them again with tests/verifica/passi_fatti.js');
    }
  }
});

test('--passi: the input given in place of the sample', () => {
  assert.deepEqual(fs.readdirSync(path.dirname(fileInterrotto)), ['main-trecento_valori.passi']);
  const { intestazione, viste } = leggi(fileInterrotto);
  assert.equal(intestazione.ingresso.nome, 'trecento valori.in');
  assert.equal(Buffer.from(intestazione.ingresso.base64, 'base64').toString('utf8'), fs.readFileSync(grande, 'utf8'));
  assert.equal(viste.servizi.filter((s) => s.fase === 'inserimento').length, VALORI.length);
});

test('a step past a block\'s end is read back right, whole and from its block alone', () => {
  const { intestazione, viste } = leggi(fileInterrotto);
  const v = intestazione.viste.find((x) => x.vista === 'servizi');
  assert.ok(v.blocchi.length > 1);
  const dati = fs.readFileSync(fileInterrotto);
  const corpo = dati.subarray(dati.indexOf(10) + 1);
  for (const n of [FormatoPassi.BLOCCO - 1, FormatoPassi.BLOCCO, FormatoPassi.BLOCCO + 1]) {
    const s = viste.servizi[n];
    assert.equal(s.n, n);
    assert.equal(s.operazione, 'inseriscivalore');
    assert.deepEqual(s.valori, [VALORI[n]]);
    const b = v.blocchi[Math.floor(n / FormatoPassi.BLOCCO)];
    const righe = zlib.gunzipSync(corpo.subarray(b.da, b.da + b.byte)).toString('utf8').split('\n');
    assert.deepEqual(JSON.parse(righe[n % FormatoPassi.BLOCCO]), s);
  }
});

test('a student\'s run that crashes keeps its steps and says why', () => {
  const { intestazione, viste } = leggi(fileInterrotto);
  const v = intestazione.viste.find((x) => x.vista === 'servizi');
  assert.equal(v.completa, false);
  const dopo = viste.servizi.findIndex((s) => s.assente);
  assert.ok(dopo > VALORI.length, String(dopo));
  assert.equal(viste.servizi[dopo].fase, 'altezza');
  assert.match(v.fine, new RegExp('^i tuoi servizi terminano con un errore di segmentazione al passo ' + (dopo + 1) + '$'));
  assert.ok(viste.servizi.slice(0, dopo).every((s) => !s.assente && !('modello' in s)));
  assert.ok(viste.servizi.slice(dopo).every((s) => s.assente && s.modello && s.testo === 'Il tuo programma non arriva a questo passo.'));
  const r = rapportoDi(interrotti.rapporti, 'servizi_interrotti');
  assert.match(r.passi[0].viste.find((x) => x.vista === 'servizi').fine, /errore di segmentazione/);
  assert.match(interrotti.esito.stdout + fs.readFileSync(path.join(interrotti.rapporti, 'servizi_interrotti', 'rapporto.html'), 'utf8'), /terminano con un errore di segmentazione al passo/);
});

test('two inputs of the same name, from different folders, make two files', () => {
  const { nomiDeiFile } = require('../../verifica/lib/passi');
  assert.deepEqual(nomiDeiFile('main', [{ nome: 'prova.in' }, { nome: 'prova.in' }, { nome: 'altra.in' }, { nome: 'prova.txt' }]),
    ['main-prova.passi', 'main-prova-2.passi', 'main-altra.passi', 'main-prova-3.passi']);
});
