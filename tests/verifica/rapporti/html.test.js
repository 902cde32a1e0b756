// html.rapporto and html.classe: one hand-in's report and a class's table, from the hand-made
// report objects of fixture/: every text of a report escaped, the checks' lines, the comparison's
// words and bytes, the page's policy on its own scripts, the table's cells and their links.
//
//   node --test tests/verifica/rapporti/html.test.js
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const { html, csv, verdetti, fixture } = require('./fixture.js');

const byte = (b64) => new Uint8Array(Buffer.from(b64, 'base64'));

// The page's texts without its own scripts and style, and those scripts and style.
function parti(pagina) {
  const script = [...pagina.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
  const stile = [...pagina.matchAll(/<style>([\s\S]*?)<\/style>/g)].map((m) => m[1]);
  const resto = pagina.replace(/<script>[\s\S]*?<\/script>/g, '').replace(/<style>[\s\S]*?<\/style>/g, '');
  return { script, stile, resto };
}

// One check's line in a report: the <li> of id controllo-<i>.
function riga(pagina, i) {
  const m = pagina.match(new RegExp('<li class="controllo" id="controllo-' + i + '">([\\s\\S]*?)</li>(?=\\n<li class="controllo"|\\n</ul>)'));
  assert.ok(m, 'nessuna riga controllo-' + i);
  return m[1];
}

// Markup that must never come from a report's texts.
const MARKUP = [/<script/i, /<img/i, /<svg/i, /<b[ >]/i, /<i>/, /<u>/, /<s>/, /<a href="javascript/i, /\son\w+="/i, /<\/pre><script/i];

for (const [descrizione, pagina] of [
  ['the report', () => html.rapporto(fixture('ostile'))],
  ['the class\'s table', () => html.classe(['ostile', 'sbagliata'].map(fixture))],
]) {
  test(descrizione + ' of hostile texts: no markup of theirs, every text shown escaped', () => {
    const { resto } = parti(pagina());
    for (const m of MARKUP) assert.doesNotMatch(resto, m);
    assert.match(resto, /=SOMMA\(1\)&lt;img src=x onerror=&quot;window\.iniettato=1&quot;&gt;&quot;&#39;&amp;/);
  });
}

test('every text of a hostile report escaped where it is shown', () => {
  const r = fixture('ostile');
  const { resto } = parti(html.rapporto(r));
  const c = r.controlli[0];
  for (const t of [r.cartella, r.isolamento, r.trovati[0].pezzo, r.trovati[0].file[0], r.mancanti[0], c.programma, c.nome, c.esito,
    c.perche, c.suggerimenti[0], c.note[0], c.caso.nome, c.caso.ingresso, c.caso.differenza, c.caso.stato_ottenuto]) {
    assert.ok(resto.includes(html.testo(t)), 'non mostrato: ' + t);
  }
  assert.ok(resto.includes('x⟨01⟩y.cpp'), 'un carattere di controllo nel nome di un file');
  // A details' file is a link only as a name of the reports' folder, escaped as a URL.
  assert.ok(resto.includes('<a href="./javascript%3Awindow.iniettato%3D11">'));
  assert.ok(!/<a href="[^"]*etc/.test(resto), 'un file fuori dalla cartella è un collegamento');
  // A case whose bytes are not base64 has no comparison.
  assert.equal((resto.match(/data-atteso=/g) || []).length, 1);
});

test('the text escaped: markup, quotes, control characters', () => {
  for (const [t, atteso] of [['<a href="x">&\'', '&lt;a href=&quot;x&quot;&gt;&amp;&#39;'], ['a\u0000b\u001bc\td\ne', 'a⟨00⟩b⟨1B⟩c\td\ne'], [null, ''], [3, '3']]) {
    assert.equal(html.testo(t), atteso);
  }
});

test('a report: each check\'s verdict, name, why, hints, notes and details', () => {
  const r = fixture('sbagliata');
  const pagina = html.rapporto(r);
  r.controlli.forEach((c, i) => {
    const li = riga(pagina, i);
    assert.match(li, new RegExp('<span class="esito esito-' + c.esito.replace(' ', '-') + '">' + c.esito + '</span>'));
    for (const t of [c.nome, c.perche, ...c.suggerimenti, ...c.note]) assert.ok(li.includes(html.testo(t)), 'la riga ' + i + ' non dice ' + t);
    if (c.dettagli) assert.ok(li.includes('<a href="./' + c.dettagli + '">'), 'la riga ' + i + ' senza i dettagli');
  });
  for (const t of [r.isolamento, r.cartella, ...r.mancanti, ...r.trovati.flatMap((p) => p.file)]) assert.ok(pagina.includes(html.testo(t)), 'non dice ' + t);
  assert.ok(pagina.includes('Almeno un controllo è sbagliato.'));
});

test('a failed dialogue: its input, the comparison\'s own words and both outputs\' bytes for the view', () => {
  const r = fixture('sbagliata');
  const pagina = html.rapporto(r);
  for (const i of [2, 4]) {
    const k = r.controlli[i].caso;
    const li = riga(pagina, i);
    const parola = verdetti.confronta(byte(k.atteso), byte(k.ottenuto)).testo;
    assert.ok(li.includes('<p class="verdetto diverso">' + html.testo(parola) + '</p>'), 'il verdetto di ' + k.nome);
    assert.ok(li.includes(html.testo(k.ingresso)));
    const scatola = li.match(/<div class="affiancati" id="affiancati-(\d+)"[^>]* data-atteso="([^"]*)" data-ottenuto="([^"]*)">/);
    assert.ok(scatola, 'nessuna vista del confronto');
    assert.deepEqual([scatola[1], scatola[2], scatola[3]], [String(i), k.atteso, k.ottenuto]);
  }
});

test('the page\'s policy names exactly its own scripts and style', () => {
  for (const [r, script] of [[fixture('sbagliata'), 4], [fixture('giusta'), 0]]) {
    const pagina = html.rapporto(r);
    const politica = pagina.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)[1].replace(/&#39;/g, '\'');
    const { script: scritti, stile } = parti(pagina);
    const h = (t) => '\'sha256-' + crypto.createHash('sha256').update(t, 'utf8').digest('base64') + '\'';
    assert.equal(scritti.length, script);
    assert.match(politica, /^default-src 'none'; /);
    assert.ok(politica.includes('style-src ' + h(stile[0]) + ';'));
    assert.ok(politica.includes('script-src ' + (script ? scritti.map(h).join(' ') : '\'none\'') + ';'));
    assert.ok(stile[0].includes('.affiancati mark'), 'senza le regole della pagina per il confronto');
  }
});

// The cells of the class's table: for each row, its hand-in, its status, and each cell's text
// and link.
function celle(pagina) {
  const corpo = pagina.match(/<tbody>([\s\S]*?)<\/tbody>/)[1];
  return [...corpo.matchAll(/<tr>([\s\S]*?)<\/tr>/g)].map((m) => [...m[1].matchAll(/<t[hd][^>]*>([\s\S]*?)<\/t[hd]>/g)].map((c) => {
    const a = c[1].match(/<a [^>]*href="([^"]*)"[^>]*>([\s\S]*?)<\/a>/);
    return a ? [a[2], a[1]] : [c[1].replace(/<[^>]*>/g, '')];
  }));
}

test('the class\'s table: a row per hand-in, a cell per check linked to its line', () => {
  const rs = ['sbagliata', 'giusta', 'fallita'].map(fixture);
  const pagina = html.classe(rs);
  const a = (i) => 'anna/rapporto.html#controllo-' + i;
  const b = (i) => 'bruno/rapporto.html#controllo-' + i;
  const nessuno = ['–nessun controllo'];
  const carlo = encodeURIComponent(rs[2].consegna) + '/rapporto.html';
  assert.deepEqual(celle(pagina), [
    [['anna', 'anna/rapporto.html'], ['sbagliato'], ['giusto', a(0)], ['sbagliato', a(1)], ['sbagliato', a(2)], ['giusto', a(3)], ['sbagliato', a(4)], ['non verificato', a(5)]],
    [['bruno', 'bruno/rapporto.html'], ['giusto'], ['giusto', b(0)], ['giusto', b(1)], ['giusto', b(2)], nessuno, nessuno, nessuno],
    [[html.testo(rs[2].consegna), carlo], ['non verificato'], nessuno, nessuno, nessuno, nessuno, nessuno, nessuno],
  ]);
  const testata = [...pagina.match(/<thead>([\s\S]*?)<\/thead>/)[1].matchAll(/<th scope="col">([^<]*)<\/th>/g)].map((m) => m[1]);
  assert.deepEqual(testata, ['Consegna', 'Stato', ...csv.tabella(rs).colonne.map((c) => c.titolo)]);
  // Each link leads to the line of the check its column names.
  const linee = Object.fromEntries(rs.slice(0, 2).map((r) => [r.consegna, html.rapporto(r)]));
  for (const [i, cellePerRiga] of celle(pagina).slice(0, 2).entries()) {
    for (const [k, [esito, link]] of cellePerRiga.slice(2).entries()) {
      if (!link) continue;
      const n = Number(link.split('#controllo-')[1]);
      assert.ok(riga(linee[rs[i].consegna], n).includes(html.testo(rs[i].controlli[n].nome)));
      assert.ok(testata[k + 2].endsWith(rs[i].controlli[n].nome) && esito === rs[i].controlli[n].esito);
    }
  }
});

test('the columns: by program in the exercise\'s order, a name met twice in one hand-in twice', () => {
  const c = (programma, nome, esito) => ({ programma, tipo: 'dialogo', nome, esito });
  const rs = [
    { consegna: 'a', stato: 1, controlli: [c('magazzino', 'm', 'giusto'), c('main', 'x', 'sbagliato'), c('main', 'x', 'giusto')] },
    { consegna: 'b', stato: 0, controlli: [c('filvara', 'f', 'giusto'), c('main', 'x', 'giusto')] },
  ];
  const { colonne, righe } = csv.tabella(rs);
  assert.deepEqual(colonne.map((k) => k.titolo), ['filvara: f', 'main: x', 'main: x', 'magazzino: m']);
  assert.deepEqual(righe.map((r) => r.celle.map((k) => k && k.esito + k.indice)), [[null, 'sbagliato1', 'giusto2', 'giusto0'], ['giusto0', 'giusto1', null, null]]);
});
