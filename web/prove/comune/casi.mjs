// The test sources the groups read: the dialogue cases of tests/<programma>/CMakeLists.txt with
// their files, and the standard error of a program out of memory.
import fs from 'node:fs';
import path from 'node:path';
import { opzioni } from './ambiente.mjs';

// The standard error a program writes when memory runs out, as the native cases expect it.
export const MEMORIA_ESAURITA = path.join(opzioni.sorgenti, 'tests', 'comune', 'memoria_esaurita.err');

// The dialogue cases as tests/<programma>/CMakeLists.txt registers them, one dialogue_test call a
// line: those whose files are in that folder, leaving out what needs a process limit or a broken
// descriptor (a stack limit, a closed or full output, a symbolic link, a preloaded library) or
// streams set up by a runner of their own (VIA: a terminal, non-blocking descriptors). `conVia`
// gives those too.
export function casi(nome, conVia = false) {
  const cartella = path.join(opzioni.sorgenti, 'tests', nome);
  const testo = fs.readFileSync(path.join(cartella, 'CMakeLists.txt'), 'utf8');
  const trovati = [];
  for (const m of testo.matchAll(/^\s*dialogue_test\(\s*([\w]+)\s+([\w]+)([^)\n]*)\)/gm)) {
    if (m[1] !== nome) continue;
    const parole = m[3].trim().split(/\s+/).filter(Boolean);
    if (parole.some((p) => ['STACK_KIB', 'OUTPUT', 'DATA_LOOP', 'DATA_LINK', 'ENVIRONMENT', 'INPUT', 'EXPECTED', 'DATA'].includes(p))) continue;
    if (parole.includes('VIA') && !conVia) continue;
    const base = path.join(cartella, m[2]);
    if (!fs.existsSync(base + '.out')) continue;
    const s = parole.indexOf('STATUS');
    trovati.push({
      nome: m[2],
      ingresso: fs.existsSync(base + '.in') ? base + '.in' : null,
      dati: fs.existsSync(base + '.txt') ? base + '.txt' : null,
      cartella: parole.includes('DATA_DIR'),
      uscita: fs.readFileSync(base + '.out'),
      errore: fs.existsSync(base + '.err') ? fs.readFileSync(base + '.err') : Buffer.alloc(0),
      stato: s >= 0 ? (Number(parole[s + 1]) + 256) % 256 : 0,
    });
  }
  if (trovati.length === 0) throw new Error('nessun caso trovato in ' + cartella);
  return trovati;
}
