// The group `panoramica`: the overview of a tree's shape against the test's own tree, random and
// sorted input, and the part drawn of a tree of 10^4 values.
import { apri, eseguiTesto } from '../comune/pagina.mjs';
import { verifica } from '../comune/verifiche.mjs';
import { alberoDiRicerca, percorsoDellaRicerca, alberoDisegnato, casuali } from '../comune/disegni.mjs';

// The overview of a tree's shape against the test's own tree: the nodes on each level (or run of
// levels) against a perfectly balanced tree of as many nodes, the height in edges against
// floor(log2 n), the average depth (the root at depth 0) against the balanced tree's and against
// the one expected of n distinct values inserted in random order. Random and sorted input, trees
// of 1, 2 and 7 nodes, and trees of 10^4 and 10^5 values of which the page draws a part: every
// node drawn is the reference's, with its own parent where the parent is drawn, and the search's
// path whole.
export default async function gruppoPanoramica(url) {
  const prove = [
    ['1 valore', [42], 'cerca'],
    ['2 valori', [42, 17], 'cerca'],
    ['7 valori', [50, 30, 70, 20, 40, 60, 80], 'cerca'],
    ['300 valori casuali', casuali(300, 31, 1000000), 'cerca'],
    ['300 valori crescenti', Array.from({ length: 300 }, (_, i) => 3 * i + 1), 'cerca'],
    ['10^4 valori casuali', casuali(10000, 32, 1000000), 'cerca'],
    ['10^4 valori casuali, un valore assente', casuali(10000, 33, 1000000), 'assente'],
    ['10^5 valori casuali', casuali(100000, 34, 10000000), 'cerca'],
    // A chain longer than the page draws: the walk to its end drawn in part.
    ['3000 valori crescenti', Array.from({ length: 3000 }, (_, i) => 2 * i + 5), 'salto'],
  ];
  for (const [descrizione, valori, ricerca] of prove) {
    const pagina = await apri(url);
    try {
      const albero = alberoDiRicerca(valori.map((v) => [v, 0]));
      const { livelli, somma, profondo } = livelliDellAlbero(albero);
      // The deepest value, or a value next to it that is not in the tree.
      const cercato = ricerca !== 'assente' ? profondo.chiave : profondo.chiave + (albero.tutti.has(profondo.chiave + 1) ? -1 : 1);
      const e = await eseguiTesto(pagina, 'main', valori.join('\n') + '\n-1\n' + cercato + '\n');
      const difetti = [...e.problemi];
      const n = valori.length;
      const pari = livelliBilanciati(n);
      const attesa = {
        nodi: n, altezza: livelli.length - 1, altezzaMinima: Math.floor(Math.log2(n)),
        profonditaMedia: somma / n, profonditaBilanciata: pari.reduce((s, c, k) => s + c * k, 0) / n, profonditaCasuale: profonditaCasuale(n),
      };
      const vista = await panoramicaMostrata(pagina);
      // The height counted as the program counts it: the one it wrote.
      const scritta = /La profondita' dell'albero e': (\d+)/.exec(e.uscita.toString('latin1'));
      if (!scritta || Number(scritta[1]) !== attesa.altezza) difetti.push('il programma scrive l\'altezza ' + (scritta && scritta[1]) + ', la prova conta ' + attesa.altezza);
      if (!vista) {
        verifica('panoramica: ' + descrizione, [...difetti, 'nessuna panoramica']);
        continue;
      }
      difetti.push(...controllaMisure(vista, attesa, n));
      difetti.push(...controllaRighe(vista, livelli, pari));
      difetti.push(...await controllaParteDisegnata(pagina, albero, n, cercato, ricerca));
      verifica('panoramica: ' + descrizione, difetti);
    } finally {
      await pagina.close();
    }
  }
}

// The test's own count of the tree's nodes on each level, the sum of their depths, and the
// deepest node (the last met on the deepest level).
function livelliDellAlbero(albero) {
  const livelli = [];
  let somma = 0;
  let profondo = albero.radice;
  const pila = [[albero.radice, 0]];
  while (pila.length > 0) {
    const [n, d] = pila.pop();
    livelli[d] = (livelli[d] || 0) + 1;
    somma += d;
    if (d === livelli.length - 1) profondo = n;
    for (const c of [n.sinistro, n.destro]) if (c) pila.push([c, d + 1]);
  }
  return { livelli, somma, profondo };
}

// The average depth of the nodes (the root at depth 0) expected of a search tree built from n
// distinct values in random order: 2(1 + 1/n)H_n - 4, H_n = 1 + 1/2 + ... + 1/n summed here for
// every n (0.5 for 2 nodes, about 1.93 for 7, 20.18 for 10^5).
function profonditaCasuale(n) {
  let armonico = 0;
  for (let k = n; k >= 1; k--) armonico += 1 / k;
  return 2 * (1 + 1 / n) * armonico - 4;
}

// The nodes on each level of a perfectly balanced tree of n nodes: 2^k on each level k above the
// last, floor(log2 n), which holds the n - (2^k - 1) left.
function livelliBilanciati(n) {
  return Array.from({ length: Math.floor(Math.log2(n)) + 1 }, (_, k) => Math.min(2 ** k, n - (2 ** k - 1)));
}

// The overview as shown: its data, its text, and its rows of levels (data and first three cells);
// null when there is none.
function panoramicaMostrata(pagina) {
  return pagina.evaluate(() => {
    const s = document.querySelector('#panoramica .panoramica');
    if (!s) return null;
    return {
      dati: { ...s.dataset }, testo: s.textContent,
      righe: [...s.querySelectorAll('tbody tr')].map((r) => ({ ...r.dataset, celle: [...r.children].slice(0, 3).map((c) => c.textContent) })),
    };
  });
}

// The overview's figures, in its data and in its text, and whether it calls the tree a chain.
function controllaMisure(vista, attesa, n) {
  const difetti = [];
  for (const [chiave, valore] of Object.entries(attesa)) {
    const visto = Number(vista.dati[chiave]);
    if (!(Math.abs(visto - valore) < 1e-9)) difetti.push(chiave + ' ' + vista.dati[chiave] + ', atteso ' + valore);
  }
  const formato = (x) => x.toLocaleString('it-IT', { maximumFractionDigits: 2 });
  for (const x of [attesa.altezza, attesa.altezzaMinima, attesa.profonditaMedia, attesa.profonditaBilanciata, attesa.profonditaCasuale]) {
    if (!vista.testo.includes(formato(x))) difetti.push('il testo non dice ' + formato(x) + ': ' + JSON.stringify(vista.testo.slice(0, 300)));
  }
  if (!/ordine casuale/.test(vista.testo) || !vista.testo.includes('radice') || !vista.testo.includes('profondità 0')) {
    difetti.push('il testo non dice di che profondità media si tratta: ' + JSON.stringify(vista.testo.slice(0, 400)));
  }
  const catena = vista.testo.includes('catena');
  if (catena !== (n >= 3 && attesa.altezza === n - 1)) difetti.push(catena ? 'dice catena un albero che non lo è' : 'non dice catena una catena');
  return difetti;
}

// The rows of levels: consecutive from the root to the height, each run of levels with the
// tree's nodes there and the balanced tree's.
function controllaRighe(vista, livelli, pari) {
  const difetti = [];
  let prossimo = 0;
  for (const r of vista.righe) {
    const [da, a] = [Number(r.da), Number(r.a)];
    if (da !== prossimo || a < da) difetti.push('righe non consecutive: ' + r.da + '–' + r.a + ' dopo ' + (prossimo - 1));
    prossimo = a + 1;
    let qui = 0;
    let pariQui = 0;
    for (let k = da; k <= a; k++) {
      qui += livelli[k] || 0;
      pariQui += pari[k] || 0;
    }
    if (Number(r.nodi) !== qui || Number(r.bilanciato) !== pariQui || r.celle[1] !== String(qui) || r.celle[2] !== String(pariQui)) {
      difetti.push('livelli ' + da + '–' + a + ': ' + r.celle.join(' / ') + ', attesi ' + qui + ' e ' + pariQui);
    }
  }
  if (prossimo !== livelli.length) difetti.push('le righe arrivano al livello ' + (prossimo - 1) + ', l\'altezza è ' + (livelli.length - 1));
  return difetti;
}

// The part drawn of the tree of n values: the reference's nodes, each under its own parent, and
// the search's walk.
async function controllaParteDisegnata(pagina, albero, n, cercato, ricerca) {
  const difetti = [];
  const disegnato = await alberoDisegnato(pagina);
  // Nodes hanging from an ancestor drawn, the nodes between them left out: their key and how many.
  const salti = new Map(await pagina.$$eval('#tela g.nodo[data-salto]', (g) => g.map((x) => [Number(x.dataset.chiave), Number(x.dataset.salto)])));
  if (n > 2000 && disegnato.length >= 2000) difetti.push(disegnato.length + ' nodi disegnati di ' + n);
  if (n <= 2000 && disegnato.length !== n) difetti.push(disegnato.length + ' nodi disegnati, attesi ' + n);
  for (const d of disegnato) {
    const r = albero.tutti.get(d.chiave);
    if (!r) difetti.push('nodo ' + d.chiave + ' non atteso');
    else if (!salti.has(d.chiave) && (d.padre !== (r.padre ? r.padre.chiave : null) || d.lato !== (r.padre ? r.lato : 'radice'))) {
      difetti.push('nodo ' + d.chiave + ': padre ' + d.padre + ' ' + d.lato);
    }
  }
  difetti.push(...controllaCammino(disegnato, salti, albero, cercato, ricerca));
  return difetti;
}

// The search's walk highlighted whole; a walk too long for the page, its first and last nodes at
// least, each stretch left out counted by the node drawn below it; the node searched.
function controllaCammino(disegnato, salti, albero, cercato, ricerca) {
  const difetti = [];
  const evidenziati = disegnato.filter((d) => d.percorso).map((d) => d.chiave).sort((a, b) => a - b);
  const percorso = percorsoDellaRicerca(albero, cercato);
  const lasciati = [...salti].filter(([c]) => percorso.includes(c)).reduce((s, [, g]) => s + g, 0);
  const inOrdine = [...percorso].sort((a, b) => a - b);
  if (salti.size === 0 && evidenziati.join(',') !== inOrdine.join(',')) difetti.push('percorso evidenziato [' + evidenziati + '], atteso [' + inOrdine + ']');
  if (salti.size > 0 && (evidenziati.some((c) => !percorso.includes(c)) || !evidenziati.includes(percorso[0]) ||
    !evidenziati.includes(percorso[percorso.length - 1]) || evidenziati.length + lasciati !== percorso.length)) {
    difetti.push('percorso evidenziato di ' + evidenziati.length + ' nodi e ' + lasciati + ' lasciati fuori, atteso di ' + percorso.length + ' dalla radice a ' + percorso[percorso.length - 1]);
  }
  if (ricerca === 'salto' && salti.size === 0) difetti.push('nessun tratto del percorso lasciato fuori: la prova non lo distingue');
  const trovati = disegnato.filter((d) => d.cercato).map((d) => d.chiave).join(',');
  if (trovati !== (ricerca !== 'assente' ? String(cercato) : '')) difetti.push('nodo cercato [' + trovati + ']');
  return difetti;
}
