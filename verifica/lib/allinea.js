// The student's steps of a view lined up with the model's, and the words of each difference: pure,
// on streams of steps (async iterables), so that any number of steps goes through in bounded
// memory. Phases are lined up in order by name (a phase only one side has gets the other side's
// steps absent), and within a phase the steps one by one. A pair differs when a compared field
// differs; it is a fault (`guasto`) when the model's step says the exercise fixes it (`fissato`).
'use strict';

const PASSO_ASSENTE = 'Il tuo programma non arriva a questo passo.';

// The phase of a step line, taken without parsing it where the line begins with it (the services
// view's lines all do), else parsed. null for the line of the end.
const INIZIO = /^\{"fase":("(?:[^"\\]|\\.)*"),/;
function faseDellaRiga(riga) {
  const m = INIZIO.exec(riga);
  if (m) return JSON.parse(m[1]);
  const p = JSON.parse(riga);
  return p.fine === true ? null : p.fase;
}

// The phases of a side, in order, from its lines: [{ fase, passi }].
async function fasiDi(righe) {
  const fasi = [];
  for await (const riga of righe) {
    if (!riga) continue;
    const f = faseDellaRiga(riga);
    if (f === null) continue;
    if (fasi.length && fasi[fasi.length - 1].fase === f) fasi[fasi.length - 1].passi++;
    else fasi.push({ fase: f, passi: 1 });
  }
  return fasi;
}

// The pairs of phases: [[student's phase or null, model's phase or null]]. A student's phase that
// comes later among the model's leaves the model's phases before it without the student's.
function coppieDiFasi(tue, sue) {
  const coppie = [];
  let i = 0;
  let j = 0;
  while (i < tue.length || j < sue.length) {
    if (i < tue.length && j < sue.length && tue[i].fase === sue[j].fase) coppie.push([tue[i++], sue[j++]]);
    else if (j < sue.length && (i >= tue.length || sue.slice(j + 1).some((f) => f.fase === tue[i].fase))) coppie.push([null, sue[j++]]);
    else if (i < tue.length) coppie.push([tue[i++], null]);
    else coppie.push([null, sue[j++]]);
  }
  return coppie;
}

// A step's own allocations and releases: its `_del_passo` fields, else what its phase's counts
// grew by since the step before in the same phase (`prima`).
function delPasso(p, prima) {
  return {
    allocazioni: p.allocazioni_del_passo !== undefined ? p.allocazioni_del_passo : p.allocazioni - prima.allocazioni,
    rilasci: p.rilasci_del_passo !== undefined ? p.rilasci_del_passo : p.rilasci - prima.rilasci,
  };
}

const tutti = (p, campo) => (p[campo + '_in_tutto'] !== undefined ? p[campo + '_in_tutto'] : p[campo].length);
const stessi = (a, b) => a.length === b.length && a.every((x, i) => x === b[i]);
const stessaLista = (s, m, campo) => stessi(s[campo], m[campo]) && tutti(s, campo) === tutti(m, campo);

// Whether `s` and `m` both release and only one names its block: a class view names a block by
// the value of the one operation that allocated it, so a queue its copies rebuilt has blocks no
// name tells. The blocks are not compared then (the releases' counts still are).
function nomeIgnoto(s, m, contiS, contiM) {
  const senzaNome = (p) => p.allocazioni_del_passo !== undefined && p.percorso.length === 0;
  const diClasse = s.allocazioni_del_passo !== undefined && m.allocazioni_del_passo !== undefined;
  return diClasse && contiS.rilasci > 0 && contiM.rilasci > 0 && senzaNome(s) !== senzaNome(m);
}

// The compared fields that differ between the student's step `s` and the model's `m`, given each
// one's own counts.
function campiDiversi(s, m, contiS, contiM) {
  const campi = [];
  if (s.fase !== m.fase) campi.push('fase');
  if (s.operazione !== m.operazione) campi.push('operazione');
  if ((s.struttura || '') !== (m.struttura || '')) campi.push('struttura');
  if (!stessaLista(s, m, 'percorso') && !nomeIgnoto(s, m, contiS, contiM)) campi.push('percorso');
  if (!stessaLista(s, m, 'valori')) campi.push('valori');
  if (contiS.allocazioni !== contiM.allocazioni) campi.push('allocazioni_del_passo');
  if (contiS.rilasci !== contiM.rilasci) campi.push('rilasci_del_passo');
  return campi;
}

// --- The words ---

// How an operation is named in a sentence, and whether the word is masculine: a function is "la
// tua ricerca" (la funzione), a constructor or a destructor "il tuo".
function nomeDi(operazione) {
  if (/^~/.test(operazione)) return { nome: 'distruttore', maschile: true };
  if (operazione === 'operator=') return { nome: 'assegnazione', maschile: false };
  const costruttore = /^(\w+)\((?:const )?(\w*)&?\)$/.exec(operazione);
  if (costruttore && (costruttore[2] === '' || costruttore[2] === costruttore[1])) {
    return { nome: costruttore[2] ? 'costruttore di copia' : 'costruttore', maschile: true };
  }
  return { nome: operazione, maschile: /^(costruttore|distruttore)/.test(operazione) };
}
const ilTuo = (op) => { const n = nomeDi(op); return (n.maschile ? 'il tuo ' : 'la tua ') + n.nome; };
const quello = (op) => (nomeDi(op).maschile ? 'quello' : 'quella');

const nodi = (n) => n + (n === 1 ? ' nodo' : ' nodi');
const ELENCATI = 10;
function elenco(p, campo, programma) {
  const nome = (v) => (programma === 'elenco' && v > 32 && v < 127 ? '«' + String.fromCharCode(v) + '»' : String(v));
  const v = p[campo];
  const resto = tutti(p, campo) - Math.min(v.length, ELENCATI);
  return v.slice(0, ELENCATI).map(nome).join(', ') + (resto > 0 ? ', … e ancora ' + resto : '');
}

// Each aspect of a difference as the student's side says it (`tuo`), and the model's side in full
// (`pieno`) and with the verb left out (`breve`), as the sentence joins them.
function aspetti(campi, s, m, contiS, contiM, programma) {
  const a = [];
  if (campi.includes('struttura')) a.push({ tuo: 'agisce su ' + (s.struttura || 'nessuna struttura'), pieno: 'agisce su ' + (m.struttura || 'nessuna struttura'), breve: 'su ' + (m.struttura || 'nessuna struttura') });
  if (campi.includes('percorso')) {
    // What the list names: the block a step releases (said so, or a step that releases and
    // allocates nothing), what it writes, or the nodes it reads.
    const detto = m.nome_percorso || s.nome_percorso || '';
    const rilascia = (c) => c.allocazioni === 0 && c.rilasci > 0;
    const rilascio = /rilasciat/i.test(detto) || (!detto && (rilascia(contiS) || rilascia(contiM)));
    const scritto = !rilascio && detto;
    if (rilascio) {
      const nodo = (p) => (p.percorso.length ? 'il nodo ' + elenco(p, 'percorso', programma) : 'un nodo');
      a.push({ tuo: 'rilascia ' + nodo(s), pieno: 'rilascia ' + nodo(m), breve: nodo(m) });
    } else if (scritto) {
      const cosa = (p) => (p.percorso.length ? elenco(p, 'percorso', programma) : 'nulla');
      a.push({ tuo: 'scrive ' + cosa(s), pieno: 'scrive ' + cosa(m), breve: cosa(m) });
    } else {
      const letti = (p) => (p.percorso.length ? ' (' + elenco(p, 'percorso', programma) + ')' : '');
      a.push({ tuo: 'legge ' + nodi(tutti(s, 'percorso')) + letti(s), pieno: 'legge ' + nodi(tutti(m, 'percorso')) + letti(m), breve: tutti(m, 'percorso') + letti(m) });
    }
  }
  if (campi.includes('valori')) {
    const da = (p) => (p.valori.length ? elenco(p, 'valori', programma) : 'nulla');
    a.push({ tuo: 'dà ' + da(s), pieno: 'dà ' + da(m), breve: da(m) });
  }
  if (campi.includes('allocazioni_del_passo') || campi.includes('rilasci_del_passo')) {
    const tuo = (contiS.allocazioni ? 'alloca ' + nodi(contiS.allocazioni) + (contiS.rilasci ? ' e ne rilascia ' + contiS.rilasci : ' e non ne rilascia')
      : 'non alloca nodi' + (contiS.rilasci ? ' e rilascia ' + nodi(contiS.rilasci) : ' e non ne rilascia'));
    const suo = (contiM.allocazioni ? 'ne alloca ' + contiM.allocazioni : 'non ne alloca') + (contiM.rilasci ? ' e ne rilascia ' + contiM.rilasci : ' e non ne rilascia');
    a.push({ tuo, pieno: suo, breve: suo });
  }
  return a;
}

// The sentence of a difference between two steps of the same place.
function frase(campi, s, m, contiS, contiM, programma) {
  if (campi.includes('fase') || campi.includes('operazione')) {
    return 'qui il tuo passo è «' + s.operazione + '» (' + s.fase + '), quello del modello «' + m.operazione + '» (' + m.fase + ')';
  }
  const a = aspetti(campi, s, m, contiS, contiM, programma);
  const tuo = ilTuo(s.operazione) + ' ' + a.map((x) => x.tuo).join(', ');
  if (m.fissato) return tuo + '; ' + quello(m.operazione) + ' dell\'esercizio, ' + m.fissato + ', ' + a.map((x) => x.pieno).join(', ');
  return tuo + ', ' + quello(m.operazione) + ' del modello ' + (a.length === 1 ? a[0].breve : a.map((x) => x.pieno).join(', '));
}

// The line of a place where the student's run has no step: the model's phase and operation, and
// nothing of its own.
function assente(m) {
  const p = {
    fase: m.fase, operazione: m.operazione, testo: PASSO_ASSENTE, osservato: m.osservato, percorso: [], valori: [],
    allocazioni: 0, rilasci: 0, assente: true,
  };
  if (m.allocazioni_del_passo !== undefined) p.allocazioni_del_passo = 0;
  if (m.rilasci_del_passo !== undefined) p.rilasci_del_passo = 0;
  if (m.struttura !== undefined) p.struttura = m.struttura;
  return p;
}

// The line of place `n` from the student's step `s` and the model's `m` (either may be null; their
// own counts `contiS`, `contiM`).
function riga(n, s, m, contiS, contiM, programma) {
  if (s && m) {
    const campi = campiDiversi(s, m, contiS, contiM);
    if (!campi.length) return { ...s, n };
    return { ...s, n, modello: m, differenza: { testo: frase(campi, s, m, contiS, contiM, programma), guasto: Boolean(m.fissato), campi } };
  }
  if (s) {
    return { ...s, n, modello: null, differenza: { testo: 'qui il modello non ha un passo: ' + ilTuo(s.operazione) + ' (' + s.fase + ') è un passo in più', guasto: false, campi: ['fase', 'operazione'] } };
  }
  return {
    ...assente(m), n, modello: m,
    differenza: { testo: 'il tuo programma non arriva a questo passo: qui il modello ha ' + (nomeDi(m.operazione).maschile ? 'il suo ' : 'la sua ') + nomeDi(m.operazione).nome + ' (' + m.fase + ')', guasto: Boolean(m.fissato), campi: ['fase', 'operazione'] },
  };
}

// The nodes a step reads, as a phase counts them: its `percorso` in all, unless that names
// something else (`nome_percorso`).
const letti = (p) => (p.nome_percorso ? 0 : tutti(p, 'percorso'));

// What a line of the file is made of: its JSON text and what the header counts of it.
const voce = (p) => ({ json: JSON.stringify(p), fase: p.fase, operazione: p.operazione, letti: letti(p), differenza: p.differenza });

// The same of a line whose two sides are the same text, the step before in the phase the same on
// both sides too: equal, so not parsed (a right hand-in's millions of steps go by so), the fields
// the header counts taken from the text. A string's quote is escaped inside it, so a key's name
// followed by its colon is the key.
const OPERAZIONE = /^\{"fase":"(?:[^"\\]|\\.)*","operazione":("(?:[^"\\]|\\.)*"),/;
const PERCORSO = /(?<!\\)"percorso":\[([^\]]*)\]/;
const PERCORSO_IN_TUTTO = /(?<!\\)"percorso_in_tutto":(\d+)/;
const NOME_PERCORSO = /(?<!\\)"nome_percorso":/;
function voceUguale(testo, n, fase) {
  const op = OPERAZIONE.exec(testo);
  const percorso = PERCORSO.exec(testo);
  if (!op || !percorso || !testo.endsWith('}')) return null;
  const inTutto = PERCORSO_IN_TUTTO.exec(testo);
  const quanti = inTutto ? Number(inTutto[1]) : percorso[1] === '' ? 0 : percorso[1].split(',').length;
  return { json: testo.slice(0, -1) + ',"n":' + n + '}', fase, operazione: JSON.parse(op[1]), letti: NOME_PERCORSO.test(testo) ? 0 : quanti, differenza: undefined };
}

// The lined-up lines of a view, in order, each { json, fase, operazione, letti, differenza }:
// `tuoi`, `suoi` the two sides' step lines (async iterators of their texts, the line of the end
// left out), `fasiTue`, `fasiSue` their phases (fasiDi).
async function* allinea({ tuoi, suoi, fasiTue, fasiSue, programma }) {
  let n = 0;
  const prossimo = async (it) => { const r = await it.next(); return r.done ? null : r.value; };
  const oggetto = (x) => (typeof x === 'string' ? JSON.parse(x) : x);
  for (const [ft, fs] of coppieDiFasi(fasiTue, fasiSue)) {
    const quanti = Math.max(ft ? ft.passi : 0, fs ? fs.passi : 0);
    let primaS = { allocazioni: 0, rilasci: 0 };
    let primaM = { allocazioni: 0, rilasci: 0 };
    let ugualiFinora = true;  // every pair of the phase so far the same text
    for (let k = 0; k < quanti; k++) {
      const ts = ft && k < ft.passi ? await prossimo(tuoi) : null;
      const tm = fs && k < fs.passi ? await prossimo(suoi) : null;
      const uguale = ugualiFinora && ts !== null && ts === tm ? voceUguale(ts, n, ft.fase) : null;
      if (uguale) {
        primaS = ts;
        primaM = tm;
        n++;
        yield uguale;
        continue;
      }
      ugualiFinora = false;
      const s = ts === null ? null : JSON.parse(ts);
      const m = tm === null ? null : JSON.parse(tm);
      const contiS = s ? delPasso(s, oggetto(primaS)) : null;
      const contiM = m ? delPasso(m, oggetto(primaM)) : null;
      if (s) primaS = s;
      if (m) primaM = m;
      yield voce(riga(n++, s, m, contiS, contiM, programma));
    }
  }
}

module.exports = { allinea, fasiDi, faseDellaRiga, coppieDiFasi, frase, campiDiversi, PASSO_ASSENTE };
