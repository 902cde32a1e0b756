// How verifica reads a hand-in before building it: the pieces known by what they declare
// (verifica/lib/trova.js), the Windows habits and their stand-ins (abitudini.js), the compiler's
// first error said in Italian (errori.js). No code of a hand-in runs here.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { trova } = require('../../verifica/lib/trova');
const { abitudini, adatta } = require('../../verifica/lib/abitudini');
const { primoErrore } = require('../../verifica/lib/errori');

// A hand-in in a fresh folder: { relative path: text }.
function consegna(file) {
  const cartella = fs.mkdtempSync(path.join(os.tmpdir(), 'verifica-riconoscimento-'));
  for (const [rel, testo] of Object.entries(file)) {
    fs.mkdirSync(path.dirname(path.join(cartella, rel)), { recursive: true });
    fs.writeFileSync(path.join(cartella, rel), testo);
  }
  test.after(() => fs.rmSync(cartella, { recursive: true, force: true }));
  return cartella;
}

test('a flat hand-in: each file known by what it declares, whatever its name', () => {
  const c = consegna({
    'Coda.h': '#pragma once\n// class ccoda is below\nclass ccoda {\n public:\n  void incoda(int);\n};\n',
    'coda.cpp': '#include "Coda.h"\nvoid ccoda::incoda(int a) { (void)a; }\n',
    'funzioni.h': '#include "Coda.h"\nvoid acquisiscicoda(ccoda& c);\nvoid visualizzacoda(ccoda c);\n',
    'funzioni.cpp': '#include "funzioni.h"\nvoid acquisiscicoda(ccoda& c) { (void)c; }\nvoid visualizzacoda(ccoda c) { (void)c; }\n',
    'programma.cpp': '#include "funzioni.h"\nint main() { ccoda c; acquisiscicoda(c); visualizzacoda(c); }\n',
    'lista.cpp': '// no clista here: "class clista {" in a string\nconst char* s = "class clista {";\n',
  });
  const { programmi } = trova(c);
  assert.deepEqual(programmi.filvara.classe, { intestazioni: ['Coda.h'], sorgenti: ['coda.cpp'] });
  assert.deepEqual(programmi.filvara.servizi, { intestazioni: ['funzioni.h'], sorgenti: ['funzioni.cpp'] });
  assert.equal(programmi.filvara.dialogo, 'programma.cpp');
  assert.equal(programmi.elenco.classe, null);
  assert.equal(programmi.main.dialogo, null);
});

test('the exercise\'s layout: the tree of bintree/ for both programs, unless magazzino/ has its own', () => {
  const albero = 'class alberobin {\n public:\n  int legginodo(void*) const;\n};\n';
  const c = consegna({
    'bintree/classe_alberobin.h': albero,
    'magazzino/classe_alberobin.h': albero,
    'main/main.cpp': 'int main() { preordine(0, a); }\n',
    'magazzino/magazzino.cpp': 'int main() { ricercaquantita(1, 0, a); }\n',
  });
  const { programmi } = trova(c);
  assert.deepEqual(programmi.main.classe.intestazioni, ['bintree/classe_alberobin.h']);
  assert.deepEqual(programmi.magazzino.classe.intestazioni, ['magazzino/classe_alberobin.h']);
  assert.equal(programmi.main.dialogo, 'main/main.cpp');
  assert.equal(programmi.magazzino.dialogo, 'magazzino/magazzino.cpp');
});

test('the Windows habits: a hint each, and the stand-ins they need', () => {
  const file = [{ rel: 'a.cpp', testo: '#include "stdafx.h"\n#include <conio.h>\nvoid main() { system("PAUSE"); _getch(); }\n' }];
  file[0].pulito = file[0].testo.replace(/"[^"\n]*"/g, '""');
  const { suggerimenti, ripieghi } = abitudini(file);
  assert.deepEqual(ripieghi, { precompilate: ['stdafx.h'], conio: true, voidMain: true });
  assert.equal(suggerimenti.length, 4);
  const nomi = new Map([['ccoda.h', 'ccoda.h']]);
  assert.equal(adatta('#include "..\\filvara\\CCoda.h"\nvoid main() {}\n', nomi, true), '#include "ccoda.h"\nint main() {}\n');
});

test('the compiler\'s first error in Italian, with the exercise\'s signature beside the student\'s', () => {
  const file = [{ rel: 'ccoda.h', ruoli: { intestazione: true }, pulito: 'class ccoda {\n  void incoda(int a, int b);\n};\n' }];
  const casi = [
    ['/lavoro/a.cpp:3:5: error: \'x\' was not declared in this scope', 'a.cpp, riga 3: «x» non è dichiarato in quel punto'],
    ['b.cpp:9:1: error: \'::main\' must return \'int\'', 'b.cpp, riga 9: main deve restituire int («int main()»)'],
    ['c.cpp:1:10: fatal error: pch.h: No such file or directory', 'c.cpp, riga 1: il file incluso «pch.h» non c\'è'],
    ['def_servizio.cpp:12:15: error: no matching function for call to \'ccoda::incoda(int32_t&)\'',
      'def_servizio.cpp, riga 12: nessuna funzione prende la chiamata «ccoda::incoda(int32_t&)»; ' +
      'l\'esercizio vuole «void incoda(int32_t)», la tua è «void incoda(int a, int b)»'],
    ['/usr/bin/ld: x.o: in function `main\':\nx.cpp:(.text+0x1): undefined reference to `ccoda::fuoricoda()\'',
      'al collegamento: manca la definizione di «ccoda::fuoricoda()» (dichiarata, ma nessun file la definisce); l\'esercizio vuole «void fuoricoda()»'],
  ];
  for (const [uscita, frase] of casi) assert.equal(primoErrore('In file included from x:\n' + uscita + '\n', file).frase, frase);
});

test('a link in a hand-in is not followed: a file or a folder outside it is never read', () => {
  const fuori = consegna({ 'segreto.h': 'class ccoda {\n public:\n  void incoda(int);\n};\n', 'altrove/main.cpp': 'int main() {}\n' });
  const c = consegna({ 'leggimi.txt': '' });
  fs.symlinkSync(path.join(fuori, 'segreto.h'), path.join(c, 'ccoda.h'));
  fs.symlinkSync(path.join(fuori, 'altrove'), path.join(c, 'filvara'));
  const { programmi } = trova(c);
  assert.equal(programmi.filvara.classe, null);
  assert.equal(programmi.filvara.dialogo, null);
});
