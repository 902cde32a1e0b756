// verifica on the model's programs with one fault of a class each, the faults of the drivers' own
// tests (consegne/classe_*/guasto.cmake) applied to the model's flat sources: the whole tool places
// the fault in the class (its check, or its memory check, wrong) while the hand-in's services and
// dialogue on the model's class stay right.
//
//   VERIFICA=build/release/bin/verifica VERIFICA_SORGENTI=build/release/sorgenti node --test tests/verifica/guasti.test.js
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { faiGuasto } = require('./guasto');

const VERIFICA = process.env.VERIFICA;
const SORGENTI = process.env.VERIFICA_SORGENTI;
const radice = fs.mkdtempSync(path.join(os.tmpdir(), 'verifica-guasti-'));
test.after(() => fs.rmSync(radice, { recursive: true, force: true }));

// The fault, the program it is in, and what the report must say of that program's checks.
const GUASTI = [
  { guasto: 'classe_coda_superficiale', programma: 'filvara', classe: /^la tua classe ccoda/, detto: /rilasciato|già rilasciato/ },
  { guasto: 'classe_copia_catena', programma: 'filvara', classe: /^la tua classe ccoda/, detto: /15 allocazioni e 10 rilasci/ },
  { guasto: 'classe_albero_padri_prima', programma: 'main', classe: /^la tua classe alberobin/, detto: /ordine/ },
  { guasto: 'classe_figlio_senza_padre', programma: 'main', classe: /^la tua classe alberobin/, detto: /binpadre/ },
  { guasto: 'classe_distruttore_perde', programma: 'elenco', classe: /^la tua classe clista/, detto: /non rilasciat|perd|rilasci/ },
  { guasto: 'classe_a_capo_mancante', programma: 'elenco', classe: /^la tua classe clista/, detto: /a capo/ },
  { guasto: 'classe_operazione_mancante', programma: 'elenco', classe: /^la tua classe clista/, detto: /predlista/ },
];

const classe = path.join(radice, 'classe');
for (const g of GUASTI) {
  faiGuasto(g.guasto, SORGENTI, g.programma, path.join(classe, g.guasto, g.programma));
}
const rapporti = path.join(radice, 'rapporti');
const esito = spawnSync(VERIFICA, ['--classe', classe, '--rapporti', rapporti], { encoding: 'utf8', cwd: radice, timeout: 280000 });

for (const g of GUASTI) {
  test(g.guasto + ': the fault placed in the class', () => {
    assert.equal(esito.status, 1, esito.stdout + esito.stderr);
    const r = JSON.parse(fs.readFileSync(path.join(rapporti, g.guasto, 'rapporto.json'), 'utf8'));
    const controlli = r.controlli.filter((c) => c.programma === g.programma);
    const tutti = controlli.map((c) => c.nome + ': ' + c.esito + ': ' + c.perche).join('\n');
    const dellaClasse = controlli.filter((c) => g.classe.test(c.nome) && c.esito === 'sbagliato');
    assert.ok(dellaClasse.some((c) => g.detto.test(c.perche)), tutti);
    const resto = controlli.find((c) => c.nome === 'i tuoi servizi e il tuo dialogo con la classe del modello: dialogo');
    assert.ok(resto && resto.esito === 'giusto', tutti);
  });
}
