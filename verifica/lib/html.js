// verifica's reports as HTML pages that open from disk (file:, no server, no network): everything
// they need is inside them. `rapporto(r)`: one hand-in's report, a line per check and, for a case
// that failed, the page's own comparison view of what the exercise expects against what the
// hand-in wrote; `classe(rs)`: the table of a class's hand-ins by checks, each cell a link to that
// check in the hand-in's rapporto.html (in the sub-folder named as the hand-in).
//
// The comparison is the page's: its verdict said here by web/pagina/verdetti.js, the table of the
// two outputs built in the browser by web/pagina/confronto.js (with nomi.js and verdetti.js, put
// inside the page as they are) and styled by the page's own rules for it (stile.css). Every text
// taken from a report is untrusted (names, files, outputs) and goes in escaped; the page's Content
// Security Policy lets only its own scripts and style run, by their hashes.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { tabella, STATI } = require('./csv.js');
const { paroleDeiPassi, APRI_I_PASSI } = require('./testo.js');

// The page's scripts and style, and this report's own.
const PAGINA = path.join(__dirname, '..', '..', 'web', 'pagina');
const RAPPORTO = path.join(__dirname, '..', 'rapporto');
const verdetti = require(path.join(PAGINA, 'verdetti.js'));
const { esadecimale } = require(path.join(PAGINA, 'nomi.js'));

const leggi = (cartella, nome) => fs.readFileSync(path.join(cartella, nome), 'utf8');

// The page's rules for the two outputs side by side, its help and its text for screen readers
// alone (one rule a line in stile.css), then the report's own.
function stile() {
  const dellaPagina = leggi(PAGINA, 'stile.css').split('\n')
    .filter((riga) => /^(\.affiancati|\.riquadrato|\.aiuto|\.solo-lettore|:focus-visible)\b/.test(riga));
  return dellaPagina.join('\n') + '\n' + leggi(RAPPORTO, 'rapporto.css');
}

// ---- Text --------------------------------------------------------------------------------------

const ENTITA = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\'': '&#39;' };

// Untrusted text as HTML text or as an attribute's value (always between double quotes): the
// characters of markup as entities, control characters (but tab and line ends) as their code, as
// the comparison shows them.
function testo(x) {
  return String(x ?? '')
    .replace(/[&<>"']/g, (c) => ENTITA[c])
    .replace(/[\u0000-\u0008\u000B\u000C\u000E-\u001F\u007F]/g, (c) => '⟨' + esadecimale(c.charCodeAt(0)) + '⟩');
}

// A file name of the reports' folder as a relative link: a name alone (no folder), every
// character that means something in a URL escaped, after "./" (so that no name reads as a
// scheme); null for anything else.
function collegamento(nome) {
  if (typeof nome !== 'string' || nome === '' || nome === '.' || nome === '..' || /[/\\]/.test(nome)) return null;
  return './' + encodeURIComponent(nome);
}

// Base64 from a report, as bytes; what is not base64 is no bytes.
function byte(base64) {
  if (typeof base64 !== 'string' || !/^[A-Za-z0-9+/]*={0,2}$/.test(base64)) return null;
  return new Uint8Array(Buffer.from(base64, 'base64'));
}

const lista = (voci, classe) =>
  '<ul class="' + classe + '">' + voci.map((v) => '<li>' + testo(v) + '</li>').join('') + '</ul>';

// ---- The page around ---------------------------------------------------------------------------

const hash = (t) => '\'sha256-' + crypto.createHash('sha256').update(t, 'utf8').digest('base64') + '\'';

// A whole page: its title, body, and scripts (their texts, run in order at the end of the body).
function documento(titolo, corpo, script = []) {
  const css = stile();
  if (script.some((s) => /<\/script/i.test(s))) throw new Error('uno script del rapporto contiene </script>');
  const politica = 'default-src \'none\'; style-src ' + hash(css) +
    '; script-src ' + (script.length ? script.map(hash).join(' ') : '\'none\'') + '; base-uri \'none\'; form-action \'none\'';
  return '<!DOCTYPE html>\n<html lang="it">\n<head>\n<meta charset="utf-8">\n' +
    '<meta http-equiv="Content-Security-Policy" content="' + testo(politica) + '">\n' +
    '<meta name="viewport" content="width=device-width, initial-scale=1">\n' +
    '<title>' + testo(titolo) + '</title>\n<style>' + css + '</style>\n</head>\n<body>\n' + corpo +
    script.map((s) => '<script>' + s + '</script>\n').join('') + '</body>\n</html>\n';
}

// ---- One hand-in -------------------------------------------------------------------------------

const PAROLE_TIPO = { compilazione: 'compilazione', dialogo: 'dialogo', classe: 'classe', servizi: 'servizi', memoria: 'memoria' };
const ESITI = ['giusto', 'sbagliato', 'non verificato'];
// A verdict's class for its colour; an unknown one shown as it is, without colour.
const classeEsito = (e) => (ESITI.includes(e) ? 'esito esito-' + e.replace(' ', '-') : 'esito');

const IN_BREVE = {
  0: 'Ogni controllo di ciò che è stato trovato è giusto.',
  1: 'Almeno un controllo è sbagliato.',
  2: 'La verifica non è riuscita a fare tutti i controlli.',
};

function intestazione(r) {
  return '<header>\n<h1>Rapporto della consegna ' + testo(r.consegna) + '</h1>\n' +
    '<p class="' + classeEsito(STATI[r.stato] ?? '') + ' in-breve">' + testo(IN_BREVE[r.stato] ?? 'Stato sconosciuto: ' + r.stato + '.') + '</p>\n' +
    '<p>Cartella: <code>' + testo(r.cartella) + '</code></p>\n' +
    '<p>Come è stato eseguito il codice: ' + testo(r.isolamento) + '</p>\n</header>\n';
}

// What was found (each piece with its files) and what was not.
function trovati(r) {
  const pezzi = (r.trovati || []).map((t) =>
    '<li><strong>' + testo(t.pezzo) + '</strong>: ' + (t.file || []).map((f) => '<code>' + testo(f) + '</code>').join(', ') + '</li>');
  const mancanti = r.mancanti || [];
  return '<section aria-labelledby="titolo-trovati">\n<h2 id="titolo-trovati">Che cosa è stato trovato</h2>\n' +
    (pezzi.length ? '<ul>' + pezzi.join('') + '</ul>\n' : '<p>Nessun pezzo dell\'esercizio.</p>\n') +
    (mancanti.length ? '<p>Non trovati:</p>\n' + lista(mancanti, 'mancanti') + '\n' : '<p>Non manca nessun pezzo.</p>\n') +
    '</section>\n';
}

// The case of a check, with the two outputs side by side when it has them: its name, its input,
// the exit statuses, where the outputs first differ (in the comparison's words) and the box the
// page's view fills.
function caso(k, i) {
  const parti = ['<p><strong>Il primo caso sbagliato:</strong> ' + testo(k.nome) + '</p>'];
  if (k.ingresso === null || k.ingresso === undefined) parti.push('<p>Senza ingresso.</p>');
  else {
    parti.push('<p id="ingresso-' + i + '">Ingresso:</p><pre class="ingresso" tabindex="0" role="region" aria-labelledby="ingresso-' + i + '">' +
      testo(k.ingresso) + '</pre>');
  }
  const noto = (x) => x !== undefined && x !== null;
  if (noto(k.stato_atteso) && noto(k.stato_ottenuto)) {
    parti.push('<p>Stato di uscita: l\'esercizio vuole ' + testo(k.stato_atteso) + ', il tuo termina con ' + testo(k.stato_ottenuto) + '.</p>');
  }
  const atteso = byte(k.atteso);
  const ottenuto = byte(k.ottenuto);
  if (atteso && ottenuto) {
    const esito = verdetti.confronta(atteso, ottenuto);
    parti.push('<p class="verdetto ' + (esito.differenza ? 'diverso' : 'uguale') + '">' + testo(esito.testo) + '</p>');
    if (k.differenza && k.differenza !== esito.testo) parti.push('<p>' + testo(k.differenza) + '</p>');
    parti.push('<p class="aiuto">A sinistra ciò che scrive il programma dell\'esercizio, a destra ciò che scrive il tuo: → tabulazione, · spazio in fondo ' +
      'alla riga, <span class="riquadrato">CR</span> ritorno carrello, ⟨1B⟩ un byte di controllo o non UTF-8, ↵ l\'a capo dove è la differenza.</p>');
    parti.push('<div class="affiancati" id="affiancati-' + i + '" tabindex="0" role="region" aria-label="Le due uscite affiancate, caso ' + testo(k.nome) +
      '" data-atteso="' + testo(k.atteso) + '" data-ottenuto="' + testo(k.ottenuto) + '"></div>');
  } else if (k.differenza) {
    parti.push('<p class="verdetto diverso">' + testo(k.differenza) + '</p>');
  }
  return '<div class="caso">' + parti.join('\n') + '</div>';
}

// One check's line: its verdict, kind, name and why; its hints and notes; its case; the file of
// its details.
function controllo(c, i) {
  const esito = String(c.esito ?? '');
  const parti = ['<p><span class="' + classeEsito(esito) + '">' + testo(esito) + '</span> ' +
    '<span class="tipo">' + testo(PAROLE_TIPO[c.tipo] ?? c.tipo) + '</span> · <strong>' + testo(c.nome) + '</strong>' +
    (c.perche ? ': ' + testo(c.perche) : '') + '</p>'];
  if ((c.suggerimenti || []).length) parti.push('<p>Suggerimenti:</p>' + lista(c.suggerimenti, 'suggerimenti'));
  if ((c.note || []).length) parti.push('<p>Note:</p>' + lista(c.note, 'note'));
  if (c.caso) parti.push(caso(c.caso, i));
  const dettagli = collegamento(c.dettagli);
  if (dettagli) parti.push('<p><a href="' + dettagli + '">I dettagli: ' + testo(c.dettagli) + '</a></p>');
  else if (c.dettagli) parti.push('<p>I dettagli: ' + testo(c.dettagli) + '</p>');
  return '<li class="controllo" id="controllo-' + i + '">' + parti.join('\n') + '</li>';
}

// The checks, a section per program in the order met; each line's id is its place in the report.
function controlli(r) {
  const perProgramma = new Map();
  (r.controlli || []).forEach((c, i) => {
    const p = String(c.programma ?? '');
    if (!perProgramma.has(p)) perProgramma.set(p, []);
    perProgramma.get(p).push(controllo(c, i));
  });
  if (perProgramma.size === 0) return '<section aria-labelledby="titolo-controlli">\n<h2 id="titolo-controlli">Controlli</h2>\n<p>Nessun controllo.</p>\n</section>\n';
  let n = 0;
  return [...perProgramma].map(([programma, righe]) => {
    const id = 'titolo-programma-' + n++;
    return '<section aria-labelledby="' + id + '">\n<h2 id="' + id + '">' + testo(programma) + '</h2>\n<ul class="controlli">\n' +
      righe.join('\n') + '\n</ul>\n</section>\n';
  }).join('');
}

// The steps files of the hand-in, each in its line: information, not checks.
function passi(r) {
  if (!r.passi || !r.passi.length) return '';
  return '<section aria-labelledby="titolo-passi">\n<h2 id="titolo-passi">Passi</h2>\n<p>I file dei passi, nella cartella del rapporto, ' +
    testo(APRI_I_PASSI) + ': la tua classe e i tuoi servizi passo passo accanto al modello.</p>\n' +
    lista(r.passi.map(paroleDeiPassi), 'passi') + '\n</section>\n';
}

// The scripts that draw the comparisons, as the page has them, then the report's own.
function scriptDelConfronto() {
  return [leggi(PAGINA, 'nomi.js'), leggi(PAGINA, 'verdetti.js'), leggi(PAGINA, 'confronto.js'), leggi(RAPPORTO, 'rapporto.js')];
}

function rapporto(r) {
  const corpo = intestazione(r) + '<main>\n' + trovati(r) + controlli(r) + passi(r) + '</main>\n';
  const conConfronti = (r.controlli || []).some((c) => c.caso && byte(c.caso.atteso) && byte(c.caso.ottenuto));
  return documento('Rapporto della consegna ' + String(r.consegna ?? ''), corpo, conConfronti ? scriptDelConfronto() : []);
}

// ---- A class -----------------------------------------------------------------------------------

// How many hand-ins have each status, in a sentence.
function riassunto(righe) {
  const quante = (s) => righe.filter((r) => r.stato === s).length;
  return righe.length + (righe.length === 1 ? ' consegna' : ' consegne') + ': tutto giusto in ' + quante('giusto') +
    ', qualcosa di sbagliato in ' + quante('sbagliato') + ', verifica non riuscita in ' + quante('non verificato') + '.';
}

function classe(rs) {
  const { colonne, righe } = tabella(rs);
  const testata = ['Consegna', 'Stato', ...colonne.map((c) => c.titolo)].map((t) => '<th scope="col">' + testo(t) + '</th>').join('');
  const corpo = righe.map((r) => {
    const pagina = encodeURIComponent(r.consegna) + '/rapporto.html';
    const celle = r.celle.map((c) => (c
      ? '<td><a class="' + classeEsito(c.esito) + '" href="' + pagina + '#controllo-' + c.indice + '"' +
        (c.perche ? ' title="' + testo(c.perche) + '"' : '') + '>' + testo(c.esito) + '</a></td>'
      : '<td><span aria-hidden="true">–</span><span class="solo-lettore">nessun controllo</span></td>'));
    return '<tr><th scope="row"><a href="' + pagina + '">' + testo(r.consegna) + '</a></th><td class="' + classeEsito(r.stato) + '">' +
      testo(r.stato) + '</td>' + celle.join('') + '</tr>';
  });
  const html = '<header>\n<h1>Verifica della classe</h1>\n<p>' + testo(riassunto(righe)) + '</p>\n</header>\n<main>\n' +
    '<div class="tabella-classe" tabindex="0" role="region" aria-labelledby="titolo-tabella">\n<table>\n' +
    '<caption id="titolo-tabella">Le consegne per controlli: una riga per consegna, una colonna per controllo; ogni esito porta al rapporto della consegna.</caption>\n' +
    '<thead><tr>' + testata + '</tr></thead>\n<tbody>\n' + corpo.join('\n') + '\n</tbody>\n</table>\n</div>\n</main>\n';
  return documento('Verifica della classe', html);
}

module.exports = { rapporto, classe, testo };
