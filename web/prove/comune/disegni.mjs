// The drawing read back from the page, and the references it is checked against: the search tree
// an input builds and the walks in it, what the program wrote in its rows of boxes; distinct
// seeded values for drawings of any size.
import fs from 'node:fs';

// The search tree that inserting `voci` ([key, quantity] pairs) in order builds, with the total
// of each key.
export function alberoDiRicerca(voci) {
  const radice = { nodo: null };
  const tutti = new Map();
  for (const [chiave, quantita] of voci) {
    if (tutti.has(chiave)) {
      tutti.get(chiave).totale += quantita;
      continue;
    }
    const nuovo = { chiave, totale: quantita, sinistro: null, destro: null, padre: null };
    tutti.set(chiave, nuovo);
    if (!radice.nodo) {
      radice.nodo = nuovo;
      continue;
    }
    let n = radice.nodo;
    for (;;) {
      const lato = chiave < n.chiave ? 'sinistro' : 'destro';
      if (!n[lato]) {
        n[lato] = nuovo;
        nuovo.padre = n;
        nuovo.lato = lato;
        break;
      }
      n = n[lato];
    }
  }
  return { radice: radice.nodo, tutti };
}
export function percorsoFino(albero, chiave) {
  const percorso = [];
  for (let n = albero.tutti.get(chiave); n; n = n.padre) percorso.unshift(n.chiave);
  return percorso;
}
// The keys a search for `chiave` visits from the root: left when smaller, right when larger, up
// to the key or to the node whose child on that side is missing.
export function percorsoDellaRicerca(albero, chiave) {
  const percorso = [];
  for (let n = albero.radice; n; n = chiave < n.chiave ? n.sinistro : chiave > n.chiave ? n.destro : null) percorso.push(n.chiave);
  return percorso;
}

// The tree as the page drew it: each node's key, parent's key, side, total and highlighting.
export async function alberoDisegnato(pagina) {
  return pagina.$$eval('#tela svg g.nodo', (gruppi) => {
    const perIndice = new Map(gruppi.map((g) => [g.dataset.indice, g]));
    return gruppi.map((g) => {
      const testi = [...g.querySelectorAll('text')].map((t) => t.textContent);
      const padre = perIndice.get(g.dataset.padre);
      return {
        etichetta: testi.join(' '),
        chiave: Number(testi[0]),
        padre: padre ? Number(padre.querySelector('text').textContent) : null,
        lato: g.dataset.lato,
        totale: testi[1] !== undefined ? Number(testi[1].replace('tot ', '')) : null,
        percorso: g.classList.contains('percorso'),
        cercato: g.classList.contains('cercato'),
      };
    });
  });
}

// Between two texts of the program's output.
function tra(testo, inizio, fine) {
  const a = testo.indexOf(inizio);
  if (a < 0) return null;
  const b = fine === null ? testo.length : testo.indexOf(fine, a + inizio.length);
  return b < 0 ? null : testo.slice(a + inizio.length, b);
}

export const riferimenti = {
  // main: the tree its own preorder listing determines, and the search's walk in it: to the value
  // found (the node searched), or to where the walk for an absent value fell off the tree.
  main(caso, uscita) {
    const elenco = tra(uscita, '\tVisita dell\'albero in preordine.\n\n', '\n\n\tInserire l\'elemento da ricercare: ');
    const valori = elenco === null || elenco.startsWith('\tAlbero privo') ? [] : elenco.split('\n').filter(Boolean).map(Number);
    const albero = alberoDiRicerca(valori.map((v) => [v, 0]));
    const ricerca = /L'elemento (-?\d+) (e' presente|non e' presente)/.exec(uscita);
    if (!ricerca) return { albero, percorso: [], cercato: [], totali: false };
    const valore = Number(ricerca[1]);
    const percorso = percorsoDellaRicerca(albero, valore);
    return { albero, percorso, cercato: albero.tutti.has(valore) ? [valore] : [], totali: false };
  },
  // magazzino: the search tree of the input's codes with their totals, as the test builds it
  // from the input (cases of whole numbers in range only), and the path to the code searched.
  magazzino(caso) {
    const numeri = fs.readFileSync(caso.ingresso, 'latin1').split(/\s+/).filter(Boolean).map(Number);
    const voci = [];
    let i = 0;
    while (i < numeri.length && numeri[i] !== 0) {
      voci.push([numeri[i], numeri[i + 1]]);
      i += 2;
    }
    const albero = alberoDiRicerca(voci);
    const cercato = numeri[i + 1];
    const trovato = albero.tutti.has(cercato);
    return { albero, percorso: trovato ? percorsoFino(albero, cercato) : [], cercato: trovato ? [cercato] : [], totali: true };
  },
};

// The rows of boxes in the order the program itself wrote them.
export function righeScritte(nome, uscita) {
  if (nome === 'filvara') {
    const parti = uscita.split('\tVisualizzazione dei nodi: \n').slice(1).map((p) => p.split('\n')[0]);
    const valori = (p) => p.split('\t').filter(Boolean).map(Number);
    const mostrate = uscita.includes('Visualizzazione di una coda vuota!') ? [[], []] : parti.map(valori);
    return { coda1: mostrate[0], copia: mostrate[0], coda2: mostrate[1] };
  }
  const byte = (t) => [...t].map((c) => c.charCodeAt(0));
  const eco = tra(uscita, '\tVisualizzazione a video del contenuto del file\n', '\n\n\tStampa della lista epurata: \n');
  const stampata = (t) => {
    if (t === 'La lista e\' vuota!') return [];
    const elementi = [];
    for (let i = 0; i < t.length; i += 3) elementi.push(t.charCodeAt(i));
    return elementi;
  };
  return {
    letta: byte(eco).filter((b) => b !== 32),
    epurata: stampata(tra(uscita, '\tStampa della lista epurata: \n', '\n\n\tStampa della lista epurata ed invertita: ')
    ),
    invertita: stampata(tra(uscita, '\n\tStampa della lista epurata ed invertita: \n', null).replace(/\n$/, '')),
  };
}

// Distinct values in 1..massimo from a seeded generator, in the order drawn.
export function casuali(n, seme, massimo) {
  let x = seme;
  const visti = new Set();
  while (visti.size < n) {
    x = (Math.imul(x, 1103515245) + 12345) & 0x7fffffff;  // in 32 bits, exact
    visti.add(1 + ((x >>> 8) % massimo));
  }
  return [...visti];
}

// The steps the page shows of the run it shows, against the drawing module's own answer for that
// run's input (asked of a worker of the test's own, which leaves the page's requests alone): the
// steps of the release after the program's final pause ("rilascio") only once the run has ended
// (`finita`), all the others as they are.
export async function passiDellaCorsa(pagina, finita) {
  const { mostrati, modulo } = await pagina.evaluate(async () => {
    const corsa = Pagina.esecuzione.mostrata;
    const nome = corsa.nome;
    const [byte, fine] = nome === 'elenco' ? [corsa.elenco || new Uint8Array(0), corsa.elenco ? 1 : 0] : [corsa.ingressoDato(), corsa.chiuso ? 1 : 0];
    const d = await Lavoratori.disegnatore(nome, 'prova');
    return { mostrati: window.Passi.risposta(), modulo: JSON.parse(await d.chiedi('_passi', byte, [fine, 0, 1 << 30])) };
  });
  if (!mostrati) return ['nessun passo mostrato'];
  const dopo = (p) => !finita && p.fase === 'rilascio';
  // The window the page holds, of the module's whole answer.
  const attesi = {
    passi: modulo.passi.filter((p) => !dopo(p)).slice(mostrati.da, mostrati.da + mostrati.passi.length),
    conteggi: modulo.conteggi.filter((c) => !dopo(c)),
  };
  const difetti = [];
  const cosa = finita ? 'a corsa finita' : 'a corsa non finita';
  const fasi = (passi) => [...new Set(passi.map((p) => p.fase))].join(', ');
  if (mostrati.passi.some(dopo)) difetti.push(cosa + ' i passi mostrano già il rilascio dopo la pausa (fasi: ' + fasi(mostrati.passi) + ')');
  if (JSON.stringify(mostrati.passi) !== JSON.stringify(attesi.passi)) {
    difetti.push(cosa + ' i passi mostrati (' + mostrati.passi.length + ', fasi: ' + fasi(mostrati.passi) + ') non sono quelli del modulo (' +
      attesi.passi.length + ', fasi: ' + fasi(attesi.passi) + ')');
  }
  if (JSON.stringify(mostrati.conteggi) !== JSON.stringify(attesi.conteggi)) difetti.push(cosa + ' i conteggi mostrati non sono quelli del modulo');
  return difetti;
}
