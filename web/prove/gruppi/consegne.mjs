// The group `consegne`: a hand-in's steps files opened from disk with "Apri i passi di una
// consegna", made by the test's own writer (comune/passi_consegna.mjs) from steps written here.
// A file checked is shown whole: the drawing of its input (the model's run on it), its class's
// steps in the step view, read from blocks past the second, the step that differs with the model's
// step beside it, its difference in words (a fault as an error against the exercise) and both
// marked on the drawing, apart not by colour alone; a step equal to the model's, a step the
// student's run does not reach, the phases' costs of both, the differences as links, the run that
// did not end, a view not available disabled with its reason; "Il modello" and back. A file
// broken in any of the ways a reader can tell, of another version, of another program, or not a
// steps file at all, says why and shows nothing of itself, whatever was shown before staying. A
// new run or another program leaves the file's steps, saying so. The audit with a file open.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { opzioni, temporanea } from '../comune/ambiente.mjs';
import { ATTESA_MS, apri, scegli } from '../comune/pagina.mjs';
import { verifica, violazioni } from '../comune/verifiche.mjs';
import { alberoDiRicerca, casuali } from '../comune/disegni.mjs';
import { componi, passo, scrivi } from '../comune/passi_consegna.mjs';

// main on 450 values: the class's view, an insertion a step and a release a step (five blocks),
// with an insertion that allocates two nodes (a difference), the release begun at the root where
// the model begins at a leaf (a fault), and its last two steps never reached; the services' view
// not available.
const VALORI = casuali(450, 31, 100000);
const INGRESSO = VALORI.join('\n') + '\n-1\n' + VALORI[7] + '\n';
const MOTIVO = 'i tuoi servizi non compilano con la vista dei passi: manca visitapreordine';
const FINE = 'la tua classe termina con un errore di segmentazione al passo 899';
const DIVERSO = 420;
const DISACCORDO = 'ricerca: l\'ultimo nodo letto è il valore, ma ricerca dà falso';

function postordine(n, fuori = []) {
  if (!n) return fuori;
  postordine(n.sinistro, fuori);
  postordine(n.destro, fuori);
  fuori.push(n.chiave);
  return fuori;
}
const RILASCIO = postordine(alberoDiRicerca(VALORI.map((v) => [v, 0])).radice);

function passiDellaClasse() {
  const n = VALORI.length;
  const inserimento = (v, i, quanti = 1) => passo({
    fase: 'inserimento', operazione: 'inseriscivalore', testo: 'inseriscivalore(' + v + '): alloca ' + quanti + (quanti === 1 ? ' nodo' : ' nodi'),
    valori: [v], allocazioni: i + quanti, allocazioni_del_passo: quanti, rilasci_del_passo: 0,
  });
  const rilascio = (k, i) => passo({
    fase: 'rilascio', operazione: '~alberobin', testo: '~alberobin rilascia il nodo ' + k, percorso: [k], rilasci: i + 1,
    allocazioni_del_passo: 0, rilasci_del_passo: 1, fissato: 'i figli prima del padre, il sinistro prima del destro',
  });
  const passi = VALORI.map((v, i) => inserimento(v, i));
  passi[DIVERSO] = {
    ...inserimento(VALORI[DIVERSO], DIVERSO, 2), modello: passi[DIVERSO],
    differenza: { testo: 'il tuo inseriscivalore alloca 2 nodi, quello del modello 1 nodo', guasto: false, campi: ['allocazioni_del_passo'] },
  };
  for (let i = 0; i < n; i++) passi.push(rilascio(RILASCIO[i], i));
  passi[n] = {
    ...rilascio(VALORI[0], 0), modello: passi[n],
    differenza: {
      testo: 'il tuo distruttore rilascia il nodo ' + VALORI[0] + '; quello dell\'esercizio, i figli prima del padre, il sinistro prima del destro, rilascia il nodo ' + RILASCIO[0],
      guasto: true, campi: ['percorso'],
    },
  };
  for (const i of [2 * n - 2, 2 * n - 1]) {
    passi[i] = {
      ...passo({ fase: 'rilascio', operazione: '~alberobin', testo: 'Il tuo programma non arriva a questo passo.' }), assente: true, modello: passi[i],
      differenza: { testo: 'il tuo distruttore non arriva a rilasciare il nodo ' + RILASCIO[i - n], guasto: true, campi: ['percorso'] },
    };
  }
  return passi;
}

const DATI = {
  programma: 'main', consegna: 'padri_prima', elementi: VALORI.length, ingresso: { nome: 'main.in', byte: Buffer.from(INGRESSO) },
  viste: [
    { vista: 'classe', passi: passiDellaClasse(), completa: false, fine: FINE, disaccordi: [DISACCORDO], conteggi_modello: [{ fase: 'inserimento', allocazioni: 450, rilasci: 0, chiamate: 0 }, { fase: 'rilascio', allocazioni: 0, rilasci: 450, chiamate: 0 }] },
    { vista: 'servizi', disponibile: false, motivo: MOTIVO },
  ],
};

// elenco, whose input is its elenco.txt: both views available, each equal to the model's.
const ELENCO = Buffer.from('casa\n');
const DATI_ELENCO = {
  programma: 'elenco', consegna: 'giusta', elementi: ELENCO.length, ingresso: { nome: 'elenco.txt', byte: ELENCO },
  viste: [
    { vista: 'classe', passi: [...ELENCO].map((c, i) => passo({ fase: 'caricamento', operazione: 'inslista', testo: 'inslista ' + (i + 1), valori: [...ELENCO.subarray(0, i + 1)], allocazioni: i + 1, allocazioni_del_passo: 1, rilasci_del_passo: 0 })) },
    { vista: 'servizi', passi: [...ELENCO].map((c, i) => passo({ fase: 'caricamento', operazione: 'inslista', testo: 'servizio ' + (i + 1), valori: [c] })) },
  ],
};

// The file of DATI (or `dati`), spoilt by `guasta(header, blocks)` (which may give back bytes of
// its own).
function file(nome, guasta = () => {}, dati = DATI) {
  const { intestazione, blocchi } = componi(dati);
  const via = path.join(temporanea, nome);
  const altro = guasta(intestazione, blocchi);
  if (Buffer.isBuffer(altro)) fs.writeFileSync(via, altro);
  else scrivi(via, intestazione, blocchi);
  return via;
}
const intero = () => {
  const { intestazione, blocchi } = componi(DATI);
  return Buffer.concat([Buffer.from(JSON.stringify(intestazione) + '\n'), ...blocchi]);
};

// Files that must not open, each with what its message says.
const ROVINATI = [
  ['versione', (t) => { t.versione = 2; }, 'versione 2'],
  ['troncato', () => intero().subarray(0, intero().length - 100), 'più corto'],
  ['blocco', (t, b) => { b[3][b[3].length - 20] ^= 0x5a; }, 'blocco 4, non si decomprime'],
  ['riga', (t, b) => {
    const righe = zlib.gunzipSync(b[1]).toString().split('\n');
    righe[7] = righe[7].replace('"percorso":[]', '"percorso":"niente"');
    const nuovo = zlib.gzipSync(righe.join('\n'));
    t.corpo += nuovo.length - b[1].length;
    t.viste[0].blocchi[1].byte = nuovo.length;
    for (const x of t.viste[0].blocchi.slice(2)) x.da += nuovo.length - b[1].length;
    b[1] = nuovo;
  }, 'il passo 208 non è nella forma attesa'],
  ['fasi', (t) => { t.viste[0].fasi[1].passi -= 1; }, 'le fasi non coprono tutti i passi'],
  ['programma', (t) => { t.programma = 'filvara'; }, 'il programma scelto è main'],
  ['estraneo', () => Buffer.from(INGRESSO), 'non è un file di passi'],
];

const ATTESA = { timeout: ATTESA_MS };

async function apriPassi(pagina, via) {
  await pagina.evaluate(() => { document.getElementById('nota-consegna').textContent = ''; });
  await (await pagina.$('#file-passi')).uploadFile(via);
  await pagina.waitForFunction(() => /^(Aperti|Il file .* non si apre|I passi del file)/.test(document.getElementById('nota-consegna').textContent), ATTESA);
  await pagina.waitForFunction(() => window.strutture.disegnoPronto() && window.Passi.pronto(), ATTESA);
  return pagina.$eval('#nota-consegna', (n) => n.textContent);
}

// What the step view and the file's choice show.
const stato = (pagina) => pagina.evaluate(() => {
  const r = window.Passi.risposta();
  const $ = (id) => document.getElementById(id);
  const scelta = (v) => document.querySelector('input[name="vista-passi"][value="' + v + '"]');
  return {
    vista: r && r.vista, totale: r && r.totale, indice: window.Passi.indice(), aperto: Pagina.consegne.aperto(),
    scelte: $('viste-passi').hidden ? null : ['modello', 'classe', 'servizi'].map((v) => (scelta(v).checked ? '*' : '') + (scelta(v).disabled ? '-' : '') + v).join(' '),
    motivo: $('motivo-servizi').textContent, vistaConsegna: $('vista-consegna').hidden ? null : $('vista-consegna').textContent,
    testo: $('passo-testo').textContent, differenza: $('passo-differenza').hidden ? null : $('passo-differenza').textContent,
    modello: $('passo-modello').hidden ? null : $('passo-modello').textContent, conti: $('passo-conti').textContent,
    fasi: $('elenco-fasi').textContent, segni: $('passo-disegno').textContent,
    rilasciati: [...document.querySelectorAll('#tela g.nodo.passo-rilasciato')].map((g) => Number(g.dataset.chiave)),
    delModello: [...document.querySelectorAll('#tela g.nodo.passo-modello')].map((g) => [Number(g.dataset.chiave), g.querySelector('[data-modello]') && g.querySelector('[data-modello]').dataset.modello]),
    nodi: document.querySelectorAll('#tela g.nodo').length, nota: $('nota-consegna').textContent, note: $('passi-note').textContent,
  };
});

async function vaiAl(pagina, n) {
  await pagina.$eval('#passo-scelto', (e, v) => { e.value = String(v); }, n);
  await pagina.click('#passo-vai-bottone');
  await pagina.waitForFunction(() => window.Passi.pronto(), ATTESA);
  return stato(pagina);
}

async function aperto(pagina, difetti) {
  const nota = await apriPassi(pagina, file('padri_prima.passi'));
  if (!nota.startsWith('Aperti i passi di «padri_prima» per main')) difetti.push('aperto il file, la nota dice ' + JSON.stringify(nota));
  const s = await stato(pagina);
  if (s.vista !== 'classe' || s.totale !== 900) difetti.push('i passi mostrati sono ' + s.vista + ', ' + s.totale + ' in tutto: attesi quelli della classe, 900');
  if (s.scelte !== 'modello *classe -servizi') difetti.push('la scelta delle viste è ' + JSON.stringify(s.scelte));
  if (!s.motivo.includes(MOTIVO)) difetti.push('la vista dei servizi non dice perché manca: ' + JSON.stringify(s.motivo));
  if (s.nodi !== VALORI.length) difetti.push('il disegno ha ' + s.nodi + ' nodi, non i ' + VALORI.length + ' dell\'ingresso del file');
  for (const atteso of [FINE, '3 errori rispetto all\'esercizio, 1 altra differenza', 'Passo 421, differenza: il tuo inseriscivalore alloca 2 nodi']) {
    if (!(s.vistaConsegna || '').includes(atteso)) difetti.push('il riepilogo della vista non dice ' + JSON.stringify(atteso) + ': ' + JSON.stringify(s.vistaConsegna));
  }
  if (!s.note.includes(DISACCORDO)) difetti.push('le note dei passi non dicono il disaccordo della vista: ' + JSON.stringify(s.note));
  if (!s.fasi.includes('Il modello: 450 allocazioni')) difetti.push('le fasi non dicono i conti del modello: ' + JSON.stringify(s.fasi));
}

// The differences' link to the release's first step: the fault, the model's step, both marked.
async function differenze(pagina, difetti) {
  await pagina.click('#differenze-consegna a[data-passo="450"]');
  await pagina.waitForFunction(() => window.Passi.pronto() && window.Passi.indice() === 450, ATTESA);
  const s = await stato(pagina);
  const attesa = 'Errore rispetto all\'esercizio: il tuo distruttore rilascia il nodo ' + VALORI[0];
  if (!(s.differenza || '').startsWith(attesa)) difetti.push('al passo 451 la differenza dice ' + JSON.stringify(s.differenza));
  if (!(s.modello || '').includes('Il passo del modello~alberobin rilascia il nodo ' + RILASCIO[0])) difetti.push('al passo 451 il passo del modello è ' + JSON.stringify(s.modello));
  if (s.rilasciati.join() !== String(VALORI[0])) difetti.push('al passo 451 il disegno segna rilasciati ' + JSON.stringify(s.rilasciati) + ', atteso ' + VALORI[0]);
  if (JSON.stringify(s.delModello) !== JSON.stringify([[RILASCIO[0], '1']])) difetti.push('al passo 451 il disegno segna del modello ' + JSON.stringify(s.delModello) + ', atteso ' + RILASCIO[0]);
  if (!s.segni.includes('Il passo del modello: nel disegno il suo nodo ' + RILASCIO[0])) difetti.push('le parole del disegno non dicono il nodo del modello: ' + JSON.stringify(s.segni));
}

// Steps far apart, each from the blocks that hold it.
async function passiLontani(pagina, difetti) {
  let s = await vaiAl(pagina, DIVERSO + 1);
  if (!s.testo.startsWith('inseriscivalore(' + VALORI[DIVERSO] + '): alloca 2 nodi')) difetti.push('al passo 421 il testo è ' + JSON.stringify(s.testo));
  if (!(s.differenza || '').startsWith('Differenza dal modello: il tuo inseriscivalore alloca 2 nodi')) difetti.push('al passo 421 la differenza dice ' + JSON.stringify(s.differenza));
  if (!s.conti.startsWith('In questo passo: 2 allocazioni, nessun rilascio.')) difetti.push('al passo 421 i conti dicono ' + JSON.stringify(s.conti));
  s = await vaiAl(pagina, 2);
  if (s.differenza !== 'Uguale al passo del modello.' || s.modello !== null) difetti.push('al passo 2 la differenza dice ' + JSON.stringify(s.differenza) + ' e il modello ' + JSON.stringify(s.modello));
  if (s.testo !== 'inseriscivalore(' + VALORI[1] + '): alloca 1 nodo') difetti.push('al passo 2 il testo è ' + JSON.stringify(s.testo));
  s = await vaiAl(pagina, 900);
  if (s.testo !== 'Il tuo programma non arriva a questo passo.' || !(s.modello || '').includes('rilascia il nodo ' + RILASCIO[449])) {
    difetti.push('all\'ultimo passo il testo è ' + JSON.stringify(s.testo) + ' e il modello ' + JSON.stringify(s.modello));
  }
}

// "Il modello" shows the page's own steps, and back.
async function ilModello(pagina, difetti) {
  await pagina.click('input[name="vista-passi"][value="modello"]');
  await pagina.waitForFunction(() => window.Passi.pronto(), ATTESA);
  let s = await stato(pagina);
  if (s.vista !== undefined || !s.totale || s.vistaConsegna !== null || s.differenza !== null) difetti.push('con «Il modello» i passi sono ' + JSON.stringify([s.vista, s.totale, s.vistaConsegna, s.differenza]));
  await pagina.click('input[name="vista-passi"][value="classe"]');
  await pagina.waitForFunction(() => window.Passi.pronto(), ATTESA);
  s = await stato(pagina);
  if (s.vista !== 'classe' || s.totale !== 900) difetti.push('tornati alla classe, i passi sono ' + JSON.stringify([s.vista, s.totale]));
}

// The file opened: what it shows, a step that differs, steps far apart, the audit, "Il modello".
async function aperture(pagina) {
  const difetti = [];
  await aperto(pagina, difetti);
  verifica('un file di passi aperto: la classe, il disegno del suo ingresso, il riepilogo, la vista che manca', difetti);
  const marcati = [];
  await differenze(pagina, marcati);
  verifica('un passo diverso: il passo del modello accanto, l\'errore detto, i due segnati sul disegno', marcati);
  const lontani = [];
  await passiLontani(pagina, lontani);
  verifica('passi lontani, dal quinto blocco al primo: uguale al modello, diverso, mai raggiunto', lontani);
  verifica('verifica accessibilità con un file di passi aperto', await violazioni(pagina));
  const modello = [];
  await ilModello(pagina, modello);
  verifica('«Il modello» e di nuovo la classe', modello);
}

// Each file of ROVINATI opened over the file open: its message, and the file before still shown.
async function rovinati(pagina) {
  for (const [nome, guasta, messaggio] of ROVINATI) {
    const prima = await stato(pagina);
    const nota = await apriPassi(pagina, file(nome + '.passi', guasta));
    const dopo = await stato(pagina);
    const d = [];
    if (!nota.startsWith('Il file ' + nome + '.passi non si apre: ') || !nota.includes(messaggio)) d.push('la nota dice ' + JSON.stringify(nota) + ', attesa con ' + JSON.stringify(messaggio));
    if (!nota.includes('restano i passi del file padri_prima.passi')) d.push('la nota non dice che restano i passi di prima');
    for (const k of ['vista', 'totale', 'indice', 'testo', 'scelte', 'vistaConsegna']) {
      if (JSON.stringify(dopo[k]) !== JSON.stringify(prima[k])) d.push(k + ' era ' + JSON.stringify(prima[k]) + ', ora ' + JSON.stringify(dopo[k]));
    }
    if (!dopo.aperto || dopo.aperto.nome !== 'padri_prima.passi') d.push('il file aperto è ora ' + JSON.stringify(dopo.aperto));
    verifica('il file ' + nome + ' non si apre e lascia quello di prima', d);
  }
}

// Another program chosen, then (the file opened again) another run started.
async function lasciati(pagina) {
  const d = [];
  await scegli(pagina, 'filvara');
  let s = await stato(pagina);
  if (!s.nota.includes('non sono più mostrati: è stato scelto il programma filvara') || s.vista !== undefined || s.scelte !== null) {
    d.push('scelto filvara: ' + JSON.stringify([s.nota, s.vista, s.scelte]));
  }
  await scegli(pagina, 'main');
  await apriPassi(pagina, file('padri_prima.passi'));
  await pagina.click('#avvia-file');
  await pagina.waitForFunction(() => window.strutture.esito().finito && window.strutture.disegnoPronto() && window.Passi.pronto(), ATTESA);
  s = await stato(pagina);
  if (!s.nota.includes('non sono più mostrati: è partita un\'altra esecuzione') || s.vista !== undefined) d.push('avviata un\'altra esecuzione: ' + JSON.stringify([s.nota, s.vista]));
  verifica('un\'altra esecuzione o un altro programma lasciano i passi del file, e lo dicono', d);
}

// elenco's file: its input run as elenco.txt, its two views.
async function diElenco(pagina) {
  const d = [];
  const nota = await apriPassi(pagina, file('elenco.passi', undefined, DATI_ELENCO));
  if (!nota.startsWith('Aperti i passi di «giusta» per elenco')) d.push('la nota dice ' + JSON.stringify(nota));
  await pagina.waitForFunction(() => window.strutture.esito() && window.strutture.esito().finito && window.strutture.disegnoPronto(), ATTESA);
  const corsa = await pagina.evaluate(() => {
    const e = window.strutture.esito();
    const dati = Pagina.esecuzione.mostrata.elenco;
    return { nome: e.nome, elenco: dati instanceof Uint8Array ? [...dati] : dati, tipo: document.querySelector('input[name="tipo-elenco"]:checked').value };
  });
  if (corsa.nome !== 'elenco' || JSON.stringify(corsa.elenco) !== JSON.stringify([...ELENCO]) || corsa.tipo !== 'file') d.push('la corsa del modello è ' + JSON.stringify(corsa));
  let s = await stato(pagina);
  if (s.vista !== 'classe' || s.totale !== 5 || s.scelte !== 'modello *classe servizi' || !(s.vistaConsegna || '').includes('Ogni passo è uguale a quello del modello.')) {
    d.push('aperto, mostra ' + JSON.stringify([s.vista, s.totale, s.scelte, s.vistaConsegna]));
  }
  await pagina.click('input[name="vista-passi"][value="servizi"]');
  await pagina.waitForFunction(() => window.Passi.pronto(), ATTESA);
  s = await stato(pagina);
  if (s.vista !== 'servizi' || s.testo !== 'servizio 5' || s.differenza !== 'Uguale al passo del modello.') d.push('scelti i servizi, mostra ' + JSON.stringify([s.vista, s.testo, s.differenza]));
  verifica('il file di elenco: il suo elenco.txt alla corsa del modello, le due viste', d);
}

// A file that does not open on a page with none open shows nothing of itself.
async function nullaMostrato(pagina) {
  const prima = await stato(pagina);
  const nota = await apriPassi(pagina, file('versione.passi', ROVINATI[0][1]));
  const dopo = await stato(pagina);
  const d = [];
  if (!nota.includes('versione 2') || !nota.endsWith('Non ne è mostrato nulla.')) d.push('la nota dice ' + JSON.stringify(nota));
  if (dopo.scelte !== null || dopo.vistaConsegna !== null || dopo.aperto !== null || dopo.vista !== undefined || dopo.testo !== prima.testo) d.push('mostrato qualcosa: ' + JSON.stringify(dopo));
  verifica('un file che non si apre, su una pagina senza altri, non mostra nulla', d);
}

// verifica's own files for the hand-ins of tests/verifica/consegne/, on the samples: each opens;
// the right hand-in's views, and the services written recursively, equal the model's everywhere;
// filvara's copy that walks the chain allocates n nodes where the exercise's, built from the
// queue's operations, allocates 3n, a fault; main's tree released parents first differs first at
// the release's first step, a fault, both nodes marked on the drawing; a view not in the
// hand-in is disabled with its reason.
const DATI_VERIFICA = path.join(opzioni.sorgenti, 'web', 'prove', 'dati', 'passi');
const uguali = (viste) => (s) => viste.flatMap((v) => [
  ...(s[v] ? [] : [v + ': la vista non è mostrata']),
  ...(s[v] || []).filter((p) => p.modello !== undefined).map((p) => v + ': il passo ' + (p.n + 1) + ' differisce'),
  ...(s[v] && s[v].detto === 'Ogni passo è uguale a quello del modello.' ? [] : [v + ': il riepilogo dice ' + JSON.stringify(s[v] && s[v].detto)]),
]);
const VERIFICA = [
  ['giusta/filvara-filvara.passi', uguali(['classe', 'servizi'])],
  ['giusta/main-main.passi', uguali(['classe', 'servizi'])],
  ['giusta/magazzino-magazzino.passi', uguali(['classe', 'servizi'])],
  ['giusta/elenco-elenco.passi', uguali(['servizi'])],
  ['classe_int_bool/filvara-filvara.passi', (s) => [...uguali(['classe'])(s), ...(s.scelte === 'modello *classe -servizi' ? [] : ['la scelta è ' + s.scelte])]],
  ['classe_servizi_ricorsivi/main-main.passi', uguali(['servizi'])],
  ['classe_servizi_ricorsivi/magazzino-magazzino.passi', uguali(['servizi'])],
  ['classe_copia_catena/filvara-filvara.passi', (s) => {
    const copie = s.classe.filter((p) => ['ccoda(ccoda&)', 'operator='].includes(p.operazione));
    const d = copie.length === 0 ? ['nessun passo di copia'] : [];
    for (const p of copie) {
      if (!p.differenza || !p.differenza.guasto || p.allocazioni_del_passo !== s.elementi || !p.modello || p.modello.allocazioni_del_passo !== 3 * s.elementi) {
        d.push('la copia al passo ' + (p.n + 1) + ' alloca ' + p.allocazioni_del_passo + ', il modello ' + (p.modello && p.modello.allocazioni_del_passo) + ', n = ' + s.elementi + (p.differenza && p.differenza.guasto ? '' : ', non è un errore'));
      }
    }
    if (!(s.mostrato.differenza || '').startsWith('Errore rispetto all\'esercizio: il tuo costruttore di copia alloca ' + s.elementi + ' nodi')) d.push('al primo passo diverso la pagina dice ' + JSON.stringify(s.mostrato.differenza));
    return d;
  }],
  ['classe_albero_padri_prima/main-main.passi', (s) => {
    const primo = s.classe.find((p) => p.modello !== undefined);
    const rilascio = s.classe.find((p) => p.fase === 'rilascio');
    const d = [];
    if (!primo || primo !== rilascio || !primo.differenza.guasto) return ['il primo passo diverso è ' + JSON.stringify(primo && primo.n) + ', il primo del rilascio ' + (rilascio && rilascio.n)];
    const m = s.mostrato;
    if (m.rilasciati.join() !== String(primo.percorso[0]) || JSON.stringify(m.delModello) !== JSON.stringify([[primo.modello.percorso[0], '1']])) d.push('il disegno segna ' + JSON.stringify([m.rilasciati, m.delModello]));
    if (!(m.differenza || '').startsWith('Errore rispetto all\'esercizio: il tuo distruttore rilascia il nodo ' + primo.percorso[0])) d.push('la pagina dice ' + JSON.stringify(m.differenza));
    return d;
  }],
];

// Every step of each view available of the file open, read window by window through the page,
// and the first step that differs shown, as `mostrato` (the class's, when it has one).
async function passiDelFile(pagina) {
  const s = { ...(await stato(pagina)), elementi: await pagina.evaluate(() => window.Passi.risposta().elementi) };
  for (const v of ['servizi', 'classe']) {
    if (await pagina.$eval('input[name="vista-passi"][value="' + v + '"]', (e) => e.disabled)) continue;
    await pagina.click('input[name="vista-passi"][value="' + v + '"]');
    s[v] = [];
    for (let da = 0; da === 0 || da < s[v].totale; da += 200) {
      await pagina.evaluate((i) => window.Passi.vai(i), da);
      await pagina.waitForFunction(() => window.Passi.pronto(), ATTESA);
      const r = await pagina.evaluate(() => window.Passi.risposta());
      s[v].push(...r.passi.filter((p) => p.n >= da));
      s[v].totale = r.totale;
    }
    s[v].detto = await pagina.$eval('#vista-consegna p:nth-child(2)', (e) => e.textContent);
    const diverso = s[v].find((p) => p.modello !== undefined);
    if (diverso) s.mostrato = await vaiAl(pagina, diverso.n + 1);
  }
  return s;
}

async function diVerifica(pagina) {
  for (const [via, controlla] of VERIFICA) {
    const programma = path.basename(via).split('-')[0];
    await scegli(pagina, programma);
    const nota = await apriPassi(pagina, path.join(DATI_VERIFICA, via));
    const d = nota.startsWith('Aperti i passi di «' + path.dirname(via) + '» per ' + programma) ? controlla(await passiDelFile(pagina)) : ['la nota dice ' + JSON.stringify(nota)];
    verifica('il file di verifica ' + via, d);
  }
}

// `fai(pagina)` on a page of its own with `nome` chosen.
async function suUnaPagina(url, nome, ...fai) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, nome);
    for (const f of fai) await f(pagina);
  } finally {
    await pagina.close();
  }
}

export default async function gruppoConsegne(url) {
  await suUnaPagina(url, 'main', aperture, rovinati, lasciati);
  await suUnaPagina(url, 'elenco', diElenco);
  await suUnaPagina(url, 'main', nullaMostrato);
  await suUnaPagina(url, 'main', diVerifica);
}
