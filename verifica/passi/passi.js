'use strict';
// The class view's drivers of verifica/passi/, for the command that builds and runs them: per
// program, the driver's source files, the class whose header goes in VERIFICA_CLASSE, the options
// its build needs besides those the command always gives (-std=c++17 -O1 -g -w, -I of the scratch
// folder, -DVERIFICA_CLASSE), and the folders it needs on -I:
//
//   g++ -std=c++17 -O1 -g -w -I. -I<include>... -DVERIFICA_CLASSE='"<class header>"' <opzioni>
//     <sorgenti> <the class's .cpp files> -L. -lconsole -o passi_classe_<programma>
//   ./passi_classe_<programma> <input> <steps' file>
//
// Each driver reads the program's input as the program reads it, with the console layer's reader
// (console.h: `console` says it links the model's console layer, as the dialogues' builds do), and
// writes its steps as JSON Lines to the file, never to standard output.

const path = require('path');

const cartella = __dirname;
const radice = path.join(cartella, '..', '..');

// The watch and the writer every driver links, and the counted operator new and delete of
// verifica/prove/ that report to it.
const comuni = [path.join(cartella, 'vista.cpp'), path.join(radice, 'verifica', 'prove', 'memoria.cpp')];
// quadro.h's wrappers and coda.h, albero.h, lista.h; web/moduli's passi.h (a step's JSON) and
// leggi_valore.h (the reading of one value).
const include = [path.join(radice, 'verifica', 'prove'), path.join(radice, 'web', 'moduli'), cartella];

const programmi = {
  filvara: { classe: 'ccoda', opzioni: [] },
  main: { classe: 'alberobin', opzioni: [] },
  magazzino: { classe: 'alberobin', opzioni: ['-DALBEROBIN_BIT=16'] },
  elenco: { classe: 'clista', opzioni: [] },
};

const classe = {};
for (const [nome, p] of Object.entries(programmi)) {
  classe[nome] = {
    classe: p.classe,
    sorgenti: [path.join(cartella, `classe_${nome}.cpp`), ...comuni],
    opzioni: p.opzioni,
    include,
    console: true,
  };
}

module.exports = { cartella, classe };
