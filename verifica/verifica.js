#!/usr/bin/env node
// verifica: checks a student's own work for the exercise (the classes, the services and the
// dialogues of the four programs), built and tried in isolation, told in Italian.
//
//   $ build/release/bin/verifica ~/esercizi
//   $ build/release/bin/verifica --classe consegne/ --rapporti voti/
//
// Status: 0 when every check of what was found passes, 1 when one fails, 2 when the tool itself
// could not run. The release build installs it as build/release/bin/verifica, which tells it where
// the model's flat sources are (VERIFICA_SORGENTI).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const isolamento = require('./lib/isolamento');
const { Lavori } = require('./lib/lavori');
const { Costruttore } = require('./lib/compila');
const { verificaConsegna } = require('./lib/consegna');
const { testo, rigaDiClasse } = require('./lib/testo');
const html = require('./lib/html');
const csv = require('./lib/csv');

const AIUTO = `Uso: verifica CARTELLA                 controlla una consegna
     verifica --classe CARTELLA        controlla una consegna per sottocartella
Opzioni:
  --rapporti CARTELLA   dove scrivere i rapporti (se no verifica-rapporti/ qui)
  --senza-isolamento    esegue il codice anche dove bubblewrap non può isolarlo
                        (mai come root)
  --passi PROGRAMMA=FILE  i passi di PROGRAMMA (filvara, main, magazzino,
                        elenco) sull'ingresso FILE al posto dell'esempio in
                        esempi/; si può ripetere
  --senza-passi         non scrive i file dei passi
  --aiuto               questo aiuto
Una consegna ha le cartelle dell'esercizio (filvara/ bintree/ main/ magazzino/
elenco/) o tutti i file in una cartella sola. Per ogni programma e ingresso,
RAPPORTI/CONSEGNA/passi/ ha un file dei passi: la tua classe e i tuoi servizi
passo passo accanto al modello; si apre nella pagina con «Apri i passi di una
consegna». Stato: 0 tutto giusto, 1 qualche controllo sbagliato, 2 lo
strumento non ha potuto lavorare.
`;

class ErroreUso extends Error {}

// An input of --passi, PROGRAMMA=FILE, added to those of its program.
function ingressoDeiPassi(passi, opzione, valore) {
  const m = /^(filvara|main|magazzino|elenco)=(.+)$/.exec(valore);
  if (!m) throw new ErroreUso(opzione + ' vuole PROGRAMMA=FILE, con PROGRAMMA filvara, main, magazzino o elenco, non ' + valore);
  if (!fs.statSync(m[2], { throwIfNoEntry: false })?.isFile()) throw new ErroreUso(m[2] + ' non è un file');
  (passi[m[1]] = passi[m[1]] || []).push({ nome: path.basename(m[2]), percorso: path.resolve(m[2]) });
}

function leggiArgomenti(argv) {
  const a = { cartella: null, classe: null, rapporti: 'verifica-rapporti', senzaIsolamento: false, aiuto: false, passi: {}, senzaPassi: false };
  for (let i = 0; i < argv.length; i++) {
    const x = argv[i];
    const valore = () => {
      if (i + 1 >= argv.length) throw new ErroreUso(x + (x === '--passi' ? ' vuole PROGRAMMA=FILE' : ' vuole una cartella'));
      return argv[++i];
    };
    if (x === '--aiuto' || x === '-h' || x === '--help') a.aiuto = true;
    else if (x === '--classe') a.classe = valore();
    else if (x === '--rapporti') a.rapporti = valore();
    else if (x === '--senza-isolamento') a.senzaIsolamento = true;
    else if (x === '--senza-passi') a.senzaPassi = true;
    else if (x === '--passi') ingressoDeiPassi(a.passi, x, valore());
    else if (x.startsWith('-')) throw new ErroreUso('opzione sconosciuta: ' + x);
    else if (a.cartella) throw new ErroreUso('una cartella sola, non anche ' + x);
    else a.cartella = x;
  }
  if (!a.aiuto && !a.cartella === !a.classe) throw new ErroreUso('serve una cartella da controllare, o --classe con una cartella');
  const cartella = a.classe || a.cartella;
  if (cartella && !fs.statSync(cartella, { throwIfNoEntry: false })?.isDirectory()) throw new ErroreUso(cartella + ' non è una cartella');
  return a;
}

// How the hand-ins' code may run here, or an error that stops the tool.
function sceltaIsolamento(senzaIsolamento) {
  const prova = isolamento.provaIsolamento();
  if (prova.modo) return prova.modo;
  if (!senzaIsolamento) {
    throw new ErroreUso('non posso isolare il codice delle consegne (' + prova.motivo + '): installare bubblewrap, ' +
      'o dare --senza-isolamento per eseguirlo comunque');
  }
  if (isolamento.comeRoot()) throw new ErroreUso('senza isolamento il codice delle consegne non gira come root: usare un utente normale');
  return 'nessuno';
}

function sorgentiDelModello() {
  const s = process.env.VERIFICA_SORGENTI || path.join(__dirname, '..', 'build', 'release', 'sorgenti');
  if (!['filvara', 'main', 'magazzino', 'elenco'].every((p) => fs.existsSync(path.join(s, p)))) {
    throw new ErroreUso('non trovo i sorgenti del modello in ' + s + ': costruire prima (cmake --build --preset release)');
  }
  return s;
}

// Writes report `r` in its folder: rapporto.json and rapporto.html.
function scriviRapporto(r, cartella) {
  fs.mkdirSync(cartella, { recursive: true });
  fs.writeFileSync(path.join(cartella, 'rapporto.json'), JSON.stringify(r, null, 2) + '\n');
  fs.writeFileSync(path.join(cartella, 'rapporto.html'), html.rapporto(r));
}

// A report for a hand-in the tool could not check.
function rapportoMancato(nome, cartella, motivo, contesto) {
  return {
    versione: 1, consegna: nome, cartella: path.resolve(cartella), isolamento: contesto.descrizioneIsolamento,
    trovati: [], mancanti: [], controlli: [], stato: 2, errore: 'lo strumento non ha potuto controllare la consegna: ' + motivo,
  };
}

async function unaConsegna(contesto, cartella, nome, uscita) {
  try {
    return await verificaConsegna(contesto, cartella, nome, uscita);
  } catch (e) {
    return rapportoMancato(nome, cartella, e.message, contesto);
  }
}

async function classe(contesto, cartella, rapporti) {
  const nomi = fs.readdirSync(cartella, { withFileTypes: true }).filter((d) => d.isDirectory() && !d.name.startsWith('.')).map((d) => d.name).sort();
  const risultati = new Array(nomi.length);
  let prossima = 0;
  let fatte = 0;
  const insieme = Math.max(2, contesto.core);
  const operaio = async () => {
    while (prossima < nomi.length) {
      const i = prossima++;
      const r = await unaConsegna(contesto, path.join(cartella, nomi[i]), nomi[i], path.join(rapporti, nomi[i]));
      scriviRapporto(r, path.join(rapporti, nomi[i]));
      risultati[i] = r;
      process.stdout.write(rigaDiClasse(r, ++fatte, nomi.length) + '\n');
    }
  };
  await Promise.all(Array.from({ length: Math.min(insieme, nomi.length) }, operaio));
  fs.writeFileSync(path.join(rapporti, 'classe.html'), html.classe(risultati));
  fs.writeFileSync(path.join(rapporti, 'classe.csv'), csv.classe(risultati));
  process.stdout.write(nomi.length + ' consegne; i rapporti sono in ' + path.resolve(rapporti) + '\n');
  return risultati.some((r) => r.stato === 2) ? 2 : risultati.some((r) => r.stato === 1) ? 1 : 0;
}

async function principale(argv) {
  let radice = null;
  try {
    const a = leggiArgomenti(argv);
    if (a.aiuto) {
      process.stdout.write(AIUTO);
      return 0;
    }
    const modo = sceltaIsolamento(a.senzaIsolamento);
    const sorgenti = sorgentiDelModello();
    radice = fs.mkdtempSync(path.join(os.tmpdir(), 'verifica-'));
    fs.chmodSync(radice, 0o711);
    const core = os.availableParallelism ? os.availableParallelism() : os.cpus().length;
    const lavori = new Lavori(core);
    const contesto = {
      modo, lavori, radice, core, tempiModello: new Map(), ingressiPassi: a.passi, senzaPassi: a.senzaPassi,
      costruttore: new Costruttore({ lavori, modo, radice, sorgenti }),
      descrizioneIsolamento: isolamento.descrizione(modo, { cpuS: 2, memoriaMB: 512, fileMB: 8, processi: 16 }),
    };
    if (a.classe) return await classe(contesto, a.classe, a.rapporti);
    const nome = path.basename(path.resolve(a.cartella));
    const uscita = path.join(a.rapporti, nome);
    const r = await unaConsegna(contesto, a.cartella, nome, uscita);
    scriviRapporto(r, uscita);
    process.stdout.write(r.errore ? r.errore + '\n' : testo(r));
    process.stdout.write('Il rapporto è in ' + path.resolve(uscita) + '\n');
    return r.stato;
  } catch (e) {
    process.stderr.write('verifica: ' + e.message + '\n' + (e instanceof ErroreUso ? '' : e.stack + '\n'));
    return 2;
  } finally {
    if (radice) fs.rmSync(radice, { recursive: true, force: true });
  }
}

module.exports = { principale, leggiArgomenti };

if (require.main === module) {
  principale(process.argv.slice(2)).then((stato) => { process.exitCode = stato; });
}
