// A hand-in that is the model's program with one fault: the model's flat sources of the program with
// the calls of a <folder>/guasto.cmake applied (guasta(<file> [[old]] [[new]]), "" for an empty new
// text), as the drivers' tests make those of consegne/ in the build.
'use strict';

const fs = require('fs');
const path = require('path');

const CONSEGNE = path.join(__dirname, 'consegne');

// Whether consegne/<nome> is such a fault, and not a hand-in of its own.
const eGuasto = (nome) => fs.existsSync(path.join(CONSEGNE, nome, 'guasto.cmake'));

// Writes into `cartella` the model's sources of `programma` (from `sorgenti`, the flat folders)
// with the fault `guasto` applied: the name of one in consegne/, or the path of its folder.
function faiGuasto(guasto, sorgenti, programma, cartella) {
  fs.cpSync(path.join(sorgenti, programma), cartella, { recursive: true });
  const testo = fs.readFileSync(path.join(path.resolve(CONSEGNE, guasto), 'guasto.cmake'), 'utf8');
  const chiamate = [...testo.matchAll(/guasta\((\S+) \[\[([\s\S]*?)\]\]\s+(?:\[\[([\s\S]*?)\]\]|"")\)/g)];
  if (!chiamate.length) throw new Error(guasto + ': no guasta() read');
  for (const [, file, vecchio, nuovo] of chiamate) {
    const dove = path.join(cartella, path.basename(file));
    const prima = fs.readFileSync(dove, 'utf8');
    if (!prima.includes(vecchio)) throw new Error(guasto + ': ' + file + ' has not the text to replace');
    fs.writeFileSync(dove, prima.replace(vecchio, nuovo || ''));
  }
}

module.exports = { eGuasto, faiGuasto };
