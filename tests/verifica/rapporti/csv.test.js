// csv.classe: the class's table for a gradebook, RFC 4180 and safe from a spreadsheet's formulas.
//
//   node --test tests/verifica/rapporti/csv.test.js
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { csv, fixture } = require('./fixture.js');

// RFC 4180 read back: records ended by CR LF, fields by commas, quoted fields with doubled quotes.
function leggiCsv(t) {
  const record = [];
  let campi = [];
  let campo = '';
  let i = 0;
  while (i < t.length) {
    if (t[i] === '"') {
      const fine = t.indexOf('"', i + 1);
      if (fine < 0) throw new Error('virgolette non chiuse a ' + i);
      campo += t.slice(i + 1, fine);
      i = fine + 1;
      if (t[i] === '"') campo += '"';
      continue;
    }
    if (t[i] === ',') {
      campi.push(campo);
      campo = '';
      i++;
    } else if (t.startsWith('\r\n', i)) {
      campi.push(campo);
      record.push(campi);
      campi = [];
      campo = '';
      i += 2;
    } else if (t[i] === '\r' || t[i] === '\n') {
      throw new Error('un a capo fuori dalle virgolette a ' + i);
    } else {
      campo += t[i++];
    }
  }
  if (campo !== '' || campi.length) throw new Error('l\'ultimo record non finisce con CR LF');
  return record;
}

test('the table of two hand-ins, byte for byte', () => {
  assert.equal(csv.classe([fixture('giusta'), fixture('fallita')]),
    'consegna,stato,filvara: la consegna intera,filvara: la tua classe ccoda,filvara: il tuo programma filvara\r\n' +
    'bruno,giusto,giusto,giusto,giusto\r\n' +
    '"\'-carlo, ""il terzo""",non verificato,,,\r\n');
});

// [field, as written]
const campi = [
  ['giusto', 'giusto'],
  ['', ''],
  ['a,b', '"a,b"'],
  ['detto "così"', '"detto ""così"""'],
  ['due\nrighe', '"due\nrighe"'],
  ['a\r\nb', '"a\r\nb"'],
  ['=SOMMA(A1:A9)', '\'=SOMMA(A1:A9)'],
  ['+39', '\'+39'],
  ['-1', '\'-1'],
  ['@SOMMA(1)', '\'@SOMMA(1)'],
  ['\t=1', '\'\t=1'],
  ['=1,2', '"\'=1,2"'],
  ['a=1', 'a=1'],
];
for (const [valore, scritto] of campi) {
  test('the field ' + JSON.stringify(valore), () => assert.equal(csv.campo(valore), scritto));
}

test('every hand-in a record, a column per check, the hostile names read back with their apostrophe', () => {
  const rs = ['sbagliata', 'giusta', 'fallita', 'ostile'].map(fixture);
  const letti = leggiCsv(csv.classe(rs));
  const { colonne } = csv.tabella(rs);
  assert.equal(letti.length, rs.length + 1);
  for (const r of letti) assert.equal(r.length, 2 + colonne.length);
  assert.deepEqual(letti.slice(1).map((r) => r[0]), ['anna', 'bruno', '\'' + fixture('fallita').consegna, '\'' + fixture('ostile').consegna]);
  assert.deepEqual(letti.slice(1).map((r) => r[1]), ['sbagliato', 'giusto', 'non verificato', 'sbagliato']);
  assert.deepEqual(letti[1].slice(2, 8), ['giusto', 'sbagliato', 'sbagliato', 'giusto', 'sbagliato', 'non verificato']);
  assert.ok(letti[0].includes('main: @SOMMA(A1:A2)'));
});
