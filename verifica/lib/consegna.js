// One hand-in checked: its pieces found, then for each program the builds that place a fault (the
// hand-in whole; the student's class with the model's services and dialogue; the student's
// services and dialogue with the model's class), each built and its dialogue tried; the build
// that is most the student's again with sanitizers, for memory; the drivers of the class and the
// services; and the steps files of the class and the services seen at work (passi.js). The result
// is the report object of rapporto.json.
'use strict';

const fs = require('fs');
const path = require('path');
const { trova } = require('./trova');
const { abitudini } = require('./abitudini');
const { PROGRAMMI, CLASSE, SEGNI_SERVIZI } = require('./firme');
const dialoghi = require('./dialoghi');
const collaudi = require('./collaudi');
const passi = require('./passi');

const COSTRUZIONI = {
  intera: 'la tua consegna intera',
  classe: 'la tua classe con i servizi e il dialogo del modello',
  resto: 'i tuoi servizi e il tuo dialogo con la classe del modello',
};

// The name of a build in the report: the student's dialogue alone is said so.
function nomeDi(chiave, scelta) {
  return chiave === 'resto' && scelta.servizi === null ? 'il tuo dialogo con la classe e i servizi del modello' : COSTRUZIONI[chiave];
}

// The builds to try for program `p`, from the pieces found: [{ chiave, scelta }].
function costruzioni(pezzi, dialogoHaServizi) {
  const { classe, servizi, dialogo } = pezzi;
  const propri = servizi || (dialogoHaServizi ? 'nessuno' : null);
  const r = [];
  if (classe && dialogo) r.push({ chiave: 'intera', scelta: { classe, servizi: propri, dialogo } });
  if (classe) r.push({ chiave: 'classe', scelta: { classe, servizi: null, dialogo: null } });
  if (dialogo) r.push({ chiave: 'resto', scelta: { classe: null, servizi: propri, dialogo } });
  return r;
}

// Checks the hand-in in `cartella`; its files go to `uscita` (the hand-in's reports folder).
async function verificaConsegna(contesto, cartella, nome, uscita) {
  fs.mkdirSync(uscita, { recursive: true });
  const trovato = trova(cartella);
  const { suggerimenti, ripieghi } = abitudini(trovato.file.filter((f) => f.ruoli.classi.length || f.ruoli.servizi.length || f.ruoli.dialogo));
  const rapporto = {
    versione: 1, consegna: nome, cartella: path.resolve(cartella), isolamento: contesto.descrizioneIsolamento,
    trovati: [], mancanti: [], controlli: [], stato: 0,
  };
  const lavori = [];
  const deiPassi = [];
  for (const p of PROGRAMMI) {
    const pezzi = trovato.programmi[p];
    segnaTrovati(rapporto, p, pezzi);
    if (!pezzi.classe && !pezzi.servizi && !pezzi.dialogo) continue;
    const consegna = { cartella, file: trovato.file, pezzi, ripieghi, trovato };
    const dialogoHaServizi = pezzi.dialogo && trovato.file.find((f) => f.rel === pezzi.dialogo).ruoli.servizi.includes(p);
    lavori.push(verificaProgramma(contesto, p, consegna, dialogoHaServizi, uscita, suggerimenti));
    if (!contesto.senzaPassi && (pezzi.classe || pezzi.servizi)) deiPassi.push(passi.passiDi(contesto, p, consegna, nome, uscita));
  }
  if (!lavori.length) rapporto.mancanti.unshift('nessun file di nessuno dei quattro programmi: la cartella non ha sorgenti C++ riconoscibili');
  for (const controlli of await Promise.all(lavori)) rapporto.controlli.push(...controlli);
  // The steps are information: they add no check and leave the status as it is.
  if (!contesto.senzaPassi) rapporto.passi = (await Promise.all(deiPassi)).flat();
  rapporto.stato = rapporto.controlli.some((c) => c.esito === 'sbagliato') || !lavori.length ? 1 : 0;
  return rapporto;
}

function segnaTrovati(rapporto, p, pezzi) {
  const classe = CLASSE[p];
  if (!pezzi.classe && !pezzi.servizi && !pezzi.dialogo) {
    rapporto.mancanti.push(p + ': nessun file (né la classe ' + classe + ', né i servizi, né il dialogo)');
    return;
  }
  const voci = [
    ['classe', classe, 'la classe ' + classe],
    ['servizi', 'servizi_' + p, 'i servizi (' + SEGNI_SERVIZI[p].join(', ') + ')'],
  ];
  for (const [chiave, pezzo, descrizione] of voci) {
    const x = pezzi[chiave];
    if (x) rapporto.trovati.push({ pezzo: pezzo + (classe === 'alberobin' && chiave === 'classe' ? '_' + p : ''), file: [...x.intestazioni, ...x.sorgenti] });
    else rapporto.mancanti.push(p + ': ' + descrizione + ' non trovat' + (chiave === 'classe' ? 'a' : 'i'));
  }
  if (pezzi.dialogo) rapporto.trovati.push({ pezzo: 'dialogo_' + p, file: [pezzi.dialogo] });
  else rapporto.mancanti.push(p + ': il dialogo (un file con main) non trovato');
}

const controllo = (p, tipo, nome, esito, perche, extra = {}) => ({
  programma: p, tipo, nome, esito, perche, suggerimenti: [], note: [], caso: null, dettagli: null, ...extra,
});

// The checks of program `p`.
async function verificaProgramma(contesto, p, consegna, dialogoHaServizi, uscita, suggerimenti) {
  const piano = costruzioni(consegna.pezzi, dialogoHaServizi);
  const controlli = [];
  const perCostruzione = await Promise.all(piano.map((c, i) => verificaCostruzione(contesto, p, consegna, c, uscita, suggerimenti, i === 0)));
  for (const cc of perCostruzione) controlli.push(...cc);
  const [memoria, collaudati] = await Promise.all([
    piano.length ? verificaMemoria(contesto, p, consegna, piano[0], uscita) : null,
    verificaCollaudi(contesto, p, consegna, uscita),
  ]);
  if (memoria) controlli.push(memoria);
  controlli.push(...collaudati);
  return controlli;
}

// The compile check of one build and, when it builds, its dialogue.
// The cases left open and those the model mends are tried on the first build only (`conNote`).
async function verificaCostruzione(contesto, p, consegna, { chiave, scelta }, uscita, suggerimenti, conNote) {
  const nome = nomeDi(chiave, scelta);
  const b = await contesto.costruttore.costruisci({ programma: p, scelta, consegna, nome: p + '-' + chiave });
  const dettagli = 'compilazione-' + p + '-' + chiave + '.txt';
  fs.writeFileSync(path.join(uscita, dettagli), b.testo || '');
  const comp = controllo(p, 'compilazione', nome + ': compilazione', b.riuscita ? 'giusto' : 'sbagliato',
    b.riuscita ? 'compila' + (b.avvisi ? ', con ' + b.avvisi + (b.avvisi === 1 ? ' avviso' : ' avvisi') + ' (nel file ' + dettagli + ')' : ' senza avvisi') : b.errore,
    { suggerimenti: conNote ? suggerimenti.slice() : [], dettagli });
  if (consegna.ripieghi.voidMain && scelta.dialogo && comp.esito === 'giusto') {
    comp.esito = 'sbagliato';
    comp.perche = 'compila solo leggendo «void main()» come «int main()»: g++ non accetta void main';
  }
  const dia = controllo(p, 'dialogo', nome + ': dialogo', 'non verificato', 'non compila');
  if (b.riuscita) Object.assign(dia, await dialoghi.provaDialogo(contesto, p, b.binario, conNote));
  return [comp, dia];
}

// The memory check: the build that is most the student's, with sanitizers, on the dialogue's cases.
async function verificaMemoria(contesto, p, consegna, { chiave, scelta }, uscita) {
  const nome = nomeDi(chiave, scelta) + ': memoria';
  const b = await contesto.costruttore.costruisci({ programma: p, scelta, consegna, sanitizer: true, nome: p + '-' + chiave + '-san' });
  if (!b.riuscita) return controllo(p, 'memoria', nome, 'non verificato', 'non compila');
  const m = await dialoghi.provaMemoria(contesto, p, b.binario);
  let dettagli = null;
  if (m.dettagli) {
    dettagli = 'memoria-' + p + '.txt';
    fs.writeFileSync(path.join(uscita, dettagli), m.dettagli);
  }
  return controllo(p, 'memoria', nome, m.esito, m.perche, { dettagli });
}

// The drivers of verifica/prove/ for the class (alone) and the services (with the model's class),
// each plain and with sanitizers; none where the driver is not there.
async function verificaCollaudi(contesto, p, consegna, uscita) {
  const fatti = await Promise.all(collaudiDi(p, consegna).map(async (v) => {
    const [semplice, san] = await Promise.all([false, true].map(async (sanitizer) => {
      const prep = await contesto.costruttore.costruisci({ programma: p, scelta: v.scelta, consegna, preparaSolo: true, nome: p + '-' + v.pezzo + (sanitizer ? '-san' : '') });
      return collaudi.esegui(contesto, v.pezzo, prep, { sanitizer, bit16: p === 'magazzino' });
    }));
    return [controlloDelCollaudo(p, v, semplice, uscita), ...(san.riuscita ? [memoriaDelCollaudo(p, v, san, semplice, uscita)] : [])];
  }));
  return fatti.flat();
}

// The drivers for program `p`: [{ pezzo, tipo, nome, scelta }]. magazzino's tree is driven on its
// own only when it is not main's.
function collaudiDi(p, consegna) {
  const voci = [];
  const classe = CLASSE[p];
  const diMain = consegna.trovato.programmi.main.classe;
  const comeMain = p === 'magazzino' && diMain && JSON.stringify(diMain) === JSON.stringify(consegna.pezzi.classe);
  if (consegna.pezzi.classe && collaudi.driverDi(classe) && !comeMain) {
    voci.push({ pezzo: classe, tipo: 'classe', nome: 'la tua classe ' + classe + (classe === 'alberobin' ? ' (' + p + ')' : ''), scelta: { classe: consegna.pezzi.classe, servizi: 'nessuno' } });
  }
  if (consegna.pezzi.servizi && collaudi.driverDi('servizi_' + p)) {
    voci.push({ pezzo: 'servizi_' + p, tipo: 'servizi', nome: 'i tuoi servizi con la classe del modello', scelta: { classe: null, servizi: consegna.pezzi.servizi } });
  }
  return voci;
}

// The check of a driver's plain run.
function controlloDelCollaudo(p, v, esito, uscita) {
  if (esito.riuscita) {
    const c = collaudi.controlloDi(esito.json);
    return controllo(p, v.tipo, v.nome, c.esito, c.perche, { note: c.note, caso: c.caso });
  }
  const dettagli = 'prova-' + v.pezzo + '.txt';
  fs.writeFileSync(path.join(uscita, dettagli), esito.testo || '');
  const perche = esito.compilazione ? 'con il programma di prova non compila (nel file ' + dettagli + ')' : esito.testo;
  return controllo(p, v.tipo, v.nome, 'non verificato', perche, { dettagli });
}

// The memory check of a driver's run with sanitizers, its report kept beside the report.
function memoriaDelCollaudo(p, v, esito, semplice, uscita) {
  const m = collaudi.memoriaDi(esito.json, esito.cartella, semplice.riuscita ? semplice.json : null);
  let dettagli = null;
  if (m.dettagli) {
    dettagli = 'memoria-' + v.pezzo + '.txt';
    fs.writeFileSync(path.join(uscita, dettagli), m.dettagli);
  }
  return controllo(p, 'memoria', v.nome + ': memoria', m.esito, m.perche, { dettagli, note: m.note });
}

module.exports = { verificaConsegna, costruzioni, COSTRUZIONI };
