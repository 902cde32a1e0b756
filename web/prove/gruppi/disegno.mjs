// The group `disegno <programma>`: the drawing read back from the page against a reference made
// from the program's own output (or input), and a screenshot at the end; for filvara, the drawing
// while a typed acquisition goes on.
import path from 'node:path';
import { opzioni, programma, navigatore } from '../comune/ambiente.mjs';
import { casi } from '../comune/casi.mjs';
import { ATTESA_MS, apri, scegli, comeDaFile, attendiRiga } from '../comune/pagina.mjs';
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
    const quanti = valori.length === 1 ? '1 elemento' : valori.length + ' elementi';
    const { titolo, nome } = conteggi[fila];
    if (!titolo.endsWith(': ' + quanti) || !nome.endsWith(', ' + quanti)) difetti.push('fila ' + fila + ': ' + JSON.stringify(titolo) + ' e ' + JSON.stringify(nome) + ', attesi ' + quanti);
  }
  return difetti;
}

// filvara typed in the panel: while its acquisition goes on the drawing shows the first queue
// alone; once a negative number has been typed, the copy and the second queue too, though the
// input has not ended.
async function disegnoDuranteAcquisizione(url) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, 'filvara');
    await pagina.click('#avvia');
    const difetti = [];
    const passi = [
      ['3 5', { coda1: [3, 5] }],
      ['-1 7', { coda1: [3, 5], copia: [3, 5], coda2: [3, 5] }],
    ];
    for (const [riga, attese] of passi) {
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
    }
    verifica('disegno filvara.durante_acquisizione', difetti);
  } finally {
    await pagina.close();
  }
}
