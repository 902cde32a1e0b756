// Windows habits met kindly: what a hand-in written in Visual Studio or an old IDE carries that
// g++ on Linux does not take, a hint in Italian for each, and the stand-in that lets the rest be
// tried where one is enough (an empty pch.h or stdafx.h, a conio.h whose getch() reads one byte,
// `void main` read as `int main`).
'use strict';

const PRECOMPILATE = ['pch.h', 'stdafx.h'];

const CONIO = [
  '// Stand-in for Windows\'s <conio.h>: getch() and _getch() read one byte of standard input.',
  '#ifndef VERIFICA_CONIO_H',
  '#define VERIFICA_CONIO_H',
  '#include <cstdio>',
  'inline int getch() { return std::getchar(); }',
  'inline int _getch() { return std::getchar(); }',
  'inline int getche() { return std::getchar(); }',
  'inline int _getche() { return std::getchar(); }',
  '#endif',
  '',
].join('\n');

const SUGGERIMENTI = {
  precompilata: (nome) => '«#include "' + nome + '"» serve alle intestazioni precompilate di Visual Studio e altrove non esiste: ' +
    'qui è bastato un ' + nome + ' vuoto. Si può togliere (in Visual Studio: Proprietà del progetto, C/C++, Intestazioni precompilate, «Senza intestazioni precompilate»).',
  conio: '<conio.h> e getch() esistono solo su Windows: qui un getch() di ripiego legge un byte dell\'ingresso. In C++ standard si aspetta un tasto con cin.get().',
  pausa: 'system("pause") funziona solo nel prompt dei comandi di Windows: su Linux scrive un errore sullo standard error (che qui non conta) e non aspetta.',
  voidMain: '«void main()» non è C++: main restituisce int («int main()»). Visual Studio lo accetta, g++ no; per provare il resto l\'ho letto come «int main()».',
  windows: '<windows.h> esiste solo su Windows: un programma in C++ standard non ne ha bisogno.',
};

// The habits met in the student's files `file` (as trova.js lists them): { suggerimenti, ripieghi }
// where ripieghi says which stand-ins to give: the missing precompiled headers by name, conio.h.
function abitudini(file) {
  const suggerimenti = [];
  const precompilate = [];
  let conio = false;
  let voidMain = false;
  const nomi = new Set(file.map((f) => f.rel.split('/').pop().toLowerCase()));
  for (const nome of PRECOMPILATE) {
    const re = new RegExp('#\\s*include\\s*"' + nome.replace('.', '\\.') + '"', 'i');
    if (file.some((f) => re.test(f.testo))) {
      suggerimenti.push(SUGGERIMENTI.precompilata(nome));
      if (!nomi.has(nome)) precompilate.push(nome);
    }
  }
  if (file.some((f) => /#\s*include\s*<conio\.h>/i.test(f.testo))) {
    suggerimenti.push(SUGGERIMENTI.conio);
    conio = true;
  }
  if (file.some((f) => /\bsystem\s*\(\s*"pause"\s*\)/i.test(f.testo))) suggerimenti.push(SUGGERIMENTI.pausa);
  if (file.some((f) => /(^|[\s;}])void\s+main\s*\(/.test(f.pulito))) {
    suggerimenti.push(SUGGERIMENTI.voidMain);
    voidMain = true;
  }
  if (file.some((f) => /#\s*include\s*<windows\.h>/i.test(f.testo))) suggerimenti.push(SUGGERIMENTI.windows);
  return { suggerimenti, ripieghi: { precompilate, conio, voidMain } };
}

// A student's file as the scratch folder takes it: every quoted include by the bare name of the
// file (the folder is flat; `nomi` maps a lower-case name to the name there), `void main` read as
// `int main`.
function adatta(testo, nomi, voidMain) {
  let t = testo.replace(/^(\s*#\s*include\s*)"([^"\n]+)"/gm, (m, prima, percorso) => {
    const nome = percorso.split(/[\\/]/).pop();
    return prima + '"' + (nomi.get(nome.toLowerCase()) || nome) + '"';
  });
  if (voidMain) t = t.replace(/(^|[\s;}])void(\s+main\s*\()/g, '$1int$2');
  return t;
}

module.exports = { abitudini, adatta, CONIO, PRECOMPILATE, SUGGERIMENTI };
