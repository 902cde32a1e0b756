// The page's tests, in a headless Chromium or Firefox driven through puppeteer-core, used as a
// student would use the page: choose a program, give it input (typed in the panel or "as from a
// file"), read what it wrote and what it drew.
//
//   node prova.mjs <gruppo> [<programma>] --pagina <build folder> --sorgenti <source folder>
//                  [--navigatore chromium|firefox] [--eseguibile <path>] [--server]
//
// gruppo is one of the files in gruppi/ (without .mjs), each saying at its top what it tests;
// the four that take a <programma> (filvara, main, magazzino or elenco) are casi, disegno, passi
// and accessibile. What they share is in comune/ (see README.md).
// --navigatore is the browser (Chromium when not given; Firefox is driven over WebDriver BiDi),
// --eseguibile its program (by default /usr/bin/chromium or /usr/bin/firefox-esr).
// --server serves the page from a local static server instead of opening it from disk.
//
// What it takes of a program's output is capped (LIMITE bytes a stream, in comune/pagina.mjs; past it the case fails
// saying so), and the browser's profile folder is removed on every way out.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { opzioni, gruppo, avviaNavigatore, chiudiNavigatore, pulisci } from './comune/ambiente.mjs';
import { sostituzioni, indirizzo, chiudiServer } from './comune/pagina.mjs';
import { conti } from './comune/verifiche.mjs';

// The group's module: gruppi/<gruppo>.mjs, its default export run with the page's address. One
// that exports `sostituzioni` has the page served, with those files in place of the page's.
async function moduloDelGruppo() {
  const file = path.join(path.dirname(fileURLToPath(import.meta.url)), 'gruppi', gruppo + '.mjs');
  if (!/^[a-z]+$/.test(gruppo) || !fs.existsSync(file)) throw new Error('gruppo sconosciuto: ' + gruppo);
  return import(pathToFileURL(file).href);
}

try {
  // The group first: one that exports `tocco` has the browser started with a touch pointer.
  const modulo = await moduloDelGruppo();
  await avviaNavigatore({ tocco: !!modulo.tocco });
  if (modulo.sostituzioni) {
    opzioni.server = true;
    Object.assign(sostituzioni, modulo.sostituzioni);
  }
  await modulo.default(await indirizzo());
} catch (e) {
  conti.falliti++;
  console.log('FAIL ' + (e.stack || e));
} finally {
  await chiudiNavigatore();
  chiudiServer();
  pulisci();
}
console.log(conti.riusciti + ' riusciti, ' + conti.falliti + ' falliti');
process.exit(conti.falliti ? 1 : 0);
