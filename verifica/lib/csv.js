// The table of a class's hand-ins by checks, as values (`tabella`, which html.js shows too) and as
// CSV for a gradebook (`classe`): a header row, then one row per hand-in with its name, its status
// and one column per check, each cell giusto / sbagliato / non verificato, empty where that
// hand-in has no such check (the piece was not found). RFC 4180: fields separated by commas,
// records by CR LF, a field with a comma, a quote or a line end quoted, its quotes doubled. A
// cell a spreadsheet would read as a formula (it starts with = + - @, a tab or a CR) gets a
// leading apostrophe, so that a hand-in's name never runs as one.
'use strict';

// The programs in the order the exercise builds them; a program not named here comes after them.
const PROGRAMMI = ['filvara', 'main', 'elenco', 'magazzino'];

// A report's status (0, 1, 2) in the words of its checks.
const STATI = { 0: 'giusto', 1: 'sbagliato', 2: 'non verificato' };

// Each check's key: its program, kind and name, and how many times that one was met so far in
// the same report (a name met twice in one hand-in is two columns).
function chiavi(controlli) {
  const volte = new Map();
  return controlli.map((c) => {
    const base = [c.programma, c.tipo, c.nome].join('\u0000');
    const n = (volte.get(base) || 0) + 1;
    volte.set(base, n);
    return base + '\u0000' + n;
  });
}

// The columns: every check of every hand-in, by program in the exercise's order and, within one,
// in the order met.
function colonne(rs) {
  const trovate = new Map();
  for (const r of rs) {
    const controlli = r.controlli || [];
    chiavi(controlli).forEach((chiave, i) => {
      if (trovate.has(chiave)) return;
      const c = controlli[i];
      trovate.set(chiave, { chiave, programma: String(c.programma ?? ''), nome: String(c.nome ?? ''), ordine: trovate.size });
    });
  }
  const posto = (p) => (PROGRAMMI.includes(p) ? PROGRAMMI.indexOf(p) : PROGRAMMI.length);
  return [...trovate.values()]
    .sort((a, b) => posto(a.programma) - posto(b.programma) || a.ordine - b.ordine)
    .map(({ chiave, programma, nome }) => ({ chiave, programma, nome, titolo: programma + ': ' + nome }));
}

// The checks of one report by key: each with its verdict, why, and its place in the report.
function celleDi(r) {
  const controlli = r.controlli || [];
  const celle = new Map();
  chiavi(controlli).forEach((chiave, indice) => {
    const c = controlli[indice];
    celle.set(chiave, { esito: String(c.esito ?? ''), perche: String(c.perche ?? ''), indice });
  });
  return celle;
}

// The table: its columns, and a row per hand-in (in the order given) with its name, its status in
// words and a cell per column (null where it has no such check).
function tabella(rs) {
  const cols = colonne(rs);
  const righe = rs.map((r) => {
    const celle = celleDi(r);
    return {
      consegna: String(r.consegna ?? ''),
      stato: STATI[r.stato] ?? '',
      celle: cols.map((c) => celle.get(c.chiave) || null),
    };
  });
  return { colonne: cols, righe };
}

// One field as RFC 4180 writes it, made safe from a spreadsheet's formulas.
function campo(x) {
  let t = String(x ?? '');
  if (/^[=+\-@\t\r]/.test(t)) t = '\'' + t;
  return /[",\r\n]/.test(t) ? '"' + t.replace(/"/g, '""') + '"' : t;
}

// The class's table as CSV: the header, then one record per hand-in, each ended by CR LF.
function classe(rs) {
  const { colonne: cols, righe } = tabella(rs);
  const record = [['consegna', 'stato', ...cols.map((c) => c.titolo)]];
  for (const r of righe) record.push([r.consegna, r.stato, ...r.celle.map((c) => (c ? c.esito : ''))]);
  return record.map((campi) => campi.map(campo).join(',') + '\r\n').join('');
}

module.exports = { classe, tabella, campo, STATI };
