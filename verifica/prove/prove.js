'use strict';
// The drivers of verifica/prove/, for the command that builds and runs them: per pezzo, the
// driver's source files, which class and which services it checks, and the options its build
// needs besides those the command always gives (-std=c++17 -O1 -g -w, -I of the scratch folder,
// -DVERIFICA_CLASSE, -DVERIFICA_SERVIZI, -DALBEROBIN_BIT=16 for magazzino's tree). Each driver
// is built twice: as it is, and with `sanitizer` for the memory verdicts.

const path = require('path');

const cartella = __dirname;

// The frame every driver links: the cases' child processes and the verdict, the counted
// operator new and delete.
const comuni = ['quadro.cpp', 'esiti.cpp', 'memoria.cpp'];

// classe: the data type whose header goes in VERIFICA_CLASSE; servizi: the program whose services'
// header goes in VERIFICA_SERVIZI (null: the class alone).
const pezzi = {
  ccoda: { classe: 'ccoda', servizi: null },
  alberobin: { classe: 'alberobin', servizi: null },
  clista: { classe: 'clista', servizi: null },
  servizi_filvara: { classe: 'ccoda', servizi: 'filvara' },
  servizi_main: { classe: 'alberobin', servizi: 'main' },
  servizi_elenco: { classe: 'clista', servizi: 'elenco' },
  servizi_magazzino: { classe: 'alberobin', servizi: 'magazzino' },
};

for (const [nome, pezzo] of Object.entries(pezzi)) {
  pezzo.driver = path.join(cartella, `prova_${nome}.cpp`);
  pezzo.sorgenti = [pezzo.driver, ...comuni.map((f) => path.join(cartella, f))];
  pezzo.opzioni = [];
}

// Added to the options for the build that gives the memory verdicts.
const sanitizer = ['-fsanitize=address,undefined', '-fno-omit-frame-pointer'];

module.exports = { cartella, pezzi, sanitizer };
