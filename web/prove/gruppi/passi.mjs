// The group `passi <programma>`: three random inputs (the seed in each case's name, or
// STRUTTURE_SEME): the last steps' state against the program's output and the drawing, every step
// as the drawing marks it against the test's own tree (or the program's rows), no disagreement, the
// step view moved by buttons and keys, the audit; the figures and words of chosen steps on fixed
// inputs; the release after the end shown only once a run "as from a file" has ended; for main,
// lines typed while the steps' worker is busy.
import { programma } from '../comune/ambiente.mjs';
import { ATTESA_MS, apri, scegli, esito, attendiRiga, riempi, incolla, eseguiTesto } from '../comune/pagina.mjs';
import { verifica, violazioni, anomalie } from '../comune/verifiche.mjs';
import { alberoDiRicerca, percorsoFino, percorsoDellaRicerca, alberoDisegnato, riferimenti, righeScritte, passiDellaCorsa } from '../comune/disegni.mjs';

// A random input for the program, from a seed the case's name shows: values, codes with quantities
// (some repeated, one out of range), or a text with blanks and repeats.
function casuale(seme) {
  let x = seme >>> 0 || 1;
  return (n) => {
    x ^= x << 13; x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5; x >>>= 0;
    return x % n;
  };
}
function ingressoCasuale(nome, caso) {
  const quanti = 5 + caso(30);
  if (nome === 'main' || nome === 'filvara') {
    const v = Array.from({ length: quanti }, () => caso(60));
    return v.join(' ') + ' -1' + (nome === 'main' ? ' ' + caso(60) : '') + '\n';
  }
  if (nome === 'magazzino') {
    const righe = Array.from({ length: quanti }, () => (1 + caso(15)) + ' ' + (caso(200) - 100));
    righe.push('7 32767', '7 32767');
    return righe.join('\n') + '\n0\n' + (1 + caso(15)) + '\n';
  }
  const lettere = 'aabcdeilnorst  ';
  return Array.from({ length: quanti }, () => lettere[caso(lettere.length)]).join('') + '\n';
}

// A comparison of two values as JSON: what differs is pushed on `difetti`, named `cosa`.
function uguaglianza(difetti) {
  return (a, b, cosa) => {
    if (JSON.stringify(a) !== JSON.stringify(b)) difetti.push(cosa + ': ' + JSON.stringify(a) + ', atteso ' + JSON.stringify(b));
  };
}

// A tree's keys in preorder and in postorder.
function visite(radice) {
  const preordine = [];
  const postordine = [];
  const visita = (n) => {
    if (!n) return;
    preordine.push(n.chiave);
    visita(n.sinistro);
    visita(n.destro);
    postordine.push(n.chiave);
  };
  visita(radice);
  return { preordine, postordine };
}

// The state the last steps leave, against what the program wrote and what the page drew.
async function confrontaPassi(pagina, nome, uscita) {
  const difetti = [];
  const r = await pagina.evaluate(() => window.Passi.risposta());
  if (!r) return ['nessun passo'];
  if (r.da !== 0 || r.passi.length !== r.totale) difetti.push('non tutti i ' + r.totale + ' passi sono nella risposta (' + r.passi.length + ' dal ' + (r.da + 1) + ')');
  for (const d of r.disaccordi) difetti.push('disaccordo: ' + d);
  const uguali = uguaglianza(difetti);
  if (nome === 'main') await passiDiMain(pagina, r, uscita, uguali);
  else if (nome === 'magazzino') await passiDiMagazzino(pagina, r, uscita, uguali, difetti);
  else {
    const righe = righeScritte(nome, uscita);
    // The state the last step before the release leaves; the release's steps come last.
    const prima = r.passi.filter((p) => p.stato && p.fase !== 'rilascio');
    uguali(prima.length ? prima[prima.length - 1].stato : null, nome === 'filvara' ? righe.coda2 : righe.invertita, 'ultimo passo prima del rilascio');
    const primo = r.passi.findIndex((p) => p.fase === 'rilascio');
    if (primo < 0 || r.passi.slice(primo).some((p) => p.fase !== 'rilascio')) difetti.push('i passi del rilascio non sono gli ultimi');
  }
  return difetti;
}

// main: the tree after the last insertion and the order of the releases against the tree its
// preorder listing determines, the search's walk against the walk in it, and as drawn.
async function passiDiMain(pagina, r, uscita, uguali) {
  const stati = r.passi.filter((p) => p.stato);
  const rif = riferimenti.main(null, uscita);
  const { preordine, postordine } = visite(rif.albero.radice);
  uguali(stati[0] && stati[0].stato, preordine, 'albero dopo l\'ultimo inserimento');
  uguali(r.passi[r.passi.length - 1].stato, postordine, 'ordine dei rilasci');
  const ricerca = r.passi.find((p) => p.operazione === 'ricerca');
  uguali(ricerca && ricerca.percorso, rif.percorso, 'cammino della ricerca');
  const disegnati = (await alberoDisegnato(pagina)).filter((d) => d.percorso).map((d) => d.chiave);
  uguali([...disegnati].sort((a, b) => a - b), [...rif.percorso].sort((a, b) => a - b), 'cammino disegnato');
}

// magazzino: the codes and totals of the steps as drawn, the total found as written, and a
// quantity refused among the steps.
async function passiDiMagazzino(pagina, r, uscita, uguali, difetti) {
  const stati = r.passi.filter((p) => p.stato);
  const disegnati = (await alberoDisegnato(pagina)).map((d) => [d.chiave, d.totale]);
  const passi = [];
  for (let i = 0; stati[0] && i < stati[0].stato.length; i += 2) passi.push([stati[0].stato[i], stati[0].stato[i + 1]]);
  uguali(passi, disegnati, 'codici e totali');
  const totale = /Quantita' totale -> (-?\d+)/.exec(uscita);
  const trovata = r.passi.find((p) => p.operazione === 'ricercaquantita');
  uguali(trovata ? trovata.valori[0] : null, totale ? Number(totale[1]) : null, 'totale cercato');
  if (!r.passi.some((p) => p.operazione === 'inserisci (rifiutata)')) difetti.push('nessuna quantità rifiutata');
}

// What the page marks of the step shown: on a tree the keys by the numbers beside them, the nodes
// faded, added, stopped at, refused or released; in a row of boxes those marked, with their
// numbers; the row of the step's own, for elenco; and the sentence that says it.
async function segniDelPasso(pagina) {
  return pagina.evaluate(() => {
    const tela = document.getElementById('tela');
    const chiavi = (classe) => [...tela.querySelectorAll('g.nodo.' + classe)].map((g) => Number(g.dataset.chiave));
    const numerati = [...tela.querySelectorAll('g.nodo')].flatMap((g) => [...g.querySelectorAll('.distintivo-passo[data-ordine]')]
      .map((b) => [Number(b.dataset.ordine), Number(g.dataset.chiave)]));
    numerati.sort((a, b) => a[0] - b[0]);
    const file = {};
    for (const f of tela.querySelectorAll('ol.fila')) {
      file[f.dataset.nome] = [...f.children].map((c, i) => ({ i, v: Number(c.dataset.valore), classi: c.className, ordine: c.dataset.ordine }))
        .filter((c) => /passo-/.test(c.classi));
    }
    const riga = [...document.querySelectorAll('#passo-riga li')].map((c) => ({ v: Number(c.dataset.valore), classi: c.className, ordine: c.dataset.ordine }));
    return {
      numeri: numerati.map((x) => x[0]), letti: numerati.map((x) => x[1]),
      sbiaditi: chiavi('passo-sbiadito'), nuovi: chiavi('passo-nuovo'), fine: chiavi('passo-fine'),
      rifiutati: chiavi('passo-rifiutato'), rilasciati: chiavi('passo-rilasciato'),
      // Each edge marked as its parent's key and its child's.
      lati: [...tela.querySelectorAll('line.passo-lato')].map((l) => {
        const figlio = tela.querySelector('g.nodo[data-indice="' + l.dataset.figlio + '"]');
        const padre = tela.querySelector('g.nodo[data-indice="' + figlio.dataset.padre + '"]');
        return [Number(padre.dataset.chiave), Number(figlio.dataset.chiave)];
      }),
      file, riga, testo: document.getElementById('passo-disegno').textContent,
      qualcosa: tela.querySelectorAll('.distintivo-passo, [class*="passo-"]').length + document.querySelectorAll('#passo-riga li').length,
    };
  });
}

// The input as the program reads it: main's values and the one looked for, magazzino's codes with
// their quantities and the code looked for.
function vociLette(nome, testo) {
  const t = testo.trim().split(/\s+/).map(Number);
  const voci = [];
  let i = 0;
  if (nome === 'main') {
    for (; i < t.length && t[i] >= 0; i++) voci.push([t[i], 0]);
  } else {
    for (; i + 1 < t.length && t[i] !== 0; i += 2) voci.push([t[i], t[i + 1]]);
  }
  return { voci, cercato: t[i + 1] };
}

// Each step shown on the drawing, moved through with the keys, against the step itself and the
// test's own tree (or the program's rows): nothing marked before the user moves, nor after
// "Disegno intero", nor once a new run has redrawn the drawing.
async function passiSulDisegno(pagina, nome, testo) {
  const difetti = [];
  const uguali = uguaglianza(difetti);
  if ((await segniDelPasso(pagina)).qualcosa > 0) difetti.push('il disegno segna un passo prima che si scorrano i passi');
  const r = await pagina.evaluate(() => window.Passi.risposta());
  const rif = await riferimentoDeiPassi(pagina, nome, testo);
  await pagina.focus('#passo-primo');
  await pagina.keyboard.press('Home');
  for (let k = 0; k < r.passi.length; k++) {
    if (k > 0) await pagina.keyboard.press('ArrowRight');
    const p = r.passi[k];
    const s = await segniDelPasso(pagina);
    const cosa = 'passo ' + (k + 1) + ' (' + p.fase + ', ' + p.operazione + ')';
    controllaPasso(rif, p, s, cosa, uguali);
    if ((s.letti.length || s.riga.length || Object.values(s.file).some((f) => f.length)) && s.testo === '') difetti.push(cosa + ': nessuna frase dice che cosa segna il disegno');
  }
  const { fatti } = rif;
  if (rif.albero && (!fatti.inserimenti || !fatti.ricerca || !fatti.rilasci || (nome === 'main' && !fatti.visita))) difetti.push('passi confrontati: ' + JSON.stringify(fatti));
  if (!rif.albero && (!fatti.file || !fatti.rilasci || (nome === 'filvara' && !fatti.copia))) difetti.push('passi confrontati: ' + JSON.stringify(fatti));
  if (rif.albero) difetti.push(...await camminoFuoriDalDisegno(pagina));
  difetti.push(...await disegnoInteroDopoIPassi(pagina, nome));
  return difetti;
}

// What the steps are checked against, and what has been met of them so far: on a tree, the
// entries the input inserts, the key searched, the whole tree and its postorder (the order of
// the releases); the rows of boxes as drawn.
async function riferimentoDeiPassi(pagina, nome, testo) {
  const albero = nome === 'main' || nome === 'magazzino';
  const { voci, cercato } = albero ? vociLette(nome, testo) : {};
  const intero = albero ? alberoDiRicerca(voci) : null;
  const righe = await pagina.evaluate(() => Object.fromEntries([...document.querySelectorAll('#tela ol.fila')]
    .map((f) => [f.dataset.nome, [...f.children].map((c) => Number(c.dataset.valore))])));
  return {
    nome, albero, voci, cercato, intero, righe,
    postordine: intero ? visite(intero.radice).postordine : [],
    fatti: { inserimenti: 0, ricerca: 0, rilasci: 0, rifiutate: 0, file: 0, visita: 0, copia: 0 },
    inserimenti: 0, rilasci: 0, perFase: {},
  };
}

// One step `p` as the drawing marks it (`s`), by its kind.
function controllaPasso(rif, p, s, cosa, uguali) {
  // Its place among the steps of its phase (filvara's: among those that write or append a value).
  const conta = rif.nome !== 'filvara' || p.percorso.length === 1;
  const quale = rif.perFase[p.fase] = (rif.perFase[p.fase] ?? -1) + (conta ? 1 : 0);
  if (rif.albero && (p.fase === 'inserimento' || p.fase === 'acquisizione')) passoDiInserimento(rif, p, s, cosa, uguali);
  else if (rif.albero && p.fase === 'ricerca') passoDiRicerca(rif, p, s, cosa, uguali);
  else if (rif.albero && p.fase === 'rilascio') passoDiRilascio(rif, p, s, cosa, uguali);
  else if (rif.albero && p.fase === 'visita in preordine') passoDiVisita(rif, p, s, cosa, uguali);
  else if (rif.nome === 'filvara' && p.percorso.length === 1) passoDiCoda(rif, p, s, cosa, quale, uguali);
  else if (rif.nome === 'elenco') passoDiLista(rif, p, s, cosa, quale, uguali);
}

// An insertion into the tree: its walk against the tree of the entries before it, numbered on
// the drawing, the nodes inserted after it faded, the new leaf, a quantity refused, the node where
// it stops, the edges of its descent.
function passoDiInserimento(rif, p, s, cosa, uguali) {
  const { voci } = rif;
  const [chiave] = voci[rif.inserimenti];
  const prima = alberoDiRicerca(voci.slice(0, rif.inserimenti));
  const c = prima.tutti.has(chiave) ? percorsoFino(prima, chiave) : percorsoDellaRicerca(prima, chiave);
  uguali(p.percorso, c, cosa + ': percorso del passo contro l\'albero della prova');
  uguali(s.letti, c, cosa + ': nodi numerati');
  uguali(s.numeri, c.map((_, i) => i + 1), cosa + ': numeri');
  const dopo = [...new Set(voci.slice(rif.inserimenti + 1).map((v) => v[0]).filter((v) => !prima.tutti.has(v) && v !== chiave))];
  uguali([...s.sbiaditi].sort((a, b) => a - b), dopo.sort((a, b) => a - b), cosa + ': nodi sbiaditi, gli inseriti dopo');
  uguali(s.nuovi, prima.tutti.has(chiave) ? [] : [chiave], cosa + ': foglia nuova');
  const rifiutata = p.operazione.includes('rifiutata');
  uguali(s.rifiutati, rifiutata ? [chiave] : [], cosa + ': quantità rifiutata');
  uguali(s.fine, prima.tutti.has(chiave) && !rifiutata ? [chiave] : [], cosa + ': nodo dove si ferma');
  const discesa = prima.tutti.has(chiave) || !c.length ? c : [...c, chiave];
  uguali(s.lati.map(String).sort(), discesa.slice(1).map((k, i) => String([discesa[i], k])).sort(), cosa + ': archi della discesa');
  rif.fatti.inserimenti++;
  if (rifiutata) rif.fatti.rifiutate++;
  rif.inserimenti++;
}

// The search: its walk against the search in the whole tree, numbered, where it stops, its edges.
function passoDiRicerca(rif, p, s, cosa, uguali) {
  const c = percorsoDellaRicerca(rif.intero, rif.cercato);
  uguali(p.percorso, c, cosa + ': percorso del passo contro l\'albero della prova');
  uguali(s.letti, c, cosa + ': nodi numerati');
  uguali(s.fine, c.slice(-1), cosa + ': nodo dove si ferma');
  uguali(s.lati.map(String).sort(), c.slice(1).map((k, i) => String([c[i], k])).sort(), cosa + ': archi della discesa');
  uguali(s.sbiaditi, [], cosa + ': nodi sbiaditi');
  rif.fatti.ricerca++;
}

// A release: the next node in postorder, marked, those released before it faded.
function passoDiRilascio(rif, p, s, cosa, uguali) {
  const { postordine, rilasci } = rif;
  uguali(p.percorso, [postordine[rilasci]], cosa + ': nodo rilasciato, contro la prova');
  uguali(s.rilasciati, [postordine[rilasci]], cosa + ': nodo segnato come rilasciato');
  uguali([...s.sbiaditi].sort((a, b) => a - b), postordine.slice(0, rilasci).sort((a, b) => a - b), cosa + ': nodi sbiaditi, i già rilasciati');
  rif.fatti.rilasci++;
  rif.rilasci++;
}

// main's listing: the keys written, numbered on the drawing, in the preorder of the test's own tree.
function passoDiVisita(rif, p, s, cosa, uguali) {
  const { preordine } = visite(rif.intero.radice);
  uguali(p.percorso, preordine, cosa + ': chiavi scritte contro il preordine della prova');
  uguali(s.letti, preordine, cosa + ': nodi numerati');
  rif.fatti.visita++;
}

// filvara: the k-th value appended, or the j-th written, in its box of the queue's row; coda2's
// display drains its copy, in a row of the step's own, coda2 left unmarked; a release marks the
// front box of its queue, coda2's first, those released before it faded.
function passoDiCoda(rif, p, s, cosa, quale, uguali) {
  const { righe } = rif;
  if (p.fase === 'rilascio') {
    const n = righe.coda2.length;
    const fila = quale < n ? 'coda2' : 'coda1';
    const i = quale % n;
    uguali(p.struttura, fila, cosa + ': la coda rilasciata');
    uguali(p.percorso[0], righe[fila][i], cosa + ': il valore del nodo rilasciato');
    uguali((s.file[fila] || []).map((c) => [c.i, c.classi.includes('passo-rilasciato')]), righe[fila].slice(0, i + 1).map((_, k) => [k, k === i]), cosa + ': casella rilasciata di ' + fila + ', le già rilasciate sbiadite');
    rif.fatti.rilasci++;
    return;
  }
  if (p.fase === 'visualizzazione di coda2') {
    uguali(s.file.coda2 || [], [], cosa + ': coda2, che la visualizzazione non svuota, è segnata');
    uguali(s.riga.map((c) => c.v), righe.coda2, cosa + ': la copia di coda2 nella riga del passo');
    uguali(s.riga.map((c) => [c.classi.includes('passo-letto') ? c.ordine : null, c.classi.includes('passo-gia')]),
      righe.coda2.map((_, k) => [k === quale ? String(quale + 1) : null, k < quale]), cosa + ': casella letta e tolta dalla copia, le già tolte punteggiate');
    rif.fatti.copia++;
    return;
  }
  const fila = p.fase === 'acquisizione' ? 'coda1' : p.fase.endsWith('coda1') ? 'copia' : 'coda2';
  const segnate = s.file[fila] || [];
  const letta = segnate.filter((c) => c.classi.includes('passo-letto'));
  uguali(letta.map((c) => [c.i, c.v, c.ordine]), [[quale, righe[fila][quale], String(quale + 1)]], cosa + ': casella segnata di ' + fila);
  uguali(righe[fila][quale], p.percorso[0], cosa + ': il valore della casella');
  const altre = p.fase === 'acquisizione' ? righe[fila].map((_, i) => i).filter((i) => i > quale) : righe[fila].map((_, i) => i).filter((i) => i < quale);
  uguali(segnate.filter((c) => !c.classi.includes('passo-letto')).map((c) => c.i), altre, cosa + ': caselle ' + (p.fase === 'acquisizione' ? 'sbiadite' : 'già scritte'));
  rif.fatti.file++;
}

// elenco: the list after the step in its own row; the purge's positions are the purged list's,
// the reversal puts the purged list's characters at the front one by one.
function passoDiLista(rif, p, s, cosa, quale, uguali) {
  const { righe } = rif;
  // The list after the step; for a release, as the step finds it.
  const rilascio = p.fase === 'rilascio' && p.percorso.length === 1;
  uguali(s.riga.map((c) => c.v), rilascio ? [...p.percorso, ...p.valori] : p.valori, cosa + ': la riga del passo');
  const segnata = s.riga.findIndex((c) => /passo-(fine|nuovo)/.test(c.classi));
  if (p.fase === 'caricamento' && p.operazione === 'inslista') {
    uguali(s.riga.filter((c) => c.ordine).map((c) => c.v), p.percorso, cosa + ': caselle lette da predlista');
    uguali(segnata, p.percorso.length, cosa + ': casella inserita');
    rif.fatti.file++;
  } else if (p.fase === 'epurazione' && p.osservato) {
    uguali(s.riga[segnata] && s.riga[segnata].v, righe.epurata[quale], cosa + ': casella della posizione');
    rif.fatti.file++;
  } else if (p.fase === 'inversione' && p.operazione === 'inslista') {
    uguali(s.riga.map((c) => c.v), righe.epurata.slice(0, quale + 1).reverse(), cosa + ': lista2 contro la lista epurata');
    uguali(segnata, 0, cosa + ': casella messa in testa');
    rif.fatti.file++;
  } else if (p.fase === 'stampa') {
    const lista = quale === 0 ? righe.epurata : righe.invertita;
    uguali(p.percorso, lista, cosa + ': caratteri scritti contro la riga disegnata');
    uguali(s.riga.filter((c) => c.ordine).map((c) => [c.v, c.ordine]), lista.map((v, k) => [v, String(k + 1)]), cosa + ': caselle numerate');
  } else if (p.fase === 'rilascio' && righe.invertita.length) {
    // lista2 first, then lista1, each from the front.
    const n = righe.invertita.length;
    const lista = quale < n ? righe.invertita : righe.epurata;
    uguali([p.struttura, p.percorso], [quale < n ? 'lista2' : 'lista1', [lista[quale % n]]], cosa + ': il nodo rilasciato');
    uguali(p.valori, lista.slice(quale % n + 1), cosa + ': la lista dopo il rilascio');
    uguali(s.riga.map((c) => c.classi.includes('passo-rilasciato')), lista.slice(quale % n).map((_, k) => k === 0), cosa + ': il nodo rilasciato segnato in testa');
    rif.fatti.rilasci++;
  }
}

// A walk through a node the drawing leaves out, as in a tree drawn in part: said, not marked.
async function camminoFuoriDalDisegno(pagina) {
  const difetti = [];
  const fuori = 1e9 + 7;
  const detto = await pagina.evaluate((k) => {
    const passo = { fase: 'ricerca', operazione: 'ricerca', percorso: [Number(document.querySelector('#tela g.nodo').dataset.chiave), k], valori: [0] };
    const risposta = { da: 0, passi: [passo], fasi: [{ fase: 'ricerca', primo: 0, passi: 1 }], tratti: [{ operazione: 'ricerca', primo: 0, passi: 1 }] };
    return Disegni.evidenziaPasso(document.getElementById('tela'), document.getElementById('tela').dataset.programma, passo, risposta);
  }, fuori);
  if (!/Non disegnat.*1000000007/.test(detto)) difetti.push('un nodo del cammino non disegnato non è detto: ' + JSON.stringify(detto));
  if ((await segniDelPasso(pagina)).letti.includes(fuori)) difetti.push('un nodo non disegnato è segnato');
  return difetti;
}

// "Disegno intero" leaves nothing marked; back on a step, then a new run redraws the drawing:
// whole again.
async function disegnoInteroDopoIPassi(pagina, nome) {
  const difetti = [];
  await pagina.click('#passo-intero');
  if ((await segniDelPasso(pagina)).qualcosa > 0) difetti.push('dopo «Disegno intero» il disegno segna ancora il passo');
  await pagina.focus('#passo-primo');
  await pagina.keyboard.press('End');
  if ((await segniDelPasso(pagina)).qualcosa === 0 && nome !== 'filvara') difetti.push('tornati ai passi, il disegno non segna il passo');
  await pagina.click('#avvia-file');
  await esito(pagina);
  if ((await segniDelPasso(pagina)).qualcosa > 0) difetti.push('ridisegnato da un\'esecuzione nuova, il disegno segna ancora il passo');
  return difetti;
}

// The view moved by its buttons and keys: the step shown is the one asked for, its sentence the
// step's.
async function scorriPassi(pagina) {
  const difetti = [];
  const n = await pagina.evaluate(() => window.Passi.risposta().passi.length);
  const mostrato = () => pagina.evaluate(() => ({
    numero: document.getElementById('passo-numero').textContent,
    testo: document.getElementById('passo-testo').textContent,
    atteso: window.Passi.risposta().passi[window.Passi.indice()].testo,
    indice: window.Passi.indice(),
  }));
  const attendi = async (cosa, indice) => {
    const m = await mostrato();
    if (m.indice !== indice || !m.numero.startsWith('Passo ' + (indice + 1) + ' di ' + n + ' ') || m.testo !== m.atteso) {
      difetti.push(cosa + ': mostrato ' + JSON.stringify(m.numero) + ', atteso il passo ' + (indice + 1) + ' di ' + n);
    }
  };
  await attendi('all\'inizio', n - 1);
  await pagina.click('#passo-primo');
  await attendi('Primo', 0);
  await pagina.click('#passo-avanti');
  await attendi('Avanti', Math.min(1, n - 1));
  await pagina.focus('#passo-avanti');
  await pagina.keyboard.press('End');
  await attendi('Fine', n - 1);
  await pagina.keyboard.press('ArrowLeft');
  await attendi('freccia a sinistra', Math.max(0, n - 2));
  await pagina.keyboard.press('Home');
  await attendi('Inizio', 0);
  await pagina.keyboard.press('ArrowRight');
  await attendi('freccia a destra', Math.min(1, n - 1));
  await pagina.click('#passo-ultimo');
  await attendi('Ultimo', n - 1);
  const disattivati = await pagina.evaluate(() => ['passo-avanti', 'passo-ultimo'].every((id) => document.getElementById(id).disabled));
  if (!disattivati) difetti.push('all\'ultimo passo Avanti e Ultimo restano attivi');
  return difetti;
}

// Fixed inputs and what chosen steps say: the cost line of the phase so far, a walk's own memory
// apart from the tree's nodes, what the algorithm expects so far, the figures named for what they
// are, the copy named and explained, counts in agreement and zero said in words. Each check: the
// first step `passo` picks, the element read, and what its text is (a string) or matches.
const NON_LETTI = /lett[oi]/;
const FRASI = {
  main: ['50 30 70 20 40 60 80 -1\n30\n', [
    [(p) => p.fase === 'inserimento', 'passo-conti', 'Nella fase finora, memoria presa con new e resa con delete: 1 allocazione, nessun rilascio.'],
    [(p, i) => p.fase === 'inserimento' && i === 6, 'passo-conti', 'Nella fase finora, memoria presa con new e resa con delete: 7 allocazioni, nessun rilascio.'],
    [(p) => p.fase === 'altezza' && p.osservato, 'passo-conti', 'Nella fase finora, nodi dell\'albero presi con new e resi con delete: nessuna allocazione, nessun rilascio; memoria propria della visita (la sua pila): 2 allocazioni, 2 rilasci.'],
    [(p) => p.fase === 'altezza' && !p.osservato, 'passo-percorso', /^Chiavi dei nodi, dai figli ai padri: /],
    [(p) => p.fase === 'altezza' && !p.osservato, 'passo-disegno', (t) => !NON_LETTI.test(t)],
    [(p) => p.fase === 'rilascio', 'passo-conti', 'Nella fase finora, memoria presa con new e resa con delete: nessuna allocazione, 1 rilascio (attesi dall\'algoritmo fin qui: nessuna allocazione, 1 rilascio).'],
    [(p) => p.fase === 'rilascio', 'passo-percorso', 'Chiave del nodo rilasciato: 20'],
    [(p) => p.fase === 'rilascio', 'passo-disegno', (t) => !NON_LETTI.test(t)],
    [(p) => p.operazione === 'profonditaelemento', 'passo-testo', /, a 1 arco dalla radice: dà 1\.$/],
  ]],
  magazzino: ['10 5\n20 7\n10 12\n0\n10\n', [
    [(p, i) => i === 1, 'passo-conti', 'Nella fase finora, memoria presa con new e resa con delete: 2 allocazioni, nessun rilascio.'],
    [(p) => p.operazione === 'cercanodo', 'passo-valori', 'Trovato (1 sì, 0 no): 1'],
    [(p) => p.operazione === 'ricercaquantita', 'passo-valori', 'Totale del codice: 17'],
  ]],
  filvara: ['7 -1\n', [
    [(p) => p.operazione === 'ccoda(ccoda&)', 'passo-testo', /^visualizzacoda riceve la coda per valore, e la sua copia la fa il costruttore di copia ccoda\(ccoda&\): .* per ciascuno dei suoi 1 elemento .*\(1 allocazione, 1 rilascio\)\. La temporanea ora lo tiene/],
    [(p) => p.operazione === 'ccoda(ccoda&)', 'passo-conti', 'Nella fase finora, memoria presa con new e resa con delete: 1 allocazione, 1 rilascio (attesi dall\'algoritmo fin qui: 1 allocazione, 1 rilascio).'],
    [(p) => p.operazione === 'operator=', 'passo-testo', /^coda2 = coda1 chiama l'operatore di assegnazione operator= di coda2/],
    [(p) => p.operazione === 'visualizzacoda' && p.percorso.length === 1, 'passo-conti', /\(attesi dall'algoritmo fin qui: 3 rilasci\)\.$/],
    [(p) => p.fase === 'visualizzazione di coda2' && p.percorso.length === 1, 'passo-testo', 'visualizzacoda: leggicoda dà 7, scritto col suo tab; fuoricoda lo toglie dalla testa della copia di coda2 che ha ricevuto (1 rilascio), non da coda2, che resta com\'è.'],
    [(p) => p.fase === 'visualizzazione di coda2' && p.percorso.length === 1, 'passo-disegno', 'La copia di coda2 che la visualizzazione riceve e svuota, nella riga sotto: è segnata la casella 1 (7), letta e tolta dalla copia. coda2 resta com\'è, nel disegno senza segni.'],
    [(p) => p.fase === 'rilascio' && p.struttura === 'coda1', 'passo-disegno', 'Nel disegno è segnata con ✕ la casella 1 di coda1 (7), il nodo rilasciato ora.'],
    [(p) => p.fase === 'rilascio' && p.struttura === 'coda1', 'passo-conti', 'Nella fase finora, memoria presa con new e resa con delete: nessuna allocazione, 2 rilasci (attesi dall\'algoritmo fin qui: nessuna allocazione, 2 rilasci).'],
  ]],
  elenco: ['casa cara\nmare', [
    [(p, i) => p.fase === 'caricamento' && i === 1, 'passo-testo', /predlista legge dalla testa 1 nodo, quello dopo cui va messo\.$/],
    [(p) => p.fase === 'epurazione', 'passo-conti', 'Nella fase finora, memoria presa con new e resa con delete: nessuna allocazione, 1 rilascio.'],
    [(p) => p.fase === 'stampa', 'passo-testo', 'stampa(lista1) scorre la lista dalla testa con primolista e succlista fino a finelista e scrive 7 caratteri, ciascuno letto con leggilista e seguito da due spazi: «c», «a», «s», «r», a capo, «m», «e». Non alloca né rilascia nulla.'],
    [(p) => p.fase === 'rilascio', 'passo-disegno', 'lista2 prima del rilascio, nella riga sotto. Segnata con ✕ la casella 1, «e», il nodo che ~clista rilascia ora.'],
  ]],
};
// The zero cases: nothing to move, nothing to purge.
const VUOTI = { filvara: ['-1\n', (p) => p.operazione === 'ccoda(ccoda&)', /la sorgente è vuota: non c'è nulla da travasare\.$/], main: ['-1\n4\n', (p) => p.fase === 'altezza' && !p.osservato, /l'albero è vuoto, non ha radice/] };

// Moves the view to step k with the keys, and gives what the step section shows.
async function alPasso(pagina, k) {
  await pagina.focus('#passo-primo');
  await pagina.keyboard.press('Home');
  for (let i = 0; i < k; i++) await pagina.keyboard.press('ArrowRight');
  return pagina.evaluate(() => Object.fromEntries(['passo-testo', 'passo-percorso', 'passo-valori', 'passo-conti', 'passo-disegno']
    .map((id) => [id, document.getElementById(id).textContent])));
}

async function frasiDeiPassi(url, nome) {
  const casi = [];
  if (FRASI[nome]) casi.push(FRASI[nome]);
  if (VUOTI[nome]) casi.push([VUOTI[nome][0], [[VUOTI[nome][1], 'passo-testo', VUOTI[nome][2]]]]);
  for (const [ingresso, controlli] of casi) {
    const pagina = await apri(url);
    try {
      await eseguiTesto(pagina, nome, ingresso);
      const difetti = [];
      const r = await pagina.evaluate(() => window.Passi.risposta());
      for (const [scelta, id, atteso] of controlli) {
        // The index among the steps of its phase, for the choices that count them.
        const perFase = {};
        const k = r.passi.findIndex((p) => scelta(p, perFase[p.fase] = (perFase[p.fase] ?? -1) + 1));
        if (k < 0) {
          difetti.push('nessun passo per ' + scelta);
          continue;
        }
        const t = (await alPasso(pagina, k))[id];
        const ok = typeof atteso === 'string' ? t === atteso : typeof atteso === 'function' ? atteso(t) : atteso.test(t);
        if (!ok) difetti.push('passo ' + (k + 1) + ', ' + id + ': ' + JSON.stringify(t) + ', atteso ' + String(atteso));
      }
      verifica('passi ' + nome + ': cifre e parole dei passi per ' + JSON.stringify(ingresso), difetti);
    } finally {
      await pagina.close();
    }
  }
}

export default async function gruppoPassi(url) {
  const seme = Number(process.env.STRUTTURE_SEME) || Date.now() % 1000000;
  const caso = casuale(seme);
  for (let prova = 0; prova < 3; prova++) {
    const testo = ingressoCasuale(programma, caso);
    const pagina = await apri(url);
    try {
      const e = await eseguiTesto(pagina, programma, testo);
      const difetti = anomalie(e);
      difetti.push(...await confrontaPassi(pagina, programma, e.uscita.toString('latin1')));
      difetti.push(...await passiSulDisegno(pagina, programma, testo));
      difetti.push(...await scorriPassi(pagina));
      if (prova === 0) for (const v of await violazioni(pagina)) difetti.push('accessibilità: ' + v);
      verifica('passi ' + programma + ' (seme ' + seme + ', prova ' + (prova + 1) + ') ' + JSON.stringify(testo.slice(0, 60)), difetti);
    } finally {
      await pagina.close();
    }
  }
  await frasiDeiPassi(url, programma);
  await rilascioAFineCorsa(url, programma);
  if (programma === 'main') await passiDiRigheRapide(url);
}

// A run "as from a file" held before its program starts (the page has drawn it, with its steps, on
// the whole input): the steps shown leave out the release, which comes after the run's end; once
// the run has ended they show it.
async function rilascioAFineCorsa(url, nome) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, nome);
    await riempi(pagina, nome === 'elenco' ? '#elenco-txt' : '#testo-file', FRASI[nome][0]);
    await pagina.evaluate(() => {
      const vero = Lavoratori.programma;
      window.avviaTrattenuto = null;
      Lavoratori.programma = (n) => new Promise((fatto) => {
        window.avviaTrattenuto = () => {
          Lavoratori.programma = vero;
          fatto(vero(n));
        };
      });
    });
    await pagina.click('#avvia-file');
    await pagina.waitForFunction(() => window.avviaTrattenuto && window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
    const difetti = await passiDellaCorsa(pagina, false);
    await pagina.evaluate(() => window.avviaTrattenuto());
    difetti.push(...anomalie(await esito(pagina)), ...await passiDellaCorsa(pagina, true));
    verifica('passi ' + nome + ': il rilascio dopo la fine soltanto a corsa finita, come da file', difetti);
  } finally {
    await pagina.close();
  }
}

// Lines typed while the step view's worker is busy (the test asks it for the steps of 10^6
// values, which take it about a second): each line is drawn all the same, before that worker is
// free again, and once it is, the steps shown are those of all the lines typed.
async function passiDiRigheRapide(url) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, 'main');
    await pagina.click('#avvia');
    await attendiRiga(pagina);
    await pagina.evaluate(() => {
      const valori = [];
      for (let i = 1; i <= 1000000; i++) valori.push(i * 7919 % 1000003);
      window.passiLiberi = null;
      Lavoratori.disegnatore('main', 'passi')
        .then((d) => d.chiedi('_passi', new TextEncoder().encode(valori.join('\n') + '\n-1\n'), [1, 0, 1]))
        .finally(() => { window.passiLiberi = performance.now(); });
    });
    for (const riga of ['50', '30', '70']) {
      await attendiRiga(pagina);
      await incolla(pagina, riga);
    }
    const difetti = [];
    await pagina.waitForFunction(() => document.querySelector('#tela [aria-label="Albero di 3 nodi"]'), { timeout: ATTESA_MS, polling: 10 });
    if (await pagina.evaluate(() => window.passiLiberi !== null)) difetti.push('il disegno dell\'ultima riga ha atteso i passi');
    await pagina.waitForFunction(() => window.passiLiberi !== null && window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
    const r = await pagina.evaluate(() => window.Passi.risposta());
    const inseriti = r ? r.passi.filter((p) => p.stato)[0] : null;
    if (!r || r.elementi !== 3 || !inseriti || JSON.stringify(inseriti.stato) !== '[50,30,70]') {
      difetti.push('i passi mostrati non sono quelli delle tre righe: ' + JSON.stringify(r && { elementi: r.elementi, stato: inseriti && inseriti.stato }));
    }
    verifica('passi di main: righe inviate mentre il lavoratore dei passi è occupato', difetti);
  } finally {
    await pagina.close();
  }
}
