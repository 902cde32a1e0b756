// The group `rapporti`: verifica's reports (verifica/lib/html.js), written from the hand-made
// report objects of tests/verifica/rapporti/fixture/ and opened from disk as a student or a
// teacher opens them: a failed dialogue's comparison the same, word for word and line by line, as
// the page's "Confronta" panel for the same input and output; no markup nor script of a report's
// texts; the accessibility audit; every link and scrolling box reached with Tab, and a cell of
// the class's table followed with Enter to its check.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { opzioni, temporanea, browser } from '../comune/ambiente.mjs';
import { ATTESA_MS, apri, scegli, riempi } from '../comune/pagina.mjs';
import { verifica, violazioni } from '../comune/verifiche.mjs';

const richiedi = createRequire(import.meta.url);
const html = richiedi(path.resolve(opzioni.sorgenti, 'verifica', 'lib', 'html.js'));
const fixture = (nome) => JSON.parse(fs.readFileSync(path.join(opzioni.sorgenti, 'tests', 'verifica', 'rapporti', 'fixture', nome + '.json'), 'utf8'));
const testoDi = (base64) => Buffer.from(base64, 'base64').toString('utf8');

// The reports as verifica writes them: <folder>/<hand-in>/rapporto.html and <folder>/classe.html.
const cartella = path.join(temporanea, 'rapporti');
function scriviRapporti(rs) {
  for (const r of rs) {
    fs.mkdirSync(path.join(cartella, r.consegna), { recursive: true });
    fs.writeFileSync(path.join(cartella, r.consegna, 'rapporto.html'), html.rapporto(r));
  }
  fs.writeFileSync(path.join(cartella, 'classe.html'), html.classe(rs));
}
const rapportoDi = (consegna) => pathToFileURL(path.join(cartella, consegna, 'rapporto.html')).href;

// A report opened from disk; what it asked beyond the disk and the errors of its scripts are kept.
// (Firefox asks a data: font of its own for some characters, as on the page.)
async function apriRapporto(url) {
  const pagina = await browser.newPage();
  await pagina.setViewport({ width: 1200, height: 720 });
  const richieste = [];
  const errori = [];
  pagina.on('request', (r) => richieste.push(r.url()));
  pagina.on('pageerror', (e) => errori.push(e.message));
  await pagina.goto(url);
  // axe put in by the browser's own channel: the report's policy lets no script of a page's own in.
  const axe = richiedi.resolve('axe-core/axe.min.js', { paths: [path.resolve(opzioni.sorgenti, 'web')] });
  await pagina.evaluate(fs.readFileSync(axe, 'utf8'));
  return { pagina, controlla: () => [
    ...richieste.filter((u) => !['file:', 'data:'].some((l) => u.startsWith(l))).map((u) => 'il rapporto ha chiesto ' + u.slice(0, 200)),
    ...errori.map((e) => 'errore nel rapporto: ' + e),
  ] };
}

// ---- The comparison --------------------------------------------------------------------------

// The comparison view in `radice` (a selector): the verdict, the caption, each line's number and
// texts, and the marks at the difference.
function vistaIn(pagina, verdetto, radice) {
  return pagina.evaluate((v, r) => {
    const scatola = document.querySelector(r);
    return {
      verdetto: document.querySelector(v).textContent,
      titolo: scatola.querySelector('caption') ? scatola.querySelector('caption').textContent : null,
      righe: [...scatola.querySelectorAll('tbody tr')].map((tr) => [tr.className, ...[...tr.children].map((c) => c.textContent)]),
      segni: [...scatola.querySelectorAll('mark')].map((m) => m.textContent),
    };
  }, verdetto, radice);
}

// What the page's panel shows for the case's input and the hand-in's output.
async function vistaDellaPagina(url, programma, k) {
  const pagina = await apri(url);
  try {
    await scegli(pagina, programma);
    await riempi(pagina, '#testo-file', k.ingresso);
    await riempi(pagina, '#uscita-propria', testoDi(k.ottenuto));
    await pagina.click('#confronta');
    await pagina.waitForFunction(() => document.getElementById('esito-confronto').dataset.confronti === '1', { timeout: ATTESA_MS });
    return await vistaIn(pagina, '#verdetto', '#affiancati');
  } finally {
    await pagina.close();
  }
}

// The fixture's failed dialogues are the native cases' inputs and outputs, so that the page's own
// program writes what the exercise expects.
function casoNativo(programma, nome, k) {
  const file = (estensione) => fs.readFileSync(path.join(opzioni.sorgenti, 'tests', programma, nome + estensione), 'utf8');
  if (k.ingresso !== file('.in') || testoDi(k.atteso) !== file('.out')) {
    throw new Error('la consegna di prova non ha più l\'ingresso e l\'uscita di tests/' + programma + '/' + nome);
  }
}

async function confronti(url, r) {
  const casi = [[2, 'filvara', 'tre_valori'], [4, 'main', 'esempio']];
  const { pagina, controlla } = await apriRapporto(rapportoDi(r.consegna));
  try {
    await pagina.waitForFunction(() => document.body.dataset.confronti === 'pronti', { timeout: ATTESA_MS });
    for (const [i, programma, nome] of casi) {
      const k = r.controlli[i].caso;
      casoNativo(programma, nome, k);
      const attesa = await vistaDellaPagina(url, programma, k);
      const vista = await vistaIn(pagina, '#controllo-' + i + ' .verdetto', '#affiancati-' + i);
      const difetti = [];
      for (const parte of ['verdetto', 'titolo', 'righe', 'segni']) {
        if (JSON.stringify(vista[parte]) !== JSON.stringify(attesa[parte])) {
          difetti.push(parte + ' nel rapporto ' + JSON.stringify(vista[parte]).slice(0, 600) + ', nel pannello della pagina ' + JSON.stringify(attesa[parte]).slice(0, 600));
        }
      }
      if (attesa.segni.length !== 2) difetti.push('il pannello della pagina segna ' + JSON.stringify(attesa.segni));
      verifica('rapporti: il confronto di ' + programma + ' come nel pannello «Confronta»', difetti);
    }
    const stile = await pagina.$eval('.esito-sbagliato', (e) => getComputedStyle(e).color);
    verifica('rapporti: lo stile del rapporto in uso', stile === 'rgb(142, 25, 37)' ? controlla() : ['il colore di «sbagliato» è ' + stile, ...controlla()]);
  } finally {
    await pagina.close();
  }
}

// ---- Untrusted texts ----------------------------------------------------------------------------

// The hostile report and the class's table with it: its texts shown as text, nothing of them run
// or made an element.
async function ostile(r) {
  for (const [descrizione, url, scritti] of [['il rapporto', rapportoDi(r.consegna), 4], ['la tabella della classe', pathToFileURL(path.join(cartella, 'classe.html')).href, 0]]) {
    const { pagina, controlla } = await apriRapporto(url);
    try {
      const visto = await pagina.evaluate(() => ({
        iniettato: typeof window.iniettato,
        elementi: document.querySelectorAll('body img, body svg, body b, body i, body u, body s, body [onerror], body [onload]').length,
        script: document.scripts.length,
        testo: document.body.textContent,
        pericolosi: [...document.querySelectorAll('a')].map((a) => a.href).filter((h) => !h.startsWith('file:')),
      }));
      const difetti = controlla();
      if (visto.iniettato !== 'undefined') difetti.push('uno script dei testi del rapporto è stato eseguito');
      if (visto.elementi) difetti.push(visto.elementi + ' elementi fatti dai testi del rapporto');
      if (visto.script !== scritti) difetti.push(visto.script + ' script nella pagina, attesi ' + scritti);
      if (!visto.testo.includes(r.consegna)) difetti.push('il nome della consegna non è mostrato come testo');
      if (visto.pericolosi.length) difetti.push('collegamenti fuori dalla cartella: ' + visto.pericolosi.join(', '));
      verifica('rapporti: ' + descrizione + ' con testi ostili, mostrati come testo', difetti);
    } finally {
      await pagina.close();
    }
  }
}

// ---- The audit and the keyboard -----------------------------------------------------------------

// Tab from the top of the page through every link and box that can scroll (the input, the two
// outputs, the class's table), in the document's order (once each: no Tab past the last, which
// takes Firefox's focus out of the page).
async function conTab(pagina) {
  const attesi = await pagina.evaluate(() => {
    const fuoco = [...document.querySelectorAll('a[href], pre.ingresso, .affiancati, .tabella-classe')];
    fuoco.forEach((e, i) => { e.dataset.ordine = String(i); });
    return fuoco.length;
  });
  await pagina.click('h1');
  const raggiunti = [];
  for (let i = 0; i < attesi; i++) {
    await pagina.keyboard.press('Tab');
    raggiunti.push(await pagina.evaluate(() => (document.activeElement && document.activeElement.dataset.ordine) || '-'));
  }
  const ordine = Array.from({ length: attesi }, (_, i) => String(i));
  return JSON.stringify(raggiunti) === JSON.stringify(ordine) ? [] : ['Tab raggiunge ' + raggiunti.join(' ') + ', attesi ' + ordine.join(' ')];
}

async function accessibili(r) {
  for (const [descrizione, url] of [['il rapporto', rapportoDi(r.consegna)], ['la tabella della classe', pathToFileURL(path.join(cartella, 'classe.html')).href]]) {
    const { pagina, controlla } = await apriRapporto(url);
    try {
      if (descrizione === 'il rapporto') await pagina.waitForFunction(() => document.body.dataset.confronti === 'pronti', { timeout: ATTESA_MS });
      const difetti = [...(await violazioni(pagina)).map((v) => 'accessibilità: ' + v), ...(await conTab(pagina)), ...controlla()];
      verifica('rapporti: ' + descrizione + ', l\'audit e la tastiera', difetti);
    } finally {
      await pagina.close();
    }
  }
}

// A cell of the class's table followed with the keyboard: Tab to it, Enter, and the hand-in's
// report at the line of that check.
async function allaRiga(r, i) {
  const { pagina, controlla } = await apriRapporto(pathToFileURL(path.join(cartella, 'classe.html')).href);
  try {
    const difetti = [];
    const cercato = encodeURIComponent(r.consegna) + '/rapporto.html#controllo-' + i;
    await pagina.click('h1');
    let trovato = false;
    for (let n = 0; n < 60 && !trovato; n++) {
      await pagina.keyboard.press('Tab');
      trovato = await pagina.evaluate((h) => document.activeElement.getAttribute('href') === h, cercato);
    }
    if (!trovato) throw new Error('Tab non arriva a ' + cercato);
    await Promise.all([pagina.waitForNavigation({ timeout: ATTESA_MS }), pagina.keyboard.press('Enter')]);
    const visto = await pagina.evaluate(() => ({ hash: location.hash, riga: document.querySelector(location.hash).textContent }));
    if (visto.hash !== '#controllo-' + i || !visto.riga.includes(r.controlli[i].nome)) difetti.push('Invio porta a ' + JSON.stringify(visto));
    verifica('rapporti: un esito della tabella, con Invio, porta al suo controllo', [...difetti, ...controlla()]);
  } finally {
    await pagina.close();
  }
}

// The reports written, then each part in turn.
export default async function gruppoRapporti(url) {
  const sbagliata = fixture('sbagliata');
  const nemica = fixture('ostile');
  scriviRapporti([sbagliata, fixture('giusta'), fixture('fallita'), nemica]);
  await confronti(url, sbagliata);
  await ostile(nemica);
  await accessibili(sbagliata);
  await allaRiga(sbagliata, 4);
}
