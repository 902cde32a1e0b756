// The compiler's first error said in one Italian line: where it is and what it means, where that
// can be told; an operation of the exercise that the error names is shown with the signature the
// exercise gives it, beside the student's own declaration when one is found.
'use strict';

const { firmaDi } = require('./firme');
const { DENTRO } = require('./isolamento');

const q = (s) => '«' + s + '»';

// [pattern on the message after "error: ", what it means]
const SIGNIFICATI = [
  [/^'::main' must return 'int'/, () => 'main deve restituire int («int main()»)'],
  [/^(.+): No such file or directory/, (m) => 'il file incluso ' + q(m[1]) + ' non c\'è'],
  [/^'([^']+)' was not declared in this scope/, (m) => q(m[1]) + ' non è dichiarato in quel punto'],
  [/^'([^']+)' has not been declared/, (m) => q(m[1]) + ' non è dichiarato'],
  [/^'([^']+)' does not name a type/, (m) => q(m[1]) + ' non è il nome di un tipo'],
  [/^'(?:class |struct )?([^']+)' has no member named '([^']+)'/, (m) => q(m[1]) + ' non ha un membro di nome ' + q(m[2])],
  [/^no matching function for call to '([^']+)'/, (m) => 'nessuna funzione prende la chiamata ' + q(m[1])],
  [/^no declaration matches '([^']+)'/, (m) => 'la definizione ' + q(m[1]) + ' non corrisponde a nessuna dichiarazione della classe'],
  [/^prototype for '([^']+)' does not match any in class '([^']+)'/, (m) => 'la definizione ' + q(m[1]) + ' non corrisponde a nessuna dichiarazione di ' + q(m[2])],
  [/^expected '([^']+)' before (.+)/, (m) => 'manca ' + q(m[1]) + ' prima di ' + m[2]],
  [/^expected (.+)/, (m) => 'il compilatore si aspettava ' + m[1]],
  [/^redefinition of '([^']+)'/, (m) => q(m[1]) + ' è definito due volte'],
  [/^conflicting declaration '([^']+)'/, (m) => 'la dichiarazione ' + q(m[1]) + ' contraddice una precedente'],
  [/^invalid conversion from '([^']+)' to '([^']+)'/, (m) => 'non si converte ' + q(m[1]) + ' in ' + q(m[2])],
  [/^cannot convert '([^']+)' to '([^']+)'/, (m) => 'non si converte ' + q(m[1]) + ' in ' + q(m[2])],
  [/^use of deleted function '([^']+)'/, (m) => 'si usa ' + q(m[1]) + ', che è cancellata'],
  [/^'([^']+)' is private within this context/, (m) => q(m[1]) + ' è privato: i servizi usano solo le operazioni pubbliche'],
  [/^invalid use of incomplete type '([^']+)'/, (m) => 'si usa ' + q(m[1]) + ' prima della sua dichiarazione completa'],
  [/^(.+)/, (m) => m[1]],
];

// [pattern on a line of the linker, what it means]
const DEL_LINKER = [
  [/undefined reference to `([^']+)'/, (m) => 'manca la definizione di ' + q(m[1]) + ' (dichiarata, ma nessun file la definisce)'],
  [/multiple definition of `([^']+)'/, (m) => q(m[1]) + ' è definita in due file'],
];

// The first error of the compiler's output `testo`: { riga, dove, frase } or null when none is
// found. `file` (the student's files, as trova.js lists them) serve to show a declaration.
function primoErrore(testo, file) {
  const righe = testo.split('\n');
  for (const r of righe) {
    const m = /^(.*?):(\d+):(?:(\d+):)? (?:fatal )?error: (.*)$/.exec(r);
    if (m) {
      const dove = nomeFile(m[1]) + ', riga ' + m[2];
      const firma = /no matching function|has no member|no declaration matches|prototype for|not declared|cannot convert|invalid conversion/.test(m[4]);
      return { riga: r, dove, frase: dove + ': ' + significato(m[4]) + (firma ? firmaAttesa(m[4], file) : '') };
    }
    for (const [re, f] of DEL_LINKER) {
      const l = re.exec(r);
      if (l) return { riga: r, dove: null, frase: 'al collegamento: ' + f(l) + firmaAttesa(l[1], file) };
    }
  }
  const altro = righe.find((r) => /error|errore/i.test(r));
  return altro ? { riga: altro, dove: null, frase: altro.trim() } : null;
}

function nomeFile(p) {
  return p.startsWith(DENTRO + '/') ? p.slice(DENTRO.length + 1) : p.replace(/^\.\//, '');
}

function significato(messaggio) {
  for (const [re, f] of SIGNIFICATI) {
    const m = re.exec(messaggio);
    if (m) return f(m);
  }
  return messaggio;
}

// When the message names an operation of the exercise: its signature, and the student's own.
function firmaAttesa(messaggio, file) {
  const nomi = messaggio.match(/~?[A-Za-z_]\w*|operator=/g) || [];
  for (const n of nomi) {
    const nome = n.replace(/^~/, '');
    const f = firmaDi(nome) || firmaDi(n);
    if (!f || ['ccoda'].includes(nome) && !/operator|ccoda\s*\(/.test(messaggio)) continue;
    const tua = dichiarazioneDi(nome, file || []);
    return '; l\'esercizio vuole ' + q(f.firma) + (tua ? ', la tua è ' + q(tua) : '');
  }
  return '';
}

// The student's declaration of `nome`, from a header first: the line that names it, trimmed.
function dichiarazioneDi(nome, file) {
  const re = new RegExp('^\\s*([^\\n;{]*\\b' + nome.replace(/[=]/g, '\\$&') + '\\s*\\([^\\n;{]*\\)[^\\n;{]*)[;{]', 'm');
  const ordinati = file.slice().sort((a, b) => Number(b.ruoli && b.ruoli.intestazione) - Number(a.ruoli && a.ruoli.intestazione));
  for (const f of ordinati) {
    const m = re.exec(f.pulito);
    if (m) return m[1].trim().replace(/\s+/g, ' ');
  }
  return null;
}

module.exports = { primoErrore, significato };
