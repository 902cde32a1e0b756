// The report on the terminal: one line per check (giusto / sbagliato / non verificato and why),
// and under a failed one its first failing case: the input, what the exercise expects and what the
// student's program writes there, line by line as the page's comparison shows them, and where they
// first differ.
'use strict';

const verdetti = require('../../web/pagina/verdetti.js');

const LARGHEZZA_ESITO = 15;
const RIGHE_INGRESSO = 6;

function righeDelCaso(caso) {
  const r = [];
  if (caso.ingresso !== null && caso.ingresso !== undefined) {
    const righe = String(caso.ingresso).split('\n');
    const mostrate = righe.slice(0, RIGHE_INGRESSO).map((x) => JSON.stringify(x).slice(1, -1)).join(' ⏎ ');
    r.push('ingresso: ' + mostrate + (righe.length > RIGHE_INGRESSO ? ' … (' + righe.length + ' righe)' : ''));
  }
  const a = Buffer.from(caso.atteso || '', 'base64');
  const b = Buffer.from(caso.ottenuto || '', 'base64');
  const c = verdetti.confronta(new Uint8Array(a), new Uint8Array(b));
  if (c.differenza) {
    const viste = verdetti.affiancate(c.programma, c.tuo, c.differenza);
    const riga = viste.righe.find((x) => x.diversa);
    if (riga) {
      const unisci = (pezzi) => pezzi.map((p) => p.testo).join('');
      r.push('riga ' + riga.numero + ', l\'esercizio vuole: ' + unisci(riga.programma));
      r.push('riga ' + riga.numero + ', il tuo scrive:      ' + unisci(riga.tuo));
    }
  }
  if (caso.differenza) r.push('prima differenza: ' + caso.differenza);
  if (caso.stato_atteso !== null && caso.stato_atteso !== undefined && caso.stato_ottenuto !== caso.stato_atteso) {
    r.push('stato di uscita: l\'esercizio vuole ' + caso.stato_atteso + ', il tuo dà ' + caso.stato_ottenuto);
  }
  return r;
}

const APRI_I_PASSI = 'da aprire nella pagina con «Apri i passi di una consegna»';
const DELLA_VISTA = { classe: ['la tua classe', 'uguale'], servizi: ['i tuoi servizi', 'uguali'] };

// A steps file of the report (rapporto.json's `passi`) in one line: the file, its program and
// input, and for each view its faults and other differences from the model, or why it is not there.
function paroleDeiPassi(x) {
  if (x.errore) return x.errore;
  const vista = (v) => {
    const [chi, uguale] = DELLA_VISTA[v.vista] || [v.vista, 'uguale'];
    if (!v.disponibile) return chi + ': non c\'è (' + v.motivo + ')';
    const diversi = [];
    if (v.guasti) diversi.push(v.guasti + (v.guasti === 1 ? ' passo sbagliato' : ' passi sbagliati') + ' dove l\'esercizio fissa come');
    if (v.altre) diversi.push(v.altre + (v.altre === 1 ? ' altro passo diverso' : ' altri passi diversi'));
    return chi + ': ' + (diversi.length ? diversi.join(', ') + ' dal modello' : uguale + ' al modello') + (v.completa ? '' : '; ' + v.fine);
  };
  return x.file + ' (' + x.programma + ', ' + x.ingresso + '): ' + x.viste.map(vista).join('; ');
}

// The text of report `r` (the object of rapporto.json).
function testo(r) {
  const righe = ['Consegna ' + r.consegna + ' (' + r.cartella + ')', 'Esecuzione: ' + r.isolamento];
  if (r.trovati.length) righe.push('Trovati: ' + r.trovati.map((t) => t.pezzo + ' (' + t.file.join(', ') + ')').join('; '));
  if (r.mancanti.length) righe.push('Non trovati: ' + r.mancanti.join('; '));
  let programma = null;
  const suggeriti = new Set();
  for (const c of r.controlli) {
    if (c.programma !== programma) {
      programma = c.programma;
      righe.push('', programma);
    }
    righe.push('  ' + c.esito.padEnd(LARGHEZZA_ESITO) + c.nome + ': ' + c.perche);
    if (c.esito === 'sbagliato' && c.caso) for (const x of righeDelCaso(c.caso)) righe.push('      ' + x);
    for (const s of c.suggerimenti || []) {
      if (!suggeriti.has(s)) righe.push('      suggerimento: ' + s);
      suggeriti.add(s);
    }
    for (const n of c.note || []) righe.push('      nota: ' + n);
  }
  if (r.passi && r.passi.length) {
    righe.push('', 'Passi, ' + APRI_I_PASSI + ':');
    for (const x of r.passi) righe.push('  ' + paroleDeiPassi(x));
  }
  const conta = (e) => r.controlli.filter((c) => c.esito === e).length;
  righe.push('', 'Esito: ' + conta('giusto') + ' giusti, ' + conta('sbagliato') + ' sbagliati, ' + conta('non verificato') + ' non verificati.');
  return righe.join('\n') + '\n';
}

// The line of a batch's progress for report `r`, with how many hand-ins are left.
function rigaDiClasse(r, fatte, totale) {
  const sbagliati = r.controlli.filter((c) => c.esito === 'sbagliato').length;
  const esito = r.stato === 2 ? 'non verificata' : sbagliati ? sbagliati + ' controlli sbagliati' : 'tutto giusto';
  return '[' + fatte + '/' + totale + '] ' + r.consegna + ': ' + esito + ' (' + r.controlli.length + ' controlli); ' +
    (totale - fatte === 0 ? 'finito' : 'ne restano ' + (totale - fatte));
}

module.exports = { testo, rigaDiClasse, paroleDeiPassi, APRI_I_PASSI };
