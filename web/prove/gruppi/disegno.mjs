// The group `disegno <programma>`: the drawing read back from the page against a reference made
// from the program's own output (or input), and a screenshot at the end; for filvara, the drawing
// while a typed acquisition goes on; the counts the drawing writes, for 0, 1 and 2 elements.
import path from 'node:path';
import { opzioni, programma, navigatore } from '../comune/ambiente.mjs';
import { casi } from '../comune/casi.mjs';
import { ATTESA_MS, apri, scegli, comeDaFile, attendiRiga, eseguiTesto } from '../comune/pagina.mjs';
import { verifica, confronta } from '../comune/verifiche.mjs';
import { alberoDisegnato, riferimenti, righeScritte } from '../comune/disegni.mjs';

// Each case chosen of the program's, run as from a file: its result as the case expects, and the
// drawing against the reference; a screenshot of the first.
export default async function gruppoDisegno(url) {
  const scelte = {
    filvara: ['tre_valori', 'ripetuti', 'zero_e_minimo', 'negativo_primo', 'token_non_valido'],
    main: ['esempio', 'due_lati', 'duplicati', 'crescenti', 'profondo_a_destra', 'tra_valori', 'radice_cercata', 'negativo_cercato', 'albero_vuoto'],
    magazzino: ['esempio_5', 'esempio_3', 'esempio_8', 'codici_negativi', 'estremi', 'cerca_zero'],
    elenco: ['casa_blu', 'casa_blu_crlf', 'ctrl_z', 'tabulazioni', 'byte_alti', 'solo_spazi', 'file_vuoto'],
  }[programma];
  const tutti = casi(programma);
  let ultima = null;
  for (const nomeCaso of scelte) {
    const caso = tutti.find((c) => c.nome === nomeCaso);
    const pagina = await apri(url);
    try {
      const e = await comeDaFile(pagina, programma, caso);
      const difetti = confronta(e, caso);
      difetti.push(...await controllaDisegno(pagina, caso, e.uscita.toString('latin1')));
      verifica('disegno ' + programma + '.' + nomeCaso, difetti);
      ultima = pagina;
    } finally {
      if (ultima !== pagina) await pagina.close();
    }
    if (ultima) {
      if (nomeCaso === scelte[0]) await ultima.screenshot({ path: path.join(opzioni.pagina, 'schermata_' + programma + '_' + navigatore + '.png') });
      await ultima.close();
      ultima = null;
    }
  }
  if (programma === 'filvara') await disegnoDuranteAcquisizione(url);
  await paroleDeiConteggi(url);
}

// How many the drawing counts, said in words: the count a string's number agrees with its noun,
// and zero said as none, not as "0 of them".
const CONTEGGI = 'nodi|nodo|elementi|elemento|codici|codice|pezzi|pezzo|caselle|casella|caratteri|carattere|livelli|livello';
const SINGOLARI = new Set(['nodo', 'elemento', 'codice', 'pezzo', 'casella', 'carattere', 'livello']);
function accordi(testo) {
  const difetti = [];
  for (const m of testo.matchAll(new RegExp('(?<![\\d.,])(\\d+) (' + CONTEGGI + ')\\b', 'g'))) {
    const [tutto, numero, nome] = m;
    if (numero === '0') difetti.push('zero detto come numero: «' + tutto + '»');
    else if ((numero === '1') !== SINGOLARI.has(nome)) difetti.push('accordo sbagliato: «' + tutto + '»');
  }
  return difetti;
}

// Each program run with 0, 1 and 2 elements, as from a file: the words the drawing, its notes, the
// overview and each step shown on the drawing must hold, and every count in them agreeing.
const PAROLE = {
  main: [
    ['-1\n5\n', ['Albero vuoto.']],
    ['7\n-1\n7\n', ['Albero di 1 nodo;', 'Forma dell\'albero intero (1 nodo)', 'la minima possibile con 1 nodo è 0', 'contro un albero bilanciato di 1 nodo', 'aria:Albero di 1 nodo']],
    ['7\n3\n-1\n3\n', ['Albero di 2 nodi;', '(2 nodi)', 'con 2 nodi è 1', 'bilanciato di 2 nodi', 'aria:Albero di 2 nodi']],
  ],
  magazzino: [
    ['0\n5\n', ['Magazzino vuoto.']],
    ['5\n1\n0\n5\n', ['Magazzino di 1 codice.', 'totale 1 pezzo ', 'il codice 5 ha 1 pezzo.', '(1 nodo)', 'aria:Albero di 1 nodo']],
    ['5\n1\n9\n2\n0\n9\n', ['Magazzino di 2 codici.', 'totale 2 pezzi ', 'il codice 9 ha 2 pezzi.', '(2 nodi)']],
  ],
  filvara: [
    ['-1\n', ['coda1, dal fronte al fondo: nessun elemento', 'coda2 dopo l\'assegnazione coda2 = coda1: nessun elemento', 'aria:coda1, dal fronte al fondo, nessun elemento']],
    ['4\n-1\n', ['coda1, dal fronte al fondo: 1 elemento', 'La copia che la visualizzazione riceve e mostra: 1 elemento', 'la casella 1 di coda1 (4).']],
    ['4\n6\n-1\n', ['coda1, dal fronte al fondo: 2 elementi', 'aria:coda2 dopo l\'assegnazione coda2 = coda1, 2 elementi', 'la casella accodata dopo']],
  ],
  elenco: [
    ['', ['lista1 come letta da elenco.txt (senza gli spazi): nessun elemento', 'lista2, copia invertita di lista1: nessun elemento']],
    ['a', ['lista1 come letta da elenco.txt (senza gli spazi): 1 elemento', 'La lista dopo il passo: 1 elemento']],
    ['ab', ['lista1 epurata dai caratteri ripetuti: 2 elementi', 'La lista dopo il passo: 2 elementi', 'Numerata 1 la casella che predlista legge.']],
  ],
};
async function paroleDeiConteggi(url) {
  for (const [ingresso, attese] of PAROLE[programma]) {
    const pagina = await apri(url);
    try {
      await eseguiTesto(pagina, programma, ingresso);
      const testi = await testiDelDisegno(pagina);
      const difetti = [];
      for (const a of attese) {
        const [dove, frase] = a.startsWith('aria:') ? [testi.nomi, a.slice(5)] : [testi.tutto, a];
        if (!dove.includes(frase)) difetti.push('manca «' + frase + '»');
      }
      difetti.push(...accordi(testi.tutto + '\n' + testi.nomi));
      if (difetti.length) difetti.push('testi: ' + JSON.stringify(testi.tutto.slice(0, 1500)));
      verifica('parole ' + programma + ' con ' + JSON.stringify(ingresso), difetti);
    } finally {
      await pagina.close();
    }
  }
}

// The drawing's texts as read (the section's, the overview's, the tree's titles) and its names for
// assistive technology, at the end and at each step shown on the drawing, moved through by keys.
async function testiDelDisegno(pagina) {
  const leggi = () => pagina.evaluate(() => {
    const disegno = document.getElementById('disegno');
    const forma = document.getElementById('panoramica');
    return {
      tutto: [disegno.innerText, forma.innerText, ...[...disegno.querySelectorAll('title')].map((t) => t.textContent),
        document.getElementById('passo-disegno').textContent, document.getElementById('passo-riga').innerText].join('\n'),
      nomi: [...document.querySelectorAll('#tela [aria-label], #passo-riga [aria-label]')].map((e) => e.getAttribute('aria-label')).join('\n'),
    };
  });
  const testi = await leggi();
  const passi = await pagina.evaluate(() => window.Passi.risposta().passi.length);
  await pagina.focus('#passo-primo');
  await pagina.keyboard.press('Home');
  for (let k = 0; k < passi; k++) {
    if (k > 0) await pagina.keyboard.press('ArrowRight');
    const qui = await leggi();
    testi.tutto += '\n' + qui.tutto;
    testi.nomi += '\n' + qui.nomi;
  }
  return testi;
}

// The drawing of a case's run against its reference: a tree (main, magazzino) or the rows the
// program wrote (filvara, elenco).
async function controllaDisegno(pagina, caso, uscita) {
  if (programma === 'main' || programma === 'magazzino') {
    const r = riferimenti[programma](caso, uscita);
    return confrontaAlbero(await alberoDisegnato(pagina), r.albero, r.percorso, r.cercato, r.totali);
  }
  return controllaFile(pagina, righeScritte(programma, uscita));
}

// The tree drawn against the reference: each node under its own parent on its own side (with its
// total, `conTotali`), the path highlighted and the node searched.
function confrontaAlbero(disegnato, riferimento, percorso, cercato, conTotali) {
  const difetti = [];
  if (disegnato.length !== riferimento.tutti.size) difetti.push('nodi disegnati ' + disegnato.length + ', attesi ' + riferimento.tutti.size);
  for (const d of disegnato) {
    const r = riferimento.tutti.get(d.chiave);
    if (!r) {
      difetti.push('nodo ' + d.etichetta + ' non atteso');
      continue;
    }
    const padre = r.padre ? r.padre.chiave : null;
    const lato = r.padre ? r.lato : 'radice';
    if (d.padre !== padre || d.lato !== lato) difetti.push('nodo ' + d.chiave + ': padre ' + d.padre + ' ' + d.lato + ', atteso ' + padre + ' ' + lato);
    if (conTotali && d.totale !== r.totale) difetti.push('nodo ' + d.chiave + ': totale ' + d.totale + ', atteso ' + r.totale);
  }
  const evidenziati = disegnato.filter((d) => d.percorso).map((d) => d.chiave).sort((a, b) => a - b);
  const attesi = [...percorso].sort((a, b) => a - b);
  if (evidenziati.join(',') !== attesi.join(',')) difetti.push('percorso evidenziato [' + evidenziati + '], atteso [' + attesi + ']');
  const cercati = disegnato.filter((d) => d.cercato).map((d) => d.chiave);
  if (cercati.join(',') !== cercato.join(',')) difetti.push('nodo cercato [' + cercati + '], atteso [' + cercato + ']');
  return difetti;
}

// The rows drawn against those the program wrote (`attese`, by name): their values, a label in each
// box, and the count each row says it holds, in its heading and to assistive technology.
async function controllaFile(pagina, attese) {
  const difetti = [];
  const disegnate = await pagina.$$eval('#tela ol.fila', (file) => Object.fromEntries(file.map((f) => [
    f.dataset.nome,
    [...f.children].map((li) => ({ valore: Number(li.dataset.valore), testo: li.textContent })),
  ])));
  const conteggi = await pagina.$$eval('#tela ol.fila', (file) => Object.fromEntries(file.map((f) => [
    f.dataset.nome, { titolo: f.previousElementSibling.textContent, nome: f.getAttribute('aria-label') },
  ])));
  for (const [fila, valori] of Object.entries(attese)) {
    const d = disegnate[fila];
    if (!d) {
      difetti.push('manca la fila ' + fila);
      continue;
    }
    const viste = d.map((x) => x.valore);
    if (viste.join(',') !== valori.join(',')) difetti.push('fila ' + fila + ': [' + viste + '], attesa [' + valori + ']');
    if (d.some((x) => x.testo.trim() === '')) difetti.push('fila ' + fila + ': una casella senza etichetta');
    const quanti = valori.length === 0 ? 'nessun elemento' : valori.length === 1 ? '1 elemento' : valori.length + ' elementi';
    const { titolo, nome } = conteggi[fila];
    if (!titolo.endsWith(': ' + quanti) || !nome.endsWith(', ' + quanti)) difetti.push('fila ' + fila + ': ' + JSON.stringify(titolo) + ' e ' + JSON.stringify(nome) + ', attesi ' + quanti);
  }
  return difetti;
}

// filvara typed in the panel: while its acquisition goes on the drawing shows the first queue
// alone, its notes how many elements it holds (none before the first line); once a negative number has been typed, the copy and the second queue too, though the
// input has not ended.
async function disegnoDuranteAcquisizione(url) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, 'filvara');
    await pagina.click('#avvia');
    const difetti = [];
    const passi = [
      ['3', { coda1: [3] }, 'Acquisizione in corso: 1 elemento in coda.'],
      ['5 8', { coda1: [3, 5, 8] }, 'Acquisizione in corso: 3 elementi in coda.'],
      ['-1 7', { coda1: [3, 5, 8], copia: [3, 5, 8], coda2: [3, 5, 8] }, 'Acquisizione terminata.'],
    ];
    await attendiRiga(pagina);
    await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
    const inizio = await pagina.$eval('#note', (n) => n.textContent);
    if (!inizio.includes('Acquisizione in corso: la coda è ancora vuota.')) difetti.push('prima della prima riga le note dicono ' + JSON.stringify(inizio));
    for (const [riga, attese, nota] of passi) {
      if (!(await attendiRiga(pagina)).inAttesa) {
        difetti.push('il programma non aspetta la riga ' + JSON.stringify(riga));
        break;
      }
      await pagina.keyboard.type(riga);
      await pagina.keyboard.press('Enter');
      await attendiRiga(pagina);
      await pagina.waitForFunction(() => window.strutture.disegnoPronto(), { timeout: ATTESA_MS });
      const viste = JSON.stringify(await pagina.$$eval('#tela ol.fila', (file) => Object.fromEntries(
        file.map((f) => [f.dataset.nome, [...f.children].map((li) => Number(li.dataset.valore))]))));
      if (viste !== JSON.stringify(attese)) {
        difetti.push('dopo ' + JSON.stringify(riga) + ' il disegno mostra ' + viste + ', atteso ' + JSON.stringify(attese));
      }
      const note = await pagina.$eval('#note', (n) => n.textContent);
      if (!note.includes(nota)) difetti.push('dopo ' + JSON.stringify(riga) + ' le note dicono ' + JSON.stringify(note) + ', attesa ' + JSON.stringify(nota));
    }
    verifica('disegno filvara.durante_acquisizione', difetti);
  } finally {
    await pagina.close();
  }
}
