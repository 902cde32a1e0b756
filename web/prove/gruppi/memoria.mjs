// The group `memoria`: filvara in a memory that cannot grow, served in place of the page's.
import fs from 'node:fs';
import path from 'node:path';
import { temporanea } from '../comune/ambiente.mjs';
import { MEMORIA_ESAURITA } from '../comune/casi.mjs';
import { PAUSA, apri, scegli, caricaFile, esito, attendiRiga, incolla } from '../comune/pagina.mjs';
import { verifica, mostraByte, anomalie } from '../comune/verifiche.mjs';

// filvara in a memory that cannot grow (filvara_memoria.js, served in place of filvara.js), fed
// far more values than it can hold, "as from a file" and pasted in the panel as one line: the
// console layer's new handler reports it on standard error in one line, what was written before is
// there, the status is 1, and in the panel the pause comes first, waiting for its key.
// The page's filvara.js, as the server gives it to this group: filvara built with a memory that
// cannot grow (which needs filvara_memoria built; the page is then served, never opened from disk).
export const sostituzioni = { '/bin/filvara.js': '/bin/filvara_memoria.js' };

export default async function gruppoMemoria(url) {
  const valori = 300000;
  const file = path.join(temporanea, 'molti.in');
  fs.writeFileSync(file, '1\n'.repeat(valori));
  const atteso = fs.readFileSync(MEMORIA_ESAURITA);
  for (const interattivo of [false, true]) {
    const pagina = await apri(url);
    try {
      await scegli(pagina, 'filvara');
      const difetti = [];
      if (interattivo) await incollaFinoAllaPausa(pagina, '1 '.repeat(valori), difetti);
      else {
        await caricaFile(pagina, '#file-ingresso', 'nota-ingresso', file);
        await pagina.click('#avvia-file');
      }
      const e = await esito(pagina);
      difetti.push(...anomalie(e));
      difetti.push(...controllaDialogo(e, interattivo));
      // The one line the console layer writes when memory runs out, as the native cases expect it.
      if (!e.errore.equals(atteso)) difetti.push('standard error ' + mostraByte(e.errore) + ', atteso ' + mostraByte(atteso));
      if (e.stato !== 1) difetti.push('stato di uscita ' + e.stato + ', atteso 1');
      verifica('filvara senza più memoria' + (interattivo ? ' nel terminale' : ' come da file'), difetti);
    } finally {
      await pagina.close();
    }
  }
}

// filvara run in the panel, `riga` pasted at its first prompt: the pause comes, and a key ends it.
async function incollaFinoAllaPausa(pagina, riga, difetti) {
  await pagina.click('#avvia');
  await attendiRiga(pagina);
  await incolla(pagina, riga);
  const e = await attendiRiga(pagina);
  if (!e.inPausa) difetti.push('nessuna pausa dopo la memoria esaurita');
  else await pagina.keyboard.press('KeyX');
}

// The standard output is the dialogue up to the value memory ran out at: the header, then
// prompts alone; in the panel, the pause's text after them.
function controllaDialogo(e, interattivo) {
  const difetti = [];
  const intestazione = '\t\t -- Acquisizione di una coda di interi positivi --\n(Per terminare inserire un numero negativo)\n';
  const domanda = '\tInserire un intero positivo: ';
  let uscita = e.uscita.toString('latin1');
  if (interattivo) {
    if (!uscita.endsWith(PAUSA + '\n')) difetti.push('la pausa non chiude lo standard output');
    uscita = uscita.slice(0, uscita.length - PAUSA.length - 1);
  }
  const resto = uscita.slice(intestazione.length);
  if (!uscita.startsWith(intestazione) || resto.length === 0 || resto.split(domanda).some((x) => x !== '')) {
    difetti.push('lo standard output non è il dialogo fin lì: ' + mostraByte(e.uscita.subarray(0, 200)) + ' … ' +
      mostraByte(e.uscita.subarray(-100)));
  }
  return difetti;
}
