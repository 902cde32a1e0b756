// verifica's calls of the class and service drivers (verifica/lib/collaudi.js), through the
// drivers' protocol, with the fake drivers of prove_finte/ in place of verifica/prove/: a right
// queue and one whose leggicoda is off by one, the services on the model's queue; each driver's
// verdicts, its note and its memory run turned into the report's checks.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const radice = fs.mkdtempSync(path.join(os.tmpdir(), 'verifica-collaudi-'));
test.after(() => fs.rmSync(radice, { recursive: true, force: true }));
const consegne = path.join(radice, 'consegne');
const filvara = path.join(__dirname, 'consegne', 'giusta', 'filvara');
fs.cpSync(filvara, path.join(consegne, 'giusta'), { recursive: true });
fs.cpSync(filvara, path.join(consegne, 'sbagliata'), { recursive: true });
const ccoda = path.join(consegne, 'sbagliata', 'ccoda.cpp');
fs.writeFileSync(ccoda, fs.readFileSync(ccoda, 'utf8').replace('return testa->elem;', 'return testa->elem + 1;'));

const rapporti = path.join(radice, 'rapporti');
const r = spawnSync(process.env.VERIFICA, ['--classe', consegne, '--rapporti', rapporti], {
  encoding: 'utf8', timeout: 280000, env: { ...process.env, VERIFICA_PROVE: path.join(__dirname, 'prove_finte') },
});
const controlli = (nome) => JSON.parse(fs.readFileSync(path.join(rapporti, nome, 'rapporto.json'), 'utf8')).controlli;
const di = (nome, tipo) => controlli(nome).filter((c) => c.tipo === tipo);

test('the batch ran', () => assert.equal(r.status, 1, r.stdout + r.stderr));

test('a right queue: its driver\'s cases right, the note kept, memory right', () => {
  const [classe] = di('giusta', 'classe');
  assert.equal(classe.esito, 'giusto', classe.perche);
  assert.match(classe.perche, /tutti i 2 casi giusti/);
  assert.deepEqual(classe.note, ['una coda assegnata a se stessa: come vuole l\'esercizio']);
  assert.ok(di('giusta', 'memoria').some((c) => c.nome.startsWith('la tua classe ccoda') && c.esito === 'giusto'));
});

test('the services are driven with the model\'s queue', () => {
  const [servizi] = di('giusta', 'servizi');
  assert.equal(servizi.nome, 'i tuoi servizi con la classe del modello');
  assert.equal(servizi.esito, 'giusto', servizi.perche);
});

test('a queue off by one: the first wrong case with what is expected and what it gives', () => {
  const [classe] = di('sbagliata', 'classe');
  assert.equal(classe.esito, 'sbagliato');
  assert.match(classe.perche, /^leggicoda: dopo incoda\(7\), leggicoda: il risultato è diverso \(casi giusti: 1 su 2\)$/);
  assert.equal(Buffer.from(classe.caso.atteso, 'base64').toString(), '7');
  assert.equal(Buffer.from(classe.caso.ottenuto, 'base64').toString(), '8');
  assert.match(classe.caso.differenza, /qui il programma scrive la cifra «7», il tuo la cifra «8»/);
  assert.equal(di('sbagliata', 'servizi')[0].esito, 'giusto');
});
