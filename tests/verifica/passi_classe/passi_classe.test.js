// The class view's drivers (verifica/passi/classe_<programma>.cpp) run on the samples and on small
// inputs of the test's own, with the model's classes and with small classes: every line in the
// form of a step (the page's controllaPasso), the last one the `fine` line; the copies' and the
// release's blocks against what the test computes from the input; a class written another way
// giving the model's compared fields; a class that crashes leaving its steps before the crash.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const { controllaPasso } = require('../../../web/pagina/formato_passi.js');

const cartella = fs.mkdtempSync(path.join(os.tmpdir(), 'passi-classe-'));
test.after(() => fs.rmSync(cartella, { recursive: true, force: true }));

const esempi = process.env.PASSI_ESEMPI;

// The driver `nome` on `ingresso` (the text of an input, or a sample's file): its steps, and the
// `fine` line when there is one.
function passi(nome, ingresso) {
  let file = ingresso.file;
  if (!file) {
    file = path.join(cartella, `${nome}-${Math.random().toString(36).slice(2)}.in`);
    fs.writeFileSync(file, ingresso.testo);
  }
  const uscita = path.join(cartella, `${nome}-${path.basename(file)}.passi`);
  const r = spawnSync(process.env[`PASSI_${nome}`], [file, uscita], { encoding: 'utf8' });
  const righe = fs.readFileSync(uscita, 'utf8').split('\n');
  assert.equal(righe.pop(), '', 'every line ends with \\n');
  const oggetti = righe.map((r) => JSON.parse(r));
  const fine = oggetti.length && oggetti[oggetti.length - 1].fine === true ? oggetti.pop() : null;
  oggetti.forEach((p, n) => {
    controllaPasso({ ...p, n }, n);
    assert.ok(Number.isInteger(p.allocazioni_del_passo) && Number.isInteger(p.rilasci_del_passo));
    assert.ok(p.fissato === undefined || (typeof p.fissato === 'string' && p.fissato.length > 0));
    assert.ok(p.percorso.length <= 500 && p.valori.length <= 500);
  });
  return { passi: oggetti, fine, stato: r.status, segnale: r.signal };
}

const campi = ['fase', 'operazione', 'struttura', 'percorso', 'percorso_in_tutto', 'valori',
  'valori_in_tutto', 'allocazioni_del_passo', 'rilasci_del_passo'];
const confrontati = (p) => JSON.stringify(campi.map((c) => p[c]));

const sample = (nome) => ({ file: path.join(esempi, nome) });
const ingressi_coda = [sample('filvara.in'), { testo: '4\n8\n15\n16\n23\n42\n-1\n' }, { testo: '-5\n' }];

function valori_coda(testo) {
  const v = [];
  for (const t of testo.split(/\s+/).filter(Boolean)) {
    if (Number(t) < 0) break;
    v.push(Number(t));
  }
  return v;
}
const testo_di = (i) => i.testo ?? fs.readFileSync(i.file, 'utf8');

const copie = (r) => r.passi.filter((p) => p.operazione === 'ccoda(ccoda&)' || p.operazione === 'operator=');

test('the model queue: each copy 3n allocations and 2n releases, fixed; each value one node; the steps end', () => {
  for (const ingresso of ingressi_coda) {
    const n = valori_coda(testo_di(ingresso)).length;
    const r = passi('filvara_modello', ingresso);
    assert.ok(r.fine, 'the run ends with its fine line');
    assert.equal(r.fine.programma, 'filvara');
    assert.equal(r.fine.elementi, n);
    assert.equal(copie(r).length, 3);
    for (const p of copie(r)) {
      assert.deepEqual([p.allocazioni_del_passo, p.rilasci_del_passo], [3 * n, 2 * n]);
      // In agreement with the operation's gender: "quello dell'esercizio, costruito", "quella".
      assert.equal(p.fissato, p.operazione === 'operator=' ? 'costruita dalle operazioni della coda' : 'costruito dalle operazioni della coda');
    }
    const incoda = r.passi.filter((p) => p.operazione === 'incoda');
    assert.deepEqual(incoda.map((p) => p.percorso[0]), valori_coda(testo_di(ingresso)));
    assert.ok(incoda.every((p) => p.allocazioni_del_passo === 1 && p.fissato));
    // Each display drains its copy front first.
    for (const q of ['coda1', 'coda2']) {
      const letti = r.passi.filter((p) => p.struttura === `copia di ${q}` && p.operazione === 'fuoricoda');
      assert.deepEqual(letti.map((p) => p.percorso[0]), valori_coda(testo_di(ingresso)));
    }
    // main's end releases coda2's nodes, then coda1's, one step each.
    const rilasci = r.passi.filter((p) => p.fase === 'rilascio');
    assert.deepEqual(rilasci.map((p) => p.struttura),
      n === 0 ? ['coda2', 'coda1'] : [...Array(n).fill('coda2'), ...Array(n).fill('coda1')]);
  }
});

test('a copy that walks the chain: n allocations and no release where the model makes 3n and 2n', () => {
  const ingresso = ingressi_coda[1];
  const n = valori_coda(testo_di(ingresso)).length;
  const r = passi('filvara_copia_catena', ingresso);
  assert.ok(r.fine);
  assert.equal(copie(r).length, 3);
  for (const p of copie(r)) assert.deepEqual([p.allocazioni_del_passo, p.rilasci_del_passo], [n, 0]);
});

// A class written another way on each input: it ends, and its compared fields are the model's.
function come_il_modello(modello, sua, ingressi) {
  for (const ingresso of ingressi) {
    const m = passi(modello, ingresso);
    const s = passi(sua, ingresso);
    assert.ok(s.fine);
    assert.deepEqual(s.passi.map(confrontati), m.passi.map(confrontati));
  }
}

test('a queue whose every member is in its class: the same compared fields as the model', () => {
  come_il_modello('filvara_modello', 'filvara_int_bool', ingressi_coda);
});

// The tree of main's input (values up to a negative one, then the value searched) in postorder.
function postordine(testo) {
  const radice = { k: null };
  for (const t of testo.split(/\s+/).filter(Boolean)) {
    const v = Number(t);
    if (v < 0) break;
    let n = radice;
    while (n.k !== null && n.k !== v) {
      const lato = v < n.k ? 's' : 'd';
      n[lato] = n[lato] || { k: null };
      n = n[lato];
    }
    n.k = v;
  }
  const ordine = [];
  const visita = (n) => {
    if (!n || n.k === null) return;
    visita(n.s);
    visita(n.d);
    ordine.push(n.k);
  };
  visita(radice);
  return ordine;
}

const ingressi_albero = [sample('main.in'), { testo: '8 3 10 1 6 14 4 7 13 6 -1 7\n' }, { testo: '-1 3\n' }];

test('the model tree: released children before parents, left before right, each step fixed', () => {
  for (const ingresso of ingressi_albero) {
    const r = passi('main_modello', ingresso);
    assert.ok(r.fine);
    const rilasci = r.passi.filter((p) => p.fase === 'rilascio');
    const attesi = postordine(testo_di(ingresso));
    if (attesi.length === 0) {
      assert.equal(rilasci.length, 1);
      assert.equal(rilasci[0].rilasci_del_passo, 0);
    } else {
      assert.deepEqual(rilasci.map((p) => p.percorso[0]), attesi);
    }
    assert.ok(rilasci.every((p) => p.fissato === 'i figli prima del padre, il sinistro prima del destro'));
    // One node per key added, none for a key already there.
    const inserimenti = r.passi.filter((p) => p.operazione === 'inseriscivalore');
    assert.equal(inserimenti.reduce((s, p) => s + p.allocazioni_del_passo, 0), attesi.length);
  }
});

test('a tree released parents first: its first release names the root', () => {
  const ingresso = ingressi_albero[1];
  const modello = passi('main_modello', ingresso).passi;
  const suoi = passi('main_padri_prima', ingresso).passi;
  const primo = suoi.findIndex((p, i) => confrontati(p) !== confrontati(modello[i]));
  assert.equal(suoi[primo].fase, 'rilascio');
  assert.equal(suoi[primo].operazione, '~alberobin');
  assert.deepEqual(suoi[primo].percorso, [8]);
  assert.equal(modello[primo].percorso[0], postordine(testo_di(ingresso))[0]);
  assert.ok(modello[primo].fissato);
});

test('a class that ends the process mid-way: the steps before it, no fine line', () => {
  const r = passi('main_interrotto', sample('main.in'));
  assert.equal(r.fine, null);
  assert.notEqual(r.stato, 0);
  // 50, 30, 70 and 20 inserted; 40, a right child below 30, ends it.
  assert.deepEqual(r.passi.map((p) => p.operazione), ['alberobin()', ...Array(4).fill('inseriscivalore')]);
  assert.equal(r.passi[4].testo.startsWith('inseriscivalore(20)'), true);
});

test('the warehouse on the model tree: codes inserted once each, released in postorder', () => {
  const r = passi('magazzino_modello', { testo: '5 10\n3 4\n5 7\n8 1\n4 2\n0\n4\n' });
  assert.ok(r.fine);
  assert.deepEqual(r.passi.filter((p) => p.operazione === 'inserisci').map((p) => p.allocazioni_del_passo), [1, 1, 0, 1, 1]);
  assert.deepEqual(r.passi.filter((p) => p.fase === 'ricerca').map((p) => [p.operazione, p.percorso]),
    [['cercanodo', [5, 3, 4]], ['ricercaquantita', [5, 3, 4]]]);
  assert.deepEqual(r.passi.filter((p) => p.fase === 'rilascio').map((p) => p.percorso[0]), [4, 3, 8, 5]);
});

// The list of elenco's input: the bytes kept (carriage returns dropped, a Ctrl-Z the end, no
// blank), the purged list (first occurrences) and the later occurrences removed, in the purge's
// order (by position, then along the list).
function lista_di(testo) {
  const tenuti = [];
  for (const b of Buffer.from(testo, 'latin1')) {
    if (b === 26) break;
    if (b !== 13 && b !== 32) tenuti.push(b);
  }
  const epurata = [...new Set(tenuti)];
  const tolti = epurata.flatMap((c) => tenuti.filter((x) => x === c).slice(1));
  return { tenuti, epurata, tolti };
}
const ingressi_lista = [sample('elenco.txt'), { testo: 'aab a\r\nba\tx\x1az z' }, { testo: '' },
  { testo: '   ' }];
const testo_lista = (i) => i.testo ?? fs.readFileSync(i.file, 'latin1');
const di = (r, fase, operazione) => r.passi.filter((p) => p.fase === fase && p.operazione === operazione);

test('the model list: a node per character loaded and copied, one per later occurrence purged, released front first', () => {
  for (const ingresso of ingressi_lista) {
    const { tenuti, epurata, tolti } = lista_di(testo_lista(ingresso));
    const r = passi('elenco_modello', ingresso);
    assert.ok(r.fine);
    assert.equal(r.fine.programma, 'elenco');
    assert.equal(r.fine.elementi, tenuti.length);
    const caricati = di(r, 'caricamento', 'inslista');
    assert.deepEqual(caricati.map((p) => p.percorso[0]), tenuti);
    assert.ok(caricati.every((p) => p.allocazioni_del_passo === 1 && p.fissato === 'un nodo per elemento aggiunto'));
    const cancellati = di(r, 'epurazione', 'canclista');
    assert.deepEqual(cancellati.map((p) => p.percorso[0]), tolti);
    assert.ok(cancellati.every((p) => p.rilasci_del_passo === 1 && p.fissato));
    // One closing step per position of the purged list, or one for the empty list.
    assert.equal(di(r, 'epurazione', 'epurazione').length, Math.max(epurata.length, 1));
    assert.deepEqual(di(r, 'inversione', 'inslista').map((p) => p.percorso[0]), epurata);
    const inverso = [...epurata].reverse();
    assert.deepEqual(di(r, 'stampa', 'stampa').map((p) => [p.struttura, p.percorso]),
      [['lista1', epurata], ['lista2', inverso]]);
    const rilasci = r.passi.filter((p) => p.fase === 'rilascio');
    const attesi = (nome, c) => (c.length ? c.map((x) => [nome, x]) : [[nome, undefined]]);
    assert.deepEqual(rilasci.map((p) => [p.struttura, p.percorso[0]]),
      [...attesi('lista2', inverso), ...attesi('lista1', epurata)]);
    assert.ok(rilasci.every((p) => p.fissato === 'un nodo alla volta dalla testa'));
    assert.ok(r.passi.every((p) => !/ Qui la lista/.test(p.testo)));
  }
});

test('a list whose every member is in its class: the same compared fields as the model', () => {
  come_il_modello('elenco_modello', 'elenco_altri_privati', ingressi_lista);
});

test('lists that leak or release from the back: their purge and destructor steps differ where the model\'s are fixed', () => {
  const ingresso = ingressi_lista[1];
  const { tenuti, epurata } = lista_di(testo_lista(ingresso));
  const modello = passi('elenco_modello', ingresso);
  const perde = passi('elenco_distruttore_perde', ingresso);
  assert.deepEqual(perde.passi.filter((p) => p.fase === 'rilascio').map((p) => [p.struttura, p.rilasci_del_passo]),
    [['lista2', 0], ['lista1', 0]]);
  const coda = passi('elenco_dalla_coda', ingresso);
  assert.ok(coda.fine);
  assert.equal(coda.passi.length, modello.passi.length);
  const diversi = coda.passi.map((p, i) => [p, modello.passi[i]]).filter(([p, m]) => confrontati(p) !== confrontati(m));
  const cancellati = diversi.filter(([p]) => p.operazione === 'canclista');
  assert.equal(cancellati.length, tenuti.length - epurata.length);
  assert.ok(cancellati.every(([p, m]) => p.rilasci_del_passo === 0 && m.rilasci_del_passo === 1 && m.fissato));
  const rilasci = diversi.filter(([p]) => p.fase === 'rilascio');
  assert.equal(rilasci[0][0].percorso[0], epurata[0]);  // lista2's last node, the model's first
  assert.equal(rilasci[0][1].percorso[0], epurata[epurata.length - 1]);
  assert.ok(rilasci.every(([, m]) => m.fissato));
});

test('a list without the canclista the purge calls: its steps all the same, each saying what is missing', () => {
  const r = passi('elenco_senza_canclista', ingressi_lista[1]);
  assert.ok(r.fine);
  const cancellati = di(r, 'epurazione', 'canclista');
  assert.ok(cancellati.length > 0);
  assert.ok(cancellati.every((p) => p.rilasci_del_passo === 0 && /non ha canclista/.test(p.testo)));
  assert.ok(r.passi.some((p) => p.fase === 'rilascio'));
});
