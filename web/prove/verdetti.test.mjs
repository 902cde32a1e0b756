// The comparison's verdicts (web/pagina/verdetti.js) under Node, with no browser: for a table of
// the program's output against a student's, where they first differ and what the page says of it;
// then the lines as the side-by-side view shows them.
//
//   node --test verdetti.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const richiedi = createRequire(import.meta.url);
const { confronta, affiancate, pezziDiRiga } = richiedi('../pagina/verdetti.js');
const NomiDeiByte = richiedi('../pagina/nomi.js');

const byte = (t) => (t instanceof Uint8Array ? t : new TextEncoder().encode(t));
const crlf = (t) => t.replace(/\n/g, '\r\n');
const PAUSA = 'Premere un tasto per continuare . . . ';
const P = 'uno\tdue\ntre\nquattro\n';
const ALLA_PAUSA = 'scegliere «come su Windows».';
// The pause's text as a quote shows it (its last blank as the panel does), and what is said when
// "come su Windows" would not take the student's output with it.
const PAUSA_MOSTRATA = PAUSA.slice(0, -1) + '·';
const SENZA_PAUSA = 'È il testo della pausa di Windows: senza di esso, il tuo coincide con il programma. Scegliere «come su Windows» non basta: ';
const PAUSA_SOLO_LF = 'Riga 4, colonna 1: il tuo ha una riga in più in fondo, dalla riga 4: «' + PAUSA_MOSTRATA + '». ' + SENZA_PAUSA +
  'la prima differenza sarebbe alla riga 1, colonna 8, dove il tuo va a capo con il solo LF e un programma Windows con CR LF.';

// [description, the program's output, the student's, options, the verdict, where the first
//  difference is ([byte offset, line, column]; null: none)]
const casi = [
  ['uguali', P, P, {}, 'Uguale, byte per byte (20 byte).', null],
  ['vuote', '', '', {}, 'Uguale, byte per byte (0 byte).', null],
  ['la propria vuota', P, '', {}, 'Il tuo è vuoto: il programma scrive 20 byte.', [0, 1, 1]],
  ['quella del programma vuota', '', 'ciao\n', {}, 'Riga 1, colonna 1: il tuo ha una riga in più in fondo, dalla riga 1: «ciao».', [0, 1, 1]],
  ['uno spazio per una tabulazione', P, 'uno due\ntre\nquattro\n', {},
    'Riga 1, colonna 4: qui il programma scrive una tabulazione, il tuo uno spazio.', [3, 1, 4]],
  ['uno spazio in fondo alla riga', P, 'uno\tdue \ntre\nquattro\n', {},
    'Riga 1, colonna 8: qui il programma scrive un a capo, il tuo uno spazio. Il tuo ha un carattere bianco in più in fondo alla riga.', [7, 1, 8]],
  ['due bianchi in meno in fondo alla riga', 'a \t\nb\n', 'a\nb\n', {},
    'Riga 1, colonna 2: qui il programma scrive uno spazio, il tuo un a capo. Al tuo mancano 2 caratteri bianchi in fondo alla riga.', [1, 1, 2]],
  ['CR LF per LF', P, crlf(P), {},
    'Riga 1, colonna 8: qui il programma scrive un a capo, il tuo un ritorno carrello. ' +
    'Il tuo va a capo con CR LF, come su Windows; il programma con il solo LF. Per confrontare l\'uscita di un programma Windows, ' + ALLA_PAUSA, [7, 1, 8]],
  ['senza l\'a capo finale', P, P.slice(0, -1), {},
    'Riga 3, colonna 8: manca l\'a capo finale: il programma finisce l\'ultima riga con un a capo (LF), il tuo no.', [19, 3, 8]],
  ['un a capo finale in più', 'uno\ndue', 'uno\ndue\n', {},
    'Riga 2, colonna 4: il tuo ha un a capo finale in più: il programma non va a capo alla fine dell\'ultima riga.', [7, 2, 4]],
  ['finita a metà della riga', P, 'uno\tdue\ntre\nqua', {},
    'Riga 3, colonna 4: il tuo finisce a metà della riga; il programma continua con la lettera «t»: «ttro».', [15, 3, 4]],
  ['una riga continuata', 'uno\ndue', 'uno\ndue!', {},
    'Riga 2, colonna 4: il tuo continua la riga con il carattere «!», dove il programma finisce: «!».', [7, 2, 4]],
  ['una riga in meno', P, 'uno\tdue\nquattro\n', {},
    'Riga 2, colonna 1: qui il programma scrive la lettera «t», il tuo la lettera «q». ' +
    'Al tuo manca la riga 2 del programma: «tre»; dopo, le uscite coincidono.', [8, 2, 1]],
  ['le ultime due righe in meno', P, 'uno\tdue\n', {},
    'Riga 2, colonna 1: al tuo mancano le ultime 2 righe del programma, dalla riga 2: «tre».', [8, 2, 1]],
  ['due righe in meno', 'a\nb\nc\nd\n', 'a\nd\n', {},
    'Riga 2, colonna 1: qui il programma scrive la lettera «b», il tuo la lettera «d». ' +
    'Al tuo mancano 2 righe del programma, dalla 2 alla 3; dopo, le uscite coincidono.', [2, 2, 1]],
  ['una riga in più in fondo, senza a capo', P, P + 'ciao', {},
    'Riga 4, colonna 1: il tuo ha una riga in più in fondo, dalla riga 4: «ciao».', [20, 4, 1]],
  ['una riga in più', P, 'uno\tdue\ntre\ncinque\nquattro\n', {},
    'Riga 3, colonna 1: qui il programma scrive la lettera «q», il tuo la lettera «c». ' +
    'Il tuo ha una riga in più, la 3: «cinque»; dopo, le uscite coincidono.', [12, 3, 1]],
  ['due righe in più', 'a\nd\n', 'a\nb\nc\nd\n', {},
    'Riga 2, colonna 1: qui il programma scrive la lettera «d», il tuo la lettera «b». ' +
    'Il tuo ha 2 righe in più, dalla 2 alla 3; dopo, le uscite coincidono.', [2, 2, 1]],
  ['il testo della pausa in più, con CR LF', '', PAUSA + '\r\n', {},
    'Riga 1, colonna 1: il tuo ha una riga in più in fondo, dalla riga 1: «' + PAUSA_MOSTRATA + '». ' +
    'È il testo della pausa di Windows: per confrontare l\'uscita di un programma Windows, ' + ALLA_PAUSA, [0, 1, 1]],
  ['il testo della pausa in più, con il solo LF', P, P + PAUSA + '\n', {}, PAUSA_SOLO_LF, [20, 4, 1]],
  ['il testo della pausa in più, dalla casella', P, P + PAUSA + '\n', { dallaCasella: true },
    PAUSA_SOLO_LF + ' La casella dà solo a capo LF: per confrontare i CR, scegliere il file salvato.', [20, 4, 1]],
  ['il testo della pausa in più, senza a capo', '', PAUSA, {},
    'Riga 1, colonna 1: il tuo ha una riga in più in fondo, dalla riga 1: «' + PAUSA_MOSTRATA + '». ' + SENZA_PAUSA + 'la prima differenza sarebbe alla riga 1, colonna 39.', [0, 1, 1]],
  ['una riga vuota in meno', 'a\n\nb\n', 'a\nb\n', {},
    'Riga 2, colonna 1: qui il programma scrive un a capo, il tuo la lettera «b». Al tuo manca la riga 2 del programma, che è vuota; dopo, le uscite coincidono.', [2, 2, 1]],
  ['una riga vuota in più', 'a\nb\n', 'a\n\nb\n', {},
    'Riga 2, colonna 1: qui il programma scrive la lettera «b», il tuo un a capo. Il tuo ha una riga in più, la 2, che è vuota; dopo, le uscite coincidono.', [2, 2, 1]],
  ['le ultime righe in meno, dalla vuota', 'a\n\nb\n', 'a\n', {}, 'Riga 2, colonna 1: al tuo mancano le ultime 2 righe del programma, dalla riga 2, che è vuota.', [2, 2, 1]],
  ['righe in più in fondo, dalla vuota', 'a\n', 'a\n\nb\n', {}, 'Riga 2, colonna 1: il tuo ha 2 righe in più in fondo, dalla riga 2, che è vuota.', [2, 2, 1]],
  ['una riga in meno, con una tabulazione e un bianco in fondo', 'a\nb\tc \nd\n', 'a\nd\n', {},
    'Riga 2, colonna 1: qui il programma scrive la lettera «b», il tuo la lettera «d». Al tuo manca la riga 2 del programma: «b→      c·»; dopo, le uscite coincidono.', [2, 2, 1]],
  ['finita a metà della riga, prima di una tabulazione', 'ab\tc\n', 'ab', {},
    'Riga 1, colonna 3: il tuo finisce a metà della riga; il programma continua con una tabulazione: «→     c».', [2, 1, 3]],
  ['come su Windows, uguale', P, crlf(P) + PAUSA + '\r\n', { windows: true }, 'Uguale, byte per byte (63 byte).', null],
  ['come su Windows, senza la pausa', P, crlf(P), { windows: true },
    'Riga 4, colonna 1: manca il testo della pausa in fondo: il programma, su Windows, finisce con «' + PAUSA + '» e un a capo (CR LF).', [23, 4, 1]],
  ['come su Windows, senza l\'a capo dopo la pausa', P, crlf(P) + PAUSA, { windows: true },
    'Riga 4, colonna 39: manca l\'a capo finale: il programma finisce l\'ultima riga con un a capo (CR LF), il tuo no.', [61, 4, 39]],
  ['come su Windows, dalla casella', P, P + PAUSA + '\n', { windows: true, dallaCasella: true },
    'Riga 1, colonna 8: qui il programma scrive un ritorno carrello, il tuo un a capo. Il tuo va a capo con il solo LF; ' +
    'su Windows ogni a capo è CR LF. La casella dà solo a capo LF: per confrontare i CR, scegliere il file salvato.', [7, 1, 8]],
  ['come su Windows, da un file con il solo LF', P, P + PAUSA + '\n', { windows: true },
    'Riga 1, colonna 8: qui il programma scrive un ritorno carrello, il tuo un a capo. Il tuo va a capo con il solo LF; ' +
    'su Windows ogni a capo è CR LF.', [7, 1, 8]],
  ['un byte che non è UTF-8', P, Uint8Array.of(...byte('uno\tdue\ntr'), 0xe8, 10, ...byte('quattro\n')), {},
    'Riga 2, colonna 3: qui il programma scrive la lettera «e», il tuo il byte 0xE8 (che non è un carattere UTF-8).', [10, 2, 3]],
  ['un carattere di controllo', 'a\n', 'a\x07\n', {},
    'Riga 1, colonna 2: qui il programma scrive un a capo, il tuo il byte 0x07 (un carattere di controllo).', [1, 1, 2]],
  ['dopo una lettera di due byte', 'città: 5\n', 'città: 6\n', {},
    'Riga 1, colonna 8: qui il programma scrive la cifra «5», il tuo la cifra «6».', [8, 1, 8]],
  ['dentro una lettera di due byte', 'pietà\n', 'pietè\n', {},
    'Riga 1, colonna 5: qui il programma scrive la lettera «à» (byte 0xC3 0xA0), il tuo la lettera «è» (byte 0xC3 0xA8).', [4, 1, 5]],
  ['dentro un carattere di tre byte', '5 €\n', '5 ₤\n', {},
    'Riga 1, colonna 3: qui il programma scrive il carattere «€» (byte 0xE2 0x82 0xAC), il tuo il carattere «₤» (byte 0xE2 0x82 0xA4).', [2, 1, 3]],
  ['un byte di seguito dopo una lettera di un byte', 'ab\n', Uint8Array.of(0x61, 0xa0, 10), {},
    'Riga 1, colonna 2: qui il programma scrive la lettera «b», il tuo il byte 0xA0 (che non è un carattere UTF-8).', [1, 1, 2]],
  ['un byte di seguito dopo una lettera intera di due byte', 'éx\n', Uint8Array.of(0xc3, 0xa9, 0xa0, 10), {},
    'Riga 1, colonna 2: qui il programma scrive la lettera «x», il tuo il byte 0xA0 (che non è un carattere UTF-8).', [2, 1, 2]],
];

for (const [descrizione, programma, tuo, opzioni, verdetto, dove] of casi) {
  test(descrizione, () => {
    const esito = confronta(byte(programma), byte(tuo), opzioni);
    assert.equal(esito.testo, verdetto);
    if (dove === null) assert.equal(esito.differenza, null);
    else {
      const { indice, riga, colonna, testo } = esito.differenza;
      assert.deepEqual([indice, riga, colonna], dove);
      assert.equal(testo, esito.testo);
    }
  });
}

// [byte, its name, with its article]
const nomi = [
  [9, 'tabulazione', 'una tabulazione'], [10, 'a capo', 'un a capo'], [13, 'ritorno carrello', 'un ritorno carrello'],
  [32, 'spazio', 'uno spazio'], [0x21, '«!»', 'il carattere «!»'], [0x61, '«a»', 'il carattere «a»'], [0x7e, '«~»', 'il carattere «~»'],
  [0, 'byte 0x00', 'il byte 0x00'], [0x0b, 'byte 0x0B', 'il byte 0x0B'], [0x7f, 'byte 0x7F', 'il byte 0x7F'], [0xc3, 'byte 0xC3', 'il byte 0xC3'],
];
for (const [b, nome, conArticolo] of nomi) {
  test('il nome del byte ' + b, () => {
    assert.deepEqual([NomiDeiByte.nome(b), NomiDeiByte.conArticolo(b)], [nome, conArticolo]);
  });
}

test('come su Windows, il programma: ogni LF come CR LF, poi la pausa', () => {
  assert.deepEqual(confronta(byte(P), byte(''), { windows: true }).programma, byte(crlf(P) + PAUSA + '\r\n'));
  assert.deepEqual(confronta(byte(P), byte('')).programma, byte(P));
});

// The pieces of a line as [text, sign's class ('' for the line's own text), marked]. In the
// cases of `affiancate`, the line of the difference, the program's side and the student's.
const s = (testo, classe = 'segno', segnato = false) => [testo, classe, segnato];
const t = (testo, segnato = false) => [testo, '', segnato];
const come = (pezzi) => pezzi.map((p) => [p.testo, p.classe, p.segnato]);

const righe = [
  ['tabulazioni alle fermate, bianchi in fondo', 'a\tbcdefghi\tc \t\n', [t('a'), s('→      '), t('bcdefghi'), s('→       '), t('c'), s('·'), s('→     ')]],
  ['una tabulazione a un passo dalla fermata', 'abcdefg\tb\n', [t('abcdefg'), s('→'), t('b')]],
  ['uno spazio in mezzo è testo', 'a b\n', [t('a b')]],
  ['CR riquadrato, bianco prima di CR LF', 'x \r\n', [t('x'), s('·'), s('CR', 'segno riquadrato')]],
  ['senza a capo finale', 'x', [t('x'), s(' [senza a capo finale]')]],
  ['byte non UTF-8 e di controllo', Uint8Array.of(0x61, 0xff, 0x07, 0x7f, 0x0a), [t('a'), s('⟨FF⟩'), s('⟨07⟩'), s('⟨7F⟩')]],
  ['lettere di più byte', 'è€\n', [t('è€')]],
];
for (const [descrizione, riga, pezzi] of righe) {
  test('riga mostrata: ' + descrizione, () => {
    const b = byte(riga);
    assert.deepEqual(come(pezziDiRiga(b, 0, b.length, -1)), pezzi);
  });
}

const lunga = 'x'.repeat(5000) + '\n';
const affiancati = [
  ['una tabulazione per uno spazio', 'uno\tdue\n', 'uno due\n', 1, [t('uno'), s('→    ', 'segno', true), t('due')], [t('uno'), s('·', 'segno', true), t('due')]],
  ['una lettera per un\'altra', 'ab\n', 'ac\n', 1, [t('a'), t('b', true)], [t('a'), t('c', true)]],
  ['senza l\'a capo finale', 'a\n', 'a', 1, [t('a'), s('↵', 'segno', true)], [t('a'), s('[fine]', 'segno', true)]],
  ['una riga in più in fondo', 'a\n', 'a\nb\n', 2, [s('[fine]', 'segno', true)], [t('b', true)]],
  ['una riga lunga, intorno alla differenza', lunga, 'x'.repeat(4500) + 'y' + 'x'.repeat(499) + '\n', 1,
    [s('[… 2500 byte] '), t('x'.repeat(2000)), t('x', true), t('x'.repeat(499))],
    [s('[… 2500 byte] '), t('x'.repeat(2000)), t('y', true), t('x'.repeat(499))]],
  ['una riga lunga, dall\'inizio', lunga, lunga, 1, [t('x'.repeat(4000)), s(' [… 1000 byte]')], [t('x'.repeat(4000)), s(' [… 1000 byte]')]],
];
for (const [descrizione, programma, tuo, numero, suo, proprio] of affiancati) {
  test('affiancate: ' + descrizione, () => {
    const esito = confronta(byte(programma), byte(tuo));
    const { righe: mostrate } = affiancate(esito.programma, esito.tuo, esito.differenza);
    const diverse = mostrate.filter((r) => r.diversa);
    if (!esito.differenza) assert.deepEqual([diverse, come(mostrate[0].programma), come(mostrate[0].tuo)], [[], suo, proprio]);
    else assert.deepEqual(diverse.map((r) => [r.numero, come(r.programma), come(r.tuo)]), [[numero, suo, proprio]]);
  });
}

// [the line that differs (from 0) in 900, the first line shown (from 0)]
const finestre = [[0, 0], [379, 0], [380, 180], [600, 400], [899, 699]];
for (const [diversa, da] of finestre) {
  test('affiancate: le righe mostrate con la differenza alla riga ' + (diversa + 1) + ' di 900', () => {
    const elenco = (k) => Array.from({ length: 900 }, (_, i) => (i === k ? 'x' : i) + '\n').join('');
    const esito = confronta(byte(elenco(-1)), byte(elenco(diversa)));
    const mostrate = affiancate(esito.programma, esito.tuo, esito.differenza);
    const fino = Math.min(900, da + 400);
    assert.deepEqual([mostrate.totale, mostrate.da, mostrate.fino], [900, da, fino]);
    assert.deepEqual(mostrate.righe.map((r) => r.numero), Array.from({ length: fino - da }, (_, i) => da + i + 1));
    assert.deepEqual(mostrate.righe.filter((r) => r.diversa).map((r) => r.numero), [diversa + 1]);
  });
}
